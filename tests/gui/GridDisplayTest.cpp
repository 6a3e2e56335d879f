// The channel grid's content: cell texts of every column, blank rows, the
// tone table switch, the caption and the redraw entry points.
#include "shell/MainWindow.h"

#include "core/AppPath.h"
#include "core/BandText.h"
#include "core/ChannelList.h"
#include "core/DataFile.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/Records.h"
#include "core/ToneCodec.h"
#include "ui/FormLanguage.h"
#include "ui/Grid.h"
#include "tests/gui/ProgramFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int kRow = 10;  // the channel under test

// Each test sets the globals first (cleared state, tone tables, messages, band 0 and its parsed
// ranges, model, file name, empty channel and FM lists) and only then builds the window, so the
// window is built from this state rather than from whatever an earlier test left behind.
struct GridDisplayTest : ::testing::Test {
    void SetUp() override
    {
        ResetGlobals();
        InitLanguageState();
        ResetToneTables();
        InitBuiltInMessages();
        FreBandNo = 0;
        FreBandText = GetBandText(0);
        ParseBandRanges();
        ModelName = "VQ_68UV";
        DataFileName = "new.dat";
        UFreData = FreDataList{};
        UFreDataCount = 0;
        FMData = {};
        form = std::make_unique<FrmMain>();
    }

    // Index 0 of MSFlexGrid1 is the channel grid; FormattingAndLists and FMRowRedraw use index 2
    // for the FM grid.
    Grid* Channels() const { return form->MSFlexGrid1[0]; }
    QString Cell(int row, int col) const { return Channels()->TextMatrix(row, col); }
    // Collects columns 0 to 13, which covers the label column, the eleven data columns, the ">>"
    // column 12 and the last column 13, so two rows can be compared whole.
    QStringList RowCells(int row) const
    {
        QStringList cells;
        for (int c = 0; c < 14; ++c)
            cells << Cell(row, c);
        return cells;
    }

    // Declared before form, so C++ destroys it after form; the window's closing write of
    // Setting.ini therefore still finds the folder.
    TempProgramFolder folder;  // closing the window writes Setting.ini there
    std::unique_ptr<FrmMain> form;
};

// A plain channel: 445.125 MHz, no offset, wide, low power, standard DCS table, tones off.
FreDataType BaseChannel(int number)
{
    // The frequency string holds nine digits, and the grid shows "044512500" as "445.12500".
    // StepIndex 4 is "12.5K" in the steps table below, and TxPower 2 shows text 1204, the text the
    // redraw check in CellTextsOfEveryColumn asserts. Tone2Code only matters because OptSig is 2.
    FreDataType ch;
    ch.FreNo = static_cast<int16_t>(number);
    ch.Used = 1;
    ch.RxFre = "044512500";
    ch.OffsetFre = "000000000";
    ch.FreName = "BASE";
    ch.StepIndex = 4;
    ch.TxPower = 2;
    ch.En_CDCSS = "1001";
    ch.De_CDCSS = "1001";
    ch.OptSig = 2;
    ch.Tone2Code = 5;
    return ch;
}

// Replaces the whole list and sets the count to the vector's size. The row a channel lands on
// comes from its FreNo, not its list position, as FullRedrawOf506Channels shows by filling the
// list in reverse order.
void SetChannels(const std::vector<FreDataType>& channels)
{
    UFreData = FreDataList{};
    for (std::size_t i = 0; i < channels.size(); ++i)
        UFreData[i] = channels[i];
    UFreDataCount = static_cast<int16_t>(channels.size());
}

// One scenario: a change applied to the base channel and the texts expected in chosen columns
// afterwards. Columns not listed are not checked by that case.
struct CellCase {
    const char* name;
    std::function<void(FreDataType&)> change;
    std::vector<std::pair<int, QString>> cells;  // column, text
};

