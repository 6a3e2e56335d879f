#include "tools/radiosim/LineClock.h"

#include <algorithm>

namespace radiosim {

LineTime LineClock::FromProgram(LineTime at)
{
    if (!pace_)
        return at;
    toRadioFree_ = std::max(at, toRadioFree_) + kByteTime;
    return toRadioFree_;
}

std::vector<Delivery> LineClock::ToProgram(const std::vector<Output>& outputs, LineTime arrived)
{
    std::vector<Delivery> out;
    for (const Output& o : outputs) {
        if (o.bytes.empty())
            continue;
        const LineTime due = arrived + std::chrono::duration_cast<LineTime::duration>(
                                           std::chrono::duration<double, std::milli>(o.delayMs));
        // One wire: nothing overtakes what was scheduled before it.
        const LineTime start = std::max(due, toProgramFree_);
        if (!pace_) {
            out.push_back({start, o.bytes, true});
            toProgramFree_ = start;
            continue;
        }
        Delivery d{start, {}, false};
        LineTime pieceStart = start;
        for (std::size_t i = 0; i < o.bytes.size(); ++i) {
            const LineTime end = start + kByteTime * static_cast<long>(i + 1);
            d.bytes.push_back(o.bytes[i]);
            d.due = end;
            if (end - pieceStart >= kHandOnEvery && i + 1 < o.bytes.size()) {
                out.push_back(std::move(d));
                d = Delivery{end, {}, false};
                pieceStart = end;
            }
        }
        d.endsBurst = true;
        toProgramFree_ = d.due;
        out.push_back(std::move(d));
    }
    return out;
}

}  // namespace radiosim
