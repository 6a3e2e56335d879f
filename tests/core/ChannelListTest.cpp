/*
 * Checks the channel list kept in UFreData and UFreDataCount. It covers the fixed byte layout of a
 * record and the channels of a new document. It also covers copy, cut, paste and delete through
 * the clipboard record FreDataClip, and appends refused by a full list. It tests a new channel at
 * the band middle, edits by grid column and tone lookup by field name. Removals that would leave
 * no memory channel are refused with the kRetain prompt, which script_ records.
 */
#include "core/ChannelList.h"
#include "core/MsgBox.h"

#include "DocState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Prompt expected whenever an action is refused for leaving no memory channel.
const char* const kRetain = "Must retain the one channels!";

class ChannelList : public ::testing::Test {
protected:
    void SetUp() override { ResetDocState(VQ_PROGRAM_DIR); }
    MsgScript script_;
};

// Serialises one record to bytes with WriteFreData.
std::vector<uint8_t> Bytes(const FreDataType& rec)
{
    std::vector<uint8_t> out;
    ByteWriter w(out);
    WriteFreData(w, rec);
    return out;
}

}  // namespace

TEST_F(ChannelList, RecordLayoutAndRoundTrip)
{
    FreDataType rec;
    rec.FreNo = 0x0102;
    rec.RxFre = "044512500";
    rec.FreName = "ABCDEFGH";
    rec.De_CTCSS = 0x0304;
    rec.En_CDCSS = "2013";
    rec.PttIdCode = "12345";
    rec.ScrambleFre = 0x0506;
    rec.DCSSet = 2;
    rec.Spare5 = -2;
    const auto bytes = Bytes(rec);
    ASSERT_EQ(bytes.size(), kFreDataSize);

    struct At { std::size_t offset; std::string bytes; };
    // FreNo, De_CTCSS, Spare5, ScrambleFre and DCSSet appear low byte first. DCSSet's string is
    // built with an explicit length so its zero byte is compared too.
    const std::vector<At> table = {
        {0, "\x02\x01"}, {6, "044512500"}, {24, "ABCDEFGH"}, {66, "\x04\x03"},
        {68, "2013"}, {106, "\xFE\xFF"}, {110, "12345"}, {115, "\x06\x05"}, {117, std::string("\x02\x00", 2)},
    };
    for (const At& a : table)
        EXPECT_EQ(std::string(bytes.begin() + a.offset, bytes.begin() + a.offset + a.bytes.size()), a.bytes)
            << "offset " << a.offset;

    FreDataType back;
    ByteReader r(bytes);
    EXPECT_TRUE(ReadFreData(r, back));
    EXPECT_EQ(back, rec);

    // A reader given one byte fewer than a record must report failure.
    ByteReader shortInput(bytes.data(), kFreDataSize - 1);
    EXPECT_FALSE(ReadFreData(shortInput, back));
}

TEST_F(ChannelList, DefaultChannelsOfANewDocument)
{
    SetFreDataDefault();
    // A new document holds channels 1, 2 and 501-506. Alternate records get 445 and 155 MHz, all
    // scan-skipped and used, with no tones.
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 2, 501, 502, 503, 504, 505, 506}));
    for (int i = 0; i < UFreDataCount; ++i) {
        const FreDataType& c = UFreData[i];
        SCOPED_TRACE(c.FreNo);
        EXPECT_EQ(c.RxFre.Raw(), i % 2 == 0 ? "044500000" : "015500000");
        EXPECT_EQ(c.ScanSkip, 1);
        EXPECT_EQ(c.Used, 1);
        EXPECT_EQ(c.En_CDCSS.Raw(), "FFFF");
        EXPECT_EQ(c.De_CDCSS.Raw(), "FFFF");
        EXPECT_EQ(c.En_CTCSS, 20);
        EXPECT_EQ(c.De_CTCSS, 20);
        EXPECT_EQ(c.OffsetFre.Raw(), "000000000");
    }
}