TEST_F(GridDisplayTest, CellTextsOfEveryColumn)
{
    const QString off = QGetLangText(2304);
    const QString none = QGetLangText(1206);
    // These asserts keep a case expecting one of these texts from passing against an empty cell
    // just because the text is missing from the language tables.
    ASSERT_FALSE(off.isEmpty());
    ASSERT_FALSE(none.isEmpty());
    for (int id : {1202, 1203, 1204, 1205, 1221, 2012})
        ASSERT_FALSE(QGetLangText(id).isEmpty()) << id;

    // Builds a change that sets the receive code, the transmit code and the DCS table together,
    // with table 0 by default. The code strings are four characters and may contain blanks.
    auto code = [](const char* de, const char* en, int table = 0) {
        return [=](FreDataType& ch) {
            ch.De_CDCSS = de;
            ch.En_CDCSS = en;
            ch.DCSSet = static_cast<int16_t>(table);
        };
    };
    // Frequencies: with OffsetDir 1 the shift is subtracted and with 2 it is added, while 0 and 3
    // leave TX equal to RX. For example, 445.125 plus 0.5 gives 450.12500. "FFFFFFFFF" means no
    // frequency, so both cells stay blank even with a shift set.
    const std::vector<CellCase> cases = {
        // Frequencies and the transmit shift.
        {"no shift", [](FreDataType& ch) { ch.OffsetFre = "000500000"; }, {{1, "445.12500"}, {2, "445.12500"}}},
        {"minus", [](FreDataType& ch) { ch.OffsetFre = "000500000"; ch.OffsetDir = 1; }, {{2, "440.12500"}}},
        {"plus", [](FreDataType& ch) { ch.OffsetFre = "000500000"; ch.OffsetDir = 2; }, {{2, "450.12500"}}},
        {"direction 3", [](FreDataType& ch) { ch.OffsetFre = "000500000"; ch.OffsetDir = 3; }, {{2, "445.12500"}}},
        {"fine offset", [](FreDataType& ch) { ch.RxFre = "014602500"; ch.OffsetFre = "000060000"; ch.OffsetDir = 2; },
         {{1, "146.02500"}, {2, "146.62500"}}},
        {"below one MHz", [](FreDataType& ch) { ch.RxFre = "000100000"; ch.OffsetFre = "000050000"; ch.OffsetDir = 1; },
         {{1, "001.00000"}, {2, ".50000"}}},
        {"no frequency", [](FreDataType& ch) { ch.RxFre = "FFFFFFFFF"; ch.OffsetFre = "000500000"; ch.OffsetDir = 2; },
         {{1, ""}, {2, ""}}},
        // Name, bandwidth, the spare flag.
        {"name", [](FreDataType& ch) { ch.FreName = "Rep 1"; }, {{3, "Rep 1"}}},
        {"blank name", [](FreDataType& ch) { ch.FreName.SetBlank(); }, {{3, ""}}},
        {"wide", [](FreDataType& ch) { ch.BandWidth = 0; }, {{5, "25K"}}},
        {"narrow", [](FreDataType& ch) { ch.BandWidth = 1; }, {{5, "12.5K"}}},
        {"bandwidth 2", [](FreDataType& ch) { ch.BandWidth = 2; }, {{5, "12.5K"}}},
        {"spare 0", [](FreDataType& ch) { ch.Spare1 = 0; }, {{6, QGetLangText(1202)}}},
        {"spare 1", [](FreDataType& ch) { ch.Spare1 = 1; }, {{6, QGetLangText(1203)}}},
        {"spare 2", [](FreDataType& ch) { ch.Spare1 = 2; }, {{6, QGetLangText(1202)}}},
        {"spare -1", [](FreDataType& ch) { ch.Spare1 = -1; }, {{6, ""}}},
        // Power; out of range empties the cell the base channel filled.
        {"power 0", [](FreDataType& ch) { ch.TxPower = 0; }, {{7, QGetLangText(1205)}}},
        {"power 1", [](FreDataType& ch) { ch.TxPower = 1; }, {{7, QGetLangText(1221)}}},
        {"power 2", [](FreDataType& ch) { ch.TxPower = 2; }, {{7, QGetLangText(1204)}}},
        {"power 3", [](FreDataType& ch) { ch.TxPower = 3; }, {{7, ""}}},
        {"power -1", [](FreDataType& ch) { ch.TxPower = -1; }, {{7, ""}}},
        // DCS table names.
        {"table 1", [](FreDataType& ch) { ch.DCSSet = 1; }, {{8, "SD 0"}}},
        {"table 3", [](FreDataType& ch) { ch.DCSSet = 3; }, {{8, "SD 2"}, {9, "67.0"}}},
        {"table 4", [](FreDataType& ch) { ch.DCSSet = 4; }, {{8, ""}, {9, "67.0"}}},
        // Tones in the standard table...
        {"off", code("FFFF", "FFFF"), {{8, "STANDARD"}, {9, off}, {10, off}}},
        {"zero and blank", code("0   ", "    "), {{9, off}, {10, off}}},
        {"first tones", code("1000", "1032"), {{9, "62.5"}, {10, "254.1"}}},
        {"DCS", code("2013", "21FF"), {{9, "D023N"}, {10, "D777N"}}},
        {"inverted DCS", code("3013", "31FF"), {{9, "D023I"}, {10, "D777I"}}},
        {"user tone", code("85E7", "8271"), {{9, "151.1"}, {10, "62.5"}}},
        {"past the standard table", code("2FFF", "3FFF"), {{9, ""}, {10, ""}}},
        // ... and in the alternative table of DCS table 2.
        {"alt tones", code("1000", "1031", 2), {{8, "SD 1"}, {9, "67.0"}, {10, "254.1"}}},
        {"alt DCS", code("2000", "2068", 2), {{9, "D023N"}, {10, "D754N"}}},
        {"alt inverted DCS", code("3000", "3068", 2), {{9, "D023I"}, {10, "D754I"}}},
        {"alt off", code("FFFF", "0", 2), {{9, off}, {10, off}}},
        {"past the alt table", code("2100", "30FF", 2), {{9, ""}, {10, ""}}},
        // Optional signalling.
        {"none", [](FreDataType& ch) { ch.OptSig = 0; }, {{11, none}}},
        {"DTMF M1", [](FreDataType& ch) { ch.OptSig = 1; ch.DTMFCode = 0; }, {{11, "DTMF M1"}}},
        {"DTMF M16", [](FreDataType& ch) { ch.OptSig = 1; ch.DTMFCode = 15; }, {{11, "DTMF M16"}}},
        {"DTMF past", [](FreDataType& ch) { ch.OptSig = 1; ch.DTMFCode = 16; }, {{11, ""}}},
        {"DTMF negative", [](FreDataType& ch) { ch.OptSig = 1; ch.DTMFCode = -1; }, {{11, ""}}},
        {"2tone 0", [](FreDataType& ch) { ch.OptSig = 2; ch.Tone2Code = 0; }, {{11, "2tone 0"}}},
        {"2tone 31", [](FreDataType& ch) { ch.OptSig = 2; ch.Tone2Code = 31; }, {{11, "2tone 31"}}},
        {"2tone past", [](FreDataType& ch) { ch.OptSig = 2; ch.Tone2Code = 32; }, {{11, ""}}},
        {"5tone 99", [](FreDataType& ch) { ch.OptSig = 3; ch.Tone5Code = 99; }, {{11, "5tone 99"}}},
        {"5tone past", [](FreDataType& ch) { ch.OptSig = 3; ch.Tone5Code = 100; }, {{11, ""}}},
        {"unknown kind", [](FreDataType& ch) { ch.OptSig = 4; }, {{11, none}}},
    };

    // StepIndex 0 to 8 maps to these nine texts. The loop also tries -1 and 9, which must leave
    // column 4 empty.
    const char* const steps[] = {"2.5K", "5K", "6.25K", "10K", "12.5K", "20K", "25K", "30K", "50K"};
    std::vector<CellCase> all = cases;
    for (int i = -1; i <= 9; ++i)
        all.push_back({"step", [i](FreDataType& ch) { ch.StepIndex = static_cast<int16_t>(i); },
                       {{4, i >= 0 && i < 9 ? QString(steps[i]) : QString()}}});

    // Each case first draws the base channel, then the changed one, on the same row. A case that
    // expects an empty cell therefore proves the redraw clears text left by the base channel, not
    // merely that it never wrote any.
    for (const CellCase& c : all) {
        SCOPED_TRACE(c.name);
        FreDataType ch = BaseChannel(kRow);
        c.change(ch);
        // Full redraw over a row that showed the base channel.
        SetChannels({BaseChannel(kRow)});
        form->ReShowListByData();
        // Guards that the base draw really filled the power cell, so the later empty-cell
        // expectations mean something.
        ASSERT_EQ(Cell(kRow, 7), QGetLangText(1204));
        SetChannels({ch});
        form->ReShowListByData();
        for (const auto& [col, text] : c.cells)
            EXPECT_EQ(Cell(kRow, col), text) << "column " << col;
        // The single-row redraw shows the same.
        const QStringList full = RowCells(kRow);
        SetChannels({BaseChannel(kRow)});
        form->ReShowGrid(0, kRow, 0);
        SetChannels({ch});
        form->ReShowGrid(0, kRow, 0);
        EXPECT_EQ(RowCells(kRow), full);
    }
}

