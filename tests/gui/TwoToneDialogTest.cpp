// The two-tone dialog: what its load shows of the settings (also hidden, as
// printing reads it), editing the code grid by keys and clicks, the tone
// boxes, what OK stores and repairs, what Cancel keeps, and the Edit menu
// command that opens it.
#include "signalling/Frm2Tone.h"

#include "core/Records.h"
#include "ui/ControlEvents.h"
#include "ui/Grid.h"
#include "shell/MainWindow.h"
#include "ui/Twips.h"
#include "signalling/TwoToneRules.h"
#include "tests/core/DocState.h"
#include "tests/gui/ProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

using namespace std::string_literals;

// Joins a high and a low byte into one value, as the record stores its numbers; Pair(12, 145) is
// 12 * 256 + 145 = 3217.
int Pair(uint8_t hi, uint8_t lo)
{
    return hi * 256 + lo;
}

// Puts code slot entry in use and splits each tone and counter into a high and a low byte. Tones
// are in tenths of a hertz, so 3217 stands for 321.7 Hz. The name is stored as passed, so the
// tests pass seven characters.
void SetCode(int entry, int tone1, int count1, int tone2, int count2, const std::string& name)
{
    Tone2CodeType& c = Tone2Data.Code[static_cast<std::size_t>(entry)];
    c.Empty = 0;
    SplitPair(tone1, c.Tone1Hi, c.Tone1Lo);
    SplitPair(count1, c.Count1Hi, c.Count1Lo);
    SplitPair(tone2, c.Tone2Hi, c.Tone2Lo);
    SplitPair(count2, c.Count2Hi, c.Count2Lo);
    c.Name = name;
}

// A header of in-range values: A-B with 321.7 and 928.1 Hz.
void SetHeader(int sequence, int f1, int f2, int f3, int f4)
{
    Tone2Type& t = Tone2Data;
    t.Sequence = static_cast<uint8_t>(sequence);
    SplitPair(f1, t.Freq1Hi, t.Freq1Lo);
    SplitPair(f2, t.Freq2Hi, t.Freq2Lo);
    SplitPair(f3, t.Freq3Hi, t.Freq3Lo);
    SplitPair(f4, t.Freq4Hi, t.Freq4Lo);
    // Times, reset time and decode response are raw stored values, each of which names an item
    // inside its list.
    t.Time1 = 10;
    t.Time2 = 20;
    t.Time3 = 30;
    t.Time4 = 5;
    t.ResetTime = 12;
    t.DecodeResponse = 1;
    t.SideTone = 0;
    // Tone A as 12 and 145 is 3217, which the load's repair of tone A keeps unchanged.
    t.ToneAHi = 12;
    t.ToneALo = 145;
}

// Each test starts from a reset document and a blank working copy, with all 32 code slots free and
// named by seven blanks, the A-B header, and the channels that the channel tests reach as
// UFreData[0..3].
struct TwoToneDialogTest : ::testing::Test {
    void SetUp() override
    {
        ResetDocState(VQ_PROGRAM_DIR);
        RadioDataEdit = RadioDataType{};
        for (Tone2CodeType& c : Tone2Data.Code) {
            c.Empty = 1;
            c.Name = "       ";
        }
        SetHeader(0, 3217, 9281, 6265, 20438);
        MakeChannels({1, 2, 3, 4});
    }
    void TearDown() override
    {
        // Runs pending events before the next test, then drops the redraw hook, because a test's
        // counting lambda captures a local that no longer exists afterwards.
        QApplication::processEvents();
        SetGridRedrawHook(nullptr);
    }

