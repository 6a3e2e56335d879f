// Editing the channel grid in place: typed values against the stored channel
// and the grid, what commits an edit, the lists, the band-variant locks, the
// Delete key and the channel clipboard; the tone lists and the FM grid's
// editor that nothing shows.
#include "ui/FormLanguage.h"
#include "shell/GridEdit.h"
#include "tests/gui/MainFormFixture.h"

#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>

#include <functional>
#include <vector>

namespace {

using GridEditTest = MainFormFixture;

// The keys that store an open editor's value and close it: Enter, Tab and
// Shift+Tab do the same.
struct CommitKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};
const CommitKey kCommitKeys[] = {
    {"Enter", Qt::Key_Return, Qt::NoModifier},
    {"Tab", Qt::Key_Tab, Qt::NoModifier},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
};

struct TypedCase {
    const char* name;
    int row;
    int col;                   // 1 RX, 2 TX, 3 name
    const char* typed;         // typed after the editor opened with the cell selected
    std::function<bool()> stored;
    const char* rxCell;        // expected column 1 ("" blank)
    const char* otherCell;     // expected text of column col (TX or name); null: not checked
    std::vector<int> warnings; // text ids of the message boxes, 0 for "Must retain the one channels!"
};

TEST_F(GridEditTest, TypedValuesAgainstChannelAndGrid)
{
    auto rx = [](int n, const char* stored) {
        return [n, stored] { return IsFreDataExist(n) && UFreData[GetFreDataIndex(n)].RxFre.Raw() == stored; };
    };
    auto gone = [](int n) { return [n] { return !IsFreDataExist(n); }; };
    auto offset = [](int dir, const char* stored) {
        return [dir, stored] {
            const FreDataType& c = UFreData[GetFreDataIndex(5)];
            return c.OffsetDir == dir && c.OffsetFre.Raw() == stored && c.RxFre.Raw() == "044500000";
        };
    };
    auto name = [](const char* raw) { return [raw] { return UFreData[GetFreDataIndex(5)].FreName.Raw() == raw; }; };

    const std::vector<TypedCase> cases = {
        {"new channel in an empty row", 10, 1, "446.5", rx(10, "044650000"), "446.50000", "446.50000", {}},
        {"off the raster snaps down", 5, 1, "145.0110", rx(5, "014501000"), "145.01000", nullptr, {}},
        {"on the 6.25 kHz raster stays", 5, 1, "145.00625", rx(5, "014500625"), "145.00625", nullptr, {}},
        {"above the band: edge and warning", 5, 1, "500", rx(5, "049000000"), "490.00000", nullptr, {2001}},
        {"between the ranges: nearest edge", 5, 1, "300", rx(5, "040000000"), "400.00000", nullptr, {2001}},
        {"letters and blanks are not typed", 5, 1, "4a4 5.x5", rx(5, "044550000"), "445.50000", nullptr, {}},
        {"a tenth character is not typed", 10, 1, "446.123456", rx(10, "044612250"), "446.12250", nullptr, {}},
        {"empty deletes a memory channel", 5, 1, "", gone(5), "", "", {}},
        {"a lone point deletes it too", 5, 1, ".", gone(5), "", nullptr, {}},
        {"empty keeps PL1", 501, 1, "", rx(501, "044500000"), "445.00000", nullptr, {}},
        {"TX below RX", 5, 2, "440", offset(1, "000500000"), "445.00000", "440.00000", {}},
        {"TX above RX", 5, 2, "450.5", offset(2, "000550000"), "445.00000", "450.50000", {}},
        {"TX empty: warned, lower band edge", 5, 2, "", offset(1, "004500000"), "445.00000", "400.00000", {2001}},
        {"name", 5, 3, "Rep 1", name("Rep 1   "), "445.00000", "Rep 1", {}},
        {"name without \\ ~ and accents", 5, 3, "a\\b~c\xc3\xa9", name("abc     "), "445.00000", "abc", {}},
        {"name of eight characters at most", 5, 3, "ABCDEFGHIJ", name("ABCDEFGH"), "445.00000", "ABCDEFGH", {}},
    };
    for (const CommitKey& key : kCommitKeys) {
        for (const TypedCase& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(key.name);
            Channels({1, 2, 5, 501});
            Ch(5).OffsetDir = 1;
            Ch(5).OffsetFre = "000200000";
            form->ReShowGrid(0, 5, 0);
            MsgScript boxes;
            GridKey(c.row, c.col, Qt::Key_Return);  // Enter on the grid opens the cell's editor
            ASSERT_NE(OpenEditor(), nullptr);
            ASSERT_TRUE(OpenEditor()->hasFocus());
            if (c.typed[0] == '\0') {
                Press(Qt::Key_Backspace);  // the cell's text is selected: this clears it
            } else {
                Type(QString::fromUtf8(c.typed));
            }
            Press(key.key, key.mods);
            EXPECT_EQ(OpenEditor(), nullptr);
            EXPECT_EQ(QApplication::focusWidget(), View());
            EXPECT_TRUE(c.stored());
            EXPECT_EQ(Cell(c.row, 1), QString::fromLatin1(c.rxCell));
            if (c.otherCell) {
                EXPECT_EQ(Cell(c.row, c.col == 1 ? 2 : c.col), QString::fromLatin1(c.otherCell));
            }
            ASSERT_EQ(boxes.Count(), c.warnings.size());
            for (std::size_t i = 0; i < c.warnings.size(); ++i)
                EXPECT_EQ(boxes.Asked()[i].prompt, GetLangText(c.warnings[i]));
        }
    }
}

