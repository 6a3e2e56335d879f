// The section printers against known documents, printed to a PDF file:
// each page compared as a table of rows (column in percent : text).
#include "core/ChannelList.h"
#include "core/DataFile.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/RecordDefaults.h"
#include "fivetone/InfoCodes.h"
#include "printing/FormReader.h"
#include "printing/PrintTexts.h"
#include "printing/PrtChannel.h"
#include "printing/PrtSignalling.h"
#include "ui/ControlEvents.h"
#include "ui/Grid.h"
#include "signalling/TwoToneRules.h"
#include "tests/core/DocState.h"
#include "tests/gui/PrintFixture.h"
#include "tests/gui/ProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using Rows = std::vector<std::string>;
using namespace std::string_literals;

// Each test gets a temporary copy of the program folder, and the document state is reset from that
// copy before the print texts and a new data set are loaded. rec and P() come from
// PrintFixtureBase.
struct SectionTest : ::testing::Test, PrintFixtureBase {
    TempProgramFolder folder;
    void SetUp() override
    {
        ResetDocState(folder.Path().string());
        InitPrintLanguageText();
        InitNewData();
        ModelType = "VQ_68UV";
    }
    void TearDown() override { QApplication::processEvents(); }

    // Rows of a page without the section title.
    Rows Body(int page) const
    {
        // Rows of a page come back as "column:text" strings. The first one is the section title,
        // and an empty page stays empty.
        Rows rows = rec.Rows(page);
        if (!rows.empty())
            rows.erase(rows.begin());
        return rows;
    }
    Rows Footers() const
    {
        Rows footers;
        // One footer text per page, numbered from 1 to the last page recorded.
        for (int page = 1; page <= rec.Pages(); ++page)
            footers.push_back(rec.Footer(page));
        return footers;
    }
};

// A code-list entry that is free.
template <class Code>
Code FreeCode()
{
    // Value-initialised apart from the Empty flag, so every other field is zero.
    Code c{};
    c.Empty = 1;
    return c;
}

// A form with named controls, as a settings dialog leaves them after its load.
struct FakeForm {
    QWidget form;
    explicit FakeForm(const QString& title) { form.setWindowTitle(title); }
    void Label(const QString& name, const QString& caption)
    {
        auto* l = new QLabel(caption, &form);
        l->setObjectName(ControlObjectName(name));
    }
    void Text(const QString& name, const QString& text)
    {
        auto* b = new QLineEdit(text, &form);
        b->setObjectName(ControlObjectName(name));
    }
    void List(const QString& name, const QStringList& items, int current = 0)
    {
        auto* c = new QComboBox(&form);
        c->setObjectName(ControlObjectName(name));
        c->addItems(items);
        c->setCurrentIndex(current);
    }
    void Check(const QString& name, const QString& caption, bool on)
    {
        auto* c = new QCheckBox(caption, &form);
        c->setObjectName(ControlObjectName(name));
        c->setChecked(on);
    }
    Grid* Table(const QString& name, int rows, int cols)
    {
        auto* g = new Grid(&form);
        g->setObjectName(ControlObjectName(name));
        g->SetRows(rows);
        g->SetCols(cols);
        return g;
    }
};

// ---- channels -----------------------------------------------------------------------------

TEST_F(SectionTest, ChannelsPrintInNumberOrderFiveToAPage)
{
    // Channels print by number, not by list order, and 501 prints last as PL1. With five blocks to
    // a page, channels 2, 3, 4, 5 and 7 fill page 1 and PL1 goes to page 2.
    MakeChannels({7, 2, 501, 3, 4, 5});
    Prt_UHFChannel(P());

    ASSERT_EQ(rec.Pages(), 2);
    EXPECT_EQ(Footers(), (Rows{"- 1 -", "- 2 -"}));
    auto headings = [this](int page) {
        Rows h;
        // Section and channel headings are the rows at column 5 percent, while field rows start at
        // 10.
        for (const std::string& row : rec.Rows(page))
            if (row.rfind("5:", 0) == 0)
                h.push_back(row);
        return h;
    };
    EXPECT_EQ(headings(1), (Rows{"5:Channel Information", "5:Channel 2", "5:Channel 3", "5:Channel 4",
                                 "5:Channel 5", "5:Channel 7"}));
    EXPECT_EQ(headings(2), (Rows{"5:Channel Information", "5:Channel PL1"}));
    // Every block is a heading plus ten field rows, so a full page holds 1 + 5 × 11 = 56 rows.
    EXPECT_EQ(rec.Rows(1).size(), 1u + 5 * 11);
    EXPECT_EQ(rec.Rows(2).size(), 1u + 11);
    // Each page opens with the heading.
    EXPECT_NE(rec.Rows(2, true).front().find("VQ68 Radio Programming Information"), std::string::npos);
}

TEST_F(SectionTest, FiveChannelBlocksEndAboveThePageNumberOnAnyPaper)
{
    MakeChannels({1, 2, 3, 4, 5, 6});
    // Each paper size gets its own PDF output, printer and recorder. The recorder is attached
    // before printing and EndDoc closes the document, so the footer of the last page is recorded
    // too.
    for (QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter, QPageSize::A5}) {
        PdfOutput out;
        out.printer->setPageSize(QPageSize(paper));
        Recorded lines;
        PagePrinter printer(*out.printer);
        lines.Attach(printer);
        Prt_UHFChannel(printer);
        printer.EndDoc();

        EXPECT_EQ(lines.Pages(), 2) << paper;
        EXPECT_EQ(lines.Rows(1).size(), 1u + 5 * 11) << paper;
        // No recorded layout fault on any of the three sizes.
        EXPECT_EQ(lines.LayoutFaults(), Rows{}) << paper;
        EXPECT_EQ(lines.Footer(1), "- 1 -") << paper;
    }
}

