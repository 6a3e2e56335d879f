/*
 * Pure rules for the two-tone dialog and its code grid, with no state beyond the static sequence
 * table. SequenceBoxesOf maps a sequence number to the boxes A..D it uses. ToneBoxesOf uses that
 * map to show a loaded record, and StoreToneBoxes uses it to write the box values back. Tones
 * travel as Hz in the boxes and as whole tenths split into high and low bytes in the records, and
 * each stored tone also gets a counter derived from its frequency. The key filters decide, per
 * character code, what the tone and name editors accept.
 */
#include "signalling/TwoToneRules.h"

#include "core/CNumber.h"
#include "core/Helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// ---- sequence -------------------------------------------------------------------

const std::array<const char*, kTone2SequenceCount>& Tone2SequenceItems()
{
    // A function-local static is built once. An item's position is the sequence number that
    // SequenceBoxesOf decodes.
    static const std::array<const char*, kTone2SequenceCount> items = {
        "A-B", "A-C", "A-D", "B-A", "B-C", "B-D", "C-A", "C-B",
        "C-D", "D-A", "D-B", "D-C", "Long A", "Long B", "Long C",
    };
    return items;
}

Tone2SequenceBoxes SequenceBoxesOf(int sequence)
{
    Tone2SequenceBoxes boxes;
    if (sequence >= 12 && sequence <= 14) {
        boxes.first = sequence - 12;  // Long A, B, C
        return boxes;
    }
    if (sequence < 0 || sequence > 11)
        return boxes;
    // Three sequences start with each box; the second box is one of the
    // other three in the order A, B, C, D; the remaining two follow in that order.
    boxes.first = sequence / 3;
    int others[3];
    int n = 0;
    for (int b = 0; b < kToneBoxCount; ++b)
        if (b != boxes.first)
            others[n++] = b;
    const int k = sequence % 3;
    boxes.second = others[k];
    int rest[2];
    n = 0;
    for (int i = 0; i < 3; ++i)
        if (i != k)
            rest[n++] = others[i];
    boxes.third = rest[0];
    boxes.fourth = rest[1];
    return boxes;
}

// ---- numbers --------------------------------------------------------------------

int PairValue(uint8_t hi, uint8_t lo)
{
    // hi 12 and lo 145 give 12*256 + 145 = 3217, the tenths of 321.7 Hz.
    return hi * 256 + lo;
}

void SplitPair(int value, uint8_t& hi, uint8_t& lo)
{
    // Clamping keeps the high byte from wrapping: 70000 becomes 255/255 and a negative value
    // becomes 0/0.
    value = std::clamp(value, 0, 0xFFFF);
    hi = static_cast<uint8_t>(value / 256);
    lo = static_cast<uint8_t>(value % 256);
}

std::optional<double> ParseToneText(std::string_view text)
{
    // Signs, blanks and exponents are rejected here, so ParseDouble only sees digits with at most
    // one point; "." alone has no digit and fails.
    int points = 0;
    int digits = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return std::nullopt;
    }
    if (points > 1 || digits == 0)
        return std::nullopt;
    return ParseDouble(text);
}

std::string ToneText(double hz)
{
    char buf[64];
    // General format with 15 significant digits; if the conversion fails, the result is an empty
    // string.
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, hz, std::chars_format::general, 15);
    if (ec != std::errc())
        return std::string();
    return std::string(buf, ptr);
}

int ToneTenths(double hz)
{
    // The negated test also sends NaN to 0.
    if (!(hz > 0))
        return 0;
    // 321.7 Hz gives 3217. Results are capped at 0xFFFF so they fit SplitPair's two bytes.
    return static_cast<int>(std::min<long long>(RoundHalfEvenToInt(hz * 10.0), 0xFFFF));
}

double ClampTone(double hz, double low)
{
    // The caller picks the lower bound: kToneMinTyped or kToneMinOK.
    if (hz > kToneMax)
        return kToneMax;
    if (hz < low)
        return low;
    return hz;
}

namespace {

int Counter(double divisor)
{
    // Zero, negative and NaN divisors give counter 0, which avoids the division.
    if (!(divisor > 0))
        return 0;
    const double c = 36000000.0 / divisor;
    // The fraction is truncated, and quotients of 0xFFFF or more saturate at 0xFFFF.
    return c >= 0xFFFF ? 0xFFFF : static_cast<int>(c);
}

int16_t CoefOfBin(double bin)
{
    // The bin is rounded to a whole number, halves to even, before the cosine.
    const double k = RoundHalfEven(bin);
    int c = static_cast<int>(RoundHalfEvenToInt(128.0 * std::cos(k * 6.28 / 254.0)));
    // Negative results are taken modulo 256: a result of -1 is stored as 255.
    if (c < 0)
        c += 256;
    return static_cast<int16_t>(c);
}

}  // namespace

