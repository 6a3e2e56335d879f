/*
 * Pure rules for the channel edit form, with no state of their own: which boxes a band and channel
 * number enable, the preset frequency lists, the squelch mode items, the per-box key filter, and
 * text conversions for frequencies, offsets, tones and DCS codes. Frequencies are parsed by Units
 * into whole 10 Hz units and formatted back by HashDotFive or ZeroDotFive, so TxShownText and
 * ShiftBetween add and subtract integers, not doubles. OctalCodeList holds the only stored data, a
 * table built on its first call.
 */
#include "channels/ChannelEditRules.h"

#include "core/CNumber.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Frequencies as whole units of 10 Hz, so that sums and differences are exact.
std::optional<long long> Units(const std::string& mhz)
{
    const std::optional<double> v = ParseDouble(mhz);
    // The limit keeps the product with 100000 well inside long long (1e17 against about 9.2e18).
    // For example, "145.6125" gives 14561250 units.
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 1e12)
        return std::nullopt;
    return RoundHalfEvenToInt(*v * 100000.0);
}

// "#.00000": no digit before the point for values below 1.
std::string HashDotFive(long long units)
{
    const bool negative = units < 0;
    // Negating through unsigned keeps the most negative long long from overflowing.
    const unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(units)
                                          : static_cast<unsigned long long>(units);
    std::string frac = std::to_string(u % 100000ULL);
    // Pads the fraction to five digits: 14561250 units becomes "145.61250", and 50000 units
    // becomes ".50000".
    frac.insert(0, 5 - frac.size(), '0');
    const unsigned long long whole = u / 100000ULL;
    std::string text = whole ? std::to_string(whole) : std::string();
    text += "." + frac;
    return negative ? "-" + text : text;
}

// "0.00000".
std::string ZeroDotFive(long long units)
{
    std::string text = HashDotFive(units);
    if (!text.empty() && text[0] == '.')
        text.insert(text.begin(), '0');
    return text;
}

}  // namespace

// ---- channel plans ------------------------------------------------------------

ChannelPlan ChannelPlanRules(int band, int chNo)
{
    ChannelPlan plan;
    // PMR, and the GMRS repeater channels: the frequencies come from fixed lists.
    if (band == 15 || (band == 16 && chNo >= 31 && chNo <= 100)) {
        plan.presetLists = true;
        plan.txPresetEnabled = band != 16;
        plan.bandwidthDisabled = true;
        plan.powerEnabled = 0;
        plan.signallingHidden = true;
        plan.reverseHidden = true;
    }
    // UHF CB: every frequency is fixed.
    if (band == 17 || band == 19) {
        plan.freqBoxesDisabled = true;
        plan.bandwidthDisabled = true;
        plan.powerEnabled = 0;
        plan.signallingHidden = true;
    }
    // GMRS: fixed frequencies; the first seven channels at fixed power.
    if (band == 16) {
        plan.freqBoxesDisabled = true;
        plan.powerEnabled = chNo < 8 ? 0 : 1;
        plan.signallingHidden = true;
    }
    // UHF CB emergency channels keep their tones.
    if (band == 17 && (chNo == 5 || chNo == 35))
        plan.tonesDisabled = true;
    return plan;
}

bool FixedLowPowerChannel(int band, int chNo)
{
    return band == 16 && chNo >= 8 && chNo <= 14;
}

std::vector<std::string> PresetRxList(int band)
{
    // Entry 0 is an empty string, so list position n holds the nth preset frequency.
    if (band == 15)
        return {"",          "145.60000", "145.61250", "145.63750", "145.66250", "145.70000",
                "145.72500", "145.73775", "145.77500", "433.07500", "433.17500", "433.22500",
                "433.32500", "434.47500", "434.62500", "434.37500", "434.77500", "145.00000"};
    if (band == 16)
        return {"",          "462.55000", "462.57500", "462.60000", "462.62500",
                "462.65000", "462.67500", "462.70000", "462.72500"};
    return {};
}