TEST_F(SectionTest, ChannelBlockShowsEveryFieldInTheDialogsWords)
{
    MakeChannels({3, 2});
    // GetFreDataIndex maps a channel number to its position in UFreData. The fields below are set
    // after MakeChannels, so they replace its defaults.
    FreDataType& a = UFreData[static_cast<std::size_t>(GetFreDataIndex(2))];
    a.RxFre = FreShowToSave("145.5");
    a.OffsetDir = 2;
    a.OffsetFre = FreShowToSave("0.6");
    a.FreName = "Tower";
    a.StepIndex = 4;
    a.BandWidth = 1;
    a.TxPower = 2;
    a.De_CTC_Type = 1;
    a.De_CTCSS = 51;  // past the CTCSS list: the first tone
    a.En_CTC_Type = 2;
    a.En_CDCSS = "2013";
    a.DCSSet = 0;
    a.OptSig = 1;
    a.DTMFCode = 0;
    a.SquelchMode = 3;
    a.DTMFPttId = 3;
    a.Tone5PttId = 1;
    a.BusyLock = 2;
    a.Scramble = 11;
    a.TxInhibit = 1;
    a.Compander = 0;
    a.Reverse = 1;
    a.Talkaround = 0;
    a.ScanSkip = 0;
    // No RX frequency, and switch values the dialog shows as ticked.
    FreDataType& b = UFreData[static_cast<std::size_t>(GetFreDataIndex(3))];
    b.RxFre.SetBlank();
    b.TxInhibit = 5;
    b.ScanSkip = 255;
    b.OptSig = 3;
    b.Tone5Code = 17;

    Prt_UHFChannel(P());
    const Rows rows = rec.Rows(1);
    // The title plus two blocks of eleven rows.
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_EQ(Rows(rows.begin(), rows.begin() + 12),
              (Rows{"5:Channel Information",
                    "5:Channel 2",
                    "10:RX Frequency | 30:145.50000 MHz | 55:Shift | 75:+ 0.60000 MHz",
                    "10:Name | 30:Tower | 55:Step | 75:12.5K",
                    "10:Bandwidth | 30:12.5KHz | 55:Power | 75:High",
                    "10:CTCSS/DCS Decode | 30:62.5 | 55:CTCSS/DCS Encode | 75:D023N",
                    "10:Signalling | 30:DTMF M1 | 55:Squelch Mode | 75:CTCSS/DCS and Signalling",
                    "10:DTMF PTT-ID | 30:Begin and End | 55:5-Tone PTT-ID | 75:Begin",
                    "10:Busy Lock | 30:Busy | 55:Scrambler | 75:11",
                    "10:TX Inhibit | 30:ON | 55:Compander | 75:OFF",
                    "10:Reverse | 30:ON | 55:Talkaround | 75:OFF",
                    "10:Scan Skip | 30:OFF"}));
    EXPECT_EQ(rows[12], "5:Channel 3");
    // A blank RX frequency leaves only the unit after column 30.
    EXPECT_EQ(rows[13].substr(0, 34), "10:RX Frequency | 30: MHz | 55:Shi");
    EXPECT_EQ(rows[17], "10:Signalling | 30:5tone 17 | 55:Squelch Mode | 75:Carrier");
    EXPECT_EQ(rows[20], "10:TX Inhibit | 30:ON | 55:Compander | 75:OFF");
    EXPECT_EQ(rows[22], "10:Scan Skip | 30:ON");
}

TEST_F(SectionTest, ChannelToneAndSignallingTexts)
{
    const struct {
        int type;
        int ctcss;
        const char* code;
        int dcsSet;
        const char* text;
    } tones[] = {
        {1, 0, "FFFF", 0, "62.5"},  {1, 50, "FFFF", 0, "254.1"}, {1, 51, "FFFF", 0, "62.5"},
        {1, -3, "FFFF", 0, "62.5"}, {2, 0, "2013", 0, "D023N"},  {2, 0, "3013", 0, "D023I"},
        {2, 0, "2000", 2, "D023N"}, {0, 5, "2013", 0, "None"},   {7, 5, "2013", 0, "None"},
    };
    for (const auto& t : tones) {
        FixStr<4> code;
        code = t.code;
        EXPECT_EQ(ChannelToneText(t.type, t.ctcss, code, t.dcsSet), QString::fromLatin1(t.text))
            << t.type << " " << t.ctcss << " " << t.code;
    }
    const struct {
        int optSig;
        int code;
        const char* text;
    } signalling[] = {
        {1, 0, "DTMF M1"}, {1, 15, "DTMF M16"}, {2, 5, "2tone 5"}, {3, 99, "5tone 99"}, {0, 1, "None"}, {4, 1, "None"},
    };
    for (const auto& s : signalling) {
        FreDataType ch;
        ch.OptSig = static_cast<int16_t>(s.optSig);
        // All three codes get the same value, so only OptSig decides which one prints. DTMF
        // memories print one-based (0 → M1, 15 → M16), two-tone and five-tone codes print as
        // stored, and OptSig 0 or 4 prints "None".
        ch.DTMFCode = ch.Tone2Code = ch.Tone5Code = static_cast<int16_t>(s.code);
        EXPECT_EQ(ChannelSignallingText(ch), QString::fromLatin1(s.text)) << s.optSig;
    }
}

TEST_F(SectionTest, NoChannelsOrAFullListOfThem)
{
    // With no channel at all, the section still prints its title page and a footer.
    UFreDataCount = 0;
    Prt_UHFChannel(P());
    EXPECT_EQ(rec.Pages(), 1);
    EXPECT_EQ(rec.Rows(1), (Rows{"5:Channel Information"}));
    EXPECT_EQ(rec.Footer(1), "- 1 -");

    // Clearing the lines does not restart the page count, so the second print begins on page 2.
    rec.lines.clear();
    UFreDataCount = 0;
    // Added from the highest number down, so the printed order cannot come from the list order.
    // The last page holds the block for VFO2.
    for (int n = kMaxChannels; n >= 1; --n)
        AddDefaultFreData(n, "445.0");
    ASSERT_EQ(UFreDataCount, kMaxChannels);
    Prt_UHFChannel(P());
    EXPECT_EQ(rec.lines.front().page, 2);
    EXPECT_EQ(rec.Pages(), 1 + 102);
    EXPECT_EQ(rec.Rows(103)[1], "5:Channel VFO2");
    EXPECT_EQ(rec.Footer(103), "- 103 -");
}

