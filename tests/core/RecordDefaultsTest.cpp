/*
 * Tests for the routines that reset the data records to their defaults, map model-type texts, sort
 * the phone book and fill the embedded information block. The records are globals, so each test
 * first assigns a fresh FileDataType or EmbeddedMessageType to start from a known state. Raw
 * fixed-field bytes, padding included, are compared wherever the layout matters.
 */
#include "core/RecordDefaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(RecordDefaults, SetAllDefaultKeepsWhatItDoesNotOwn)
{
    FileData = FileDataType{};
    FileData.BandNo = 7;
    FileData.UFreDataCount = 42;
    FileData.FMData[3].Used = 1;
    FileData.FMData[3].Freq = "00951000";
    FileData.ModelTypeField = "VQ_68SU";
    FileData.VersionField = "V200";
    FileData.OptionByte30 = 1;
    FileData.PF1Fun = 3;
    FileData.PF2Fun = 2;
    FileData.RadioFMOn = 1;
    OptionData.OptionText8A = "AAAAAAAA";
    OptionData.OptionText8B = "BBBBBBBB";
    OptionData.VoxLevel = 4;
    ScanData.WaitTime = 77;
    ScanData.Reserved[0] = 9;
    AlertData.IdCode = 5;
    Tone2Data.Coef2 = 1234;
    Tone2Data.Freq3Hi = 9;
    Tone2Data.Code[4].Name = "TWO";
    Tone5Data.Info[2].Name = "INFO";
    Tone5Data.Code[50].Name = "FIVE";
    Tone5Data.PttIdBegin.CodeLen = 5;
    Tone5Data.PttIdEnd.Code = "123";
    BookData[5].Name = "JOHN";
    BookData[5].Index = 99;
    ChanRefs = ChanRefsType{10, 20, 30};
    // before copies FileData after every change. The tone-name and PTT-ID checks read their
    // expected values through before.RadioData, which holds them only because those records are
    // stored inside FileData.
    const FileDataType before = FileData;

    SetAllDefault();

    EXPECT_EQ(FileData.BandNo, 7);
    EXPECT_EQ(FileData.UFreDataCount, 42);
    EXPECT_EQ(FileData.FMData, before.FMData);
    EXPECT_EQ(FileData.ModelTypeField, before.ModelTypeField);
    EXPECT_EQ(FileData.VersionField, before.VersionField);
    EXPECT_EQ(FileData.OptionByte30, 1);
    EXPECT_EQ(ChanRefs, (ChanRefsType{10, 20, 30}));
    EXPECT_EQ(OptionData.OptionText8A.Raw(), "AAAAAAAA");
    EXPECT_EQ(OptionData.OptionText8B.Raw(), "BBBBBBBB");
    EXPECT_EQ(ScanData.WaitTime, 77);
    EXPECT_EQ(Tone2Data.Coef2, 1234);
    EXPECT_EQ(Tone2Data.Freq3Hi, 9);
    EXPECT_EQ(Tone2Data.Code[4].Name, before.RadioData.Tone2Data.Code[4].Name);
    EXPECT_EQ(Tone5Data.Info[2].Name, before.RadioData.Tone5Data.Info[2].Name);
    EXPECT_EQ(Tone5Data.Code[50].Name, before.RadioData.Tone5Data.Code[50].Name);
    EXPECT_EQ(Tone5Data.PttIdBegin, before.RadioData.Tone5Data.PttIdBegin);
    EXPECT_EQ(Tone5Data.PttIdEnd, before.RadioData.Tone5Data.PttIdEnd);

    // What it does own is reset.
    EXPECT_EQ(FileData.PF1Fun, 0);
    EXPECT_EQ(FileData.PF2Fun, 0);
    EXPECT_EQ(FileData.RadioFMOn, 0);
    EXPECT_EQ(OptionData.VoxLevel, 0);
    EXPECT_EQ(ScanData.Reserved[0], 0);
    EXPECT_EQ(AlertData.IdCode, 0);
    // A book entry's Index becomes its position, and a blank name is a NUL followed by spaces that
    // fill the field.
    EXPECT_EQ(BookData[5].Index, 5);
    EXPECT_EQ(BookData[5].Name.Raw(), std::string("\0     ", 6));
}

