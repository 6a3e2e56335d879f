/*
 * Tests the codecs for the whole document: the block order SetAllCommData writes, how failing
 * encoders are reported, a full write and read round trip, and decoding an erased radio. The round
 * trip fills every radio-held field with non-default values, writes the blocks and keeps a copy.
 * It then opens a default document and copies the written data into the read list. After reading,
 * the result is compared with the sent document, with fields no block carries taken from the
 * default, and texts normalised. The block lists are selected by the number given to
 * BuildBlockList.
 */
#include "CodecTestSupport.h"
#include "RecordRanges.h"

#include "core/ChannelList.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/BandText.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace codec_test;

namespace {

// Adds nothing to CodecTest; its SetUp gives each test a default document, an empty block list and
// scripted boxes.
class CommData : public CodecTest {};

// Compact picture of a block list: "address/first-last" per run of
// consecutive indexes, separated by spaces.
std::string Runs(const std::vector<BlockRec>& list)
{
    // Joins runs of consecutive indexes at one address. For example, 0002/0, 0002/1 and 0003/0
    // give "0002/0-1 0003/0".
    std::string out;
    std::size_t i = 0;
    while (i < list.size()) {
        std::size_t j = i;
        while (j + 1 < list.size() && list[j + 1].Address == list[i].Address
               && list[j + 1].Index == list[j].Index + 1)
            ++j;
        char buf[32];
        if (i == j)
            std::snprintf(buf, sizeof buf, "%04X/%d", list[i].Address, list[i].Index);
        else
            std::snprintf(buf, sizeof buf, "%04X/%d-%d", list[i].Address, list[i].Index, list[j].Index);
        if (!out.empty())
            out += ' ';
        out += buf;
        i = j + 1;
    }
    return out;
}

DTMFCodeType Dtmf(const std::string& text)
{
    DTMFCodeType c;
    c.Code = text;
    // Len is set to the text length, so the record is read as a code of exactly that many digits.
    c.Len = static_cast<int16_t>(text.size());
    return c;
}

std::string HexDigits(int n, int seed)
{
    std::string s;
    // Digit i is (seed + 7·i) % 16. Since 7 and 16 share no factor, any 16 consecutive digits are
    // all different. For example, n = 3 and seed = 0 give "07E".
    for (int i = 0; i < n; ++i)
        s.push_back("0123456789ABCDEF"[(seed + 7 * i) % 16]);
    return s;
}

void SetTone(uint8_t& hi, uint8_t& lo, int tone)
{
    // Splits a value into high and low bytes, e.g. 31160 → hi 121, lo 184, since 121 · 256 =
    // 30976.
    hi = static_cast<uint8_t>(tone / 256);
    lo = static_cast<uint8_t>(tone % 256);
}

// A document whose every field the radio holds differs from its default.
void FillDocument()
{
    OptionDataType& o = OptionData;
    o.DisplayMode = 2;
    o.DisplayStyle1 = 1;
    o.DisplayStyle2 = 1;
    o.RadioDisplayStyle = 1;
    o.MemChannel1 = 299;
    o.MemChannel2 = 503;
    o.RadioMemChannel = 100;
    o.SquelchLevel1 = 9;
    o.SquelchLevel2 = 8;
    o.ScanTime = 3;
    o.FunKeyTime = 4;
    o.Backlight = 4;
    o.BacklightColor = 2;
    o.SubDisplayMode = 2;
    o.MoniKeyFun = o.FullBand = o.MainSel = o.AlarmOn = o.VoicePrompt = o.KeyLock = 1;
    o.TailElim = 2;
    o.TotTime = 30;
    o.AutoPowerOff = 3;
    o.BusyLock = 2;
    o.PowerSave = 2;
    o.ToneBurst = 4;
    o.VoxLevel = 9;
    o.VoxDelay = 25;
    o.TailElimMode = 4;
    o.FunOperate = o.InnerFunOperate = o.InitKeyOn = 1;
    o.OptionText12 = "TWELVE";
    o.OptionText8A = "TEXT-A";
    o.OptionText8B = "ABCDEFGH";
    FileData.PF1Fun = 4;
    FileData.PF2Fun = 3;
    FileData.RadioFMOn = 1;
    FileData.OptionByte30 = 1;

    DTMFType& d = DTMFData;
    // Memory i holds i + 1 digits, so code lengths 1 to 16 all occur.
    for (int i = 0; i < 16; ++i)
        d.Memory[static_cast<std::size_t>(i)] = Dtmf(HexDigits(i + 1, i));
    d.PttIdBegin = Dtmf("E12F");
    d.PttIdEnd = Dtmf("ABCD0123");
    d.KillCode = Dtmf("1234567");
    d.StunCode = Dtmf("ABCDEF01234567");
    d.Ani = 1;
    d.SendTime = 4;
    d.PttIdMode = 2;
    d.OwnID = "456";
    d.Separator = 11;
    d.GroupCode = 255;
    d.DecodeResponse = 2;
    d.FirstDigitDelay = 250;
    d.PreSendDelay = 1;
    d.ResetTime = 250;
    d.PostSendDelay = 250;
    d.PauseTime = 75;
    d.SideTone = 1;

    Tone2Type& t2 = Tone2Data;
    SetTone(t2.Freq1Hi, t2.Freq1Lo, 10000);
    SetTone(t2.Freq2Hi, t2.Freq2Lo, 31160);
    SetTone(t2.Freq3Hi, t2.Freq3Lo, 1234);
    SetTone(t2.Freq4Hi, t2.Freq4Lo, 4321);
    t2.Sequence = 13;
    t2.Time1 = 100;
    t2.Time2 = 50;
    t2.Time3 = 6;
    t2.Time4 = 20;
    t2.ResetTime = 250;
    t2.DecodeResponse = 2;
    t2.SideTone = 1;
    for (int i = 0; i < 32; ++i) {
        Tone2CodeType& c = t2.Code[static_cast<std::size_t>(i)];
        // Every third two-tone code is marked empty, so both empty and filled entries go through
        // the codec.
        c.Empty = i % 3 == 0 ? 1 : 0;
        SetTone(c.Tone1Hi, c.Tone1Lo, 3000 + 100 * i);
        SetTone(c.Tone2Hi, c.Tone2Lo, 9000 - 100 * i);
        c.Name = "TT" + std::to_string(i);
    }

    Tone5Type& t5 = Tone5Data;
    t5.HeaderByte = 0x5A;
    t5.DecodeResponse = 1;
    t5.Standard = 12;
    t5.SelfIDLen = 5;
    t5.ToneLength = 9;
    t5.SelfID = "13579";
    t5.ResetTime = 200;
    t5.Time1 = 100;
    t5.Time2 = 200;
    t5.Time3 = 50;
    t5.FirstDigitDelay = 99;
    t5.PauseTime = 77;
    t5.PauseDigit = 15;
    t5.SpareWord = 33;
    t5.SideTone = 1;
    t5.Separator = 12;
    t5.UserTone[3] = 1234;
    for (int i = 0; i < 8; ++i) {
        Tone5InfoType& info = t5.Info[static_cast<std::size_t>(i)];
        info.DecodeFunction = static_cast<uint8_t>(1 + i % 6);
        info.DecodeResponse = static_cast<uint8_t>(1 + i % 2);
        info.CodeLen = static_cast<uint8_t>(i + 5);
        info.Code = HexDigits(i + 5, i);
        info.Name = "INFO" + std::to_string(i);
    }
    t5.PttIdBegin.Standard = 5;
    t5.PttIdBegin.CodeLen = 7;
    t5.PttIdBegin.ToneLength = 4;
    t5.PttIdBegin.Code = "1234567";
    t5.PttIdBegin.Name = "BEGIN";
    t5.PttIdBegin.Empty = 1;
    t5.PttIdEnd.Standard = 13;
    t5.PttIdEnd.CodeLen = 24;
    t5.PttIdEnd.ToneLength = 10;
    t5.PttIdEnd.Code = HexDigits(24, 3);
    // Code lengths cycle 1 to 40 and every fourth entry is empty, covering the full length range
    // the list codes allow.
    for (int e = 0; e < 100; ++e) {
        Tone5CodeType& c = t5.Code[static_cast<std::size_t>(e)];
        c.Empty = e % 4 == 0 ? 1 : 0;
        c.Spare = 5;
        c.Standard = static_cast<uint8_t>(1 + e % 13);
        c.CodeLen = static_cast<uint8_t>(1 + e % 40);
        c.ToneLength = static_cast<uint8_t>(3 + e % 8);
        c.Code = HexDigits(c.CodeLen, e);
        c.Name = std::string("N").append(std::to_string(e));
    }
    FileData.Tone5DecodeTime = 150;

    // These three are set by position, in the order the types declare their fields.
    ScanData = ScanDataType{1, 3, 7, 45, 44, 49, 48, 3, 1, 200, {1, 2, 3, 4}};
    AlertData = AlertDataType{3, 2, 99, 10, 20, 30, 1, 7, 3, 1, 100, 200};
    ChanRefs = ChanRefsType{299, 17, 503};

    for (int i = 0; i < 100; ++i) {
        BookEntryType& b = BookData[static_cast<std::size_t>(i)];
        b.CallID = std::to_string(10000 + 3 * i);
        b.Name = "NAME" + std::to_string(i % 100);
    }
}

// A fixed-width text cut at its first NUL, without trailing blanks, padded
// again: the form two texts that show alike share however they end.
template <std::size_t N>
void Norm(FixStr<N>& f)
{
    // When there is no NUL, find returns npos and min keeps the whole text. For example, "AB", a
    // NUL and spaces, and "AB  " both become "AB".
    std::string s = f.Raw();
    s.resize(std::min(s.size(), s.find('\0')));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    f = s;
}

// Normalises every text in both documents, so a sent text and its read-back form compare equal
// when they show alike.
void NormaliseTexts(FileDataType& f)
{
    DTMFType& d = f.RadioData.DTMFData;
    for (auto& m : d.Memory)
        Norm(m.Code);
    for (DTMFCodeType* c : {&d.PttIdBegin, &d.PttIdEnd, &d.KillCode, &d.StunCode})
        Norm(c->Code);
    Norm(d.OwnID);
    for (auto& c : f.RadioData.Tone2Data.Code)
        Norm(c.Name);
    Tone5Type& t5 = f.RadioData.Tone5Data;
    Norm(t5.SelfID);
    for (auto& i : t5.Info) {
        Norm(i.Code);
        Norm(i.Name);
    }
    for (Tone5CodeType* c : {&t5.PttIdBegin, &t5.PttIdEnd}) {
        Norm(c->Code);
        Norm(c->Name);
    }
    for (auto& c : t5.Code) {
        Norm(c.Code);
        Norm(c.Name);
    }
    OptionDataType& o = f.RadioData.OptionData;
    Norm(o.OptionText12);
    Norm(o.OptionText8A);
    Norm(o.OptionText8B);
    for (auto& b : f.BookData) {
        Norm(b.CallID);
        Norm(b.Name);
    }
}

// Copies into `to` the fields no block carries, from `from`.
void KeepNotCarried(FileDataType& to, const FileDataType& from)
{
    // The read leaves these fields as the open document had them, so the expected values come from
    // the document before the read.
    const RadioDataType& fr = from.RadioData;
    RadioDataType& tr = to.RadioData;
    tr.DTMFData.PttIdMode = fr.DTMFData.PttIdMode;
    tr.OptionData.RadioDisplayStyle = fr.OptionData.RadioDisplayStyle;
    tr.OptionData.RadioMemChannel = fr.OptionData.RadioMemChannel;
    tr.OptionData.OptionText12 = fr.OptionData.OptionText12;
    tr.AlertData.AlarmGroupNo = fr.AlertData.AlarmGroupNo;
    tr.ScanData.Reserved = fr.ScanData.Reserved;
    tr.Tone5Data.SpareWord = fr.Tone5Data.SpareWord;
    tr.Tone5Data.UserTone = fr.Tone5Data.UserTone;
    for (std::size_t e = 0; e < tr.Tone5Data.Code.size(); ++e)
        tr.Tone5Data.Code[e].Spare = fr.Tone5Data.Code[e].Spare;
    // The pointer-to-member loop applies the same three copies to both PTT-ID records.
    for (auto member : {&Tone5Type::PttIdBegin, &Tone5Type::PttIdEnd}) {
        (tr.Tone5Data.*member).Name = (fr.Tone5Data.*member).Name;
        (tr.Tone5Data.*member).Empty = (fr.Tone5Data.*member).Empty;
        (tr.Tone5Data.*member).Spare = (fr.Tone5Data.*member).Spare;
    }
    // The band, FM data, model and version are document fields no block carries.
    to.BandNo = from.BandNo;
    to.FMData = from.FMData;
    to.ModelTypeField = from.ModelTypeField;
    to.VersionField = from.VersionField;
}

// Copies the data of every written block into the same block of the list a
// full read walks, the way the radio would answer the read.
void AnswerReadFrom(const std::vector<BlockRec>& written)
{
    // BuildBlockList(1) gives the list a full read walks. NextBlock moves CurBlock through it one
    // block at a time.
    BuildBlockList(1);
    while (NextBlock()) {
        const BlockRec& cur = CommBlocks.CurBlock();
        for (const BlockRec& w : written)
            if (w.Address == cur.Address && w.Index == cur.Index && w.Level == 1) {
                // A written block must match its read slot in length, or the stored data would not
                // be the answer the read expects.
                ASSERT_EQ(w.Length, cur.Length) << std::hex << cur.Address << "/" << int(cur.Index);
                CommBlocks.StoreCurBlockData(w.Data);
            }
    }
}

// Builds the write list with every encoder and checks the order of its block addresses. The 128
// address-book pairs alternate between 0400 and 0401.
TEST_F(CommData, EncodersAppendTheirBlocksInTheRadiosOrder)
{
    BuildBlockList(2, SetAllCommData);
    ASSERT_TRUE(WriteDataOK);
    std::string book;
    for (int i = 0; i < 128; ++i)
        book += " 0400/" + std::to_string(i) + " 0401/" + std::to_string(i);
    EXPECT_EQ(Runs(CommBlocks.BlockList()),
              "0800/1 0002/0-1 0003/0-1 0100/0 0207/0 0208/0 0201/0 0203/0 0204/0 0200/0-15 0300/0" + book
                  + " 0501/0 0502/0 0500/0-31 0601/0 0205/0 0206/0 0603/0-7 0602/0 0600/0-99 "
                    "0301/0 0302/0");
    // The first block, 0800/1, is skipped; every block after it must be level 1.
    for (std::size_t i = 1; i < CommBlocks.BlockList().size(); ++i)
        EXPECT_EQ(CommBlocks.BlockList()[i].Level, 1);
}

// Two out-of-range values make two encoders fail. The test then checks that each failure shows its
// own box, in encoder order, and that later encoders still run.
TEST_F(CommData, FailingEncodersRefuseTheWriteAndTheOthersStillRun)
{
    OptionData.TotTime = 300;
    Tone5Data.FirstDigitDelay = 300;
    BuildBlockList(2, SetAllCommData);
    EXPECT_FALSE(WriteDataOK);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Asked()[0].prompt, "SetCommDataByOptionError");
    EXPECT_EQ(boxes.Asked()[0].style, vbOKOnly);
    EXPECT_EQ(boxes.Asked()[0].title, "VQ68");
    EXPECT_EQ(boxes.Asked()[1].prompt, "SetCommDataBy5ToneError");
    EXPECT_NE(FindBlock(kAddrOptionText, 0).Length, 0);  // the last encoder ran