// 506 channels fill every row. The grid has 507 rows: header row 0 plus rows 1 to 506.
TEST_F(GridDisplayTest, FullRedrawOf506Channels)
{
    std::vector<FreDataType> channels;
    for (int n = 506; n >= 1; --n)  // list order is not row order
        channels.push_back(BaseChannel(n));
    SetChannels(channels);
    form->ReShowListByData();
    int filled = 0;
    for (int r = 1; r <= 506; ++r) {
        if (Cell(r, 1) == "445.12500" && Cell(r, 3) == "BASE")
            ++filled;
        EXPECT_EQ(Cell(r, 12), ">>") << r;
    }
    EXPECT_EQ(filled, 506);
    EXPECT_EQ(Channels()->Rows(), 507);
    EXPECT_EQ(Cell(1, 0), "1");
    EXPECT_EQ(Cell(500, 0), "500");
    // Rows 501 to 506 are labelled with these six names in order, not with numbers like rows 1 to
    // 500.
    const char* const specials[] = {"PL1", "PH1", "PL2", "PH2", "VFO1", "VFO2"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Cell(501 + i, 0), specials[i]);
    // Column 13 stays empty even on a filled row.
    EXPECT_EQ(Cell(1, 13), QString());
}

TEST_F(GridDisplayTest, RowsWithoutAChannelAreBlank)
{
    FreDataType noFrequency = BaseChannel(7);
    noFrequency.RxFre = "FFFFFFFFF";  // a name but no frequency
    // Channel 7 has a name but no frequency. The first draw still writes its name, so the later
    // blank check on row 7 proves clearing.
    SetChannels({BaseChannel(1), BaseChannel(5), noFrequency, BaseChannel(501)});
    form->ReShowListByData();
    ASSERT_EQ(Cell(5, 3), "BASE");
    ASSERT_EQ(Cell(7, 3), "BASE");

    // Full redraw after channels left the list: columns 1 to 11 empty,
    // label and ">>" stay; channels numbered outside the grid are skipped.
    FreDataType outside = BaseChannel(507);
    // Channel numbers 507 and 0 have no row. The redraw must skip them rather than write past the
    // grid or onto the header row.
    FreDataType zero = BaseChannel(0);
    SetChannels({BaseChannel(1), outside, zero});
    form->ReShowListByData();
    // Rows 5, 7 and 501 lost their channels. Their data columns must be cleared, while the label
    // and ">>" written at setup remain.
    for (int row : {5, 7, 501}) {
        SCOPED_TRACE(row);
        for (int c = 1; c <= 11; ++c)
            EXPECT_EQ(Cell(row, c), QString()) << "column " << c;
        EXPECT_FALSE(Cell(row, 0).isEmpty());
        EXPECT_EQ(Cell(row, 12), ">>");
    }
    EXPECT_EQ(Cell(1, 3), "BASE");

    // A single-row redraw of a row without a channel blanks it too; rows
    // outside the grid change nothing.
    SetChannels({BaseChannel(1), BaseChannel(9)});
    // The first argument picks the grid (0 channels, 2 FM) and the second the row.
    form->ReShowGrid(0, 9, 0);
    ASSERT_EQ(Cell(9, 3), "BASE");
    SetChannels({BaseChannel(1)});
    form->ReShowGrid(0, 9, 0);
    EXPECT_EQ(Cell(9, 3), QString());
    // Row 0, row 507 and grid 1 are out of range for a channel row redraw. These calls must return
    // without effect; nothing is asserted beyond not failing.
    form->ReShowGrid(0, 0, 0);
    form->ReShowGrid(0, 507, 0);
    form->ReShowGrid(1, 1, 0);

    // A count outside the list is clamped.
    UFreDataCount = -3;
    form->ReShowListByData();
    EXPECT_EQ(Cell(1, 3), QString());
}

