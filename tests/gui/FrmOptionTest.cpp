// The function option dialog: what the load shows of the records, what picks
// and OK store, what Cancel keeps, the display-mode interlock, the text
// boxes and their keys, stored values outside the lists, and the Edit menu
// command that opens it.
#include "functions/FrmOption.h"

#include "core/Records.h"
#include "ui/ControlEvents.h"
#include "ui/FormLanguage.h"
#include "shell/MainWindow.h"
#include "tests/core/DocState.h"
#include "tests/gui/ProgramFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Each test starts from a reset document, a zeroed working copy and the channels that MakeChannels
// builds. Only three FM memory entries, 0, 7 and 100, are marked used, and the lists that offer FM
// memories are built from them.
struct FrmOptionTest : ::testing::Test {
    void SetUp() override
    {
        ResetDocState(VQ_PROGRAM_DIR);
        OptionDataEdit = OptionDataType{};
        MakeChannels({3, 1, 502, 505});
        for (FMEntryType& e : FMData)
            e.Used = 0;
        FMData[0].Used = 1;
        FMData[7].Used = 1;
        FMData[100].Used = 1;
    }
    // Pending events are delivered before the next test, so nothing posted by a closed dialog
    // reaches a later test.
    void TearDown() override { QApplication::processEvents(); }

    // Each empty box counts as "_", so a row of eight boxes compares as one fixed-length string.
    static QString Row(const std::array<QLineEdit*, 8>& boxes)
    {
        QString s;
        for (const QLineEdit* b : boxes)
            s += b->text().isEmpty() ? QStringLiteral("_") : b->text();
        return s;
    }
};

// A record of in-range values, each list at a position of its own.
void FillRecord()
{
    OptionDataType& o = OptionData;
    // Word(k) sets the k-th 16-bit word of the record. The values are picked to land inside the
    // lists the load test reads.
    const int words[32] = {2, 1, 0, 1, 501, 2, 100, 9, 3, 3, 4, 4, 2, 1, 1, 2,
                           1, 1, 0, 1, 1, 30, 3, 2, 2, 4, 9, 25, 4, 1, 0, 1};
    for (int k = 0; k < 32; ++k)
        o.Word(k) = static_cast<int16_t>(words[k]);
    // The s suffix keeps the NUL inside the string, so the text boxes must deal with characters
    // behind a NUL.
    o.OptionText12 = "AB\0CD"s;
    o.OptionText8A = "Hi there";
    o.OptionText8B = " x\0y"s;
    // The two PF functions and two setting bytes live in FileData, not in the option record, but
    // the dialog shows and stores them as well.
    FileData.PF1Fun = 4;
    FileData.PF2Fun = 2;
    FileData.RadioFMOn = 1;
    FileData.OptionByte30 = 1;
}