TEST_F(GridEditTest, TheLastMemoryChannelKeepsItsFrequency)
{
    Channels({3, 501, 502});
    MsgScript boxes;
    GridKey(3, 1, Qt::Key_Return);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.LastPrompt(), "Must retain the one channels!");
    EXPECT_TRUE(IsFreDataExist(3));
    EXPECT_EQ(Cell(3, 1), "445.00000");
}

// Text pasted or dropped into an editor keeps only what typing would.
TEST_F(GridEditTest, PastedTextIsFilteredAsTyped)
{
    struct Case {
        int col;
        const char* pasted;
        const char* cell;
    };
    for (const Case& c : {Case{1, "4a4 5.x5", "445.50000"}, Case{3, "a\\b~c\xc3\xa9", "abc"}}) {
        SCOPED_TRACE(c.pasted);
        Channels({1, 5});
        GridKey(5, c.col, Qt::Key_Return);
        auto* box = qobject_cast<QLineEdit*>(OpenEditor());
        ASSERT_NE(box, nullptr);
        box->clear();
        box->insert(QString::fromUtf8(c.pasted));  // as a paste or a drop puts it
        Press(Qt::Key_Return);
        EXPECT_EQ(Cell(5, c.col), c.cell);
    }
}

// What stores an open editor: Enter, Tab, Shift+Tab, a click or a
// double-click on another cell.
TEST_F(GridEditTest, CommitTriggers)
{
    enum Trigger { Enter, Tab, ShiftTab, ClickOther, DoubleClickOther };
    for (Trigger t : {Enter, Tab, ShiftTab, ClickOther, DoubleClickOther}) {
        SCOPED_TRACE(t);
        Channels({1, 2});
        DoubleClick(6, 1);
        ASSERT_EQ(OpenEditor(), form->TextFreRx);
        Type("438.25");
        switch (t) {
        case Enter:
            Press(Qt::Key_Return);
            break;
        case Tab:
            Press(Qt::Key_Tab);
            break;
        case ShiftTab:
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case ClickOther:
            Click(8, 3);
            break;
        case DoubleClickOther:
            DoubleClick(2, 3);
            EXPECT_EQ(OpenEditor(), form->TextName);  // the second double-click opens its own cell
            break;
        }
        ASSERT_TRUE(IsFreDataExist(6));
        EXPECT_EQ(Ch(6).RxFre.Raw(), "043825000");
        EXPECT_EQ(Cell(6, 1), "438.25000");
        EXPECT_EQ(Cell(6, 2), "438.25000");
        if (t != DoubleClickOther) {
            EXPECT_EQ(OpenEditor(), nullptr);
        }
    }
}