// ---- options -------------------------------------------------------------------------------

TEST_F(SectionTest, OptionsPrintTheDialogsRowsWithoutTheHiddenOnes)
{
    // The options page holds the title and 22 rows.
    OptionData.DisplayMode = 1;  // "Channel", which carries the key lock
    OptionData.KeyLock = 1;      // "Auto"
    OptionData.InnerFunOperate = 1;
    OptionData.InitKeyOn = 0;
    OptionData.TailElim = 1;  // the load leaves its box unticked
    OptionData.OptionText12 = "AB";
    Prt_Option(P());

    const Rows rows = rec.Rows(1);
    ASSERT_EQ(rows.size(), 1u + 22);
    EXPECT_EQ(rows[0], "5:Function Options");
    // The power-on text is padded to seven characters.
    EXPECT_EQ(rows[1], "10:Power-on Text | 35:AB     ");
    // Display mode 1 prints "Channel" directly followed by the key lock text, so KeyLock 1 prints
    // "ChannelAuto".
    EXPECT_EQ(rows[2], "10:Display Mode | 50:ChannelAuto");
    Rows labels;
    for (const std::string& row : rows)
        labels.push_back(row.substr(0, row.find(" | ")));
    EXPECT_EQ(Rows(labels.begin() + 3, labels.end()),
              (Rows{"10:Display Style 1", "10:Display Style 2", "10:FM Radio Display Style", "10:Memory Channel 2",
                    "10:Squelch Level 2", "10:Scan Time", "10:Function Key Time", "10:Backlight",
                    "10:Backlight Colour", "10:MONI Key Function", "10:TX Time-out", "10:Auto Power Off",
                    "10:Busy Lock", "10:Power Save", "10:Tone Burst", "10:VOX Level", "10:VOX Delay (s)",
                    "10:Internal Function Operation", "10:Initialise Keys", "10:Tail Elimination"}));
    EXPECT_EQ(Rows(rows.end() - 3, rows.end()),
              (Rows{"10:Internal Function Operation | 55:ON", "10:Initialise Keys | 55:OFF",
                    "10:Tail Elimination | 55:OFF"}));
    EXPECT_EQ(rec.Footer(1), "- 1 -");
}

TEST_F(SectionTest, OptionTextPrintsSevenCharacters)
{
    const struct {
        const char* stored;
        const char* printed;
        int displayMode;
        const char* mode;
    } cases[] = {
        {"AB", "AB     ", 0, "Frequency"},
        {"ABCDEFGHIJKL", "ABCDEFG", 2, "Channel and Frequency"},
        {"A C", "A C    ", 1, "ChannelManual"},
    };
    // Longer texts are cut to seven characters and shorter ones padded, as in "ABCDEFGHIJKL" →
    // "ABCDEFG" and "A C" → "A C    ". Only display mode 1 appends the key lock, so KeyLock 0
    // gives "ChannelManual".
    for (const auto& c : cases) {
        rec.lines.clear();
        OptionData.OptionText12 = c.stored;
        OptionData.DisplayMode = static_cast<int16_t>(c.displayMode);
        OptionData.KeyLock = 0;
        Prt_Option(P());
        // The section just printed is on the page before the printer's current one.
        const Rows rows = rec.Rows(P().Page() - 1);
        EXPECT_EQ(rows[1], "10:Power-on Text | 35:"s + c.printed);
        EXPECT_EQ(rows[2], "10:Display Mode | 50:"s + c.mode);
    }
}

// ---- communication book ----------------------------------------------------------------------

TEST_F(SectionTest, BookPrintsEveryPositionInThreeGroups)
{
    // Positions print in three groups of 50: row r holds r, r + 50 and r + 100, so the third group
    // ends at 127 on row 27 and rows 28 to 49 have two groups. A blank call ID drops its column,
    // and default entries print the number alone.
    SetBookDefault();
    BookData[0].CallID = "12345";
    BookData[0].Name = "Alice";
    BookData[5].CallID.SetBlank();
    BookData[5].Name = "Bob";
    BookData[127].CallID = "99999";
    BookData[127].Name = "Zed";
    Prt_CommBook(P());

    const Rows rows = rec.Rows(1);
    // Two heading rows plus 50 rows of positions.
    ASSERT_EQ(rows.size(), 2u + 50);
    EXPECT_EQ(rows[0], "5:Communication Book");
    EXPECT_EQ(rows[1], "10:No. | 18:Call ID | 28:Name | 38:No. | 46:Call ID | 56:Name | 66:No. | 74:Call ID | 84:Name");
    EXPECT_EQ(rows[2], "10:0 | 18:12345 | 28:Alice | 38:50 | 66:100");
    EXPECT_EQ(rows[2 + 5], "10:5 | 28:Bob | 38:55 | 66:105");
    EXPECT_EQ(rows[2 + 27], "10:27 | 38:77 | 66:127 | 74:99999 | 84:Zed");
    EXPECT_EQ(rows[2 + 28], "10:28 | 38:78");
    EXPECT_EQ(rows[2 + 49], "10:49 | 38:99");
    EXPECT_EQ(rec.Footer(1), "- 1 -");

    // Only the number caption follows the language.
    rec.lines.clear();
    // Language 2 takes the title from StrPrintItem, but the column captions after "No." stay the
    // same.
    SetLangIndex(2);
    Prt_CommBook(P());
    EXPECT_EQ(rec.Rows(2)[0], "5:" + StrPrintItem[7][2]);
    EXPECT_EQ(rec.Rows(2)[1].substr(0, 20), "18:Call ID | 28:Name");
}

// ---- embedded information -----------------------------------------------------------------------