int SequenceToneCounter(double hz)
{
    // For example, 1000 Hz gives 36000000 / 2000 = 18000.
    return Counter(hz + hz);
}

int CodeToneCounter(double hz)
{
    // For example, 1000 Hz gives 36000000 / 16000 = 2250.
    return Counter(hz * 16.0);
}

Tone2Coefs DecodeCoefs(double hz)
{
    const double s = 6500000.0 / 256.0 / 3.0;
    const double b = (hz * 254.0) / s;
    // All three coefficients come from the same unrounded bin b, scaled by 1, 1/2 and 1/3.
    return {CoefOfBin(b), CoefOfBin(b / 2.0), CoefOfBin(b / 3.0)};
}

// ---- tone boxes -------------------------------------------------------------------

ToneBoxView ToneBoxesOf(const Tone2Type& t)
{
    // Stored tenths are turned back into Hz: 3217 becomes 321.7.
    const double f[4] = {PairValue(t.Freq1Hi, t.Freq1Lo) * 0.1, PairValue(t.Freq2Hi, t.Freq2Lo) * 0.1,
                         PairValue(t.Freq3Hi, t.Freq3Lo) * 0.1, PairValue(t.Freq4Hi, t.Freq4Lo) * 0.1};
    ToneBoxView view;
    const Tone2SequenceBoxes b = SequenceBoxesOf(t.Sequence);
    // A sequence outside 0..14 leaves every box disabled and every text nullopt.
    if (b.first < 0)
        return view;
    view.enabled[static_cast<std::size_t>(b.first)] = true;
    view.text[static_cast<std::size_t>(b.first)] = ToneText(f[0]);
    // A long tone enables and fills only its first box.
    if (b.second < 0)
        return view;
    view.enabled[static_cast<std::size_t>(b.second)] = true;
    view.text[static_cast<std::size_t>(b.second)] = ToneText(f[1]);
    // The third and fourth boxes get texts but stay disabled.
    view.text[static_cast<std::size_t>(b.third)] = ToneText(f[2]);
    view.text[static_cast<std::size_t>(b.fourth)] = ToneText(f[3]);
    return view;
}

std::string LeftToneBoxText(std::string_view text)
{
    // An empty box, and one whose text is no number ("." or "1.2.3"), count as 0.
    const std::optional<double> x = ParseToneText(text);
    // "" becomes 0 and is then raised to 288, giving "288"; "5000" is lowered to "3116".
    return ToneText(ClampTone(x.value_or(0), kToneMinTyped));
}

std::string OkToneBoxText(std::string_view text)
{
    const std::optional<double> x = ParseToneText(text);
    // Only a non-number becomes "2000"; a number such as 100 is raised to 280.
    if (!x)
        return "2000";
    return ToneText(ClampTone(*x, kToneMinOK));
}

void RepairTone2Load(Tone2Type& t)
{
    if (t.SideTone > 1)
        t.SideTone = 0;
    // Only the high byte is checked; a valid high byte keeps the low byte as stored.
    if (t.ToneAHi == 0 || t.ToneAHi == 255) {
        t.ToneAHi = 12;  // 321.7 Hz
        t.ToneALo = 145;
    }
}

void StoreToneBoxes(Tone2Type& t, int sequence, const std::array<double, kToneBoxCount>& boxes)
{
    // The stored byte is clamped, but the boxes are looked up from the unclamped value. An
    // out-of-range sequence therefore makes q, p, o and r all 0, which zeroes the Freq and Count
    // fields.
    t.Sequence = static_cast<uint8_t>(std::clamp(sequence, 0, 255));
    const Tone2SequenceBoxes b = SequenceBoxesOf(sequence);
    auto valueOf = [&](int box) { return box >= 0 ? boxes[static_cast<std::size_t>(box)] : 0.0; };
    const double q = valueOf(b.first);
    const double p = valueOf(b.second);
    const double o = valueOf(b.third);
    const double r = valueOf(b.fourth);

    // Freq1 and Count1 are always written; a value of 0 stores 0 in both.
    SplitPair(ToneTenths(q), t.Freq1Hi, t.Freq1Lo);
    SplitPair(SequenceToneCounter(q), t.Count1Hi, t.Count1Lo);
    // A missing or 0 second box, as in a long tone, zeroes Freq2 and Count2.
    if (p > 0) {
        SplitPair(ToneTenths(p), t.Freq2Hi, t.Freq2Lo);
        SplitPair(SequenceToneCounter(p), t.Count2Hi, t.Count2Lo);
    } else {
        SplitPair(0, t.Freq2Hi, t.Freq2Lo);
        SplitPair(0, t.Count2Hi, t.Count2Lo);
    }
    // Tones A..D come straight from the boxes, whatever the sequence.
    SplitPair(ToneTenths(boxes[0]), t.ToneAHi, t.ToneALo);
    SplitPair(ToneTenths(boxes[1]), t.ToneBHi, t.ToneBLo);
    SplitPair(ToneTenths(boxes[2]), t.ToneCHi, t.ToneCLo);
    SplitPair(ToneTenths(boxes[3]), t.ToneDHi, t.ToneDLo);
    SplitPair(ToneTenths(o), t.Freq3Hi, t.Freq3Lo);
    SplitPair(ToneTenths(r), t.Freq4Hi, t.Freq4Lo);
}