// A channel list entered from the keyboard alone: Enter, Tab or Shift+Tab in
// an editor stores and leaves the keyboard on the grid, so that Down moves to
// the next row and Enter opens its editor; the setting-group tree is never
// touched by it.
TEST_F(GridEditTest, CommitKeysLeaveTheKeyboardOnTheGrid)
{
    struct Case {
        const char* name;
        int col;
        QWidget* editor;
        const char* typed;  // null: a list, whose next entry Down chooses
        std::function<bool(const FreDataType&)> stored;
    };
    const std::vector<Case> cases = {
        {"receive", 1, form->TextFreRx, "401.5", [](const FreDataType& c) { return c.RxFre.Raw() == "040150000"; }},
        {"transmit", 2, form->TextFreTx, "440",
         [](const FreDataType& c) { return c.OffsetDir == 1 && c.OffsetFre.Raw() == "000500000"; }},
        {"name", 3, form->TextName, "Rep", [](const FreDataType& c) { return c.FreName.Raw() == "Rep     "; }},
        {"step list", 4, form->ComboStep, nullptr,
         [this](const FreDataType& c) { return c.StepIndex == Ch(1).StepIndex + 1; }},
    };
    for (const CommitKey& key : kCommitKeys) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(key.name);
            Channels({1, 5, 6});
            form->tvTreeView->setFocus();
            QTreeWidgetItem* const treeItem = form->tvTreeView->currentItem();
            Click(5, c.col);
            Press(Qt::Key_Return);
            for (int row : {5, 6}) {
                SCOPED_TRACE(row);
                ASSERT_EQ(OpenEditor(), c.editor);
                ASSERT_TRUE(c.editor->hasFocus());
                ASSERT_EQ(Channel()->Row(), row);
                if (c.typed)
                    Type(QString::fromLatin1(c.typed));
                else
                    Press(Qt::Key_Down);
                Press(key.key, key.mods);
                EXPECT_EQ(OpenEditor(), nullptr);
                EXPECT_TRUE(c.stored(Ch(row)));
                EXPECT_EQ(QApplication::focusWidget(), View());
                EXPECT_EQ(form->tvTreeView->currentItem(), treeItem);
                Press(Qt::Key_Down);
                EXPECT_EQ(form->tvTreeView->currentItem(), treeItem);
                EXPECT_EQ(Channel()->Row(), row + 1);
                EXPECT_EQ(Channel()->Col(), c.col);
                Press(Qt::Key_Return);
            }
        }
    }
}

// The hidden column between bandwidth and power is passed over by the
// arrows: the highlight moves with the current cell, and Enter opens the
// editor of the cell the arrow reached.
TEST_F(GridEditTest, ArrowsPassOverTheHiddenColumn)
{
    Channels({1, 5});
    Click(5, 5);
    ASSERT_EQ(QApplication::focusWidget(), View());
    struct Step {
        Qt::Key key;
        int col;
        QWidget* editor;
    };
    for (const Step& s : {Step{Qt::Key_Right, 7, form->ComboPower}, Step{Qt::Key_Left, 5, form->ComboWN},
                          Step{Qt::Key_Right, 7, form->ComboPower}}) {
        SCOPED_TRACE(s.col);
        Press(s.key);
        EXPECT_EQ(Channel()->Row(), 5);
        EXPECT_EQ(Channel()->Col(), s.col);
        const QModelIndexList highlighted = View()->selectionModel()->selectedIndexes();
        ASSERT_EQ(highlighted.size(), 1);
        EXPECT_EQ(highlighted.front().column() + 1, s.col);
        Press(Qt::Key_Return);
        EXPECT_EQ(OpenEditor(), s.editor);
        Press(Qt::Key_Return);
        EXPECT_EQ(OpenEditor(), nullptr);
        ASSERT_EQ(QApplication::focusWidget(), View());
    }
}

TEST_F(GridEditTest, AnyCellOfAnEmptyRowOpensItsReceiveFrequencyFirst)
{
    Channels({1, 2});
    for (int col : {2, 3, 4, 5, 7}) {
        SCOPED_TRACE(col);
        form->CloseGridEditors();
        DoubleClick(12, col);
        EXPECT_EQ(OpenEditor(), form->TextFreRx);
        EXPECT_EQ(Channel()->Col(), 1);
    }
    Type("445.5");
    Press(Qt::Key_Return);
    ASSERT_TRUE(IsFreDataExist(12));
    EXPECT_EQ(Ch(12).StepIndex, 0);
    EXPECT_EQ(Ch(12).TxPower, 0);
}