TEST_F(SectionTest, EmbeddedInformationAsTheViewerShowsIt)
{
    // A fresh message record. Its description holds a CRLF, so the second line prints as a row of
    // its own at column 0.
    EmbeddedMessage = EmbeddedMessageType{};
    EmbeddedMessage.AreaCode = "A1";
    EmbeddedMessage.ManufactureCode = "M2";
    EmbeddedMessage.UserCode = "U3";
    EmbeddedMessage.BandIndex = 0;
    EmbeddedMessage.SerialNo = "S4";
    EmbeddedMessage.ProductDate = "2024-01-02";
    EmbeddedMessage.MaintainDate = "2024-03-04";
    EmbeddedMessage.Version = "V200";
    EmbeddedMessage.Description = "first\r\nsecond";
    EmbeddedMessage.DealerCode = "D5";
    EmbeddedMessage.StockDate = "2024-05-06";
    EmbeddedMessage.SellDate = "2024-07-08";
    EmbeddedMessage.Seller = "Sam";
    RadioModelType = "VQ_68UV";
    Prt_EMG(P());

    EXPECT_EQ(rec.Rows(1), (Rows{"5:Embedded Message",
                                 "10:Area Code | 35:A1",
                                 "10:Manufacture Code | 35:M2",
                                 "10:User Code | 35:U3",
                                 "10:Radio Type | 35:" + ModelTypeShow("VQ_68UV"),
                                 "10:Frequency | 35:UHF(400 - 490 MHz) VHF(136 - 174 MHz)",
                                 "10:Serial Number | 35:S4",
                                 "10:Producted Date | 35:2024-01-02",
                                 "10:Maintained Date | 35:2024-03-04",
                                 "10:Version | 35:V200",
                                 "10:Maintained Description | 35:first",
                                 "0:second",
                                 "10:Dealer Code | 35:D5",
                                 "10:Stock Date | 35:2024-05-06",
                                 "10:Sell Date | 35:2024-07-08",
                                 "10:Seller | 35:Sam"}));

    // Any other language: the viewer's Chinese captions.
    for (int lang : {2, 3}) {
        rec.lines.clear();
        SetLangIndex(lang);
        // Language 2 prints the title from StrPrintItem, while language 3 keeps the English title.
        // Both print the field captions shown in the check below.
        Prt_EMG(P());
        const Rows rows = rec.Rows(P().Page() - 1);
        EXPECT_EQ(rows[0], lang == 2 ? "5:" + StrPrintItem[8][2] : "5:Embedded Message"s) << lang;
        EXPECT_EQ(rows[1], "10:" + std::string("\xE9\x94\x80\xE5\x94\xAE\xE5\x8C\xBA\xE5\x8F\xB7") + " | 35:A1")
            << lang;
    }
}

// ---- emergency alarm ------------------------------------------------------------------------------

TEST_F(SectionTest, AlarmPrintsEveryListButTheGroupAndTheLoneWorkerBlock)
{
    MakeChannels({4, 9});
    AlertData = AlertDataType{};
    AlertData.AlarmMode = 2;
    AlertData.IdCodeType = 0;
    AlertData.AlarmTime = 10;
    AlertData.TxTime = 20;
    AlertData.RxTime = 30;
    AlertData.ChannelSelect = 1;
    AlertData.AlarmGroupNo = 4;
    AlertData.Cycles = 3;
    AlertData.LoneWorkerOn = 0;
    AlertData.PreAlertTime = 9;
    AlertData.LoneWorkerTime = 60;
    // The alert channel reference 8 prints as channel 9, one above it. AlarmGroupNo never appears
    // in the rows.
    ChanRefs.AlertChannel = 8;
    Prt_Alert(P());

    // The lone worker rows are indented to columns 15 and 50. An ID code type of "None" leaves the
    // ID code row with its caption only.
    EXPECT_EQ(rec.Rows(1), (Rows{"5:Emergency Alert",
                                 "10:Alarm mode: | 45:Call with alarm tone",
                                 "10:ID code type: | 45:None",
                                 "10:ID code:",
                                 "10:Alarm time (s): | 45:10",
                                 "10:Transmit time (s): | 45:20",
                                 "10:Receive time (s): | 45:30",
                                 "10:Channel selection: | 45:Current channel",
                                 "10:Emergency channel: | 45:9",
                                 "10:Cycles: | 45:3",
                                 "10:Lone worker",
                                 "15:Automatic detection | 50:OFF",
                                 "15:Pre-alert time (s): | 50:9",
                                 "15:Lone worker time (s): | 50:60"}));
    EXPECT_EQ(rec.Footer(1), "- 1 -");
}

// ---- two-tone ------------------------------------------------------------------------------------

void SetTwoToneCode(int entry, int tone1, int count1, int tone2, int count2, const std::string& name)
{
    // SplitPair writes each value into its Hi and Lo fields. The tone is printed in tenths: 3217
    // prints as 321.7.
    Tone2CodeType& c = Tone2Data.Code[static_cast<std::size_t>(entry)];
    c.Empty = 0;
    SplitPair(tone1, c.Tone1Hi, c.Tone1Lo);
    SplitPair(count1, c.Count1Hi, c.Count1Lo);
    SplitPair(tone2, c.Tone2Hi, c.Tone2Lo);
    SplitPair(count2, c.Count2Hi, c.Count2Lo);
    c.Name = name;
}