std::vector<std::string> PresetTxList(int band, int chNo)
{
    // Only GMRS channels 31 to 38 get a separate transmit list. Channels 39 to 100 fall back to
    // the receive list.
    if (band == 16 && chNo >= 31 && chNo <= 38)
        return {"",          "467.55000", "467.57500", "467.60000", "467.62500",
                "467.65000", "467.67500", "467.70000", "467.72500"};
    return PresetRxList(band);
}

// ---- squelch modes --------------------------------------------------------------

std::vector<int> SquelchModeItems(bool toneSet, bool signallingSet)
{
    // Item 0 is always offered. Tone adds 1, signalling adds 2, and only both together add 3 and
    // 4.
    if (toneSet && signallingSet)
        return {0, 1, 2, 3, 4};
    if (toneSet)
        return {0, 1};
    if (signallingSet)
        return {0, 2};
    return {0};
}

// ---- keys -----------------------------------------------------------------------

KeyVerdict FilterBoxKey(KeyBox box, int keyAscii)
{
    // These codes are tested before the control-key rule below, which would otherwise pass them.
    if (keyAscii == 3 || keyAscii == 22 || keyAscii == 24)
        return KeyVerdict::Drop;  // no clipboard from the keyboard
    // Enter also comes before the control-key rule, so it moves focus instead of reaching the box.
    if (keyAscii == 13)
        return KeyVerdict::NextControl;
    if (keyAscii < 0 || keyAscii > 127)
        return KeyVerdict::Drop;  // one byte per character
    if (keyAscii < 32 || keyAscii == 127)
        return KeyVerdict::Pass;  // Backspace and other control keys
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    switch (box) {
    case KeyBox::Frequency:
    case KeyBox::DecimalText:
        return digit || keyAscii == '.' ? KeyVerdict::Pass : KeyVerdict::Drop;
    case KeyBox::Name:
        // Names accept printable characters up to 125, so '~' (126) and the backslash are dropped.
        return keyAscii <= 125 && keyAscii != '\\' ? KeyVerdict::PassThenNext : KeyVerdict::Drop;
    case KeyBox::AnyText:
        return KeyVerdict::Pass;
    case KeyBox::Digits:
        return digit ? KeyVerdict::Pass : KeyVerdict::Drop;
    }
    return KeyVerdict::Drop;
}

// ---- field conversions ------------------------------------------------------------

std::string TxShownText(const std::string& rx, const std::string& offset, int direction)
{
    const std::optional<long long> rxUnits = Units(rx);
    if (!rxUnits)
        return std::string();
    // A missing receive frequency gives empty text, while an unreadable offset counts as 0.
    // Direction 1 subtracts, 2 adds, and any other value shows the receive frequency. Example:
    // "145.6", "0.6", 1 gives 14560000 - 60000 = 14500000, shown as "145.00000".
    const long long off = Units(offset).value_or(0);
    long long tx = *rxUnits;
    if (direction == 1)
        tx -= off;
    else if (direction == 2)
        tx += off;
    return HashDotFive(tx);
}

Shift ShiftBetween(const std::string& rx, const std::string& tx)
{
    const std::optional<long long> r = Units(rx);
    const std::optional<long long> t = Units(tx);
    if (!r || !t)
        return {};
    Shift s;
    s.ok = true;
    // The directions match TxShownText, so the result reproduces tx there. Example: rx "145.6" and
    // tx "145.0" give direction 1 and offset "0.60000".
    s.direction = *r == *t ? 0 : (*r > *t ? 1 : 2);
    s.offset = ZeroDotFive(std::llabs(*t - *r));
    return s;
}

int ExtraDisplayListIndex(int value)
{
    // Stored values 0 to 2 map to themselves, 3 maps to 0, and 4 or more map to value - 1.
    // ExtraDisplayValue maps index 3 back to 4, so it never yields 3.
    if (value >= 0 && value <= 2)
        return value;
    if (value == 3)
        return 0;
    return value - 1;  // a value past the list falls back where the list is shown
}