TEST_F(FrmOptionTest, LoadShowsTheRecords)
{
    FillRecord();
    FrmOption dialog;
    EXPECT_TRUE(dialog.IsLoaded);

    // Examples traced from FillRecord: word 7 holds 9, which selects Combo1(7) item 9 "9". Word 27
    // holds 25, which selects Combo1(23) item 25 "3.0". PF1Fun 4 selects Combo1(25) item 4
    // "SUBPTT".
    const struct {
        int list;
        int index;
        const char* text;  // nullptr: not checked
    } lists[] = {
        {0, 2, nullptr},   {1, 1, nullptr},     {2, 0, nullptr},    {3, 1, nullptr},
        {4, 2, "PH1"},     {5, 1, "3"},         {6, 2, "VFO"},      {7, 9, "9"},
        {8, 3, "3"},       {9, 3, "SCP2s"},     {10, 4, nullptr},   {11, 4, "5"},
        {12, 2, nullptr},  {13, 1, nullptr},    {14, 1, nullptr},   {15, 1, nullptr},   // word 17
        {16, 30, nullptr}, {17, 3, nullptr},    {18, 1, nullptr},   {19, 2, "Busy"},    // words 21, 22, 20, 23
        {20, 2, nullptr},  {21, 4, "1450 Hz"},  {22, 9, "9"},       {23, 25, "3.0"},    // words 24..27
        {24, 4, "55hz"},   {25, 4, "SUBPTT"},   {26, 2, "CALL"},    {27, 2, "259.2Hz"}, // word 28, PF1, PF2, word 15
        {28, 1, "55.0"},
    };
    for (const auto& c : lists) {
        EXPECT_EQ(dialog.Combo1[c.list]->currentIndex(), c.index) << "Combo1(" << c.list << ")";
        if (c.text) {
            EXPECT_EQ(dialog.Combo1[c.list]->currentText(), c.text) << "Combo1(" << c.list << ")";
        }
    }
    EXPECT_TRUE(dialog.Combo1[1]->isEnabled()) << "display mode 2 leaves the styles free";

    const struct {
        int box;
        bool ticked;
    } checks[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, true}, {5, false}, {6, true}, {7, true}};
    for (const auto& c : checks)
        EXPECT_EQ(dialog.Check1[c.box]->isChecked(), c.ticked) << "Check1(" << c.box << ")";

    // The twelve hidden boxes hold the 12-character text. "AB\0CD" shows "AB" and ten empty boxes,
    // so nothing after the NUL appears.
    QString hidden;
    for (int i = 0; i < 12; ++i)
        hidden += dialog.Text1[i]->text().isEmpty() ? QStringLiteral("_") : dialog.Text1[i]->text();
    EXPECT_EQ(hidden, "AB__________") << "the 12-character text ends at its NUL";
    EXPECT_EQ(Row(dialog.txtText3), "Hi_there");
    // Unlike the 12-character text, the y behind the NUL in the second 8-character text still
    // shows, in its own box.
    EXPECT_EQ(Row(dialog.txtA), "_x_y____") << "blanks and NULs show as empty boxes";

    EXPECT_EQ(OptionDataEdit, OptionData) << "the load only copies the record";
}

TEST_F(FrmOptionTest, ListsAndCaptions)
{
    FrmOption dialog;
    EXPECT_EQ(dialog.windowTitle(), QGetLangText(1701));
    const struct {
        int list;
        int count;
        const char* last;
    } lists[] = {{4, 3, "PH1"}, {6, 3, "VFO"}, {7, 10, "9"}, {16, 31, nullptr}, {22, 10, "9"}, {23, 26, "3.0"}};
    for (const auto& c : lists) {
        QComboBox* list = dialog.Combo1[c.list];
        ASSERT_EQ(list->count(), c.count) << "Combo1(" << c.list << ")";
        if (c.last) {
            EXPECT_EQ(list->itemText(c.count - 1), c.last) << "Combo1(" << c.list << ")";
        }
    }
    EXPECT_EQ(dialog.Combo1[16]->itemText(0), QGetLangText(1755));
    EXPECT_EQ(dialog.Combo1[16]->itemText(30), "30" + QGetLangText(1782));
    EXPECT_EQ(dialog.Combo1[23]->itemText(0), "0.5");

    // Captions whose ids do not follow the list order.
    const struct {
        QWidget* control;
        int id;
    } captions[] = {{dialog.Label1[18], 1728}, {dialog.Label1[19], 1720}, {dialog.Label1[27], 1820},
                    {dialog.Label1[29], 1739}, {dialog.Label2, 1739},     {dialog.Label3, 1738},
                    {dialog.Check1[3], 1733},  {dialog.Check1[7], 8200},  {dialog.Check2, 1737},
                    {dialog.CommandOK, 101},   {dialog.CommandCancel, 102}};
    for (const auto& c : captions) {
        const QString shown = qobject_cast<QLabel*>(c.control) ? qobject_cast<QLabel*>(c.control)->text()
                                                               : qobject_cast<QAbstractButton*>(c.control)->text();
        EXPECT_EQ(shown, QGetLangText(c.id)) << c.control->objectName().toStdString();
        // The non-empty check makes sure the language file supplied the caption. Otherwise two
        // empty strings would compare equal.
        EXPECT_FALSE(shown.isEmpty()) << c.control->objectName().toStdString();
    }
    // FindControl finds controls by their indexed names, such as "Combo1(16)".
    EXPECT_EQ(FindControl<QComboBox>(&dialog, "Combo1(16)"), dialog.Combo1[16]);
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, "Text1(6)"), dialog.Text1[6]);
}