TEST_F(SectionTest, TwoToneTabsThenTheCodesInUseTwoToALine)
{
    Tone2Type& t = Tone2Data;
    // Every entry starts free, so only the codes set below can print.
    for (Tone2CodeType& c : t.Code)
        c = FreeCode<Tone2CodeType>();
    t.Sequence = 0;
    SplitPair(3217, t.Freq1Hi, t.Freq1Lo);
    SplitPair(9281, t.Freq2Hi, t.Freq2Lo);
    t.Time1 = 10;
    t.Time2 = 20;
    t.Time3 = 30;
    t.Time4 = 5;
    t.ResetTime = 12;
    t.DecodeResponse = 1;
    t.SideTone = 1;
    SetTwoToneCode(0, 3217, 100, 9281, 200, "Base");
    SetTwoToneCode(1, 4000, 100, 0, 0, "Car");
    SetTwoToneCode(4, 5000, 100, 6000, 100, "");
    SetTwoToneCode(6, 7000, 0, 6000, 100, "NoTone");  // first tone not in use: left out
    Prt_2Tone(P());

    const Rows rows = rec.Rows(1);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], "5:2-Tone");
    EXPECT_EQ(rows[1], "5:Tones");
    // Sequence 0 prints "A-B" and DecodeResponse 1 prints "Alert".
    EXPECT_EQ(rows[2], "10:Sequence | 35:A-B | 55:Decode Response | 75:Alert");
    EXPECT_EQ(rows[3].substr(0, 16), "10:A-Tone (Hz) |");
    EXPECT_EQ(rows[5], "5:Times and Codes");
    EXPECT_EQ(rows[6].substr(0, 16), "10:Time 1 (s) | ");
    EXPECT_EQ(rows[8].substr(0, 17), "10:Reset Time (s)");
    EXPECT_EQ(rows[8].substr(rows[8].size() - 20), "55:Side Tone | 75:ON");
    // Codes in use share a line two by two: the left one starts at column 10 and the right at 55.
    // A second tone of 0 prints only the first tone, and an empty name drops its column, so entry
    // 4 ends after its tones.
    EXPECT_EQ(rows[9], "10:0 | 13:321.7 | 20:928.1 | 27:Base | 55:1 | 58:400.0 | 72:Car");
    EXPECT_EQ(rows[10], "10:4 | 13:500.0 | 20:600.0");
    EXPECT_EQ(rec.Footer(1), "- 1 -");

    // No code in use: the page ends with the side tone row.
    rec.lines.clear();
    for (Tone2CodeType& c : Tone2Data.Code)
        c = FreeCode<Tone2CodeType>();
    Prt_2Tone(P());
    // The title, the two tab headings and six setting rows remain: nine rows on page 2.
    EXPECT_EQ(rec.Rows(2).size(), 9u);
}

// ---- DTMF -----------------------------------------------------------------------------------------

TEST_F(SectionTest, DTMFPrintsOptionsSideToneAndTwentyCodes)
{
    DTMFData.Ani = 1;  // printed although the dialog never shows it
    DTMFData.SendTime = 2;
    DTMFData.OwnID = "123";
    DTMFData.SideTone = 1;
    DTMFData.Memory[0].Code = "12EF";
    DTMFData.Memory[0].Len = 4;
    DTMFData.Memory[1].Code = "";
    DTMFData.Memory[1].Len = 0;
    DTMFData.Memory[15].Code = "ABCD";
    DTMFData.Memory[15].Len = 4;
    DTMFData.KillCode.Code = "789";
    DTMFData.KillCode.Len = 3;
    DTMFData.StunCode.Code = "78A";
    DTMFData.StunCode.Len = 3;
    Prt_DTMF(P());

    // E and F in a memory print as * and #, so "12EF" prints as "12*#". SendTime 2 prints as
    // 200ms.
    Rows expected{"5:DTMF",
                  "10:ANI | 50:On",
                  "10:Send Time | 50:200ms",
                  "10:Own ID | 50:123",
                  "10:Separator | 50:*",
                  "10:Group Code | 50:A",
                  "10:Decode Response | 50:None",
                  "10:First Digit Delay (ms) | 50:200",
                  "10:Delay Before Sending (ms) | 50:200",
                  "10:Reset Time (s) | 50:0.0",
                  "10:Delay After Sending (ms) | 50:200",
                  "10:Pause Time | 50:10",
                  "10:Side Tone | 50:ON",
                  "10:M1 | 35:12*#"};
    for (int m = 2; m <= 15; ++m)
        expected.push_back("10:M" + std::to_string(m));  // an empty memory: its caption alone
    // The PTT-ID codes are empty, so only their captions print.
    expected.insert(expected.end(), {"10:M16 | 35:ABCD", "10:PTT-ID Begin Code", "10:PTT-ID End Code",
                                     "10:Remote Kill Code | 35:789", "10:Remote Stun Code | 35:78A"});
    EXPECT_EQ(rec.Rows(1), expected);
    EXPECT_EQ(rec.Footer(1), "- 1 -");
}

// ---- five-tone ------------------------------------------------------------------------------------

TEST_F(SectionTest, FiveToneAsTheDialogShowsItWithTheCodesInUse)
{
    // CodeLen limits the printed digits, so the eight-digit code prints as "12345". DecodeFunction
    // 3 prints "Remote Kill Code".
    Tone5Data.Info[0].DecodeFunction = 3;
    Tone5Data.Info[0].CodeLen = 5;
    Tone5Data.Info[0].Code = "12345678";
    Tone5Data.Info[0].Name = "Kill";
    Tone5CodeType& code = Tone5Data.Code[0];
    code.Empty = 0;
    code.CodeLen = 5;
    code.Code = "12E45";
    // Standard 1 prints ZVEI2. ToneLength 10 prints 100 ms, and the code list numbers entries from
    // 0.
    code.Standard = 1;
    code.ToneLength = 10;
    code.Name = "Base";
    // Taking a copy first lets the comparison after printing show that no setting was written.
    const RadioDataType before = RadioData;
    Prt_5Tone(P());

    EXPECT_EQ(rec.Rows(1), (Rows{"5:5-Tone Signalling",
                                 "10:Own ID | 55:Standard | 75:ZVEI1",
                                 "10:Decode response | 35:None | 55:Tone length (ms) | 75:70",
                                 "10:Time 1 (ms) | 35:200 | 55:Reset Time (s) | 75:0.0",
                                 "10:Time 2 (ms) | 35:200 | 55:Time 3 | 75:10",
                                 "10:First digit delay (ms) | 35:200 | 55:Pause time (ms) | 75:200",
                                 "10:Side Tone | 35:OFF",
                                 "10:Information code | 25:Decode function | 40:Decode response | 60:Decode tone | 80:Name",
                                 "10:1 | 25:Remote Kill Code | 40:None | 60:12345 | 80:Kill",
                                 "10:2 | 25:None | 40:None",
                                 "10:3 | 25:None | 40:None",
                                 "10:4 | 25:None | 40:None",
                                 "10:5 | 25:None | 40:None",
                                 "10:6 | 25:None | 40:None",
                                 "10:7 | 25:None | 40:None",
                                 "10:8 | 25:None | 40:None",
                                 "35:Code | 65:Standard | 80:Tone length (ms)",
                                 "10:PTT-ID Begin Code | 65:ZVEI1 | 80:70",
                                 "10:PTT-ID End Code | 65:ZVEI1 | 80:70",
                                 "10:No. | 15:Code | 55:Standard | 70:Tone length (ms) | 92:Name",
                                 "10:0 | 15:12E45 | 55:ZVEI2 | 70:100 | 92:Base"}));
    EXPECT_EQ(rec.Footer(1), "- 1 -");
    EXPECT_TRUE(RadioData == before);  // printing changes no setting
}