TEST_F(GridEditTest, NewReceiveFrequencyKeepsTheShift)
{
    Channels({1, 2, 5});
    Ch(5).OffsetFre = "000500000";
    Ch(5).OffsetDir = 2;
    form->ReShowGrid(0, 5, 0);
    DoubleClick(5, 1);
    Type("440");
    Press(Qt::Key_Return);
    EXPECT_EQ(Ch(5).OffsetDir, 2);
    EXPECT_EQ(Ch(5).OffsetFre.Raw(), "000500000");
    EXPECT_EQ(Cell(5, 2), "445.00000");
}

TEST_F(GridEditTest, ListsShowTheChannelAndStoreEachChoice)
{
    struct ListCase {
        const char* name;
        int col;
        std::function<void(FreDataType&)> setup;
        QString shown;  // selected when the list opens
        Qt::Key key;
        std::function<int(const FreDataType&)> field;
        int before, after;
        QString cellAfter;
    };
    const QString low = QGetLangText(1205), middle = QGetLangText(1221);
    const std::vector<ListCase> cases = {
        {"step", 4, [](FreDataType& c) { c.StepIndex = 2; }, "6.25K", Qt::Key_Down,
         [](const FreDataType& c) { return int(c.StepIndex); }, 2, 3, "10K"},
        {"narrow", 5, [](FreDataType& c) { c.BandWidth = 1; }, "12.5KHz", Qt::Key_Up,
         [](const FreDataType& c) { return int(c.BandWidth); }, 1, 0, "25K"},
        {"bandwidth 2 shows narrow and stays", 5, [](FreDataType& c) { c.BandWidth = 2; }, "12.5KHz", Qt::Key_Down,
         [](const FreDataType& c) { return int(c.BandWidth); }, 2, 2, "12.5K"},
        {"power", 7, [](FreDataType& c) { c.TxPower = 0; }, low, Qt::Key_Down,
         [](const FreDataType& c) { return int(c.TxPower); }, 0, 1, middle},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        Channels({1, 5});
        c.setup(Ch(5));
        form->ReShowGrid(0, 5, 0);
        DoubleClick(5, c.col);
        auto* list = qobject_cast<QComboBox*>(OpenEditor());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentText(), c.shown);
        EXPECT_EQ(c.field(Ch(5)), c.before);  // opening stores nothing
        Press(c.key);
        EXPECT_EQ(c.field(Ch(5)), c.after);
        EXPECT_EQ(Cell(5, c.col), c.cellAfter);
        Press(Qt::Key_Return);
        EXPECT_EQ(OpenEditor(), nullptr);
        EXPECT_EQ(c.field(Ch(5)), c.after);
    }
}

// Which editor Enter on the grid opens, by band variant, factory test mode
// and column (columns 6 and 8 to 11 open nothing whatever the band).
TEST_F(GridEditTest, BandVariantLocks)
{
    struct LockCase {
        int band;
        bool factory;
        const char* opens;  // per column 1,2,3,4,5,7,12: R T N S W P D, '-' nothing
    };
    const LockCase cases[] = {
        {0, false, "RTNSWPD"},  {15, false, "--N---D"}, {16, false, "--NS--D"}, {17, false, "--N---D"},
        {18, false, "--N---D"}, {19, false, "--N---D"}, {15, true, "RTNSWPD"},  {16, true, "RTNSWPD"},
        {19, true, "RTNSWPD"},
    };
    const int cols[] = {1, 2, 3, 4, 5, 7, 12};
    int dialogs = 0;
    form->ShowChannelDialog = [&] { ++dialogs; };
    Channels({1, 5});
    for (const LockCase& c : cases) {
        FreBandNo = static_cast<int16_t>(c.band);
        FactoryTestMode = c.factory;
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(testing::Message() << "band " << c.band << " factory " << c.factory << " col " << cols[i]);
            form->CloseGridEditors();
            const int before = dialogs;
            GridKey(5, cols[i], Qt::Key_Return);
            const QWidget* expected = nullptr;
            switch (c.opens[i]) {
            case 'R': expected = form->TextFreRx; break;
            case 'T': expected = form->TextFreTx; break;
            case 'N': expected = form->TextName; break;
            case 'S': expected = form->ComboStep; break;
            case 'W': expected = form->ComboWN; break;
            case 'P': expected = form->ComboPower; break;
            default: break;
            }
            EXPECT_EQ(OpenEditor(), expected);
            EXPECT_EQ(dialogs - before, c.opens[i] == 'D' ? 1 : 0);
            EXPECT_EQ(EditFreNo, 5);
        }
    }
    FreBandNo = 0;
    FactoryTestMode = false;
    for (int col : {6, 8, 9, 10, 11}) {
        form->CloseGridEditors();
        GridKey(5, col, Qt::Key_Return);
        EXPECT_EQ(OpenEditor(), nullptr) << col;
    }
    EXPECT_EQ(dialogs, 9);
}