TEST_F(FrmOptionTest, OkStoresEveryWordAndTheSettingsBytes)
{
    FrmOption dialog;
    // Picks in the order of the table; each row's word is checked after OK.
    const struct {
        int list;
        int pick;
        int word;
        int stored;
    } picks[] = {
        {0, 2, 0, 2},   {1, 0, 1, 0},    {3, 1, 3, 1},   {4, 1, 4, 2},   {5, 2, 5, 501}, {6, 1, 6, 7},
        {7, 5, 7, 5},   {8, 6, 8, 6},    {9, 2, 9, 2},   {10, 3, 10, 3}, {11, 4, 11, 4}, {12, 1, 12, 1},
        {13, 2, 13, 2}, {14, 1, 14, 1},  {27, 1, 15, 1}, {15, 1, 17, 1}, {18, 1, 20, 1}, {16, 12, 21, 12},
        {17, 2, 22, 2}, {19, 1, 23, 1},  {20, 2, 24, 2}, {21, 3, 25, 3}, {22, 7, 26, 7}, {23, 20, 27, 20},
        {24, 3, 28, 3},
    };
    for (const auto& p : picks)
        dialog.Combo1[p.list]->setCurrentIndex(p.pick);
    const struct {
        int box;
        int word;
    } ticks[] = {{0, 29}, {1, 30}, {2, 31}, {4, 16}, {5, 18}, {6, 19}};
    for (const auto& t : ticks)
        dialog.Check1[t.box]->setChecked(true);
    // Lists 25 and 26 hold PF1Fun and PF2Fun by position. List 28 holds RadioFMOn, and Check1(7)
    // holds OptionByte30.
    dialog.Combo1[25]->setCurrentIndex(3);
    dialog.Combo1[26]->setCurrentIndex(1);
    dialog.Combo1[28]->setCurrentIndex(1);
    dialog.Check1[7]->setChecked(true);
    // Empty boxes are stored as blanks. Q in box 0 and z in box 7 give "Q      z", and E in the
    // last of the twelve boxes gives eleven blanks and E.
    dialog.txtText3[0]->setText("Q");
    dialog.txtText3[7]->setText("z");
    dialog.txtA[3]->setText("7");
    dialog.Text1[11]->setText("E");

    EXPECT_EQ(OptionData, OptionDataType{}) << "picks change only the working copy";
    EXPECT_EQ(FileData.PF1Fun, 0);
    EXPECT_EQ(FileData.OptionByte30, 0) << "this byte too is taken at OK";

    dialog.CommandOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    for (const auto& p : picks)
        EXPECT_EQ(OptionData.Word(p.word), p.stored) << "Combo1(" << p.list << ")";
    EXPECT_EQ(OptionData.DisplayStyle2, 1) << "display mode 2 set style 2";
    for (const auto& t : ticks)
        EXPECT_EQ(OptionData.Word(t.word), 1) << "Check1(" << t.box << ")";
    EXPECT_EQ(FileData.PF1Fun, 3);
    EXPECT_EQ(FileData.PF2Fun, 1);
    EXPECT_EQ(FileData.OptionByte30, 1);
    EXPECT_EQ(FileData.RadioFMOn, 1);
    EXPECT_EQ(OptionData.OptionText8A.Raw(), "Q      z");
    EXPECT_EQ(OptionData.OptionText8B.Raw(), "   7    ");
    EXPECT_EQ(OptionData.OptionText12.Raw(), "           E");
    // After OK the working copy matches the record.
    EXPECT_EQ(OptionDataEdit, OptionData);
}