    // Shows the dialog and waits until it is active, so that clicks and typed keys reach its
    // widgets; a failed wait is reported, but the test still goes on.
    static std::unique_ptr<Frm2Tone> Open()
    {
        auto d = std::make_unique<Frm2Tone>();
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }
    // A click on an editable cell of the code grid (row 1..32, column 1..3).
    static void Click(Frm2Tone& d, int row, int col)
    {
        QTableView* view = d.MSHFlexGrid1->View();
        // The view's model has no header row or number column, so grid cell (row, col) is model
        // index (row - 1, col - 1).
        const QModelIndex index = view->model()->index(row - 1, col - 1);
        // The cell is scrolled into view first, since a row outside the viewport gives no point to
        // click; row 32 needs this.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QApplication::processEvents();
    }
    // Types into the focused control (an opened editor has its text selected).
    static void Type(const char* text)
    {
        // Keys go to whichever widget has the focus, so the caller must open an editor or focus a
        // box first. processEvents lets the dialog's key handlers run before the checks.
        QTest::keyClicks(QApplication::focusWidget(), text);
        QApplication::processEvents();
    }
    static void Key(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    // The dialog's own current cell as row and column, which is kept apart from the grid's Row and
    // Col.
    static std::pair<int, int> Cur(const Frm2Tone& d) { return {d.CurTone2Row, d.CurTone2Col}; }
};

TEST_F(TwoToneDialogTest, LoadShowsTheRecordInItsControls)
{
    // The texts the tone boxes hold before the load fills them; a box that the sequence does not
    // fill keeps its text.
    const std::array<const char*, 4> design = {"321.7", "928.1", "626.5", "2043.8"};
    // A value outside a list shows a fallback item instead of nothing. In the Long B case, Time1 3
    // and Time2 101 show 0.5, Time3 200 shows 1.0, Time4 25 shows 1000 and a reset time of 251
    // shows 0.0, and a decode response of 5 selects item 0.
    const struct {
        const char* what;
        int sequence, f1, f2, f3, f4;
        uint8_t time1, time2, time3, time4, reset, decode, side;
        const char* lists[5];  // Combo1(0)..Combo1(4)
        int sequenceItem, decodeItem;
        bool checked;
        std::array<bool, 4> enabled;
        std::array<const char*, 4> boxes;
    } cases[] = {
        {"A-B, a stored 0 outside the sequence", 0, 3217, 9281, 0, 20438, 10, 12, 100, 20, 250, 2, 1,
         {"1.0", "1.2", "10.0", "2000", "25.0"}, 0, 2, true,
         {true, true, false, false}, {"321.7", "928.1", "0", "2043.8"}},
        {"D-B", 10, 10000, 20000, 3000, 4000, 5, 6, 7, 0, 0, 0, 0,
         {"0.5", "0.6", "0.7", "0", "0.0"}, 10, 0, false,
         {false, true, false, true}, {"300", "2000", "400", "1000"}},
        {"Long B, values outside the lists", 13, 6265, 1, 2, 3, 3, 101, 200, 25, 251, 5, 2,
         {"0.5", "0.5", "1.0", "1000", "0.0"}, 13, 0, false,
         {false, true, false, false}, {"321.7", "626.5", "626.5", "2043.8"}},
        {"a sequence outside the list", 20, 1000, 2000, 3000, 4000, 10, 10, 10, 10, 10, 1, 0,
         {"1.0", "1.0", "1.0", "1000", "1.0"}, 0, 1, false,
         {false, false, false, false}, design},
    };
    // In the D-B case, the first frequency 10000 lands in box D as 1000 and the second lands in
    // box B. The third and fourth fill A and C in that order, following SequenceBoxesOf(10).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetHeader(c.sequence, c.f1, c.f2, c.f3, c.f4);
        Tone2Type& t = Tone2Data;
        t.Time1 = c.time1;
        t.Time2 = c.time2;
        t.Time3 = c.time3;
        t.Time4 = c.time4;
        t.ResetTime = c.reset;
        t.DecodeResponse = c.decode;
        t.SideTone = c.side;
        // A copy of the settings taken before the load, to show that loading writes only to
        // RadioDataEdit.
        const RadioDataType before = RadioData;

        Frm2Tone d;  // loaded, never shown, as printing uses it
        EXPECT_TRUE(d.IsLoaded);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(FindControl<QComboBox>(&d, QStringLiteral("Combo1(%1)").arg(i))->currentText(), c.lists[i])
                << "Combo1(" << i << ")";
        EXPECT_EQ(d.Combo2[0]->currentIndex(), c.sequenceItem);
        EXPECT_EQ(d.Combo2[1]->currentIndex(), c.decodeItem);
        EXPECT_EQ(d.Check1->isChecked(), c.checked);
        for (int i = 0; i < 4; ++i) {
            const auto* box = FindControl<QLineEdit>(&d, QStringLiteral("Text2(%1)").arg(i));
            EXPECT_EQ(box->isEnabled(), c.enabled[static_cast<std::size_t>(i)]) << "box " << i;
            EXPECT_EQ(box->text(), c.boxes[static_cast<std::size_t>(i)]) << "box " << i;
        }
        EXPECT_EQ(RadioData, before) << "the load changes the working copy only";
        // The load sets a side tone above 1 to 0 in the working copy, as with 2 in the first case,
        // while 0 and 1 pass through unchanged.
        EXPECT_EQ(RadioDataEdit.Tone2Data.SideTone, c.side > 1 ? 0 : c.side);
    }
}