TEST_F(SectionTest, KillStunAndWakeUpCodesPrintTheirResponse)
{
    // Code 1's function offers two responses, so the dialog's list holds two
    // when it loads; the kill, stun and wake-up codes answer with the third.
    Tone5Data.Info[0].DecodeFunction = 1;
    const int functions[] = {kDecodeKill, kDecodeStun, kDecodeWakeUp};
    for (int i = 1; i <= 3; ++i) {
        Tone5InfoType& info = Tone5Data.Info[static_cast<std::size_t>(i)];
        info.DecodeFunction = static_cast<uint8_t>(functions[i - 1]);
        info.DecodeResponse = 2;
        info.CodeLen = 3;
        info.Code = std::to_string(100 * i);
    }
    Tone5Data.Info[4].DecodeResponse = 1;
    Prt_5Tone(P());

    const Rows rows = rec.Rows(1);
    // The rows are located by content, because the settings above them take a fixed number of rows
    // only as long as the layout stays the same.
    const auto row = std::find(rows.begin(), rows.end(), "10:1 | 25:Selective call | 40:None");
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(Rows(row, row + 5), (Rows{"10:1 | 25:Selective call | 40:None",
                                        "10:2 | 25:Remote Kill Code | 40:Alert and Reply | 60:100",
                                        "10:3 | 25:Remote Stun Code | 40:Alert and Reply | 60:200",
                                        "10:4 | 25:Wake-up | 40:Alert and Reply | 60:300",
                                        "10:5 | 25:None | 40:Alert"}));
}

// ---- five-tone layout (settings from named controls, codes from the record) -------------------------

struct FiveToneSectionTest : SectionTest {
    // The settings come from named controls on a fake form, and the information and code lists
    // come from the record passed to Print5ToneSection.
    FakeForm f{QStringLiteral("5-Tone")};
    Tone5Type record;

    void SetUp() override
    {
        SectionTest::SetUp();
        f.Label("Label1(0)", "Own ID");
        f.Text("Text2", "12345");
        f.Label("Label1(1)", "Standard");
        f.List("Combo1(1)", {"ZVEI1"});
        // Label1(k) and Combo1(k) for k = 2..9 print two pairs to a row at columns 10/35 and
        // 55/75.
        for (int k = 2; k <= 9; ++k) {
            f.Label(QStringLiteral("Label1(%1)").arg(k), QStringLiteral("L%1").arg(k));
            f.List(QStringLiteral("Combo1(%1)").arg(k), {QStringLiteral("c%1").arg(k)});
        }
        f.Label("Label1(10)", "Pause digit");
        f.List("Combo1(10)", {"Off"});
        f.Check("Check1", "Side tone", true);
        f.Label("Label3", "Info");
        for (int i = 0; i < 4; ++i)
            f.Label(QStringLiteral("Label4(%1)").arg(i), QStringLiteral("H%1").arg(i));
        f.List("Combo7(0)", {"F0", "F1", "F2", "Kill", "Stun", "Wake", "F6"});
        f.List("Combo7(1)", {"None", "Alert"});  // the third response is not offered
        f.Label("Frame1(0)", "Begin");
        f.Label("Frame1(1)", "End");
        f.Text("Text4(0)", "111");
        f.Text("Text4(1)", "222");
        f.List("Combo4(0)", {"CCIR"});
        f.List("Combo4(1)", {"EEA"});
        f.List("Combo5(0)", {"70"});
        f.List("Combo5(1)", {"100"});
        // Fourteen standards, S0 to S13. A code's Standard field picks its text from this list.
        QStringList standards;
        for (int s = 0; s < 14; ++s)
            standards << QStringLiteral("S%1").arg(s);
        f.List("Combo2", standards);
        // A header row plus 100 code rows, six columns.
        Grid* grid = f.Table("MSHFlexGrid1", 101, 6);
        const char* headers[] = {"No.", "Special", "Code", "Standard", "Tone length", "Name"};
        for (int c = 0; c < 6; ++c)
            grid->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
        for (Tone5CodeType& c : record.Code)
            c = FreeCode<Tone5CodeType>();
    }
    void Code(int n, const std::string& digits, int length, int standard, int toneLength, const std::string& name,
              int empty = 0)
    {
        // n is one-based here, while the printed number is n − 1, so Code(100, …) prints as 99.
        Tone5CodeType& c = record.Code[static_cast<std::size_t>(n - 1)];
        c.Empty = static_cast<int16_t>(empty);
        c.Code = digits;
        c.CodeLen = static_cast<uint8_t>(length);
        c.Standard = static_cast<uint8_t>(standard);
        c.ToneLength = static_cast<uint8_t>(toneLength);
        c.Name = name;
    }
    void Print() { Print5ToneSection(P(), FormReader(&f.form), record); }
};