// Receive code "-1  " shows the text called off in both paths. For the transmit cell, the full
// redraw shows D023N but the single-row redraw shows the off text. The test pins both results and
// checks that only the display differs, not the stored channel.
TEST_F(GridDisplayTest, MinusOneReceiveCodeInSingleRowRedraw)
{
    FreDataType ch = BaseChannel(kRow);
    ch.De_CDCSS = "-1  ";
    ch.En_CDCSS = "2013";
    SetChannels({ch});
    form->ReShowListByData();
    EXPECT_EQ(Cell(kRow, 9), QGetLangText(2304));
    EXPECT_EQ(Cell(kRow, 10), "D023N");
    form->ReShowGrid(0, kRow, 0);
    EXPECT_EQ(Cell(kRow, 9), QGetLangText(2304));
    EXPECT_EQ(Cell(kRow, 10), QGetLangText(2304));
    EXPECT_EQ(UFreData[0].En_CDCSS.Raw(), "2013") << "the list itself is not changed";
}

// Codes for table 2 and for the other tables index different lists. "2000" in table 2 and "2013"
// elsewhere both give D023N, while "1001" gives 67.0 or 69.3 depending on the table.
TEST_F(GridDisplayTest, ToneTableFollowsTheLastRowDrawn)
{
    auto withTable = [](int number, int table) {
        FreDataType ch = BaseChannel(number);
        ch.DCSSet = static_cast<int16_t>(table);
        ch.De_CDCSS = table == 2 ? "2000" : "2013";  // D023N in each table
        ch.En_CDCSS = "1001";                        // 67.0 / 69.3
        return ch;
    };
    // The tone list starts empty. It is filled only when a drawn row needs a table.
    EXPECT_EQ(form->ComboDCS->count(), 0) << "no table before the first channel is drawn";

    SetChannels({withTable(1, 0), withTable(2, 2), withTable(3, 0)});
    form->ReShowListByData();
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(Cell(r, 9), "D023N") << r;
    EXPECT_EQ(Cell(1, 10), "67.0");
    EXPECT_EQ(Cell(2, 10), "69.3");
    EXPECT_EQ(Cell(3, 10), "67.0");
    // datatype follows the table of the last row drawn: 1 after a table-0 row, 0 after a table-2
    // row, and the list contents switch to match.
    EXPECT_EQ(form->datatype, 1);
    EXPECT_EQ(form->ComboDCS->count(), kStandardToneCount);
    EXPECT_EQ(form->ComboDCS->itemText(0), QGetLangText(2304));

    SetChannels({withTable(1, 0), withTable(2, 2)});
    form->ReShowListByData();
    EXPECT_EQ(form->datatype, 0);
    // In the alternative table the list mirrors Combo3 item for item.
    ASSERT_EQ(form->ComboDCS->count(), kAlternativeToneCount);
    for (int i = 0; i < kAlternativeToneCount; ++i)
        ASSERT_EQ(form->ComboDCS->itemText(i), form->Combo3->itemText(i));

    // Something else refilled the list: the next row that needs the standard
    // table puts it back, whatever datatype says.
    form->ComboDCS->clear();
    form->ReShowGrid(0, 1, 0);
    EXPECT_EQ(form->datatype, 1);
    EXPECT_EQ(form->ComboDCS->count(), kStandardToneCount);
    // Filling the standard table again keeps its item count, so the call replaces items rather
    // than appending to them.
    form->CREATENOCTC1();
    EXPECT_EQ(form->ComboDCS->count(), kStandardToneCount);
    EXPECT_EQ(form->ComboDCS->itemText(1076 - 1), "D777I");
}