TEST(RecordDefaults, FMTableHasTwoUsedEntries)
{
    FileData = FileDataType{};
    // This used flag must be cleared. Afterwards only entries 0 and 100 are used, and entry
    // numbers start at 1.
    FileData.FMData[50].Used = 1;
    SetFMDefault();
    std::vector<int> used;
    for (int i = 0; i < kFMEntryCount; ++i) {
        EXPECT_EQ(FMData[i].Number, i + 1);
        if (FMData[i].Used) {
            used.push_back(i);
            EXPECT_EQ(FMData[i].Freq.Raw(), "01080000");
        } else {
            EXPECT_EQ(FMData[i].Freq.Raw(), "00000000");
        }
    }
    EXPECT_EQ(used, (std::vector<int>{0, 100}));
}

TEST(RecordDefaults, ModelTypeTexts)
{
    struct Case {
        std::string in;
        std::string show;
        std::string byShow;
    };
    // ModelTypeShow and ModelTypeByShow are not inverses. Trailing blanks and anything from a NUL
    // on are dropped before the lookup, while a leading blank matches nothing and comes back
    // unchanged. The last loop shows that each of the three stored texts, shown and then mapped
    // back, gives an accepted type.
    const std::vector<Case> cases = {
        {"VQ_68UV", "VQ_68UV", "VQ_68UV"},
        {"VQ_68UV         ", "VQ_68UV", "VQ_68UV"},
        {"VQ_68U_         ", "VQ_68SU", "VQ_68U_"},
        {"VQ_68_V", "VQ_68_V", "VQ_68SV"},
        {"VQ_68_U", "VQ_68_U", "VQ_68SU"},
        {"VQ_68SV", "VQ_68SV", "VQ_68SV"},
        {"VQ_68SU", "VQ_68SU", "VQ_68SU"},
        {std::string("VQ_68U_\0xx", 10), "VQ_68SU", "VQ_68U_"},
        {" VQ_68U_", " VQ_68U_", " VQ_68U_"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModelTypeShow(c.in), c.show) << '"' << c.in << '"';
        EXPECT_EQ(ModelTypeByShow(c.in), c.byShow) << '"' << c.in << '"';
    }
    // The model dialog's three entries give the three accepted model types.
    for (const auto& [stored, type] : std::vector<std::pair<std::string, std::string>>{
             {"VQ_68UV", "VQ_68UV"}, {"VQ_68U_", "VQ_68SU"}, {"VQ_68_V", "VQ_68SV"}})
        EXPECT_EQ(ModelTypeByShow(ModelTypeShow(stored)), type);
}

namespace {

struct Entry {
    std::string id;  // raw bytes, padded to 5 with spaces; "" = blank text
    std::string name;
};

// Starts from a cleared FileData and the default book, then overwrites the first entries. An empty
// id keeps the default blank ID, but the name is always written.
void LoadBook(const std::vector<Entry>& first)
{
    FileData = FileDataType{};
    SetBookDefault();
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (!first[i].id.empty())
            BookData[i].CallID = first[i].id;
        BookData[i].Name = first[i].name;
    }
}

}  // namespace

TEST(RecordDefaults, SortBookDataCases)
{
    struct Case {
        std::vector<Entry> before;
        std::vector<std::string> namesAfter;  // first entries after the sort
    };
    // In the NUL case the keys become 123BB, 123AA and 12399; since 9 sorts below A and A below B,
    // the order is FULL, SPACE, NUL.
    const std::vector<Case> cases = {
        // blank IDs go last; each entry keeps its own name
        {{{"00002", "TWO"}, {"", "NONE"}, {"00001", "ONE"}}, {"ONE", "TWO", "NONE"}},
        // trailing spaces count as "A", a NUL ends the ID and pads with "B"
        {{{std::string("123\0 ", 5), "NUL"}, {"123  ", "SPACE"}, {"12399", "FULL"}},
         {"FULL", "SPACE", "NUL"}},
        // hexadecimal order: A-F above 9
        {{{"0000F", "F"}, {"0000A", "A"}, {"00009", "9"}}, {"9", "A", "F"}},
        // an ID that is not hexadecimal sorts after the blank IDs
        {{{"*1234", "STAR"}, {"", "BLANK"}, {"99999", "NINES"}}, {"NINES", "BLANK"}},
        // equal keys: the order the exchange loop produces, not a stable one
        {{{"00002", "A"}, {"00002", "C"}, {"00001", "B"}}, {"B", "C", "A"}},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        LoadBook(cases[n].before);
        // before keeps the unsorted entries, so each sorted entry can be matched to an earlier
        // pair with the same name and ID.
        const BookFileType before{BookData};
        SortBookData();
        for (std::size_t k = 0; k < cases[n].namesAfter.size(); ++k) {
            const BookEntryType& e = BookData[k];
            // Only a prefix is compared because stored names keep their padding.
            EXPECT_EQ(e.Name.Raw().substr(0, cases[n].namesAfter[k].size()), cases[n].namesAfter[k])
                << "case " << n << " position " << k;
            // the ID travels with its name, unchanged
            bool found = false;
            for (const BookEntryType& b : before.Entries)
                found = found || (b.Name == e.Name && b.CallID == e.CallID);
            EXPECT_TRUE(found) << "case " << n << " position " << k;
        }
        // The sort renumbers Index to each entry's new position.
        for (int k = 0; k < kBookEntryCount; ++k)
            EXPECT_EQ(BookData[k].Index, k);
    }
    // the non-hexadecimal ID ends up at the very end
    LoadBook(cases[3].before);
    SortBookData();
    EXPECT_EQ(BookData[kBookEntryCount - 1].CallID.Raw(), "*1234");
}