// ---- code list --------------------------------------------------------------------

Tone2CodeRow CodeRowOf(const Tone2CodeType& code)
{
    Tone2CodeRow row;
    // An entry that is flagged empty or has a first counter of 0 shows three empty strings.
    if (code.Empty != 0 || PairValue(code.Count1Hi, code.Count1Lo) == 0)
        return row;
    row.tone1 = FormatFixed(PairValue(code.Tone1Hi, code.Tone1Lo) / 10.0, 1);
    if (PairValue(code.Count2Hi, code.Count2Lo) != 0)
        row.tone2 = FormatFixed(PairValue(code.Tone2Hi, code.Tone2Lo) / 10.0, 1);
    row.name = TrimFixStr(code.Name);
    return row;
}

std::string CommitCodeTone(Tone2CodeType& code, int col, std::string_view text, bool& entryCleared)
{
    entryCleared = false;
    const std::optional<double> typed = ParseToneText(text);
    if (!typed) {
        // A non-number in column 1 frees the entry and blanks its name to seven spaces. In column
        // 2 it drops only the second tone. In any other column nothing changes.
        if (col == 1) {
            code.Empty = 1;
            SplitPair(0, code.Count1Hi, code.Count1Lo);
            SplitPair(0, code.Count2Hi, code.Count2Lo);
            SplitPair(0, code.Tone1Hi, code.Tone1Lo);
            SplitPair(0, code.Tone2Hi, code.Tone2Lo);
            code.Name = "       ";
            entryCleared = true;
        } else if (col == 2) {
            SplitPair(0, code.Count2Hi, code.Count2Lo);
            SplitPair(0, code.Tone2Hi, code.Tone2Lo);
        }
        return std::string();
    }
    // A value below 288 Hz is raised to 288. Its code counter is then 36000000 / 4608 = 7812.5,
    // stored as 7812.
    const double v = ClampTone(*typed, kToneMinTyped);
    if (col == 1) {
        code.Empty = 0;
        SplitPair(CodeToneCounter(v), code.Count1Hi, code.Count1Lo);
        SplitPair(ToneTenths(v), code.Tone1Hi, code.Tone1Lo);
    } else if (col == 2) {
        SplitPair(CodeToneCounter(v), code.Count2Hi, code.Count2Lo);
        SplitPair(ToneTenths(v), code.Tone2Hi, code.Tone2Lo);
    }
    return FormatFixed(v, 1);
}

std::string CommitCodeName(Tone2CodeType& code, std::string_view text)
{
    // The record keeps the same trimmed text that the cell shows.
    const std::string shown = TrimFixStr(text);
    code.Name = shown;
    return shown;
}

// ---- keys ---------------------------------------------------------------------------

namespace {
bool ClipboardKey(int keyAscii)
{
    // These three codes are dropped by both key filters.
    return keyAscii == 3 || keyAscii == 22 || keyAscii == 24;
}
}  // namespace

int ToneKey(int keyAscii)
{
    // Codes outside 0..127 are dropped, as are the three clipboard codes.
    if (ClipboardKey(keyAscii) || keyAscii < 0 || keyAscii > 127)
        return 0;
    // Printable ASCII other than digits and '.' is dropped; control codes below 32, such as 8 and
    // 13, pass.
    if (keyAscii >= 32 && keyAscii <= 126 && keyAscii != '.' && (keyAscii < '0' || keyAscii > '9'))
        return 0;
    return keyAscii;
}

int NameKey(int keyAscii)
{
    // Every other code in 0..127 passes, including control codes and blanks.
    if (ClipboardKey(keyAscii) || keyAscii < 0 || keyAscii > 127 || keyAscii == '\\' || keyAscii == '~')
        return 0;
    return keyAscii;
}