TEST_F(ChannelList, ClipboardKeys)
{
    struct Case {
        const char* name;
        std::vector<int> list;
        std::function<void()> act;
        std::vector<int> expected;
        int messages;
    };
    // The second argument names a channel number. Copying channel 9, which does not exist, fills
    // the clipboard with an empty record, and pasting it deletes the target. Only grid 0 reacts.
    const std::vector<Case> cases = {
        {"copy of an empty row, paste onto a channel deletes it", {1, 2, 3},
         [] { CopyFreData(0, 9); PasteFreData(0, 2); }, {1, 3}, 0},
        {"the same onto the last memory channel is refused", {1, 505},
         [] { CopyFreData(0, 9); PasteFreData(0, 1); }, {1, 505}, 1},
        {"paste onto an empty row appends that number", {1, 2},
         [] { CopyFreData(0, 2); PasteFreData(0, 40); }, {1, 2, 40}, 0},
        {"cut removes the channel", {1, 2, 3}, [] { CutFreData(0, 2); }, {1, 3}, 0},
        {"cut of the last memory channel keeps it", {1, 506}, [] { CutFreData(0, 1); }, {1, 506}, 1},
        {"other grids do nothing", {1, 2}, [] { CopyFreData(1, 9); PasteFreData(2, 2); CutFreData(1, 1); },
         {1, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeChannels(std::initializer_list<int>{});
        for (int n : c.list)
            AddDefaultFreData(n, "445.0");
        // Clearing the clipboard keeps one case's copy from reaching the next.
        FreDataClip = FreDataType{};
        script_.Clear();
        c.act();
        EXPECT_EQ(ChannelNumbers(), c.expected);
        EXPECT_EQ(static_cast<int>(script_.Count()), c.messages);
        if (c.messages) {
            EXPECT_EQ(script_.LastPrompt(), kRetain);
        }
    }
}

TEST_F(ChannelList, PasteCarriesEverySettingButTheNumber)
{
    MakeChannels({1, 2});
    UFreData[0].FreName = "SOURCE";
    UFreData[0].TxPower = 2;
    UFreData[0].DCSSet = 3;
    CopyFreData(0, 1);

    // Pasting onto channel 2 overwrites it, and pasting onto absent channel 7 appends it. Both
    // must equal the source apart from FreNo.
    PasteFreData(0, 2);  // replaces
    PasteFreData(0, 7);  // appends
    ASSERT_EQ(ChannelNumbers(), (std::vector<int>{1, 2, 7}));
    for (int i : {1, 2}) {
        FreDataType expected = UFreData[0];
        expected.FreNo = UFreData[i].FreNo;
        EXPECT_EQ(UFreData[i], expected);
    }
}

TEST_F(ChannelList, DeleteKeepsTheListCompact)
{
    MakeChannels({5, 6, 7});
    const FreDataType last = UFreData[2];
    DelFreData(5);
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{6, 7}));
    // Deletion shifts later records down without clearing the slot freed at the end.
    EXPECT_EQ(UFreData[2], last);  // the slot after the list keeps the former last channel

    DelFreData(99);  // not in the list
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{6, 7}));
    EXPECT_EQ(script_.Count(), 0u);

    // With only 1 and 505, deleting 505 is refused with the kRetain prompt.
    MakeChannels({1, 505});
    DelFreData(505);
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 505}));
    EXPECT_EQ(script_.LastPrompt(), kRetain);
}