TEST_F(GridEditTest, ChannelDialogColumnEditsTheRowsChannel)
{
    int dialogs = 0;
    int edited = 0;
    form->ShowChannelDialog = [&] {
        ++dialogs;
        edited = EditFreNo;
    };
    Channels({1, 2});
    DoubleClick(300, 12);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(edited, 300);
    form->mnuEditCH_Click();  // the Edit menu's channel command acts on the current cell
    EXPECT_EQ(dialogs, 2);
}

TEST_F(GridEditTest, DeleteKeepsTheFixedChannelsOfTheBandPlans)
{
    struct DeleteCase {
        int band;
        bool factory;
        int row;
        bool deleted;
    };
    const DeleteCase cases[] = {
        {0, false, 1, true},    {15, false, 22, false}, {15, false, 23, true},  {16, false, 7, false},
        {16, false, 8, true},   {16, false, 15, false}, {16, false, 30, false}, {16, false, 31, true},
        {18, false, 14, true},  {18, false, 15, false}, {17, false, 60, false}, {17, false, 61, true},
        {17, false, 63, true},  {17, false, 64, false}, {17, false, 80, false}, {17, false, 81, true},
        {19, false, 1, false},  {17, true, 60, false},  {15, true, 1, false},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band << " row " << c.row);
        FreBandNo = static_cast<int16_t>(c.band);
        FactoryTestMode = c.factory;
        Channels({1, 7, 8, 14, 15, 22, 23, 30, 31, 60, 61, 63, 64, 80, 81});
        GridKey(c.row, 3, Qt::Key_Delete);
        EXPECT_EQ(!IsFreDataExist(c.row), c.deleted);
        EXPECT_EQ(Cell(c.row, 1).isEmpty(), c.deleted);
    }
    // Cut is not held back by the plan.
    FreBandNo = 17;
    FactoryTestMode = false;
    GridKey(60, 3, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(IsFreDataExist(60));
}