// Cancel must leave both the record and the FileData bytes as FillRecord set them. The working
// copy, though, keeps the edits that were made.
TEST_F(FrmOptionTest, CancelKeepsTheRecordsAndTheSettingsBytes)
{
    FillRecord();
    const OptionDataType before = OptionData;
    FrmOption dialog;
    dialog.Combo1[7]->setCurrentIndex(0);
    dialog.Combo1[25]->setCurrentIndex(0);
    dialog.Combo1[28]->setCurrentIndex(0);
    dialog.Check1[7]->setChecked(false);
    dialog.Check1[3]->setChecked(true);
    dialog.txtText3[0]->setText("X");
    dialog.CommandCancel->click();

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(OptionData, before);
    EXPECT_EQ(FileData.PF1Fun, 4);
    EXPECT_EQ(FileData.RadioFMOn, 1);
    EXPECT_EQ(FileData.OptionByte30, 1) << "the pick in Combo1(28) is dropped too";
    EXPECT_EQ(OptionDataEdit.SquelchLevel1, 0) << "the working copy keeps the abandoned edits";
    EXPECT_EQ(OptionDataEdit.TailElim, 1) << "Check1(3) stores into word 15";

    // A new dialog loads from OptionData again, so it shows word 7 as 9 and not the abandoned pick
    // of 0.
    FrmOption again;
    EXPECT_EQ(again.Combo1[7]->currentIndex(), 9) << "each opening starts from the live record";
}

// Mode 1 forces both styles to 1 and locks their lists. Mode 2 forces 1 but leaves the lists free,
// and mode 0 forces 0 with the lists free. Loading a record in mode 1 shows the stored styles
// without forcing them.
TEST_F(FrmOptionTest, DisplayModeInterlock)
{
    const struct {
        int mode;
        int styles;
        bool enabled;
    } cases[] = {{1, 1, false}, {2, 1, true}, {0, 0, true}, {1, 1, false}};
    OptionData.DisplayMode = 1;
    OptionData.DisplayStyle1 = 0;
    OptionData.DisplayStyle2 = 1;
    FrmOption dialog;
    EXPECT_FALSE(dialog.Combo1[1]->isEnabled());
    EXPECT_FALSE(dialog.Combo1[2]->isEnabled());
    EXPECT_EQ(dialog.Combo1[1]->currentIndex(), 0) << "the load shows the stored styles";
    EXPECT_EQ(dialog.Combo1[2]->currentIndex(), 1);

    for (const auto& c : cases) {
        // QComboBox signals only a real change of index, so mode 0 is set first to make the pick
        // of mode 1 run the interlock again.
        if (c.mode == 1)
            dialog.Combo1[0]->setCurrentIndex(0);  // from another mode
        dialog.Combo1[0]->setCurrentIndex(c.mode);
        for (int k : {1, 2}) {
            EXPECT_EQ(dialog.Combo1[k]->currentIndex(), c.styles) << c.mode;
            EXPECT_EQ(dialog.Combo1[k]->isEnabled(), c.enabled) << c.mode;
            EXPECT_EQ(OptionDataEdit.Word(k), c.styles) << c.mode;
        }
        EXPECT_EQ(OptionDataEdit.DisplayMode, c.mode);
    }

    // A style stored outside its list shows item 0; picking the first mode
    // still stores the forced position although the list does not move.
    OptionData.DisplayMode = 2;
    OptionData.DisplayStyle1 = 7;
    FrmOption other;
    ASSERT_EQ(other.Combo1[1]->currentIndex(), 0);
    // The list shows mode 2 here, so picking index 0 is a real change and the forced style
    // position is written.
    other.Combo1[0]->setCurrentIndex(0);
    EXPECT_EQ(OptionDataEdit.DisplayStyle1, 0);
}