// With kMaxChannels records, each append path must leave the list unchanged and show no message.
TEST_F(ChannelList, AppendingToAFullListChangesNothing)
{
    UFreDataCount = 0;
    for (int n = 1; n <= kMaxChannels; ++n)
        AddDefaultFreData(n, "445.0");
    ASSERT_EQ(UFreDataCount, kMaxChannels);
    const FreDataList before = UFreData;
    const std::vector<std::function<void()>> appends = {
        [] { AddDefaultFreData(1, "445.0"); },
        [] { AddMidFreData(1); },
        [] { AddFreDataWithFre(1, "440.0"); },
        [] { FreDataClip = UFreData[3]; FreDataClip.Used = 1; PasteFreData(0, 600); },
    };
    for (const auto& append : appends) {
        append();
        EXPECT_EQ(UFreDataCount, kMaxChannels);
        EXPECT_TRUE(UFreData == before);
    }
    EXPECT_EQ(script_.Count(), 0u);
}

TEST_F(ChannelList, NewChannelAtTheBandMiddleInheritsNothing)
{
    MakeChannels({1, 2});
    // Left-over content in the slot the new channel takes.
    FreDataType& slot = UFreData[2];
    slot.RadioFlag1 = slot.RadioFlag2 = 1;
    slot.Spare1 = slot.Spare2 = slot.Spare3 = slot.Spare4 = slot.Spare5 = 7;
    slot.DCSSet = 2;
    slot.ScrambleFre = 4000;

    // The band-0 middle is (400+490)/2 = 445 MHz. Every leftover field of the reused slot must be
    // overwritten by the defaults.
    AddMidFreData(9);
    const FreDataType& c = UFreData[2];
    EXPECT_EQ(c.FreNo, 9);
    EXPECT_EQ(c.RxFre.Raw(), "044500000");
    EXPECT_EQ(c.ScanSkip, 0);
    EXPECT_EQ(c.RadioFlag1 | c.RadioFlag2 | c.Spare1 | c.Spare2 | c.Spare3 | c.Spare4 | c.Spare5 | c.DCSSet, 0);
    EXPECT_EQ(c.ScrambleFre, 1500);
    EXPECT_EQ(c.CustomCTCSS, 1511);
    EXPECT_EQ(c.En_CDCSS.Raw(), "FFFF");

    AddFreDataWithFre(10, "440.0012");  // snapped down onto the raster
    EXPECT_EQ(UFreData[3].RxFre.Raw(), "044000000");
    AddFreDataWithFre(11, "600");  // outside the band: nearest edge, with the warning
    EXPECT_EQ(UFreData[4].RxFre.Raw(), "049000000");
    // Only the out-of-band frequency raised a warning.
    EXPECT_EQ(script_.Count(), 1u);
}

TEST_F(ChannelList, BlankRecordForTheChannelDialog)
{
    MakeChannels({1});
    // The dialog's blank record is unused, with an all-F frequency, and it is not added to the
    // list.
    const FreDataType b = GetDefaultFreData(33);
    EXPECT_EQ(b.FreNo, 33);
    EXPECT_EQ(b.Used, 0);
    EXPECT_EQ(b.RxFre.Raw(), "FFFFFFFFF");
    EXPECT_EQ(b.FreName.Raw(), "        ");
    EXPECT_EQ(b.En_CDCSS.Raw(), "0   ");
    EXPECT_EQ(b.ScrambleFre, 1500);
    EXPECT_EQ(b.BandWidth, 0);
    EXPECT_EQ(UFreDataCount, 1);
    SetBand(15);
    // The blank record's bandwidth depends on the band: 0 in band 0 and 1 in band 15.
    EXPECT_EQ(GetDefaultFreData(33).BandWidth, 1);
}