// The caption is the model, then "[model:band text]", then "[text 2012:file name]". The file name
// is shown with its full path, blanks included.
TEST_F(GridDisplayTest, CaptionAndRedrawRequests)
{
    ModelName = "VQ_68SU";
    FreBandText = "UHF(400 - 470 MHz) UHF(470 - 520 MHz)";
    DataFileName = "/home/user/radios/site A.dat";
    form->ReShowListByData();
    EXPECT_EQ(form->windowTitle(), "VQ_68SU[VQ_68SU:UHF(400 - 470 MHz) UHF(470 - 520 MHz)][" + QGetLangText(2012)
                                       + ":/home/user/radios/site A.dat]");
    EXPECT_EQ(form->tvTreeView->topLevelItem(0)->text(0), "VQ_68SU") << "the redraw rebuilds the tree";

    // The document's own redraw requests reach the window.
    SetChannels({BaseChannel(3)});
    ModelName = "VQ_68UV";
    DataFileName = "new.dat";
    RedrawGrid();
    EXPECT_EQ(Cell(3, 3), "BASE");
    EXPECT_EQ(form->windowTitle(),
              "VQ_68UV[VQ_68UV:UHF(400 - 470 MHz) UHF(470 - 520 MHz)][" + QGetLangText(2012) + ":new.dat]");
    // With the window destroyed, RedrawGrid must return quietly.
    form.reset();
    RedrawGrid();  // no window: nothing happens
}