// Values outside every list, and check-box words other than 0 and 1, load without being clipped.
// The working copy equals the record after the load.
TEST_F(FrmOptionTest, StoredValuesOutsideTheListsAreKept)
{
    OptionData.DisplayMode = -1;
    OptionData.SquelchLevel1 = 10;
    OptionData.TotTime = 31;
    OptionData.MemChannel1 = 32767;   // no channel after the last number
    OptionData.MemChannel2 = 99;      // channel 100 is not in the list
    OptionData.RadioMemChannel = 55;  // FM memory not in use
    OptionData.TailElim = -5;
    OptionData.FunOperate = 2;        // check-box words hold 0 or 1
    OptionData.FullBand = -1;         // hidden box, never clicked
    FileData.PF1Fun = 9;
    FileData.PF2Fun = 200;
    FileData.RadioFMOn = 3;
    FileData.OptionByte30 = 5;
    const OptionDataType before = OptionData;

    FrmOption dialog;
    for (int list : {0, 4, 5, 6, 7, 16, 25, 26, 27, 28})
        EXPECT_EQ(dialog.Combo1[list]->currentIndex(), 0) << "Combo1(" << list << ")";
    EXPECT_TRUE(dialog.Combo1[1]->isEnabled());
    EXPECT_TRUE(dialog.Check1[0]->isChecked());
    EXPECT_TRUE(dialog.Check1[4]->isChecked());
    EXPECT_EQ(OptionDataEdit, before);

    dialog.CommandOK->click();
    // An unticked or untouched check-box word keeps its odd value of 2 through OK.
    EXPECT_EQ(OptionData.FunOperate, 2);
    OptionDataType expected = before;
    // The empty text rows are written back as blanks of their full length, 12 and 8.
    expected.OptionText12 = std::string(12, ' ');
    expected.OptionText8A = std::string(8, ' ');
    expected.OptionText8B = std::string(8, ' ');
    EXPECT_EQ(OptionData, expected) << "OK writes back what nobody picked";
    // PF1Fun and PF2Fun become 0 because their lists showed item 0. RadioFMOn is expected to
    // become 1.
    EXPECT_EQ(FileData.PF1Fun, 0) << "OK takes the shown PF positions";
    EXPECT_EQ(FileData.PF2Fun, 0);
    EXPECT_EQ(FileData.RadioFMOn, 1);
    EXPECT_EQ(FileData.OptionByte30, 5) << "nothing picked, nothing stored";
}

// With no channels and no used FM memories, lists 4, 5 and 6 are empty and select nothing. OK must
// then keep the stored words 4 and 100 instead of writing -1 or 0.
TEST_F(FrmOptionTest, EmptyListsShowNoSelection)
{
    UFreDataCount = 0;
    for (FMEntryType& e : FMData)
        e.Used = 0;
    OptionData.MemChannel1 = 4;
    OptionData.RadioMemChannel = 100;
    FrmOption dialog;
    for (int list : {4, 5, 6}) {
        EXPECT_EQ(dialog.Combo1[list]->count(), 0);
        EXPECT_EQ(dialog.Combo1[list]->currentIndex(), -1);
    }
    dialog.CommandOK->click();
    EXPECT_EQ(OptionData.MemChannel1, 4);
    EXPECT_EQ(OptionData.RadioMemChannel, 100);
}

