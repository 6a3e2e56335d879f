// The decisions of the two-tone dialog and its code grid, kept apart from the
// controls: the sequence table, the tone-box and code-list conversions, the
// clamps and the key filters. Tones are handled in Hz (double) where the
// dialog shows them and in whole 0.1 Hz where the record stores them.
#pragma once

#include "core/Records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// ---- sequence -------------------------------------------------------------------

inline constexpr int kTone2SequenceCount = 15;  // "A-B" .. "D-C", "Long A" .. "Long C"
inline constexpr int kToneBoxCount = 4;         // boxes A, B, C, D = 0..3

// The items of the sequence list, in list order (position = Sequence).
const std::array<const char*, kTone2SequenceCount>& Tone2SequenceItems();

// The tone boxes a sequence uses: first and second become Freq1 and Freq2,
// third and fourth Freq3 and Freq4. -1 where the sequence has no such box
// (a long tone uses only `first`; a value outside 0..14 uses none).
struct Tone2SequenceBoxes {
    int first = -1;
    int second = -1;
    int third = -1;
    int fourth = -1;
};
Tone2SequenceBoxes SequenceBoxesOf(int sequence);

// ---- numbers --------------------------------------------------------------------

// A 16-bit value from its two bytes, and back (high = value / 256).
int PairValue(uint8_t hi, uint8_t lo);
void SplitPair(int value, uint8_t& hi, uint8_t& lo);

// A tone text as the boxes take it: digits with at most one point and at
// least one digit ("5.", ".5" included); nullopt for anything else.
std::optional<double> ParseToneText(std::string_view text);
// The shortest general decimal form: up to 15 significant digits, no trailing
// zeros after the point, "." as point (3217 * 0.1 -> "321.7", 2000 -> "2000").
std::string ToneText(double hz);
// A tone in Hz as whole 0.1 Hz, halves to even; 0 for values of 0 or below.
int ToneTenths(double hz);

inline constexpr double kToneMax = 3116.0;
inline constexpr double kToneMinTyped = 288.0;  // leaving a box, the code grid
inline constexpr double kToneMinOK = 280.0;     // the tone boxes at OK
// x clamped to low .. kToneMax.
double ClampTone(double hz, double low);

// Counter of a sequence tone: 36000000 / (2 * hz), fraction dropped.
// Counter of a code-list tone: 36000000 / (16 * hz), fraction dropped.
// Both give 0 for a tone of 0 or below (no tone, nothing to divide by).
int SequenceToneCounter(double hz);
int CodeToneCounter(double hz);

// Decode coefficients of a tone (Hz): of the tone itself, its half and its third.
struct Tone2Coefs {
    int16_t coef = 0;
    int16_t half = 0;
    int16_t third = 0;
};
Tone2Coefs DecodeCoefs(double hz);

// ---- tone boxes -------------------------------------------------------------------

// What the tone boxes show after a record is loaded: the boxes of the stored
// sequence enabled, the others disabled; a text for each box the record
// fills, nullopt where the box keeps the text it had.
struct ToneBoxView {
    std::array<bool, kToneBoxCount> enabled{};
    std::array<std::optional<std::string>, kToneBoxCount> text{};
};
ToneBoxView ToneBoxesOf(const Tone2Type& t);

// A box's text when it loses the focus: empty, or a text that is no number
// (the keys admit "." and "1.2.3"), counts as 0; then clamped to 288 .. 3116.
std::string LeftToneBoxText(std::string_view text);
// A box's text at OK: no number gives "2000", else clamped to 280 .. 3116.
std::string OkToneBoxText(std::string_view text);

// The load's repairs of the working copy: a side tone above 1 becomes 0; tone
// A with a high byte of 0 or 255 becomes 321.7 Hz.
void RepairTone2Load(Tone2Type& t);

// OK: stores the sequence and, from the four box values (Hz, already checked
// by OkToneBoxText), Freq1..Freq4, Count1, Count2 and tones A..D.
void StoreToneBoxes(Tone2Type& t, int sequence, const std::array<double, kToneBoxCount>& boxes);

// ---- code list --------------------------------------------------------------------

inline constexpr int kTone2CodeCount = 32;

// What the grid row of a code shows: both tones and the name for an entry in
// use with a first counter; a second tone only with a second counter.
struct Tone2CodeRow {
    std::string tone1;
    std::string tone2;
    std::string name;
};
Tone2CodeRow CodeRowOf(const Tone2CodeType& code);

// Commits an edited tone (column 1: first tone, column 2: second tone) and
// returns what the cell shows. A text that is no number empties the cell; in
// column 1 it frees the whole entry (entryCleared is then true), in column 2
// it removes the second tone only. A number is clamped to 288 .. 3116 Hz.
std::string CommitCodeTone(Tone2CodeType& code, int col, std::string_view text, bool& entryCleared);
// Commits an edited name; returns what the cell shows (trailing blanks removed).
std::string CommitCodeName(Tone2CodeType& code, std::string_view text);

// ---- keys ---------------------------------------------------------------------------

// Key filters (classic character codes; 0 drops the key). Enter (13) passes:
// the caller moves on. Tone boxes and the tone editor take digits, "." and
// control characters; the name editor takes ASCII but "\" and "~".
int ToneKey(int keyAscii);
int NameKey(int keyAscii);