TEST_F(ChannelList, SetByColumn)
{
    struct Case {
        int col;
        int sub;
        std::string value;
        std::function<bool(const FreDataType&)> check;
        std::string valueAfter;
    };
    // Channel 3: RX 445.00000, step 0, DCS table 0.
    const std::vector<Case> cases = {
        {1, 0, "446.00625", [](auto& c) { return c.RxFre.Raw() == "044600625"; }, "446.00625"},
        {2, 0, "445.00000", [](auto& c) { return c.OffsetDir == 0 && c.OffsetFre.Raw() == "000000000"; }, "0.00000"},
        {2, 0, "440.0", [](auto& c) { return c.OffsetDir == 1 && c.OffsetFre.Raw() == "000500000"; }, "5.00000"},
        {2, 0, "450.0", [](auto& c) { return c.OffsetDir == 2 && c.OffsetFre.Raw() == "000500000"; }, "5.00000"},
        {3, 0, "LONGNAME12", [](auto& c) { return c.FreName.Raw() == "LONGNAME"; }, "LONGNAME12"},
        {3, 0, "AB", [](auto& c) { return c.FreName.Raw() == "AB      "; }, "AB"},
        {4, 0, "3", [](auto& c) { return c.StepIndex == 3; }, "3"},
        {5, 0, "1", [](auto& c) { return c.BandWidth == 1; }, "1"},
        {7, 0, "2.5", [](auto& c) { return c.TxPower == 2; }, "2.5"},  // halves to even
        {7, 0, "x", [](auto& c) { return c.TxPower == 0; }, "x"},      // not a number: unchanged
        {8, 0, "2", [](auto& c) { return c.De_CTC_Type == 2 && c.SquelchMode == 1; }, "2"},
        {8, 1, "17", [](auto& c) { return c.De_CTCSS == 17; }, "17"},
        {8, 2, "1077", [](auto& c) { return c.De_CDCSS.Raw() == "1   " && c.De_CDCSSInvert == 1; }, "1077"},
        {9, 0, "1", [](auto& c) { return c.En_CTC_Type == 1 && c.SquelchMode == 0; }, "1"},
        {9, 1, "5", [](auto& c) { return c.En_CTCSS == 5; }, "5"},
        {9, 2, "70", [](auto& c) { return c.En_CDCSS.Raw() == "70  " && c.En_CDCSSInvert == 0; }, "70"},
        {10, 0, "3", [](auto& c) { return c.OptSig == 3; }, "3"},
        {11, 0, "885", [](auto& c) { return c.CustomCTCSS == 885; }, "885"},
        {6, 0, "9", [](auto& c) { return c.Used == 1; }, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.col) + " sub " + std::to_string(c.sub) + " value " + c.value);
        MakeChannels({1, 3});
        // Used is cleared first, so each case shows that any column edit marks the channel used.
        UFreData[1].Used = 0;
        std::string value = c.value;
        // The value is passed by reference, and some columns rewrite it; valueAfter checks the new
        // text.
        SetFreDataByCol(3, value, c.col, c.sub);
        EXPECT_TRUE(c.check(UFreData[1]));
        EXPECT_EQ(value, c.valueAfter);
        EXPECT_EQ(UFreData[1].Used, 1);
    }
    EXPECT_EQ(script_.Count(), 0u);

    std::string v = "1";
    // Channel 44 does not exist, so the edit shows "No Find Data!".
    SetFreDataByCol(44, v, 4, 0);
    EXPECT_EQ(script_.LastPrompt(), "No Find Data!");
}

TEST_F(ChannelList, ToneFieldsByName)
{
    MakeChannels({1});
    UFreData[0].De_CDCSS = "70";
    UFreData[0].De_CDCSSInvert = 1;
    UFreData[0].En_CTCSS = 12;
    // A DCS field gives its code plus the count of tones in front of it, which is
    // kStandardToneCount for table 0. An unknown name or an absent channel gives 0.
    EXPECT_EQ(GetFreDataTone(1, "De_CDCSS"), 70 + kStandardToneCount);
    EXPECT_EQ(GetFreDataTone(1, "En_CTCSS"), 12);
    EXPECT_EQ(GetFreDataTone(1, "Other"), 0);
    EXPECT_EQ(GetFreDataTone(2, "En_CTCSS"), 0);
    UFreData[0].DCSSet = 2;
    EXPECT_EQ(GetFreDataTone(1, "De_CDCSS"), 70 + kAlternativeToneCount);
}