    // With both values back in range, a second run must set WriteDataOK back to true, since the
    // failed run left it false.
    OptionData.TotTime = 30;
    Tone5Data.FirstDigitDelay = 30;
    SetAllCommData();
    EXPECT_TRUE(WriteDataOK);
}

TEST_F(CommData, WriteThenReadGivesTheDocumentBack)
{
    FillDocument();
    // The band text and ranges are set first, so the default channels below can be added from
    // frequency text.
    FreBandNo = 0;
    FreBandText = GetBandText(0);
    ParseBandRanges();
    UFreDataCount = 0;
    // Channels are added out of number order, and the read must return them sorted.
    AddDefaultFreData(505, "445.0125");
    AddDefaultFreData(3, "145.5");
    AddDefaultFreData(1, "439.0");
    AddDefaultFreData(506, "155.0");
    BuildBlockList(2, SetAllCommData);
    ASSERT_TRUE(WriteDataOK);
    ASSERT_EQ(boxes.Count(), 0u);
    const std::vector<BlockRec> written = CommBlocks.BlockList();
    const FileDataType sent = FileData;  // with the write's lasting changes
    const ChanRefsType sentRefs = ChanRefs;

    // A different document is open when the read comes back.
    FileData = FileDataType{};
    SetAllDefault();
    SetFMDefault();
    ChanRefs = ChanRefsType{};
    // A snapshot of the default document, the source of the fields the read must leave alone.
    const FileDataType before = FileData;

    AnswerReadFrom(written);
    GetAllCommData();

    FileDataType expected = sent;
    KeepNotCarried(expected, before);
    Tone2Type& t2 = expected.RadioData.Tone2Data;
    // The read does not restore these two-tone fields from the sent document. They are expected as
    // zeros and as these fixed values.
    t2.Count1Hi = t2.Count1Lo = t2.Count2Hi = t2.Count2Lo = 0;
    t2.ToneALo = t2.ToneAHi = t2.ToneBLo = t2.ToneBHi = 0;
    t2.ToneCLo = t2.ToneCHi = t2.ToneDLo = t2.ToneDHi = 0;
    t2.Coef1 = 94;
    t2.Coef1Half = 119;
    t2.Coef1Third = 124;
    t2.Coef2 = 168;
    t2.Coef2Half = 51;
    t2.Coef2Third = 92;

    FileDataType got = FileData;
    // Both sides are normalised, since the read returns texts in their stored form with NULs and
    // padding.
    NormaliseTexts(expected);
    NormaliseTexts(got);
    // Record-by-record comparisons come first, so a failure points to the record that differs
    // before the whole-document comparison.
    EXPECT_EQ(got.RadioData.OptionData, expected.RadioData.OptionData);
    EXPECT_EQ(got.RadioData.DTMFData, expected.RadioData.DTMFData);
    EXPECT_EQ(got.RadioData.Tone2Data, expected.RadioData.Tone2Data);
    EXPECT_EQ(got.RadioData.Tone5Data, expected.RadioData.Tone5Data);
    EXPECT_EQ(got.RadioData.ScanData, expected.RadioData.ScanData);
    EXPECT_EQ(got.RadioData.AlertData, expected.RadioData.AlertData);
    EXPECT_EQ(got.BookData, expected.BookData);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(ChanRefs, sentRefs);
    // The channels come back in channel-number order.
    ASSERT_EQ(UFreDataCount, 4);
    const int numbers[] = {1, 3, 505, 506};
    // Frequencies come back as nine-digit text, e.g. "445.0125" as "044501250".
    const char* freqs[] = {"043900000", "014550000", "044501250", "015500000"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(UFreData[i].FreNo, numbers[i]);
        EXPECT_EQ(UFreData[i].RxFre.Raw(), freqs[i]);
    }
}