TEST_F(TwoToneDialogTest, LoadCaptionsListsAndGrid)
{
    SetCode(0, 3217, 6994, 9281, 2424, "Fire   ");
    // The NUL ends the shown name, so this row shows AB.
    SetCode(1, 20438, 1234, 5000, 0, "AB\0CD  "s);  // second counter 0: no second tone
    SetCode(5, 6265, 0, 9281, 2424, "Hidden ");       // first counter 0: an empty row
    Tone2Data.Code[31].Empty = 0;
    // Code 31 gets a first tone of 3116.0 Hz and a counter but keeps its blank name, so its row
    // shows only the tone.
    SplitPair(3116 * 10, Tone2Data.Code[31].Tone1Hi, Tone2Data.Code[31].Tone1Lo);
    SplitPair(722, Tone2Data.Code[31].Count1Hi, Tone2Data.Code[31].Count1Lo);
    Tone2Data.ToneAHi = 255;

    Frm2Tone d;
    EXPECT_EQ(d.windowTitle(), "2-Tone");
    EXPECT_EQ(d.SSTab1->currentIndex(), 0);
    EXPECT_EQ(d.SSTab1->tabText(0), "Times and Codes");
    EXPECT_EQ(d.SSTab1->tabText(1), "Tones");
    EXPECT_EQ(d.Label1[3]->text(), "Time 4 (ms)");
    EXPECT_EQ(d.Label1[4]->text(), "Reset Time (s)");
    EXPECT_EQ(d.Check1->text(), "Side Tone");
    EXPECT_EQ(d.Label2[0]->text(), "Sequence");
    EXPECT_EQ(d.Label3[2]->text(), "C-Tone (Hz)");
    EXPECT_EQ(d.CommandOK->text(), "OK");
    EXPECT_EQ(d.CommandCancel->text(), "Cancel");
    // Each label ends 100 twips left of its control.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.Label3[i]->geometry().right() + 1 + TwipsToPx(100), d.Text2[i]->x());
    EXPECT_EQ(d.Label1[0]->geometry().right() + 1 + TwipsToPx(100), d.Combo1[0]->x());

    // Each list's item count and end items. List 0 runs from 0.5 to 10.0 in steps of 0.1, giving
    // (10.0 - 0.5) / 0.1 + 1 = 96 items, and list 3 runs from 0 to 2000 in steps of 100, giving
    // 21.
    const struct {
        int list;
        int count;
        const char* first;
        const char* last;
    } lists[] = {{0, 96, "0.5", "10.0"}, {2, 96, "0.5", "10.0"}, {3, 21, "0", "2000"}, {4, 251, "0.0", "25.0"}};
    for (const auto& l : lists) {
        EXPECT_EQ(d.Combo1[l.list]->count(), l.count);
        EXPECT_EQ(d.Combo1[l.list]->itemText(0), l.first);
        EXPECT_EQ(d.Combo1[l.list]->itemText(l.count - 1), l.last);
    }
    EXPECT_EQ(d.Combo2[0]->count(), 15);
    EXPECT_EQ(d.Combo2[0]->itemText(14), "Long C");
    EXPECT_EQ(d.Combo2[1]->itemText(2), "Alert and Reply");

    // The grid as printing reads it: cell index row * 4 + column.
    Grid* g = FindControl<Grid>(&d, "MSHFlexGrid1");
    ASSERT_EQ(g, d.MSHFlexGrid1);
    ASSERT_EQ(g->Rows(), 33);
    ASSERT_EQ(g->Cols(), 4);
    // Row 0 is the header and row r shows code r - 1. Row 3 shows no tones because code 2 is free,
    // row 6 shows none because code 5 has a first counter of 0, and row 32 shows no second tone
    // because its second counter was never set.
    const struct {
        int row;
        const char* cells[4];
    } rows[] = {
        {0, {"No.", "Tone 1 (Hz)", "Tone 2 (Hz)", "Name"}},
        {1, {"0", "321.7", "928.1", "Fire"}},
        {2, {"1", "2043.8", "", "AB"}},
        {3, {"2", "", "", ""}},
        {6, {"5", "", "", ""}},
        {32, {"31", "3116.0", "", ""}},
    };
    for (const auto& r : rows)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(g->TextArray(r.row * 4 + c), r.cells[c]) << r.row << "," << c;
    EXPECT_EQ(g->CellForeColor(0, 3), QColor(0, 0, 155));
    EXPECT_EQ(g->CellForeColor(17, 0), QColor(0, 0, 255));
    // After the load the grid's own selection sits on row 32, column 0, while the dialog's current
    // cell is (0, 0).
    EXPECT_EQ(g->Row(), 32);
    EXPECT_EQ(g->Col(), 0);
    EXPECT_EQ(Cur(d), std::make_pair(0, 0));
    // The tone editor and the name editor stay hidden until a cell is clicked.
    EXPECT_FALSE(d.Text1->isVisibleTo(&d));
    EXPECT_FALSE(d.Text3->isVisibleTo(&d));

    // Tone A with a high byte of 255 is repaired in the working copy only.
    EXPECT_EQ(RadioDataEdit.Tone2Data.ToneAHi, 12);
    EXPECT_EQ(RadioDataEdit.Tone2Data.ToneALo, 145);
    EXPECT_EQ(Tone2Data.ToneAHi, 255);
}

