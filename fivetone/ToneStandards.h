// The 14 five-tone standards, the frequency text the five-tone dialog shows
// for a standard, and the items of the dialog's option lists with the values
// their positions stand for. Plain C++: the dialog fills its controls from
// these and stores what they say.
//
// A standard is kept everywhere as its index 0..13 in the fixed list below;
// only the index is stored. The frequencies are display texts only.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kToneStandardCount = 14;

// "ZVEI1", "ZVEI2", "ZVEI3", "PZVEI", "DZVEI", "PDZVEI", "CCIR1", "CCIR2",
// "PCCIR", "EEA", "EURO SIGNAL", "NATEL", "MODAT", "CCITT".
const std::array<std::string_view, kToneStandardCount>& ToneStandardNames();
// The index of a standard name (exact, case-sensitive), or -1.
int ToneStandardIndex(std::string_view name);
// The standard's default tone length as its list text: "70", "100" or "40";
// the empty text for a text that names no standard.
std::string DefaultToneLengthText(std::string_view name);
// The frequency text of digit 0..15 (0-9, A-F) of standard 0..13, as shown
// ("2400", "825/885", "979.8", or "" where the standard has no tone).
std::string_view DigitFrequencyText(int standard, int digit);

// Labels of the frequency text, from the language file: the heading of the
// frequency lines, the tone-length line and the two fixed digits.
struct ToneInfoLabels {
    std::string frequencies;  // followed by "(Hz)"
    std::string toneLength;   // followed by "(ms) " and the default length
    std::string digitA;       // followed by " A"
    std::string digitE;       // followed by " E"
};
// The text the dialog shows for a standard name, every line ended by CR LF:
// the name; the frequency heading; for a standard, one line per digit
// ("0 2400", ..., "B " where there is no tone) and the three closing lines.
// A text that names no standard gives only the first two lines.
std::string ToneStandardInfoText(std::string_view name, const ToneInfoLabels& labels);

// ---- option lists ------------------------------------------------------------

// "30", "40", ..., "100": tone lengths; position k stores k + 3.
std::vector<std::string> ToneLengthItems();
// "0.0", "0.1", ..., "25.0" (251 items): reset time; position k stores k.
std::vector<std::string> ResetTimeItems();
// k * 10 for k = first..last, in decimal.
std::vector<std::string> TensItems(int first, int last);
// off, then "5".."75": Time3; position 0 stores 0, else the number.
std::vector<std::string> Time3Items(const std::string& off);
// off, "B", "C", "D", "F": the pause digit; position 0 stores 0, else the
// digit's hex value.
std::vector<std::string> PauseDigitItems(const std::string& off);

// The list text that shows a stored pause digit: the upper-case hex digits of
// the value (11 -> "B"); the caller shows its off item for 0.
std::string PauseDigitText(int value);
// The value stored for a pause-digit list text: the text read as hex
// (1 to 4 hex digits), 0 for anything else.
int PauseDigitValue(std::string_view text);
// The reset-time list text of a stored value: value / 10 with one decimal
// ("0.0", "2.5", "25.5").
std::string ResetTimeText(int value);
