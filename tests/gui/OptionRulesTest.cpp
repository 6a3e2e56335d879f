// The option dialog's plain rules: key filters, text rows, the channel and FM
// memory lists and their stored words.
#include "functions/OptionRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// `OptionBoxKey` returns the key to pass on, or 0 to drop it, and sets `tab` when the focus should
// move on. For example, 13 is dropped and moves the focus, 8 passes and leaves it, and '\\', '~'
// and the control codes 3, 22 and 24 are dropped.
TEST(OptionRules, TextBoxKeys)
{
    const struct {
        int key;
        int passed;
        bool tab;
    } cases[] = {
        {'A', 'A', true}, {' ', ' ', true}, {'}', '}', true}, {'\\', 0, false}, {'~', 0, false},
        {3, 0, false},    {22, 0, false},   {24, 0, false},   {13, 0, true},     {8, 8, false},
        {0xE9, 0xE9, false},                // a Latin-1 letter is typed, the focus stays
        {0x4E2D, 0, false},                 // does not fit in one byte
    };
    for (const auto& c : cases) {
        // `tab` starts as the opposite of the expected value, so the check proves the call wrote
        // it.
        bool tab = !c.tab;
        EXPECT_EQ(OptionBoxKey(c.key, tab), c.passed) << c.key;
        EXPECT_EQ(tab, c.tab) << c.key;
    }
}

// Only digits and backspace pass. Enter is dropped but moves the focus, and a letter above ASCII
// is dropped too.
TEST(OptionRules, PasswordKeys)
{
    const struct {
        int key;
        int passed;
        bool tab;
    } cases[] = {{'0', '0', false}, {'9', '9', false}, {'a', 0, false}, {' ', 0, false}, {22, 0, false},
                 {13, 0, true},     {8, 8, false},     {0xE9, 0, false}};
    for (const auto& c : cases) {
        bool tab = !c.tab;
        EXPECT_EQ(PasswordBoxKey(c.key, tab), c.passed) << c.key;
        EXPECT_EQ(tab, c.tab) << c.key;
    }
}

TEST(OptionRules, TextRows)
{
    // The `s` literal keeps the embedded NUL, which ends the text: "AB\0CD" shows as "AB" followed
    // by ten spaces.
    EXPECT_EQ(Text12BoxChars(FixStr<12>("AB\0CD"s)), "AB          ");
    EXPECT_EQ(Text12BoxChars(FixStr<12>(" A")), " A          ");
    EXPECT_EQ(Text12BoxChars(FixStr<12>{}), std::string(12, ' '));
    EXPECT_TRUE(ShowsEmptyBox(' '));
    EXPECT_TRUE(ShowsEmptyBox('\0'));
    EXPECT_FALSE(ShowsEmptyBox('_'));

    // Each box gives its first character, or a space when it is empty.
    EXPECT_EQ(JoinBoxChars({"", "", ""}), "   ");
    EXPECT_EQ(JoinBoxChars({"A", "", "\xE9"}), "A \xE9");
    EXPECT_EQ(JoinBoxChars({"XYZ", "B", ""}), "XB ") << "one character per box";
}

TEST(OptionRules, MemoryChannelLists)
{
    FreDataList list{};
    const int numbers[] = {3, 1, 502, 505, 506, 504, 0, -2};
    for (int i = 0; i < 8; ++i)
        list[static_cast<std::size_t>(i)].FreNo = static_cast<int16_t>(numbers[i]);
    // Only the first `count` entries are read, and the kept numbers come back sorted. From 3, 1,
    // 502 and 505, only 1, 3 and 502 remain, and with eight entries 504 joins them.
    EXPECT_EQ(OptionChannelNumbers(list, 4), (std::vector<int>{1, 3, 502}));
    EXPECT_EQ(OptionChannelNumbers(list, 8), (std::vector<int>{1, 3, 502, 504}));
    EXPECT_EQ(OptionChannelNumbers(list, -1), std::vector<int>{});
    EXPECT_EQ(OptionChannelNumbers(list, 30000).size(), 4u) << "a count past the list stops at its end";

    const struct {
        int16_t word;
        const char* item;
    } items[] = {{0, "1"}, {499, "500"}, {500, "PL1"}, {503, "PH2"}, {504, "VFO1"},
                 {-1, "Unknown"}, {32767, "Unknown"}, {-32768, "Unknown"}};
    for (const auto& c : items)
        EXPECT_EQ(MemoryChannelItem(c.word), c.item) << c.word;
    EXPECT_EQ(MemoryChannelWord("PH1"), 501);
    // The inverse mapping: "12" gives word 11 and "PH1" gives 501.
    EXPECT_EQ(MemoryChannelWord("12"), 11);
}

TEST(OptionRules, FMMemoryList)
{
    std::array<FMEntryType, kFMEntryCount> fm{};
    EXPECT_TRUE(FMMemoryItems(fm).empty());
    fm[0].Used = 1;
    fm[42].Used = 2;  // only 1 means in use
    fm[99].Used = 1;
    fm[100].Used = 1;
    // Only entries with `Used` equal to 1 are listed, in index order, and index 100 is shown as
    // "VFO".
    EXPECT_EQ(FMMemoryItems(fm), (std::vector<std::string>{"0", "99", "VFO"}));

    EXPECT_EQ(FMMemoryItem(100), "VFO");
    EXPECT_EQ(FMMemoryItem(7), "7");
    const struct {
        const char* item;
        int16_t word;
    } words[] = {{"VFO", 100}, {"0", 0}, {"42", 42}, {"vfo", 0}, {"", 0}, {"99999", 0}};
    for (const auto& c : words)
        EXPECT_EQ(FMMemoryWord(c.item), c.word) << c.item;
}

TEST(OptionRules, ListWordsAndInterlock)
{
    // Every option word is shown by exactly one list or check box.
    int shown[32] = {};
    for (int list = 0; list < kOptionListCount; ++list)
        if (OptionListWord(list) >= 0)
            ++shown[OptionListWord(list)];
    for (int box = 0; box < 8; ++box)
        if (OptionCheckShownWord(box) >= 0)
            ++shown[OptionCheckShownWord(box)];
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(shown[k], 1) << "word " << k;
    // Check box 3 stores into word 15, while box 7 stores into none.
    EXPECT_EQ(OptionCheckStoredWord(3), 15);
    EXPECT_EQ(OptionCheckStoredWord(7), -1);
    EXPECT_EQ(OptionListWord(29), -1);

    EXPECT_EQ(DisplayStyleLockFor(0), (DisplayStyleLock{0, true}));
    EXPECT_EQ(DisplayStyleLockFor(1), (DisplayStyleLock{1, false}));
    EXPECT_EQ(DisplayStyleLockFor(2), (DisplayStyleLock{1, true}));

    const auto delays = VoxDelayItems();
    // Twenty-six delay items, with "0.7" third and "3.0" last.
    ASSERT_EQ(delays.size(), 26u);
    EXPECT_EQ(delays[2], "0.7");
    EXPECT_EQ(delays.back(), "3.0");
}

}  // namespace