int16_t ExtraDisplayValue(int listIndex)
{
    return static_cast<int16_t>(listIndex < 3 ? listIndex : listIndex + 1);
}

std::string CompletePttIdCode(std::string code)
{
    // Short codes are padded with trailing zeros ("12" becomes "12000"). Longer codes are left as
    // they are.
    if (code.size() < 5)
        code.append(5 - code.size(), '0');
    return code;
}

std::string CustomCTCSSText(int tenths)
{
    const bool negative = tenths < 0;
    const int t = std::abs(tenths);
    // Example: 885 tenths gives "88.5", and 5 tenths gives ".5" with no digit before the point.
    std::string text = t / 10 ? std::to_string(t / 10) : std::string();
    text.append(".").append(std::to_string(t % 10));
    return negative ? std::string("-").append(text) : text;
}

std::string ClampScrambleFreText(const std::string& text)
{
    const std::optional<double> v = ParseDouble(text);
    // Unreadable text comes back unchanged. Values outside 1300 to 4100 become the nearer limit.
    if (!v || !std::isfinite(*v))
        return text;
    if (*v < 1300)
        return "1300";
    if (*v > 4100)
        return "4100";
    // Trailing zeros and a bare point are trimmed, so "2500.500000" becomes "2500.5" and
    // "3000.000000" becomes "3000".
    std::string plain = FormatFixed(*v, 6);
    while (!plain.empty() && plain.back() == '0')
        plain.pop_back();
    if (!plain.empty() && plain.back() == '.')
        plain.pop_back();
    return plain;
}

std::string LegacyDcsOctal(std::string_view stored)
{
    // Read as a decimal number as far as it is one: "0023" is 23, "FFFF" 0.
    std::size_t i = 0;
    while (i < stored.size() && stored[i] == ' ')
        ++i;
    if (i < stored.size() && stored[i] == '-')
        return std::string();  // a negative value has no three-digit octal form
    long value = 0;
    for (; i < stored.size() && stored[i] >= '0' && stored[i] <= '9'; ++i)
        value = value * 10 + (stored[i] - '0');
    // 0777 is the octal literal 511, the largest value three octal digits hold. Example: "23"
    // gives 23, written as "027".
    if (value > 0777)
        return std::string();
    std::string octal(3, '0');
    for (int k = 2; k >= 0; --k, value /= 8)
        octal[static_cast<std::size_t>(k)] = static_cast<char>('0' + value % 8);
    return octal;
}

int16_t OctToDec(std::string_view oct)
{
    long long value = 0;
    long long weight = 1;
    // Digits are read from the right. A character outside 0 to 7 adds nothing but still takes its
    // place, and the sum is capped at 32767. Example: "17" gives 7 + 1*8 = 15.
    for (auto it = oct.rbegin(); it != oct.rend(); ++it) {
        if (*it >= '0' && *it <= '7')
            value += (*it - '0') * weight;
        if (value > 32767)
            return 32767;
        if (weight > 32767)
            weight = 32768;  // every further digit overflows, any non-zero one is caught above
        else
            weight *= 8;
    }
    return static_cast<int16_t>(value);
}

const std::vector<std::string>& OctalCodeList()
{
    // Built once, on the first call. Position n holds n as three octal digits, so entry 23 is
    // "027" and the last entry, 511, is "777".
    static const std::vector<std::string> list = [] {
        std::vector<std::string> codes;
        codes.reserve(512);
        for (int n = 0; n < 512; ++n) {
            std::string code(3, '0');
            for (int k = 2, v = n; k >= 0; --k, v /= 8)
                code[static_cast<std::size_t>(k)] = static_cast<char>('0' + v % 8);
            codes.push_back(code);
        }
        return codes;
    }();
    return list;
}