TEST_F(GridEditTest, ChannelClipboardKeys)
{
    Channels({1, 5, 9});
    Ch(5).FreName = "FIVE";
    Ch(5).TxPower = 2;

    GridKey(9, 3, Qt::Key_V, Qt::ControlModifier);  // nothing copied in this document yet
    EXPECT_EQ(TrimFixStr(Ch(9).FreName), "");

    GridKey(5, 3, Qt::Key_C, Qt::ControlModifier);
    GridKey(9, 3, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Ch(9).FreNo, 9);
    EXPECT_EQ(TrimFixStr(Ch(9).FreName), "FIVE");
    EXPECT_EQ(Cell(9, 3), "FIVE");
    EXPECT_EQ(Cell(9, 7), QGetLangText(1204));

    GridKey(300, 3, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(IsFreDataExist(300));
    EXPECT_EQ(Cell(300, 3), "FIVE");

    GridKey(5, 3, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(IsFreDataExist(5));
    EXPECT_EQ(Cell(5, 1), "");
    GridKey(7, 3, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TrimFixStr(Ch(7).FreName), "FIVE");

    // Delete on an empty row empties the clipboard: the next paste deletes.
    GridKey(20, 3, Qt::Key_Delete);
    GridKey(9, 3, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(IsFreDataExist(9));
    EXPECT_EQ(Cell(9, 3), "");

    // A new document forgets that anything was copied.
    MsgScript boxes({vbNo, vbOK});
    form->mnuFileNew_Click();
    ASSERT_TRUE(IsFreDataExist(1));
    GridKey(1, 3, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(IsFreDataExist(1));
}

TEST_F(GridEditTest, DeletingTheLastMemoryChannelIsRefused)
{
    Channels({4, 501, 502});
    MsgScript boxes;
    GridKey(501, 3, Qt::Key_Delete);  // the count looks at memory channels only
    GridKey(4, 3, Qt::Key_Delete);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.LastPrompt(), "Must retain the one channels!");
    EXPECT_TRUE(IsFreDataExist(4));
    EXPECT_TRUE(IsFreDataExist(501));
}

// Deleting or cutting the emergency or a priority channel moves the
// reference onto a channel that exists.
TEST_F(GridEditTest, DeleteAndCutKeepChannelReferencesValid)
{
    struct RefCase {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int16_t ChanRefsType::*ref;
    };
    const RefCase cases[] = {
        {"Delete, emergency", Qt::Key_Delete, {}, &ChanRefsType::AlertChannel},
        {"Delete, priority 1", Qt::Key_Delete, {}, &ChanRefsType::PriorityChannel1},
        {"Ctrl+X, priority 2", Qt::Key_X, Qt::ControlModifier, &ChanRefsType::PriorityChannel2},
    };
    for (const RefCase& c : cases) {
        SCOPED_TRACE(c.name);
        Channels({1, 5, 7});
        ChanRefs = ChanRefsType{};
        ChanRefs.*c.ref = 4;  // channel 5
        GridKey(5, 3, c.key, c.mods);
        ASSERT_FALSE(IsFreDataExist(5));
        EXPECT_TRUE(IsFreDataExist(ChanRefs.*c.ref + 1)) << ChanRefs.*c.ref;
    }
}

// The tone and signalling lists: nothing shows them, but their handlers work
// as a list of the grid would.
TEST_F(GridEditTest, ToneListsStoreTheirChoices)
{
    Channels({1, 5});
    Ch(5).De_CTCSS = 60;  // past the list: shown as its first entry, not stored
    EditFreNo = 5;
    form->ComboDe_CTC_Type->setVisible(true);
    form->ComboDe_CTC_Type->setCurrentIndex(1);
    EXPECT_EQ(Ch(5).De_CTC_Type, 1);
    EXPECT_FALSE(form->ComboDe_CTC_Type->isVisible());
    ASSERT_TRUE(form->ComboDe_CTCSS->isVisible());
    EXPECT_EQ(form->ComboDe_CTCSS->currentIndex(), 0);
    EXPECT_EQ(Ch(5).De_CTCSS, 60);
    form->ComboDe_CTCSS->setCurrentIndex(10);
    EXPECT_EQ(Ch(5).De_CTCSS, 10);
    QTest::keyClick(form->ComboDe_CTCSS, Qt::Key_Return);
    EXPECT_EQ(OpenEditor(), nullptr);

    form->ComboOptSig->setVisible(true);
    form->ComboOptSig->setCurrentIndex(1);
    EXPECT_EQ(Ch(5).OptSig, 1);
    EXPECT_EQ(Cell(5, 11), "DTMF M1");
    form->SaveOldData();
    EXPECT_EQ(OpenEditor(), nullptr);
}

// The FM grid's editor: Enter stores the cell and moves to the next row
// (after the last, to the first); clearing the FM VFO or the last memory is
// refused; the options' FM memory follows a cleared entry.
TEST_F(GridEditTest, FMGridEditor)
{
    Grid* fm = form->MSFlexGrid1[2];
    FMData = {};
    FMData[0].Used = 1;
    FMData[0].Freq = "01080000";
    FMData[3].Used = 1;
    FMData[3].Freq = "00900000";
    FMData[100].Used = 1;
    FMData[100].Freq = "01000000";
    OptionData.RadioMemChannel = 0;
    for (int r = 1; r <= 101; ++r)
        form->ReShowGrid(2, r, 1);
    MsgScript boxes;

    fm->SetRow(2);
    ASSERT_FALSE(form->Text2->isHidden());
    QTest::keyClicks(form->Text2, "100.33x");
    EXPECT_EQ(form->Text2->text(), "100.33");
    QTest::keyClick(form->Text2, Qt::Key_Return);
    EXPECT_EQ(fm->Row(), 3);
    EXPECT_EQ(FMData[1].Used, 1);
    EXPECT_EQ(FMData[1].Freq.Raw(), "01003500");
    EXPECT_EQ(fm->TextMatrix(2, 1), "100.3500");

    // Clearing entry 0 moves the options' FM memory to the first used entry.
    fm->SetRow(1);
    form->Text2->clear();
    form->MSFlexGrid1_Click(2);  // the same cell again stores nothing
    EXPECT_EQ(FMData[0].Used, 1);
    fm->SetRow(5);
    EXPECT_EQ(FMData[0].Used, 0);
    EXPECT_EQ(OptionData.RadioMemChannel, 1);

    fm->SetRow(101);
    form->Text2->clear();
    QTest::keyClick(form->Text2, Qt::Key_Return);
    EXPECT_EQ(fm->Row(), 1);
    EXPECT_EQ(boxes.LastPrompt(), "VFO can't be null!");
    EXPECT_EQ(FMData[100].Freq.Raw(), "01000000");
    EXPECT_EQ(FMData[100].Used, 1);
}

// An open editor never covers another cell than its own: while its cell stays
// in view it moves with it, and once the cell leaves the view the value is
// stored as leaving the cell stores it. Enter never puts the value into a
// channel other than the one under the editor.
TEST_F(GridEditTest, OpenEditorStaysOnItsCellWhenTheGridScrolls)
{
    enum Means { Wheel, ScrollBar, PageDown };
    struct ScrollCase {
        const char* name;
        Means means;
        int amount;        // wheel notches or scroll-bar steps
        bool stillInView;  // row 5 is still shown afterwards
    };
    const ScrollCase cases[] = {
        {"one wheel notch", Wheel, 1, true},
        {"wheel far down", Wheel, 10, false},
        {"scroll bar two rows", ScrollBar, 2, true},
        {"scroll bar far down", ScrollBar, 60, false},
        {"page down on the grid", PageDown, 1, false},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        Channels({1, 2, 5});
        View()->scrollToTop();
        GridKey(5, 1, Qt::Key_Return);
        ASSERT_EQ(OpenEditor(), form->TextFreRx);
        Type("446.5");

        MsgScript boxes;
        QScrollBar* bar = View()->verticalScrollBar();
        switch (c.means) {
        case Wheel: {
            const QPoint at = View()->viewport()->rect().center();
            QWheelEvent wheel(at, View()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * c.amount),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(View()->viewport(), &wheel);
            break;
        }
        case ScrollBar:
            bar->setValue(bar->value() + c.amount);
            break;
        case PageDown:
            View()->setFocus();
            QTest::keyClick(View(), Qt::Key_PageDown);
            break;
        }
        QApplication::processEvents();
        ASSERT_GT(bar->value(), 0) << "the grid scrolled";

        const QRect cell = Channel()->CellRect(5, 1);
        const bool cellShown = View()->viewport()->geometry().contains(
            QRect(View()->mapFrom(Channel(), cell.topLeft()), cell.size()));
        EXPECT_EQ(cellShown, c.stillInView);
        if (c.stillInView) {
            ASSERT_EQ(OpenEditor(), form->TextFreRx);
            EXPECT_EQ(form->TextFreRx->geometry(),
                      QRect(Channel()->geometry().topLeft() + cell.topLeft(), cell.size()));
            EXPECT_TRUE(form->TextFreRx->hasFocus());
            Press(Qt::Key_Return);
        }
        EXPECT_EQ(OpenEditor(), nullptr);
        EXPECT_EQ(boxes.Count(), 0u);
        ASSERT_TRUE(IsFreDataExist(5));
        EXPECT_EQ(Ch(5).RxFre.Raw(), "044650000");
        EXPECT_EQ(Cell(5, 1), "446.50000");
        EXPECT_EQ(UFreDataCount, 3) << "no other channel got the value";
    }
}

// A channel pasted into a document of another band goes through the band
// test of typed frequencies, with its warning; one inside the band is taken
// as it is.
TEST_F(GridEditTest, PastedChannelGoesThroughTheBandTest)
{
    const std::string outOfBand = GetLangText(2001);
    for (int target : {9, 1}) {  // an empty row, an existing channel
        SCOPED_TRACE(target);
        UseBand(0);  // 400 - 490 MHz
        Channels({1, 5});
        Ch(5).OffsetDir = 2;
        Ch(5).OffsetFre = "000500000";  // transmits on 450 MHz
        form->ReShowGrid(0, 5, 0);
        GridKey(5, 3, Qt::Key_C, Qt::ControlModifier);

        UseBand(3);  // 430 - 440 MHz and 144 - 146 MHz
        Channels({1, 2});
        Ch(1).RxFre = "043500000";
        Ch(2).RxFre = "043600000";
        PrepareSaveData();
        form->ReShowListByData();
        MsgScript boxes;
        GridKey(target, 3, Qt::Key_V, Qt::ControlModifier);
        std::vector<std::string> prompts;
        for (const MsgRequest& r : boxes.Asked())
            prompts.push_back(r.prompt);
        EXPECT_EQ(prompts, (std::vector<std::string>{outOfBand, outOfBand})) << "receive, then transmit";
        ASSERT_TRUE(IsFreDataExist(target));
        EXPECT_EQ(Ch(target).RxFre.Raw(), "044000000");
        EXPECT_EQ(Cell(target, 1), "440.00000");
        EXPECT_EQ(Cell(target, 2), "440.00000");
    }

    // Inside the band: nothing asked, nothing changed.
    Ch(2).OffsetDir = 1;
    Ch(2).OffsetFre = "000200000";
    const FreDataType copied = Ch(2);
    GridKey(2, 3, Qt::Key_C, Qt::ControlModifier);
    MsgScript boxes;
    GridKey(20, 3, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(boxes.Count(), 0u);
    FreDataType pasted = Ch(20);
    pasted.FreNo = copied.FreNo;
    EXPECT_EQ(pasted, copied);
    EXPECT_EQ(Cell(20, 2), "434.00000");
    UseBand(0);
}

// With 506 channels in the list a new channel cannot be added: typing a
// frequency into an empty row, or pasting onto it, says so.
TEST_F(GridEditTest, FullListSaysSo)
{
    form->CloseGridEditors();
    UFreDataCount = 0;
    for (int n = 1; n <= 506; ++n)
        AddDefaultFreData(n == 10 ? 1 : n, "445.0");  // row 10 stays empty
    PrepareSaveData();
    form->ReShowListByData();
    ASSERT_EQ(UFreDataCount, 506);
    const std::string full = "The channel list is full (506 channels): delete a channel first.";

    MsgScript boxes;
    GridKey(10, 1, Qt::Key_Return);
    ASSERT_EQ(OpenEditor(), form->TextFreRx);
    Type("446");
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.LastPrompt(), full);
    EXPECT_FALSE(IsFreDataExist(10));
    EXPECT_EQ(Cell(10, 1), "");

    GridKey(5, 3, Qt::Key_C, Qt::ControlModifier);
    GridKey(10, 3, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.LastPrompt(), full);
    EXPECT_FALSE(IsFreDataExist(10));
    EXPECT_EQ(UFreDataCount, 506);
    Channels({1});  // no second channel 1 left for later tests
}

TEST(GridEditRules, LocksAndProtectedRows)
{
    EXPECT_TRUE(GridColumnLocked(4, 15, false));
    EXPECT_FALSE(GridColumnLocked(4, 16, false));
    EXPECT_FALSE(GridColumnLocked(3, 17, false));
    EXPECT_FALSE(GridColumnLocked(1, 14, false));
    EXPECT_FALSE(GridColumnLocked(1, 15, true));
    EXPECT_FALSE(DeleteProtectedRow(15, 0));
    EXPECT_FALSE(DeleteProtectedRow(20, 1));
}

}  // namespace