TEST(RecordDefaults, SortBookDataAllBlankKeepsOrder)
{
    FileData = FileDataType{};
    SetBookDefault();
    for (int i = 0; i < kBookEntryCount; ++i) {
        BookData[i].Name = std::to_string(i);
        // The reversed indexes show that, with every ID blank, the entries keep their order while
        // each Index is still renumbered.
        BookData[i].Index = static_cast<int16_t>(kBookEntryCount - i);
    }
    const auto before = BookData;
    SortBookData();
    for (int i = 0; i < kBookEntryCount; ++i) {
        EXPECT_EQ(BookData[i].Name, before[i].Name);
        EXPECT_EQ(BookData[i].Index, i);
    }
}

TEST(RecordDefaults, EmbeddedInformationDefaults)
{
    EmbeddedMessage = EmbeddedMessageType{};
    EmbeddedMessage.BandIndex = 9;
    EmbeddedMessage.AreaCode = "0755";
    // The serial is the year, two-digit month and two-digit day followed by 00000001, and the
    // manufacture code starts with the month. BandIndex and AreaCode are reset. Each date field
    // holds the text, a NUL, then spaces up to 16 bytes.
    SetEMGDefaultFor(2025, 3, 8, "08/03/2025");
    const EmbeddedMessageType& m = EmbeddedMessage;
    EXPECT_EQ(m.BandIndex, 0);
    EXPECT_EQ(m.SerialNo.Raw(), "2025030800000001");
    EXPECT_EQ(m.ManufactureCode.Raw(), "03-1-E-1");
    EXPECT_EQ(m.UserCode.Raw(), "001A");
    EXPECT_EQ(m.Version, "V1.00");
    EXPECT_EQ(m.ModelText, "VQ_68UV");
    EXPECT_EQ(m.AreaCode, "");
    const std::string date = std::string("08/03/2025\0     ", 16);
    EXPECT_EQ(m.ProductDate.Raw(), date);
    EXPECT_EQ(m.MaintainDate.Raw(), date);
    EXPECT_EQ(m.StockDate.Raw(), date);
    EXPECT_EQ(m.SellDate.Raw(), date);
    EXPECT_EQ(m.DealerCode.Raw(), std::string("\0", 1) + std::string(15, ' '));
    EXPECT_EQ(m.Seller.Raw(), std::string("\0", 1) + std::string(15, ' '));
    EXPECT_EQ(m.Description.Raw(), std::string("\0", 1) + std::string(63, ' '));

    // A date text of 16 characters or more loses its NUL and is cut.
    SetEMGDefaultFor(2025, 12, 31, "Wednesday 31 December 2025");
    EXPECT_EQ(EmbeddedMessage.ProductDate.Raw(), "Wednesday 31 Dec");
    EXPECT_EQ(EmbeddedMessage.ManufactureCode.Raw(), "12-1-E-1");
    EXPECT_EQ(EmbeddedMessage.SerialNo.Raw(), "2025123100000001");
}

TEST(RecordDefaults, EmbeddedInformationDefaultsFromTheClock)
{
    // The clock's date is unknown here, so only the structure is checked: serial number 1, the
    // month digits shared by the serial and the manufacture code, and a date text that does not
    // start with NUL.
    SetEMGDefault();
    const std::string serial = EmbeddedMessage.SerialNo.Raw();
    EXPECT_EQ(serial.substr(8), "00000001");
    EXPECT_EQ(serial.substr(4, 2), EmbeddedMessage.ManufactureCode.Raw().substr(0, 2));
    EXPECT_EQ(EmbeddedMessage.ManufactureCode.Raw().substr(2), "-1-E-1");
    EXPECT_NE(EmbeddedMessage.ProductDate.Raw()[0], '\0');
}