TEST_F(CommData, ErasedRadioDecodesToValuesInRange)
{
    FillDocument();
    // Every block of the full read list is filled with 0xFF, as an erased radio would answer.
    BuildBlockList(1);
    const Bytes erased(32, 0xFF);
    while (NextBlock())
        ASSERT_TRUE(CommBlocks.StoreCurBlockData(erased));
    GetAllCommData();

    // The level-3 list holds the embedded-message blocks, which GetAllCommData does not read.
    BuildBlockList(3);
    while (NextBlock())
        ASSERT_TRUE(CommBlocks.StoreCurBlockData(erased));
    GetCommDataByEmbeddedMessage();

    const std::vector<std::string> bad = record_ranges::OutOfRange();
    // gtest evaluates the streamed message only when the check fails, so front() is reached only
    // when bad is not empty.
    EXPECT_TRUE(bad.empty()) << bad.front();

    // Codes an erased radio holds come back empty; the list codes, whose
    // length is bounded to 40, are free.
    EXPECT_EQ(Tone5Data.SelfID.Raw(), WithNul("", 6));
    EXPECT_EQ(Tone5Data.PttIdBegin.CodeLen, 0);
    EXPECT_EQ(Tone5Data.Info[0].CodeLen, 0);
    EXPECT_EQ(Tone5Data.Code[0].Empty, 1);
    EXPECT_EQ(DTMFData.Memory[0].Len, 0);
    EXPECT_EQ(DTMFData.KillCode.Len, 0);
    // An erased own ID reads back as "000", not as an empty text.
    EXPECT_EQ(DTMFData.OwnID, FixStr<3>("000"));
    EXPECT_EQ(BookData[0].CallID.Raw(), WithNul("", 5));
}

}  // namespace
