// The decisions of the function option dialog (functions/FrmOption.h) that do
// not need a window: which option word each list edits, the display-mode
// interlock, the items of the channel and FM memory lists and how their
// texts map to stored words, the one-character text boxes and their key
// filters. Plain C++; the dialog wires its controls to these.
#pragma once

#include "core/ChannelList.h"
#include "core/FixStr.h"
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Lists Combo1(0)..Combo1(28) of the dialog.
inline constexpr int kOptionListCount = 29;
// The option word (0..31) list `list` shows and stores by position; -1 for the
// lists that keep a byte of the settings record instead (25, 26: the PF keys,
// 28: OptionByte30) and for any index outside the dialog's lists.
int OptionListWord(int list);

// Check boxes Check1(0)..Check1(7): the option word a box shows and stores;
// -1 for Check1(3) (stores word 15 but shows nothing of it), Check1(7) (the
// settings byte RadioFMOn) and any other index.
int OptionCheckShownWord(int box);
// The word a click on Check1(box) stores into; -1 when it stores nothing.
int OptionCheckStoredWord(int box);

// What picking display mode `mode` does to the two display-style lists: both
// are set to `position` and enabled or disabled.
struct DisplayStyleLock {
    int position;
    bool enabled;
    bool operator==(const DisplayStyleLock&) const = default;
};
DisplayStyleLock DisplayStyleLockFor(int mode);

// The channel numbers the two memory channel lists offer: every channel of
// the list (positions 0..count-1, count clamped to the list) numbered 1 to
// 504, ascending. The VFO channels 505 and 506 are left out.
std::vector<int> OptionChannelNumbers(const FreDataList& channels, int count);
// The list text of a stored memory channel word (channel number - 1):
// "1".."500", "PL1".."PH2", "Unknown" for any other value.
std::string MemoryChannelItem(int16_t word);
// The word stored for a picked list text: its channel number - 1.
int16_t MemoryChannelWord(const std::string& item);

// The FM memory list: one item per used entry of the FM table, the entry's
// index in decimal, "VFO" for entry 100.
std::vector<std::string> FMMemoryItems(const std::array<FMEntryType, kFMEntryCount>& fm);
// The list text of a stored FM memory word: "VFO" for 100, else the decimal.
std::string FMMemoryItem(int16_t word);
// The word stored for a picked FM list text: 100 for "VFO", the value of a
// whole number that fits the word, 0 for anything else.
int16_t FMMemoryWord(const std::string& item);

// The VOX delay items "0.5", "0.6" ... "3.0" (26 items).
std::vector<std::string> VoxDelayItems();

// The characters the boxes of a text row show, one per box: the 12-character
// text is trimmed (trailing blanks, then cut at the first NUL) and padded
// with blanks; the 8-character texts are taken as they are.
std::string Text12BoxChars(const FixStr<12>& text);
// True when a character of a text row shows as an empty box (blank or NUL).
bool ShowsEmptyBox(char c);
// A text row read back from its boxes (each box's text as bytes): one
// character per box, a blank for an empty box; a box that holds more than
// one character (pasted) gives its first, so every later box keeps its
// position in the text.
std::string JoinBoxChars(const std::vector<std::string>& boxes);

// Key filter of the one-character boxes (classic character codes): returns
// the code to let through (0 discards the key); sendTab is set when the focus
// must move on to the next control. Ctrl+X, Ctrl+V, Ctrl+C are discarded;
// Enter is discarded and moves on; 32..126 are accepted and move on, except
// "\" and "~", which are discarded; a character that does not fit in one
// byte is discarded; every other code passes unchanged.
int OptionBoxKey(int keyAscii, bool& sendTab);
// Key filter of the password box: Ctrl+X, Ctrl+V, Ctrl+C and codes above 127
// are discarded, Enter is discarded and moves on, a printable character other
// than a digit is discarded; every other code passes unchanged.
int PasswordBoxKey(int keyAscii, bool& sendTab);