TEST_F(TwoToneDialogTest, GridEditingByKeys)
{
    SetCode(0, 3217, 6994, 0, 0, "Fire   ");
    SetCode(4, 6265, 1234, 0, 0, "Odd    ");  // a counter the dialog would not compute
    SetCode(31, 20438, 1100, 0, 0, "Last   ");
    auto d = Open();
    Grid* g = d->MSHFlexGrid1;
    const Tone2Type& edit = RadioDataEdit.Tone2Data;

    // The second tone of a code without a first tone: back to column 1.
    Click(*d, 2, 2);
    EXPECT_EQ(Cur(*d), std::make_pair(2, 1));
    EXPECT_EQ(QApplication::focusWidget(), d->Text1);

    // The tone key filter drops the x, leaving 321.7.
    Type("3x21.7");
    EXPECT_EQ(d->Text1->text(), "321.7");
    Key(Qt::Key_Return);
    // Committing puts code 1 in use and stores CodeToneCounter(321.7), which is 6994.
    EXPECT_EQ(edit.Code[1].Empty, 0);
    EXPECT_EQ(Pair(edit.Code[1].Tone1Hi, edit.Code[1].Tone1Lo), 3217);
    EXPECT_EQ(Pair(edit.Code[1].Count1Hi, edit.Code[1].Count1Lo), 6994);
    EXPECT_EQ(g->TextMatrix(2, 1), "321.7");
    EXPECT_EQ(Cur(*d), std::make_pair(2, 2));

    Key(Qt::Key_Return);  // no second tone
    EXPECT_EQ(Cur(*d), std::make_pair(2, 3));
    EXPECT_EQ(QApplication::focusWidget(), d->Text3);
    EXPECT_EQ(Pair(edit.Code[1].Tone2Hi, edit.Code[1].Tone2Lo), 0);

    // The name filter refuses the backslash and the tilde. The editor holds seven characters, so
    // typing stops at "Bravo 1" and the 2 and X are lost.
    Type("B\\r~avo 12X");
    EXPECT_EQ(d->Text3->text(), "Bravo 1");
    Key(Qt::Key_Return);
    EXPECT_EQ(edit.Code[1].Name.Raw(), "Bravo 1");
    EXPECT_EQ(g->TextMatrix(2, 3), "Bravo 1");
    // Enter on a name moves on to the first tone of the next row.
    EXPECT_EQ(Cur(*d), std::make_pair(3, 1));

    // A typed first tone lets the user on to its second tone by a click.
    Type("100");
    Click(*d, 3, 2);
    EXPECT_EQ(Cur(*d), std::make_pair(3, 2));
    // The click commits the typed 100 first, raised to 288.0 Hz, before the second-tone cell
    // opens.
    EXPECT_EQ(g->TextMatrix(3, 1), "288.0");
    Type("5000");
    Key(Qt::Key_Return);
    // 5000 is cut to 3116.0 Hz, stored in tenths as 31160 with CodeToneCounter(3116), which is
    // 722.
    EXPECT_EQ(g->TextMatrix(3, 2), "3116.0");
    EXPECT_EQ(Pair(edit.Code[2].Tone2Hi, edit.Code[2].Tone2Lo), 31160);
    EXPECT_EQ(Pair(edit.Code[2].Count2Hi, edit.Code[2].Count2Lo), 722);

    // A click stores the cell again with the dialog's own counter.
    Click(*d, 5, 1);
    // 3591 is CodeToneCounter of 626.5 Hz; it replaces the stored 1234 even though the tone text
    // was not changed.
    EXPECT_EQ(Pair(edit.Code[4].Count1Hi, edit.Code[4].Count1Lo), 3591);

    // Emptying the first tone of a code in use frees it and moves down a row.
    Click(*d, 1, 1);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_EQ(edit.Code[0].Empty, 1);
    EXPECT_EQ(edit.Code[0].Name.Raw(), "       ");
    EXPECT_EQ(g->TextMatrix(1, 1), "");
    EXPECT_EQ(g->TextMatrix(1, 3), "");
    EXPECT_EQ(Cur(*d), std::make_pair(2, 1));

    // Enter in the name editor of the last row goes to column 1 of row 1;
    // the grid scrolls to the top on the way, and the name lands in its own
    // code only.
    Click(*d, 32, 3);
    // The bar position is taken after the last row was scrolled to, so that the return to the top
    // can be seen.
    QScrollBar* bar = g->View()->verticalScrollBar();
    ASSERT_GT(bar->value(), 0) << "the last row is scrolled into view";
    Type("Zulu");
    Key(Qt::Key_Return);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(Cur(*d), std::make_pair(1, 1));
    EXPECT_EQ(edit.Code[31].Name.Raw(), "Zulu   ");
    EXPECT_EQ(edit.Code[0].Name.Raw(), "       ");
    EXPECT_EQ(edit.Code[1].Name.Raw(), "Bravo 1");
    EXPECT_EQ(g->TextMatrix(2, 3), "Bravo 1");

    EXPECT_EQ(Tone2Data.Code[0].Empty, 0) << "nothing reaches the settings before OK";
}