TEST_F(FiveToneSectionTest, SettingsInformationCodesPttIdAndTheCodesWithDigits)
{
    // Function 3 prints Combo7(0) item 3, "Kill", and response 1 prints "Alert". CodeLen 5 cuts
    // the code to "ABCDE".
    record.Info[0] = {3, 1, 5, {}, {}};
    record.Info[0].Code = "ABCDEF123456";
    record.Info[0].Name = "Kill";
    // Function 9 is past the list, so its column is left out. Response 2 still prints "Alert and
    // Reply" although Combo7(1) has only two items, and CodeLen 0 prints no code.
    record.Info[1] = {9, 2, 0, {}, {}};  // positions the lists do not hold
    record.Info[1].Code = "999";
    // The code is trimmed to "12E4", standard 2 prints S2, and tone length 10 prints 100. The tone
    // lengths 3 and 10 print 30 and 100, while 0, 11 and 70 all print 70.
    Code(1, "  12E4  ", 5, 2, 10, "Base");
    Code(5, "777", 3, 13, 3, "", 1);  // digits count, whatever Empty says
    Code(100, "5", 1, 0, 70, "Last");
    Code(7, "1", 0, 0, 5, "NoLen");   // no digits: left out
    // 41 digits exceed the 40 a code can hold, so the code is left out like the zero-length one.
    Code(8, "1", 41, 0, 5, "TooLong");
    Code(9, "6", 2, 0, 0, "");
    Code(10, "6", 2, 0, 11, "");
    Print();

    EXPECT_EQ(rec.Rows(1), (Rows{"5:5-Tone",
                                 "10:Own ID | 35:12345 | 55:Standard | 75:ZVEI1",
                                 "10:L2 | 35:c2 | 55:L3 | 75:c3",
                                 "10:L4 | 35:c4 | 55:L5 | 75:c5",
                                 "10:L6 | 35:c6 | 55:L7 | 75:c7",
                                 "10:L8 | 35:c8 | 55:L9 | 75:c9",
                                 "10:Side tone | 35:ON",
                                 "10:Info | 25:H0 | 40:H1 | 60:H2 | 80:H3",
                                 "10:1 | 25:Kill | 40:Alert | 60:ABCDE | 80:Kill",
                                 "10:2 | 40:Alert and Reply",
                                 "10:3 | 25:F0 | 40:None",
                                 "10:4 | 25:F0 | 40:None",
                                 "10:5 | 25:F0 | 40:None",
                                 "10:6 | 25:F0 | 40:None",
                                 "10:7 | 25:F0 | 40:None",
                                 "10:8 | 25:F0 | 40:None",
                                 "35:Code | 65:Standard | 80:Tone length",
                                 "10:Begin | 35:111 | 65:CCIR | 80:70",
                                 "10:End | 35:222 | 65:EEA | 80:100",
                                 "10:No. | 15:Code | 55:Standard | 70:Tone length | 92:Name",
                                 "10:0 | 15:12E4 | 55:S2 | 70:100 | 92:Base",
                                 "10:4 | 15:777 | 55:S13 | 70:30",
                                 "10:8 | 15:6 | 55:S0 | 70:70",
                                 "10:9 | 15:6 | 55:S0 | 70:70",
                                 "10:99 | 15:5 | 55:S0 | 70:70 | 92:Last"}));
    EXPECT_EQ(rec.Footer(1), "- 1 -");
    EXPECT_EQ(rec.Pages(), 1);
}

TEST_F(FiveToneSectionTest, NoCodesStillPrintTheListHeader)
{
    // With no code printed, the list header is still the last row, and it stays on page 1.
    Print();
    const Rows rows = rec.Rows(1);
    EXPECT_EQ(rows.back(), "10:No. | 15:Code | 55:Standard | 70:Tone length | 92:Name");
    EXPECT_EQ(rec.Pages(), 1);
}

TEST_F(FiveToneSectionTest, ALongCodeListBreaksPagesUnderItsOwnHeading)
{
    // The codes are 10001 to 10100, so every code cell begins "15:1", which is how the loop below
    // finds the code rows.
    for (int n = 1; n <= 100; ++n)
        Code(n, std::to_string(10000 + n), 5, 0, 5, "");
    Print();

    const int pages = rec.Pages();
    ASSERT_GE(pages, 2);
    Rows printed;
    for (int page = 1; page <= pages; ++page) {
        const Rows rows = rec.Rows(page);
        EXPECT_EQ(rec.Footer(page), "- " + std::to_string(page) + " -");
        if (page == 1) {
            EXPECT_EQ(rows[0], "5:5-Tone");
        } else {
            ASSERT_GE(rows.size(), 3u) << page;  // never a page with the heading alone
            // Continuation pages carry the short title and the list header, never the opening
            // settings.
            EXPECT_EQ(rows[0], "5:5Tone");
            EXPECT_EQ(rows[1], "10:No. | 15:Code | 55:Standard | 70:Tone length | 92:Name");
            // Two empty lines below the title, two more above the header.
            const double line = P().LineHeight();
            double titleY = 0, headerY = 0;
            for (const PrintedLine& l : rec.lines)
                if (l.page == page && !l.bold && l.text == "5Tone")
                    titleY = l.y;
                else if (l.page == page && l.text == "No.")
                    headerY = l.y;
            // The title line and the two empty lines below it, plus the two empty lines above the
            // header, come to five line heights.
            EXPECT_NEAR(headerY - titleY, 5 * line, 1.0);
        }
        for (const std::string& row : rows)
            if (row.rfind("10:", 0) == 0 && row.find("15:1") != std::string::npos)
                printed.push_back(row.substr(3, row.find(' ') - 3));
        // Rows end above the break line, except the row that crosses it.
        for (const PrintedLine& l : rec.lines)
            if (l.page == page && !l.bold && !rec.IsFooter(l)) {
                EXPECT_LT(l.y, PageBreakY(P()) + P().LineHeight()) << page;
            }
    }
    // All 100 codes appear once, numbered 0 to 99 in order across the pages.
    ASSERT_EQ(printed.size(), 100u);
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ(printed[static_cast<std::size_t>(n)], std::to_string(n));
}

