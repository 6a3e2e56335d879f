/*
 * Holds the fixed tables of the 14 standards (names, default tone lengths, per-digit frequency
 * texts) and builds the texts and option-list items the five-tone dialog shows. Every lookup by
 * name goes through ToneStandardIndex, so an unknown name gives -1 and the callers fall back to an
 * empty or shortened text. The three tables share one order, so a standard added to one must be
 * added at the same position in the others. The option-list helpers give item texts whose
 * positions map to stored values, and PauseDigitText, PauseDigitValue and ResetTimeText convert
 * between stored values and those texts.
 */
#include "fivetone/ToneStandards.h"

#include "core/Helpers.h"

namespace {

constexpr std::array<std::string_view, kToneStandardCount> kNames = {
    "ZVEI1", "ZVEI2", "ZVEI3", "PZVEI", "DZVEI", "PDZVEI", "CCIR1",
    "CCIR2", "PCCIR", "EEA",   "EURO SIGNAL", "NATEL", "MODAT", "CCITT",
};

// Position i holds the default length of kNames[i], written as the text of a ToneLengthItems item.
constexpr std::array<std::string_view, kToneStandardCount> kDefaultLength = {
    "70", "70", "70", "70", "70", "70", "100", "70", "100", "40", "100", "70", "40", "70",
};

using DigitRow = std::array<std::string_view, 16>;

// Frequencies of the digits 0..9, A..F, as shown.
constexpr std::array<DigitRow, kToneStandardCount> kFrequencies = {{
    // ZVEI1
    {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "2800", "810", "970", "885",
     "2600", "680"},
    // ZVEI2
    {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "885", "810", "740", "680",
     "970", "2600"},
    // ZVEI3
    {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "885", "", "", "", "2400", ""},
    // PZVEI
    {"2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200", "970", "810", "2800", "885",
     "2600", "680"},
    // DZVEI
    {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825/885", "740", "2600", "885",
     "2400", "680"},
    // PDZVEI
    {"2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "825", "886", "2600", "856",
     "2400", ""},
    // CCIR1
    {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930", "2247", "991",
     "2110", "1055"},
    // CCIR2
    {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "2400", "930", "2247", "991",
     "2110", "1055"},
    // PCCIR
    {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1050", "930", "2400", "991",
     "2110", ""},
    // EEA
    {"1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860", "1055", "930", "2400", "991",
     "2110", "2247"},
    // EURO SIGNAL
    {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7", "470.8", "", "", "", "",
     "1062.9", ""},
    // NATEL
    {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477", "1995", "571", "2205", "2437", "1805",
     "2694"},
    // MODAT
    {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5", "1987.5", "", "", "", "",
     "487.5", ""},
    // CCITT
    {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0", "1800.0", "1900.0",
     "2000.0", "2100.0", "2200.0", "2300.0", "0.0"},
}};

// Indexed by a value 0..15 to give its upper-case hex digit, both for the digit column of the info
// text and in PauseDigitText.
constexpr char kHexDigits[] = "0123456789ABCDEF";
// Every line of the info text, the last included, ends with CR LF.
constexpr const char* kCrLf = "\r\n";

}  // namespace

const std::array<std::string_view, kToneStandardCount>& ToneStandardNames()
{
    return kNames;
}

int ToneStandardIndex(std::string_view name)
{
    // A linear exact match over the 14 names, so different case or extra blanks make it miss.
    for (int i = 0; i < kToneStandardCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

std::string DefaultToneLengthText(std::string_view name)
{
    const int i = ToneStandardIndex(name);
    return i < 0 ? std::string() : std::string(kDefaultLength[static_cast<std::size_t>(i)]);
}

std::string_view DigitFrequencyText(int standard, int digit)
{
    // An out-of-range standard or digit returns an empty view instead of indexing outside the
    // table; the views returned point into static literals and stay valid.
    if (standard < 0 || standard >= kToneStandardCount || digit < 0 || digit > 15)
        return {};
    return kFrequencies[static_cast<std::size_t>(standard)][static_cast<std::size_t>(digit)];
}

std::string ToneStandardInfoText(std::string_view name, const ToneInfoLabels& labels)
{
    std::string text = std::string(name) + kCrLf;
    text += labels.frequencies + "(Hz)" + kCrLf;
    const int standard = ToneStandardIndex(name);
    if (standard < 0)
        return text;
    // For CCIR1 the first line reads "0 1981"; a digit with no tone ends right after its blank, as
    // "B " does for ZVEI3.
    for (int d = 0; d < 16; ++d) {
        text += kHexDigits[d];
        text += ' ';
        text += DigitFrequencyText(standard, d);
        text += kCrLf;
    }
    // The default length shown is the standard's own, whatever length the dialog currently has
    // chosen.
    text += labels.toneLength + "(ms) " + std::string(kDefaultLength[static_cast<std::size_t>(standard)]) + kCrLf;
    text += labels.digitA + " A" + kCrLf;
    text += labels.digitE + " E" + kCrLf;
    return text;
}

// ---- option lists ------------------------------------------------------------

std::vector<std::string> ToneLengthItems()
{
    // Eight items "30" to "100", so position k stands for k + 3 tens of milliseconds.
    return TensItems(3, 10);
}

std::vector<std::string> ResetTimeItems()
{
    std::vector<std::string> items;
    // 251 items, from ResetTimeText(0) "0.0" to ResetTimeText(250) "25.0", so an item's position
    // equals its stored value.
    for (int k = 0; k <= 250; ++k)
        items.push_back(ResetTimeText(k));
    return items;
}

std::vector<std::string> TensItems(int first, int last)
{
    std::vector<std::string> items;
    for (int k = first; k <= last; ++k)
        items.push_back(std::to_string(k * 10));
    return items;
}

std::vector<std::string> Time3Items(const std::string& off)
{
    std::vector<std::string> items{off};
    // Items 5 to 75 follow the off item, so position 1 is "5" and position 71 is "75".
    for (int k = 5; k <= 75; ++k)
        items.push_back(std::to_string(k));
    return items;
}

std::vector<std::string> PauseDigitItems(const std::string& off)
{
    return {off, "B", "C", "D", "F"};
}

std::string PauseDigitText(int value)
{
    // The value is masked to 16 bits and its hex digits are prepended from the lowest nibble up;
    // the do-while gives "0" for 0, and -1 becomes "FFFF".
    unsigned v = static_cast<unsigned>(value) & 0xFFFFu;
    std::string text;
    do {
        text.insert(text.begin(), kHexDigits[v & 0xFu]);
        v >>= 4;
    } while (v != 0);
    return text;
}

int PauseDigitValue(std::string_view text)
{
    // Empty text, more than four characters or any non-hex character gives 0; "1F" gives 31.
    if (text.empty() || text.size() > 4)
        return 0;
    int value = 0;
    for (char c : text) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return 0;
        value = value * 16 + d;
    }
    return value;
}

std::string ResetTimeText(int value)
{
    // A negative value is formatted from its magnitude behind a minus, so -25 gives "-2.5"; 255
    // gives "25.5".
    if (value < 0)
        return std::string("-").append(ResetTimeText(-value));
    return std::to_string(value / 10) + "." + std::to_string(value % 10);
}