TEST_F(TwoToneDialogTest, OkRightAfterLoad)
{
    const struct {
        const char* what;
        int sequence, f1, f2, f3, f4;
        int freq1, count1, freq2, count2, freq3, freq4;
        std::array<int, 4> tones;
    } cases[] = {
        // Stored 0 outside the sequence becomes 280 Hz.
        {"A-B", 0, 3217, 9281, 0, 2820, 3217, 55952, 9281, 19394, 2800, 2820, {3217, 9281, 2800, 2820}},
        // Only box B is filled; A, C and D keep their design texts.
        {"Long B", 13, 20000, 1, 2, 3, 20000, 9000, 0, 0, 0, 0, {3217, 20000, 6265, 20438}},
        {"outside the list", 20, 1, 2, 3, 4, 3217, 55952, 9281, 19394, 6265, 20438, {3217, 9281, 6265, 20438}},
    };
    // OK without any edits still runs the box checks. Box C's "0" in the A-B case comes back as
    // 2800, that is 280 Hz, and Long B sends box B's 2000 Hz alone with counter 9000. Outside the
    // list, the design texts are stored in A-B order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetHeader(c.sequence, c.f1, c.f2, c.f3, c.f4);
        // A code in use that OK must leave exactly as it was.
        SetCode(3, 3217, 1111, 0, 0, "Keep   ");
        // These times lie outside their lists, and OK stores the fallback items the load showed: 3
        // becomes 5, 200 becomes 10 and 25 becomes 10.
        Tone2Data.Time1 = 3;
        Tone2Data.Time3 = 200;
        Tone2Data.Time4 = 25;
        Tone2Data.Coef1 = 7;
        const auto codes = Tone2Data.Code;

        Frm2Tone d;
        d.CommandOK_Click();
        const Tone2Type& t = Tone2Data;
        // A sequence outside the list is stored as 0, the item the load selected.
        EXPECT_EQ(t.Sequence, c.sequence == 20 ? 0 : c.sequence);
        EXPECT_EQ(Pair(t.Freq1Hi, t.Freq1Lo), c.freq1);
        EXPECT_EQ(Pair(t.Count1Hi, t.Count1Lo), c.count1);
        EXPECT_EQ(Pair(t.Freq2Hi, t.Freq2Lo), c.freq2);
        EXPECT_EQ(Pair(t.Count2Hi, t.Count2Lo), c.count2);
        EXPECT_EQ(Pair(t.Freq3Hi, t.Freq3Lo), c.freq3);
        EXPECT_EQ(Pair(t.Freq4Hi, t.Freq4Lo), c.freq4);
        EXPECT_EQ(Pair(t.ToneAHi, t.ToneALo), c.tones[0]);
        EXPECT_EQ(Pair(t.ToneBHi, t.ToneBLo), c.tones[1]);
        EXPECT_EQ(Pair(t.ToneCHi, t.ToneCLo), c.tones[2]);
        EXPECT_EQ(Pair(t.ToneDHi, t.ToneDLo), c.tones[3]);
        EXPECT_EQ(t.Time1, 5);
        EXPECT_EQ(t.Time3, 10);
        EXPECT_EQ(t.Time4, 10);
        EXPECT_EQ(t.Coef1, 7) << "coefficients change only when a box is left";
        EXPECT_EQ(t.Code, codes) << "nothing of the grid is committed";
        EXPECT_EQ(RadioData, RadioDataEdit);
    }
}