// The header row uses one foreground colour and column 0 another. Rows 2 and 506 get a shaded
// background, while row 3 has no background colour set (an invalid QColor).
TEST_F(GridDisplayTest, FormattingAndLists)
{
    Grid* grid = Channels();
    EXPECT_EQ(grid->CellForeColor(0, 5), QColor(0, 0, 155));
    EXPECT_EQ(grid->CellForeColor(300, 0), QColor(0, 0, 255));
    EXPECT_EQ(grid->CellBackColor(2, 1), QColor(250, 250, 240));
    EXPECT_EQ(grid->CellBackColor(506, 13), QColor(250, 250, 240));
    EXPECT_FALSE(grid->CellBackColor(3, 1).isValid());
    Grid* fm = form->MSFlexGrid1[2];
    // FM rows 1 to 100 are labelled 0 to 99, and row 101 is the VFO.
    EXPECT_EQ(fm->TextMatrix(1, 0), "0");
    EXPECT_EQ(fm->TextMatrix(100, 0), "99");
    EXPECT_EQ(fm->TextMatrix(101, 0), "VFO");

    EXPECT_EQ(form->ComboStep->count(), 9);
    EXPECT_EQ(form->ComboStep->itemText(2), "6.25K");
    EXPECT_EQ(form->ComboWN->itemText(1), "12.5KHz");
    EXPECT_EQ(form->ComboPower->count(), 3);
    EXPECT_EQ(form->ComboPower->itemText(1), QGetLangText(1221));
    EXPECT_EQ(form->ComboDe_CTC_Type->itemText(0), QGetLangText(1206));
    EXPECT_EQ(form->ComboDe_CTC_Type->itemText(2), "DCS");
    EXPECT_EQ(form->ComboOptSig->itemText(0), QGetLangText(1206));
    EXPECT_EQ(form->ComboCTCSS->count(), 51);
    EXPECT_EQ(form->ComboCTCSS->itemText(0), "62.5");
    EXPECT_EQ(form->ComboDe_CTCSS->itemText(0), "67.0");
    EXPECT_EQ(form->ComboDe_CDCSS->count(), 0);
    EXPECT_EQ(form->Combo3->count(), kAlternativeToneCount);
    // Once the window is shown, every list editor stays hidden until a cell opens it.
    form->show();
    for (QComboBox* list : form->findChildren<QComboBox*>())
        EXPECT_FALSE(list->isVisible()) << list->objectName().toStdString();

    // Showing the formatting again keeps a single set of items.
    form->ShowListByData();
    EXPECT_EQ(form->ComboWN->count(), 2);
    EXPECT_EQ(form->ComboPower->count(), 3);
    EXPECT_EQ(form->ComboDe_CTC_Type->count(), 3);
}

TEST_F(GridDisplayTest, FMRowRedraw)
{
    // FMData is zero-based, so entry 4 is drawn on FM row 5. Its eight digits "01013000" show as
    // "101.3000".
    FMData[4].Freq = "01013000";
    // The FM editor is updated with the redrawn row's text only while visible, so the test makes
    // it visible first.
    form->Text2->setVisible(true);
    form->ReShowGrid(2, 5, 0);
    EXPECT_EQ(form->MSFlexGrid1[2]->TextMatrix(5, 1), "101.3000");
    EXPECT_EQ(form->Text2->text(), "101.3000");
    // Row 102 is past the FM table's last row, 101. The redraw must change nothing.
    form->ReShowGrid(2, 102, 0);  // past the table: nothing
}

}  // namespace
