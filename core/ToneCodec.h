// Tone codes, the tone tables, and the repairs of references after channels
// or code lists change.
//
// A tone code is 4 upper-case hex digits: "FFFF" off, 0x1000 + n a CTCSS
// tone (n = its position in the tone table minus 1), 0x2000 + n a normal and
// 0x3000 + n an inverted DCS code, 0x8000 + tenths of Hz a user CTCSS tone
// (151.1 Hz is 85E7).
//
// The tone table is the ordered list of tone texts a channel's codes are
// numbered in; the channel's DCS table choice (DCSSet) selects it:
//   DCSSet 2:        the alternative table, 261 entries: "OFF", 50 CTCSS tones
//                    from 67.0 Hz, 105 DCS codes normal, then inverted;
//                    D023N is 2000, D754N is 2068.
//   any other value: the standard table, 1076 entries: the off text (text
//                    2304), 51 CTCSS tones from 62.5 Hz, D000N..D777N, then
//                    D000I..D777I; D023N is 2013, D777N is 21FF.
// Both are built once, on first use; the standard table's off entry follows
// the language in use. A conversion always uses the table of the DCSSet it is
// given.
#pragma once

#include "core/FixStr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr int kStandardToneCount = 1076;
inline constexpr int kAlternativeToneCount = 261;

// The tone table for a DCS table choice.
const std::vector<std::string>& ToneTable(int DCSSet);
// The off text of the standard table (text 2304 of the language in use).
// Conversions recognise "off" by it.
const std::string& ToneOffText();
// Builds the tables again on next use, with the off text the language file
// holds now.
void ResetToneTables();

// The text of a tone code in the table of DCSSet. A code "-1" is first
// rewritten to "FFFF" in the caller's variable. A position past the table
// reads as the empty text.
std::string ToneCodeToShow(std::string& Code, int DCSSet);
std::string ToneCodeToShow(FixStr<4>& Code, int DCSSet);
// The code of a tone text in the table of DCSSet: the empty text for the
// empty text and for a text that is not a tone; "FFFF" for the off text.
std::string ToneShowToCode(const std::string& Text, int DCSSet);
// Mode 1 normal DCS, 2 inverted DCS, other CTCSS: the offset of Text in that
// section of the table. Not found: a number gives its value times 10 (a user
// tone; 0 outside the 16-bit range), any other text 0.
int16_t GetToneListIndex(int Mode, const std::string& Text, int DCSSet);
// A user CTCSS text: 62.5 .. 254.1 Hz in "#.0" format; anything else "151.1".
std::string CheckCTCSSDefine(const std::string& Text);

// The 51 standard CTCSS tones as texts, 62.5 to 254.1 Hz, ascending; the
// alternative table and the batch lists use them from 67.0 Hz on (index 1).
inline constexpr int kCTCSSToneCount = 51;
extern const char* const kCTCSSTones[kCTCSSToneCount];

// Channel number ChNo when a channel of that number (503 or below) is in the
// list among those of Band (1 or 2 as GetFreBand; 0 any); otherwise the last
// such channel in list order; 0 when there is none. 504..506 never count.
int FindFreDataInBand(int ChNo, int Band);
// Keeps the option memory channels, the alert channel and both priority
// channels on existing channels (FindFreDataInBand).
void CheckChannelRefs();

// Number (entry minus 1) of the first two-tone (five-tone) code list entry
// in use, or Default when none is.
int16_t GetFirst2ToneCode(int Default);
int16_t GetFirst5ToneCode(int Default);
// Index when the entry of that number is in use, else Replacement. A number
// outside the list (0..31, 0..99) counts as not in use.
int16_t Check2ToneCode(int Index, int Replacement);
int16_t Check5ToneCode(int Index, int Replacement);
// Moves the channels' two-tone and five-tone code numbers onto entries in
// use, then redraws the channel grid (RedrawGrid).
void CheckFreDataToneCode();
// The same for the alert's five-tone ID code.
void CheckAlertToneCode();
// Called by the function options dialog's OK; does nothing.
void DoNothing();

// The main window's full redraw of its tree and channel grid. The window
// installs it; until then RedrawGrid does nothing.
using GridRedrawHook = std::function<void()>;
GridRedrawHook SetGridRedrawHook(GridRedrawHook hook);  // returns the previous one
void RedrawGrid();