TEST_F(FiveToneSectionTest, LongCodesNamesAndHeadersFitTheirColumns)
{
    f.form.findChild<QLabel*>(ControlObjectName(QStringLiteral("Label3")))->setText("Information code");
    f.form.findChild<QLabel*>(ControlObjectName(QStringLiteral("Label4(0)")))->setText("Decode function");
    // CodeLen 12 lets all twelve digits through, and function 0 prints the first item, F0.
    record.Info[0] = {0, 0, 12, {}, {}};
    record.Info[0].Code = "DDDDDDDDDDDD";
    record.Info[0].Name = "WWWWWWW";
    // Forty-digit codes in wide characters must end before the Standard column at 55.
    Code(1, std::string(40, '8'), 40, 0, 10, "WWWWWWW");
    Code(2, std::string(40, 'D'), 40, 13, 10, "MMMMMMM");
    Print();

    const Rows rows = rec.Rows(1);
    EXPECT_EQ(rows[7], "10:Information code | 25:Decode function | 40:H1 | 60:H2 | 80:H3");
    EXPECT_EQ(rows[8], "10:1 | 25:F0 | 40:None | 60:DDDDDDDDDDDD | 80:WWWWWWW");
    EXPECT_EQ(rows[rows.size() - 2], "10:0 | 15:" + std::string(40, '8') + " | 55:S0 | 70:100 | 92:WWWWWWW");
    EXPECT_EQ(rows.back(), "10:1 | 15:" + std::string(40, 'D') + " | 55:S13 | 70:100 | 92:MMMMMMM");
    // Long captions, codes and names still record no layout fault.
    EXPECT_EQ(rec.LayoutFaults(), Rows{});
}

// ---- a whole document ------------------------------------------------------------------------

// Every section with its widest values: five full channel blocks a page,
// every decode response, the longest five-tone codes and names.
TEST_F(SectionTest, AFullDocumentKeepsEveryTextOnThePageAndApart)
{
    UFreDataCount = 0;
    // Twelve channels fill two pages of five and leave two blocks on the third. Every field holds
    // its widest value.
    for (int n = 1; n <= 12; ++n) {
        AddDefaultFreData(n, "479.99375");
        FreDataType& ch = UFreData[static_cast<std::size_t>(GetFreDataIndex(n))];
        ch.FreName = "WWWWWWWW";
        ch.OffsetDir = 2;
        ch.OffsetFre = FreShowToSave("69.99375");
        ch.OptSig = 3;
        ch.Tone5Code = 99;
        ch.De_CTC_Type = 1;
        ch.De_CTCSS = 50;
        ch.En_CTC_Type = 1;
        ch.En_CTCSS = 50;
    }
    for (int i = 0; i < 8; ++i) {
        Tone5InfoType& info = Tone5Data.Info[static_cast<std::size_t>(i)];
        // Entries with i % 3 == 2, that is 2 and 5, keep response 2. The loop below also gives
        // entries 1 to 3 response 2, so four entries print "Alert and Reply".
        info.DecodeFunction = static_cast<uint8_t>(i % 7);
        info.DecodeResponse = static_cast<uint8_t>(i % 3);
        info.CodeLen = 12;
        info.Code = "DDDDDDDDDDDD";
        info.Name = "WWWWWWW";
    }
    Tone5Data.Info[0].DecodeFunction = 1;
    for (int i = 1; i <= 3; ++i) {
        Tone5InfoType& info = Tone5Data.Info[static_cast<std::size_t>(i)];
        info.DecodeFunction = static_cast<uint8_t>(kDecodeKill + i - 1);
        info.DecodeResponse = 2;
    }
    for (int n = 1; n <= 100; ++n) {
        Tone5CodeType& c = Tone5Data.Code[static_cast<std::size_t>(n - 1)];
        c.Empty = 0;
        c.CodeLen = 40;
        c.Code = std::string(40, n % 2 != 0 ? '8' : 'D');
        c.Standard = static_cast<uint8_t>(n % 14);
        c.ToneLength = 10;
        c.Name = n % 2 != 0 ? "WWWWWWW" : "MMMMMMM";
    }
    for (Tone2CodeType& c : Tone2Data.Code) {
        c.Empty = 0;
        // Count1Lo 1 keeps the first tone in use, so each code prints. With both tones set, every
        // code prints two "3000.0" texts.
        c.Count1Lo = c.Count2Lo = 1;
        c.Tone1Hi = c.Tone2Hi = 0x75;  // 3000.0 Hz
        c.Tone1Lo = c.Tone2Lo = 0x30;
        c.Name = "WWWWWWW";
    }
    for (BookEntryType& e : BookData) {
        e.CallID = "99999";
        e.Name = "WWWWWW";
    }
    EmbeddedMessage.Description = std::string(64, 'W');
    DataFileName = std::string(120, 'W') + ".dat";

    PagePrinter& p = P();
    // All sections go through one printer in this order, so the page numbers run on from section
    // to section.
    for (void (*section)(PagePrinter&) :
         {Prt_UHFChannel, Prt_Option, Prt_DTMF, Prt_2Tone, Prt_5Tone, Prt_CommBook, Prt_EMG, Prt_Alert})
        section(p);
    p.EndDoc();

    EXPECT_EQ(rec.LayoutFaults(), Rows{});
    // Five channel blocks on each full page, each response printed.
    EXPECT_EQ(rec.Rows(1).size(), 1u + 5 * 11);
    EXPECT_EQ(rec.Rows(2).size(), 1u + 5 * 11);
    int replies = 0;
    int twoTones = 0;
    for (const PrintedLine& l : rec.lines) {
        replies += l.text == "Alert and Reply" ? 1 : 0;
        twoTones += l.text == "3000.0" ? 1 : 0;
    }
    EXPECT_EQ(replies, 4);
    EXPECT_EQ(twoTones, 2 * 32);  // every two-tone code, both tones
    // The PDF holds as many pages as were recorded.
    EXPECT_EQ(pdf.PdfPages(), rec.Pages());
}

}  // namespace