TEST_F(TwoToneDialogTest, OkCopiesBackAndMovesChannelsOntoCodesInUse)
{
    SetCode(0, 3217, 6994, 0, 0, "Gone   ");
    SetCode(3, 9281, 2424, 0, 0, "Stay   ");
    const struct {
        int optSig;
        int16_t tone2Code;
        int16_t want;
    } channels[] = {{2, 0, 3}, {2, 3, 3}, {2, 40, 3}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        UFreData[i].OptSig = static_cast<int16_t>(channels[i].optSig);
        UFreData[i].Tone2Code = channels[i].tone2Code;
    }
    int redraws = 0;
    // Counts the grid redraws that go through the hook; OK asks for exactly one.
    SetGridRedrawHook([&] { ++redraws; });

    auto d = Open();
    Click(*d, 1, 1);
    Key(Qt::Key_Backspace);  // the editor stays open: OK commits it
    d->SSTab1->setCurrentIndex(1);
    d->Combo2[0]->setCurrentIndex(3);  // B-A
    d->CommandOK->click();

    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(Tone2Data.Code[0].Empty, 1);
    EXPECT_EQ(Tone2Data.Code[3].Empty, 0);
    EXPECT_EQ(Tone2Data.Sequence, 3);
    // B-A sends box B first, so its 928.1 Hz is stored as 9281.
    EXPECT_EQ(Pair(Tone2Data.Freq1Hi, Tone2Data.Freq1Lo), 9281);
    EXPECT_EQ(RadioData, RadioDataEdit);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(UFreData[i].Tone2Code, channels[i].want) << "channel " << i;
    EXPECT_EQ(redraws, 1);
}

TEST_F(TwoToneDialogTest, CancelAndCloseKeepTheSettings)
{
    SetCode(0, 3217, 6994, 0, 0, "Fire   ");
    UFreData[0].OptSig = 2;
    // Code 7 is free, yet the channel stays on it after Cancel, since only OK moves channels.
    UFreData[0].Tone2Code = 7;
    const RadioDataType before = RadioData;
    int redraws = 0;
    SetGridRedrawHook([&] { ++redraws; });

    // Runs once through the Cancel button and once through close(), each time after edits in the
    // grid, the sequence list and the side-tone box.
    for (bool byCloseBox : {false, true}) {
        auto d = Open();
        Click(*d, 1, 1);
        Type("500");
        Key(Qt::Key_Return);
        d->SSTab1->setCurrentIndex(1);
        d->Combo2[0]->setCurrentIndex(8);
        d->Check1->setChecked(true);
        if (byCloseBox)
            d->close();
        else
            d->CommandCancel->click();
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_EQ(RadioData, before);
        EXPECT_EQ(UFreData[0].Tone2Code, 7);
    }
    EXPECT_EQ(redraws, 0);
}