TEST_F(FrmOptionTest, TypingIntoATextRow)
{
    FrmOption dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.txtText3[0]->setFocus();
    QApplication::processEvents();
    // Keys go to whatever widget has focus at that moment, so the test follows the dialog's own
    // focus moves.
    auto key = [](int k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), mods);
        QApplication::processEvents();
    };
    auto type = [](char c) {
        QTest::keyClick(QApplication::focusWidget(), c);
        QApplication::processEvents();
    };
    // Each accepted character moves focus to the next box. After A and B, box 2 has focus. The
    // backslash, the tilde and a paste all leave it empty and keep the focus there.
    type('A');
    type('B');
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtText3[2]);
    type('\\');
    type('~');
    QApplication::clipboard()->setText("XYZ");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtText3[2]);
    EXPECT_EQ(dialog.txtText3[2]->text(), "");
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtText3[3]);

    // Back into a filled box with the caret behind its character: the typed
    // character replaces it.
    dialog.txtText3[0]->setFocus();
    QApplication::processEvents();
    // end(false) puts the caret behind the character without selecting it.
    dialog.txtText3[0]->end(false);
    type('C');
    EXPECT_EQ(dialog.txtText3[0]->text(), "C");

    // Enter on a list moves on as well.
    dialog.Combo1[0]->setFocus();
    QApplication::processEvents();
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Combo1[1]);

    // A box holding more than one character (pasted) keeps the text's positions.
    dialog.txtA[0]->setText("PQR");
    dialog.txtA[1]->setText("S");
    dialog.CommandOK->click();
    // The row holds "CB": C replaced A, B stayed, and the other boxes are empty.
    EXPECT_EQ(OptionData.OptionText8A.Raw(), "CB      ");
    EXPECT_EQ(OptionData.OptionText8B.Raw(), "PS      ");
}

// A click into a filled box of either row leaves the caret beside its
// character; the character typed next still replaces it.
TEST_F(FrmOptionTest, AClickIntoATextBoxThenTypingReplacesItsCharacter)
{
    OptionData.OptionText8A = "ABCDEFGH";
    OptionData.OptionText8B = "abcdefgh";
    FrmOption dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (const auto* row : {&dialog.txtText3, &dialog.txtA}) {
        for (QLineEdit* box : *row) {
            SCOPED_TRACE(box->objectName().toStdString());
            // Each box is clicked near its right edge and then near its left edge. The typed '#'
            // must replace the character both times.
            for (const QPoint at : {QPoint(box->width() - 2, box->height() / 2), QPoint(2, box->height() / 2)}) {
                QTest::mouseClick(box, Qt::LeftButton, {}, at);
                ASSERT_EQ(QApplication::focusWidget(), box);
                QTest::keyClick(box, '#');
                QApplication::processEvents();
                EXPECT_EQ(box->text(), "#");
            }
        }
    }
}

TEST_F(FrmOptionTest, EditMenuOpensItModallyAndOkRebuildsTheTree)
{
    // The folder is declared before the window, so it still exists when the window writes its
    // settings on closing.
    TempProgramFolder folder;  // closing the main window writes its settings there
    // The tree root shows ModelName as it was when the tree was last built. Renaming afterwards
    // tells whether a rebuild happened.
    ModelName = "VQ-68UV";
    FrmMain form;
    FillRecord();
    ModelName = "Renamed";  // the next tree rebuild shows it

    bool cancelled = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<FrmOption*>(QApplication::activeModalWidget())) {
            cancelled = true;
            dialog->CommandCancel->click();
        }
    });
    form.MnuViewSetMode_Click();
    // The assertion makes sure the timer actually found the dialog. Otherwise the tree check after
    // Cancel would prove nothing.
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(form.tvTreeView->topLevelItem(0)->text(0), "VQ-68UV") << "Cancel leaves the tree";

    int squelch = -1;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<FrmOption*>(QApplication::activeModalWidget())) {
            squelch = dialog->Combo1[7]->currentIndex();
            dialog->Combo1[7]->setCurrentIndex(2);
            dialog->CommandOK->click();
        }
    });
    form.MnuViewSetMode_Click();
    // The dialog opened showing word 7 as 9, the value from FillRecord. OK then stored the pick of
    // 2 and rebuilt the tree with the new name.
    EXPECT_EQ(squelch, 9);
    EXPECT_EQ(OptionData.SquelchLevel1, 2);
    EXPECT_EQ(form.tvTreeView->topLevelItem(0)->text(0), "Renamed");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
