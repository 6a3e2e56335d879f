/*
 * Implements the window-free rules of the option dialog: fixed tables that map list and check box
 * indexes to option words, the display-mode interlock, conversions between stored channel or FM
 * memory words and their list texts, the VOX delay items, the one-character text boxes and the key
 * filters of those boxes and the password box. No function here keeps state between calls; the
 * tables are constants and every index outside a table gives -1 instead of reading past it.
 */
#include "functions/OptionRules.h"

#include "core/CNumber.h"
#include "core/FreqCodec.h"
#include "core/Helpers.h"

#include <algorithm>
#include <limits>

// A plain table lookup by list position, for example list 15 gives word 17, list 18 gives word 20
// and list 27 gives word 15.
int OptionListWord(int list)
{
    // Lists 15..18 and 27 do not follow the order of the record.
    static constexpr int kWords[kOptionListCount] = {
        0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,  // lists 0..14
        17, 21, 22, 20, 23, 24, 25, 26, 27, 28,                      // lists 15..24
        -1, -1,                                                      // PF1, PF2 keys
        15,                                                          // tail elimination
        -1,                                                          // OptionByte30
    };
    return list >= 0 && list < kOptionListCount ? kWords[list] : -1;
}

namespace {
constexpr int kCheckCount = 8;
constexpr int kCheckStoredWords[kCheckCount] = {29, 30, 31, 15, 16, 18, 19, -1};
}  // namespace

// Check1(3) stores into word 15 on a click but reports -1 here, so loading the dialog never sets
// that box from word 15.
int OptionCheckShownWord(int box)
{
    if (box == 3)
        return -1;
    return OptionCheckStoredWord(box);
}

int OptionCheckStoredWord(int box)
{
    return box >= 0 && box < kCheckCount ? kCheckStoredWords[box] : -1;
}

// Mode 1 gives position 1 disabled, mode 2 gives position 1 enabled, and every other mode,
// including 0 and negative values, gives position 0 enabled.
DisplayStyleLock DisplayStyleLockFor(int mode)
{
    switch (mode) {
    case 1: return {1, false};
    case 2: return {1, true};
    default: return {0, true};
    }
}

// A negative count gives an empty result and a count above the list size reads only the entries
// that exist; numbers outside 1..504 are dropped, duplicates are kept, and the rest is sorted
// ascending.
std::vector<int> OptionChannelNumbers(const FreDataList& channels, int count)
{
    const int n = std::clamp(count, 0, static_cast<int>(channels.size()));
    std::vector<int> numbers;
    for (int i = 0; i < n; ++i) {
        const int no = channels[static_cast<std::size_t>(i)].FreNo;
        if (no >= 1 && no < 505)
            numbers.push_back(no);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string MemoryChannelItem(int16_t word)
{
    // Computed in int: the word's largest value has no channel after it.
    return GetChannelTextByNo(static_cast<int>(word) + 1);
}

// Inverse of MemoryChannelItem; the int from GetChannelNoByText minus 1 is narrowed to int16_t.
int16_t MemoryChannelWord(const std::string& item)
{
    return static_cast<int16_t>(GetChannelNoByText(item) - 1);
}

// Only entries whose Used is exactly 1 are listed; the last table entry is listed as "VFO" rather
// than its number.
std::vector<std::string> FMMemoryItems(const std::array<FMEntryType, kFMEntryCount>& fm)
{
    std::vector<std::string> items;
    for (int i = 0; i < kFMEntryCount; ++i)
        if (fm[static_cast<std::size_t>(i)].Used == 1)
            items.push_back(i == kFMEntryCount - 1 ? std::string("VFO") : std::to_string(i));
    return items;
}

std::string FMMemoryItem(int16_t word)
{
    return word == kFMEntryCount - 1 ? std::string("VFO") : std::to_string(word);
}

// For example "VFO" gives kFMEntryCount - 1, "40" gives 40, "40000" is above the int16_t maximum
// and gives 0, and a text ParseInt rejects also gives 0.
int16_t FMMemoryWord(const std::string& item)
{
    if (item == "VFO")
        return kFMEntryCount - 1;
    const auto value = ParseInt(item);
    if (!value || *value < std::numeric_limits<int16_t>::min() || *value > std::numeric_limits<int16_t>::max())
        return 0;
    return static_cast<int16_t>(*value);
}

std::vector<std::string> VoxDelayItems()
{
    std::vector<std::string> items;
    // n runs 0..25, so (5 + n) / 10 goes from 0.5 at n = 0 to 3.0 at n = 25, formatted with one
    // decimal.
    for (int n = 0; n <= 25; ++n)
        items.push_back(FormatFixed((5 + n) / 10.0, 1));
    return items;
}

std::string Text12BoxChars(const FixStr<12>& text)
{
    std::string t = TrimFixStr(text);
    // Resize pads a shorter trimmed text with blanks up to 12 characters, so every box gets a
    // character.
    t.resize(12, ' ');
    return t;
}

bool ShowsEmptyBox(char c)
{
    return c == ' ' || c == '\0';
}

std::string JoinBoxChars(const std::vector<std::string>& boxes)
{
    std::string joined;
    joined.reserve(boxes.size());
    for (const std::string& box : boxes)
        joined += box.empty() ? ' ' : box.front();
    return joined;
}

// The switch runs before the printable range check, so backslash and tilde, both inside 32..126,
// are discarded before they could be accepted; control codes such as backspace (8) and codes
// 127..255 pass unchanged without moving the focus.
int OptionBoxKey(int keyAscii, bool& sendTab)
{
    sendTab = false;
    switch (keyAscii) {
    case 3:   // Ctrl+C
    case 22:  // Ctrl+V
    case 24:  // Ctrl+X
    case '\\':
    case '~':
        return 0;
    case 13:
        sendTab = true;
        return 0;
    default:
        break;
    }
    if (keyAscii >= 32 && keyAscii <= 126) {
        sendTab = true;
        return keyAscii;
    }
    // The texts hold one byte per character.
    if (keyAscii > 255)
        return 0;
    return keyAscii;
}

// Digits and control codes such as backspace pass unchanged without moving the focus; 127 is
// neither above 127 nor in 32..126, so it passes too.
int PasswordBoxKey(int keyAscii, bool& sendTab)
{
    sendTab = false;
    switch (keyAscii) {
    case 3:
    case 22:
    case 24:
        return 0;
    case 13:
        sendTab = true;
        return 0;
    default:
        break;
    }
    if (keyAscii > 127)
        return 0;
    if (keyAscii >= 32 && keyAscii <= 126 && (keyAscii < '0' || keyAscii > '9'))
        return 0;
    return keyAscii;
}