TEST_F(TwoToneDialogTest, ToneBoxes)
{
    // B-D puts 928.1 Hz in box B, 2043.8 in D, 321.7 in A and 626.5 in C.
    SetHeader(5, 9281, 20438, 3217, 6265);  // B-D
    auto d = Open();
    d->SSTab1->setCurrentIndex(1);
    QApplication::processEvents();
    const Tone2Type& edit = RadioDataEdit.Tone2Data;

    d->Text2[1]->setFocus();
    QApplication::processEvents();
    Type("5000");
    // Leaving box B cuts 5000 to 3116 and computes the decode coefficients right away; as the
    // first tone of B-D, box B sets the Coef1 group.
    Key(Qt::Key_Tab);
    EXPECT_EQ(d->Text2[1]->text(), "3116");
    const Tone2Coefs high = DecodeCoefs(3116);
    EXPECT_EQ(edit.Coef1, high.coef);
    EXPECT_EQ(edit.Coef1Half, high.half);
    EXPECT_EQ(edit.Coef1Third, high.third);

    // Box D is the second tone. A point alone is no number: left, it counts
    // as an empty box. Enter moves on to OK without pressing it.
    EXPECT_EQ(QApplication::focusWidget(), d->Text2[3]);
    Type("a.");
    EXPECT_EQ(d->Text2[3]->text(), ".");
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->CommandOK);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Text2[3]->text(), "288");
    // Coef2 belongs to the second tone, box D, and is recomputed from the 288 left in it.
    EXPECT_EQ(edit.Coef2, DecodeCoefs(288).coef);

    // So does a text with more than one point.
    d->Text2[3]->setFocus();
    QApplication::processEvents();
    Type("1.2.3");
    EXPECT_EQ(d->Text2[3]->text(), "1.2.3");
    d->Text2[1]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d->Text2[3]->text(), "288");

    // An emptied box becomes 288.
    d->Text2[1]->setFocus();
    QApplication::processEvents();
    Key(Qt::Key_Backspace);
    d->Text2[3]->setFocus();
    QApplication::processEvents();
    // Moving the focus away from the emptied box B gives the 288.
    EXPECT_EQ(d->Text2[1]->text(), "288");

    // Another sequence enables its boxes and changes no text.
    d->Combo2[0]->setCurrentIndex(8);  // C-D
    EXPECT_EQ((std::array<bool, 4>{d->Text2[0]->isEnabled(), d->Text2[1]->isEnabled(), d->Text2[2]->isEnabled(),
                                   d->Text2[3]->isEnabled()}),
              (std::array<bool, 4>{false, false, true, true}));
    EXPECT_EQ(d->Text2[1]->text(), "288");
    // With C-D, OK stores box C's 626.5 first and box D's 288 second, then A's 321.7 and B's 288
    // as third and fourth, all in tenths.
    d->CommandOK->click();
    EXPECT_EQ(Pair(Tone2Data.Freq1Hi, Tone2Data.Freq1Lo), 6265);
    EXPECT_EQ(Pair(Tone2Data.Freq2Hi, Tone2Data.Freq2Lo), 2880);
    EXPECT_EQ(Pair(Tone2Data.Freq3Hi, Tone2Data.Freq3Lo), 3217);
    EXPECT_EQ(Pair(Tone2Data.Freq4Hi, Tone2Data.Freq4Lo), 2880);
}

TEST_F(TwoToneDialogTest, EditMenuOpensItModally)
{
    TempProgramFolder folder;  // closing the main window writes its settings there
    FrmMain form;
    SetCode(2, 3217, 6994, 0, 0, "First  ");
    UFreData[0].OptSig = 2;
    UFreData[0].Tone2Code = 9;

    QString title;
    // The zero-time timer fires inside the modal loop that MnuView2Tone_Click runs, so it finds
    // the dialog as the active modal widget and presses OK; only then does the menu call return.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<Frm2Tone*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            dialog->CommandOK->click();
        }
    });
    form.MnuView2Tone_Click();
    EXPECT_EQ(title, "2-Tone");
    // Channel 0 on free code 9 moves onto code 2, the only code in use.
    EXPECT_EQ(UFreData[0].Tone2Code, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
