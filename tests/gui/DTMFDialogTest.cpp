// The DTMF dialog and its special-call dialog: what the load shows of the
// record and what it repairs in it, the key filters of the boxes, what the
// delayed save after OK stores, the kill/stun/own-ID separation, the rules
// that keep composed codes in step with the own ID and the separator,
// Cancel, and the special call composing into the code boxes.
#include "signalling/DTMFRules.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmDTMFSpecial.h"

#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/Records.h"
#include "ui/ControlEvents.h"
#include "ui/FormLanguage.h"
#include "tests/core/DocState.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Checks FrmDTMF and FrmDTMFSpecial against the global DTMFData record. The fixture resets
// document state and builds a base record. Each case copies base into DTMFData, applies a
// RecordEdit, opens a fresh dialog, which has loaded from DTMFData by the time its constructor
// returns, and then compares the shown controls or the record. The expected record is a copy of
// the edited one with a second RecordEdit applied, so `keep` means the record must come out
// unchanged. OkAndSave checks that OK only schedules the save and that DTMFData changes only once
// the dialog finishes.
DTMFCodeType Code(const char* stored, int len)
{
    DTMFCodeType c;
    // The stored form uses E for * and F for #, so "555E123" is shown as "555*123".
    c.Code = stored;
    // Len is set apart from the text so cases can give a Len shorter than the text, longer than
    // it, or negative, as the load cases do.
    c.Len = static_cast<int16_t>(len);
    return c;
}

// Reads a caption from the OPTION section of the language text by its key.
QString Option(int key)
{
    return QString::fromStdString(GetLangSectionText("OPTION", key));
}

// What a control shows: a list its text, a box its text, a check box "1"/"0".
QString Shown(const QObject* form, const QString& name)
{
    // Controls are looked up by array-style names such as "Combo1(5)", the same names the dialog's
    // own controls carry.
    QObject* c = FindControl(form, name);
    if (auto* list = qobject_cast<QComboBox*>(c))
        return list->currentText();
    if (auto* box = qobject_cast<QLineEdit*>(c))
        return box->text();
    if (auto* check = qobject_cast<QCheckBox*>(c))
        return check->isChecked() ? "1" : "0";
    // An unknown name or type yields a readable text, so a wrong name fails the comparison instead
    // of dereferencing null.
    return "<no control " + name + ">";
}

using RecordEdit = std::function<void(DTMFType&)>;
// No-op edit: as a stored edit it keeps the base record, and as an expected edit it means the
// record is unchanged.
const RecordEdit keep = [](DTMFType&) {};

struct DTMFDialogTest : ::testing::Test {
    void SetUp() override
    {
        // Every test starts from the same document state, so no test sees changes left by another.
        ResetDocState(VQ_PROGRAM_DIR);
        // Clearing first means SetDTMFDefault starts from a zeroed record, and fields the base
        // does not set hold only the defaults.
        DTMFData = DTMFType{};
        SetDTMFDefault();
        DTMFData.OwnID = "123";
        // 255 is the stored value for a group code of off; the load turns out-of-range group codes
        // into it.
        DTMFData.GroupCode = 255;
        // M1 holds a composed code: callee 555, separator E (*), own ID 123. Separator and own-ID
        // changes rewrite it.
        DTMFData.Memory[0] = Code("555E123", 7);
        // M3 ends in E and F but not in the own ID, so it is not a composed code and the rewrite
        // rules leave it alone.
        DTMFData.Memory[2] = Code("12EF", 4);
        // The PTT-ID begin code is separator plus own ID with no callee, the shortest composed
        // form.
        DTMFData.PttIdBegin = Code("E123", 4);
        DTMFData.KillCode = Code("911", 3);
        // Kept for building expected records and for checking that a test left DTMFData untouched.
        base = DTMFData;
    }
    // Runs events still queued when a test ends, so they cannot spill into the next test.
    void TearDown() override { QApplication::processEvents(); }

    // Presses OK and waits for the save that follows it.
    static void OkAndSave(FrmDTMF& dialog)
    {
        // The spy is made before the click so a finished signal from the save cannot be missed.
        QSignalSpy finished(&dialog, &QDialog::finished);
        const DTMFType before = DTMFData;
        dialog.CommandOK->click();
        // ASSERT in a void helper only leaves the helper; the test goes on, but the failure is
        // recorded.
        ASSERT_TRUE(dialog.SavePending());
        EXPECT_EQ(DTMFData, before) << "the save waits for the timer";
        // wait() runs the event loop, which lets the save timer fire; five seconds bounds a save
        // that never comes.
        ASSERT_TRUE(finished.wait(5000));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.SavePending());
    }

    static void Focus(QWidget* w)
    {
        // Processing events makes the focus-in and focus-out handlers run now, such as the own-ID
        // fill on leaving its box.
        w->setFocus();
        QApplication::processEvents();
    }

    DTMFType base;
};

TEST_F(DTMFDialogTest, ControlsPrintingReadsAfterTheLoad)
{
    FrmDTMF dialog;
    EXPECT_EQ(dialog.windowTitle(), "DTMF");
    EXPECT_EQ(dialog.Frame1->title(), QGetLangText(1602));
    EXPECT_EQ(dialog.Frame2->title(), QGetLangText(1601));
    EXPECT_EQ(dialog.Label2->text(), QGetLangText(1603));
    EXPECT_EQ(dialog.CommandSpecial->text(), QGetLangText(3003));
    EXPECT_EQ(dialog.Check1->text(), QGetLangText(1612));
    // Language keys of the thirteen row captions, in the order of the Label3 and Combo1 indices.
    const int label3[13] = {1710, 1740, 1741, 1743, 3002, 1604, 1605, 1606, 1607, 1608, 1609, 1610, 1611};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(FindControl<QLabel>(&dialog, QString("Label3(%1)").arg(i))->text(), QGetLangText(label3[i])) << i;
        // The Combo1 array and the named controls must be the same objects, since other tests mix
        // both.
        EXPECT_EQ(FindControl<QComboBox>(&dialog, QString("Combo1(%1)").arg(i)), dialog.Combo1[i]) << i;
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(FindControl<QLabel>(&dialog, QString("Label1(%1)").arg(i))->text(), QString("M%1").arg(i + 1));
    // Captions of the PTT-ID begin, PTT-ID end, kill and stun rows, labels 16 to 19.
    const int options[4] = {60302, 60303, 60069, 60093};
    for (int i = 16; i < 20; ++i) {
        // Checked for non-empty so a missing text cannot pass by comparing empty with empty.
        EXPECT_FALSE(Option(options[i - 16]).isEmpty());
        EXPECT_EQ(FindControl<QLabel>(&dialog, QString("Label1(%1)").arg(i))->text(), Option(options[i - 16]));
    }
    EXPECT_EQ(dialog.CommandOK->text(), QGetLangText(101));
    EXPECT_EQ(dialog.CommandCancel->text(), QGetLangText(102));

    // The entry lists: count, first and last entry.
    const QString off = QGetLangText(1755);
    // Each list's count with its first and last entries. List 8 shows index times 10 ("0" to
    // "2500"), and list 9 shows (index + 1) times 10. List 10 shows index in tenths (35 is "3.5").
    // List 12 puts off at index 0, then index + 4 from 5 to 75.
    const struct {
        int list;
        int count;
        QString first, last;
    } lists[] = {
        {0, 16, "M1", "M16"},
        {1, 2, off, QGetLangText(1756)},
        {2, 5, "50" + QGetLangText(1780), "500" + QGetLangText(1780)},
        {3, 4, off, QGetLangText(1767)},
        {4, 7, off, "#"},
        {5, 6, "A", "#"},
        {6, 7, off, "#"},
        {7, 3, QGetLangText(1650), QGetLangText(1653)},
        {8, 251, "0", "2500"},
        {9, 250, "10", "2500"},
        {10, 251, "0.0", "25.0"},
        {11, 250, "10", "2500"},
        {12, 72, off, "75"},
    };
    for (const auto& l : lists) {
        QComboBox* list = dialog.Combo1[l.list];
        ASSERT_EQ(list->count(), l.count) << l.list;
        EXPECT_EQ(list->itemText(0), l.first) << l.list;
        EXPECT_EQ(list->itemText(l.count - 1), l.last) << l.list;
    }
    EXPECT_EQ(dialog.Combo1[10]->itemText(35), "3.5");
    EXPECT_EQ(dialog.Combo1[12]->itemText(1), "5");
    // The memory picker starts with no entry selected.
    EXPECT_EQ(dialog.Combo1[0]->currentIndex(), -1);

    // The base record as shown.
    EXPECT_EQ(Shown(&dialog, "Text2(0)"), "555*123");
    EXPECT_EQ(Shown(&dialog, "Text2(2)"), "12*#");
    EXPECT_EQ(Shown(&dialog, "Text2(16)"), "*123");
    EXPECT_EQ(Shown(&dialog, "Text2(18)"), "911");
    EXPECT_EQ(Shown(&dialog, "Text3"), "123");
    EXPECT_EQ(Shown(&dialog, "Combo1(2)"), "100" + QGetLangText(1780));
    EXPECT_EQ(Shown(&dialog, "Combo1(3)"), QGetLangText(1767));
    // The stored 255 appears as the off entry of the group-code list.
    EXPECT_EQ(Shown(&dialog, "Combo1(6)"), off);
    EXPECT_EQ(Shown(&dialog, "Combo1(9)"), "200");

    // These lists are hidden but still saved, as the OK cases for ANI and PTT-ID mode show.
    for (int i : {0, 1, 3, 4})
        EXPECT_TRUE(dialog.Combo1[i]->isHidden()) << i;
    EXPECT_TRUE(dialog.Label3[3]->isHidden());
    EXPECT_TRUE(dialog.Frame2->isHidden());
    EXPECT_FALSE(dialog.Combo1[2]->isHidden());
    EXPECT_EQ(dialog.CurDTMFEditID, 0);
    EXPECT_FALSE(dialog.SavePending());
    // The PTT-ID end box takes 16 characters, like the memory boxes in the typing test.
    EXPECT_EQ(MaxLength(dialog.Text2[17]), 16);
    EXPECT_EQ(MaxLength(dialog.Text2[18]), 14) << "no longer kill code fits the radio";
    EXPECT_EQ(MaxLength(dialog.Text2[19]), 14) << "no longer stun code fits the radio";
    EXPECT_EQ(MaxLength(dialog.Text3), 3);
    EXPECT_EQ(MaxLength(dialog.Text1), 24);
    // Each caption ends 100 twips (7 px) left of the value column.
    EXPECT_EQ(dialog.Label3[8]->geometry().right() + 1 + 7, dialog.Combo1[2]->geometry().left());
    // The load writes DTMFData only when it repairs a value, so an in-range base survives
    // construction.
    EXPECT_EQ(DTMFData, base) << "an in-range record is left as it is";
}

TEST_F(DTMFDialogTest, LoadShowsTheRecordAndRepairsItInPlace)
{
    // Some out-of-range values are only shown as a default entry while the record keeps them, and
    // others are also written back. Each case states which applies.
    const QString off = QGetLangText(1755);
    const QString ms = QGetLangText(1780);
    const struct Case {
        const char* name;
        RecordEdit stored;
        const char* control;
        QString shown;
        RecordEdit repaired;  // what the load writes into DTMFData
    } cases[] = {
        {"ANI above 1", [](DTMFType& d) { d.Ani = 3; }, "Combo1(1)", off, [](DTMFType& d) { d.Ani = 0; }},
        {"ANI negative", [](DTMFType& d) { d.Ani = -1; }, "Combo1(1)", off, [](DTMFType& d) { d.Ani = 0; }},
        {"send time", [](DTMFType& d) { d.SendTime = 4; }, "Combo1(2)", "500" + ms, keep},
        {"send time above 4", [](DTMFType& d) { d.SendTime = 5; }, "Combo1(2)", "50" + ms,
         [](DTMFType& d) { d.SendTime = 0; }},
        {"send time negative", [](DTMFType& d) { d.SendTime = -2; }, "Combo1(2)", "50" + ms, keep},
        {"PTT-ID mode above 3", [](DTMFType& d) { d.PttIdMode = 9; }, "Combo1(3)", off,
         [](DTMFType& d) { d.PttIdMode = 0; }},
        {"own ID short", [](DTMFType& d) { d.OwnID = "12 "; }, "Text3", "120", [](DTMFType& d) { d.OwnID = "120"; }},
        {"own ID blank", [](DTMFType& d) { d.OwnID = "   "; }, "Text3", "000", [](DTMFType& d) { d.OwnID = "000"; }},
        {"own ID NUL", [](DTMFType& d) { d.OwnID.SetBlank(); }, "Text3", "000", [](DTMFType& d) { d.OwnID = "000"; }},
        {"own ID exponent form", [](DTMFType& d) { d.OwnID = "1D2"; }, "Text3", "000",
         [](DTMFType& d) { d.OwnID = "000"; }},
        {"separator", [](DTMFType& d) { d.Separator = 15; }, "Combo1(5)", "#", keep},
        {"separator out of range", [](DTMFType& d) { d.Separator = 9; }, "Combo1(5)", "*",
         [](DTMFType& d) { d.Separator = 14; }},
        {"group code", [](DTMFType& d) { d.GroupCode = 10; }, "Combo1(6)", "A", keep},
        {"group code off", keep, "Combo1(6)", off, keep},
        {"group code 9", [](DTMFType& d) { d.GroupCode = 9; }, "Combo1(6)", off,
         [](DTMFType& d) { d.GroupCode = 255; }},
        {"group code 16", [](DTMFType& d) { d.GroupCode = 16; }, "Combo1(6)", off,
         [](DTMFType& d) { d.GroupCode = 255; }},
        {"decode response", [](DTMFType& d) { d.DecodeResponse = 2; }, "Combo1(7)", QGetLangText(1653), keep},
        {"decode response above 2", [](DTMFType& d) { d.DecodeResponse = 3; }, "Combo1(7)", QGetLangText(1650),
         [](DTMFType& d) { d.DecodeResponse = 0; }},
        {"first digit delay", [](DTMFType& d) { d.FirstDigitDelay = 250; }, "Combo1(8)", "2500", keep},
        {"first digit delay above 250", [](DTMFType& d) { d.FirstDigitDelay = 251; }, "Combo1(8)", "0",
         [](DTMFType& d) { d.FirstDigitDelay = 0; }},
        {"delay before sending", [](DTMFType& d) { d.PreSendDelay = 250; }, "Combo1(9)", "2500", keep},
        {"delay before sending 0", [](DTMFType& d) { d.PreSendDelay = 0; }, "Combo1(9)", "10", keep},
        {"reset time", [](DTMFType& d) { d.ResetTime = 35; }, "Combo1(10)", "3.5", keep},
        {"reset time above 250", [](DTMFType& d) { d.ResetTime = 251; }, "Combo1(10)", "0.0", keep},
        {"delay after sending", [](DTMFType& d) { d.PostSendDelay = 7; }, "Combo1(11)", "70", keep},
        {"delay after sending above 250", [](DTMFType& d) { d.PostSendDelay = 300; }, "Combo1(11)", "10", keep},
        {"pause time", [](DTMFType& d) { d.PauseTime = 75; }, "Combo1(12)", "75", keep},
        {"pause time above 75", [](DTMFType& d) { d.PauseTime = 80; }, "Combo1(12)", off, keep},
        {"pause time below 5", [](DTMFType& d) { d.PauseTime = 3; }, "Combo1(12)", off,
         [](DTMFType& d) { d.PauseTime = 0; }},
        {"side tone", [](DTMFType& d) { d.SideTone = 1; }, "Check1", "1", keep},
        {"side tone above 1", [](DTMFType& d) { d.SideTone = 2; }, "Check1", "0", [](DTMFType& d) { d.SideTone = 0; }},
        {"code in shown form", [](DTMFType& d) { d.Memory[5] = Code("12EFA", 5); }, "Text2(5)", "12*#A", keep},
        {"code cut at Len", [](DTMFType& d) { d.Memory[5] = Code("12EFA", 2); }, "Text2(5)", "12", keep},
        {"Len beyond the code", [](DTMFType& d) { d.StunCode = Code("0123456789ABCDEF", 40); }, "Text2(19)",
         "0123456789ABCD*#", keep},
        {"Len negative", [](DTMFType& d) { d.PttIdEnd = Code("123", -3); }, "Text2(17)", "", keep},
    };
    // SCOPED_TRACE labels every failure inside the loop with the case name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from base, so one case's repair cannot carry into the next.
        DTMFData = base;
        c.stored(DTMFData);
        DTMFType expected = DTMFData;
        // The expected record is the stored one plus the repair the load should write.
        c.repaired(expected);
        {
            // The scope destroys the dialog before the record check, so the check sees repairs
            // made by the load alone, with no OK.
            FrmDTMF dialog;
            EXPECT_EQ(Shown(&dialog, c.control), c.shown);
        }
        EXPECT_EQ(DTMFData, expected);
    }
}

TEST(DTMFKeyFilters, CodeAndDigitBoxes)
{
    // A result of 0 means the key is swallowed; tab tells whether the key should move focus on,
    // which only Enter (13) does.
    const struct {
        int key;
        int code;   // what a code box lets through
        int digit;  // what an own-ID or callee box lets through
        bool tab;
    } cases[] = {
        {'5', '5', '5', false}, {'a', 'A', 0, false},   {'d', 'D', 0, false},   {'C', 'C', 0, false},
        {'e', 0, 0, false},     {'E', 0, 0, false},     {'*', '*', 0, false},   {'#', '#', 0, false},
        {' ', 0, 0, false},     {'x', 0, 0, false},     {13, 0, 0, true},       {3, 0, 0, false},
        {22, 0, 0, false},      {24, 0, 0, false},      {8, 8, 8, false},       {127, 127, 127, false},
        {0xE9, 0, 0, false},    {0x4E2D, 0, 0, false},
    };
    // tab starts true each time so a filter that leaves it unchanged is caught for every key other
    // than Enter.
    for (const auto& c : cases) {
        bool tab = true;
        // Code boxes accept digits, A to D uppercased, * and #. E and F, the stored forms, are
        // refused, as are the control codes 3, 22 and 24 (Ctrl+C, V, X) and non-ASCII keys.
        // Backspace (8) and Delete (127) pass unchanged.
        EXPECT_EQ(DTMFCodeKey(c.key, tab), c.code) << c.key;
        EXPECT_EQ(tab, c.tab) << c.key;
        tab = true;
        // The digit filter, used by the own-ID and callee boxes, passes only digits, 8 and 127.
        EXPECT_EQ(DTMFDigitKey(c.key, tab), c.digit) << c.key;
        EXPECT_EQ(tab, c.tab) << c.key;
    }
}

TEST_F(DTMFDialogTest, TypingAndPastingIntoTheBoxes)
{
    FrmDTMF dialog;
    dialog.show();
    // Key clicks go to the focus widget, which needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto type = [](const char* text) {
        for (const char* p = text; *p; ++p)
            QTest::keyClick(QApplication::focusWidget(), *p);
        QApplication::processEvents();
    };
    auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
        QApplication::processEvents();
    };

    Focus(dialog.Text2[3]);
    EXPECT_EQ(dialog.CurDTMFEditID, 3);
    // Lower case a becomes A; x, Z, space and e are dropped, giving "1A*#9".
    type("1a*#xZ e9");
    EXPECT_EQ(dialog.Text2[3]->text(), "1A*#9");
    QApplication::clipboard()->setText("55");
    // Ctrl+V is filtered like other control codes, so the keyboard paste adds nothing.
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.Text2[3]->text(), "1A*#9");
    // Five characters are already there, so only eleven more fit: "0123456789A" is kept and B is
    // dropped.
    type("0123456789AB");
    EXPECT_EQ(dialog.Text2[3]->text(), "1A*#90123456789A") << "16 characters at most";
    key(Qt::Key_Return);
    // CurDTMFEditID follows the focused code box, which is what the special call writes into.
    EXPECT_EQ(QApplication::focusWidget(), dialog.Text2[4]) << "Enter moves on";
    EXPECT_EQ(dialog.CurDTMFEditID, 4);

    // Text pasted through the context menu keeps only what typing could give.
    QApplication::clipboard()->setText(QString::fromUtf8("1e2#bü*"));
    // A paste is filtered character by character with the typing rules: e and ü are dropped and b
    // becomes B.
    dialog.Text2[4]->paste();
    EXPECT_EQ(dialog.Text2[4]->text(), "12#B*");

    Focus(dialog.Text3);
    EXPECT_EQ(dialog.Text3->selectedText(), "123") << "the own ID is selected on entry";
    // Typing replaces the selected "123"; * and x are refused by the digit filter, giving "42".
    type("4*x2");
    EXPECT_EQ(dialog.Text3->text(), "42");
    dialog.Text3->selectAll();
    QApplication::clipboard()->setText("7a");
    // With all text selected the paste replaces it, and the letter a is filtered out.
    dialog.Text3->paste();
    EXPECT_EQ(dialog.Text3->text(), "7");

    // Enter in a list moves on as well.
    Focus(dialog.Combo1[5]);
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Combo1[6]);
    EXPECT_EQ(dialog.Text3->text(), "700") << "leaving the own ID fills it to three digits";
}

TEST_F(DTMFDialogTest, OkStoresEveryControlAfterTheDelay)
{
    using Edit = std::function<void(FrmDTMF&)>;
    // Used for cases where the value shown by the load, rather than an edit, decides what is
    // stored.
    const Edit none = [](FrmDTMF&) {};
    const struct Case {
        const char* name;
        RecordEdit stored;
        Edit edit;
        RecordEdit expect;
    } cases[] = {
        {"nothing edited", keep, none, keep},
        {"send time", keep, [](FrmDTMF& f) { f.Combo1[2]->setCurrentIndex(3); }, [](DTMFType& d) { d.SendTime = 3; }},
        {"hidden lists", keep,
         [](FrmDTMF& f) {
             // Hidden lists are set directly; their values are still stored.
             f.Combo1[1]->setCurrentIndex(1);
             f.Combo1[3]->setCurrentIndex(2);
         },
         [](DTMFType& d) {
             d.Ani = 1;
             d.PttIdMode = 2;
         }},
        {"own ID filled", keep, [](FrmDTMF& f) { SetText(f.Text3, "7"); }, [](DTMFType& d) { d.OwnID = "700"; }},
        {"separator rewrites the composed codes", keep, [](FrmDTMF& f) { f.Combo1[5]->setCurrentIndex(5); },
         [](DTMFType& d) {
             d.Separator = 15;
             d.Memory[0] = Code("555F123", 7);
             d.PttIdBegin = Code("F123", 4);
         }},
        {"group code", keep, [](FrmDTMF& f) { f.Combo1[6]->setCurrentIndex(6); },
         [](DTMFType& d) { d.GroupCode = 15; }},
        {"group code off", [](DTMFType& d) { d.GroupCode = 12; }, [](FrmDTMF& f) { f.Combo1[6]->setCurrentIndex(0); },
         [](DTMFType& d) { d.GroupCode = 255; }},
        {"timings", keep,
         [](FrmDTMF& f) {
             f.Combo1[7]->setCurrentIndex(2);
             f.Combo1[8]->setCurrentIndex(0);
             // List 9 stores index + 1, so index 249 gives 250 and index 0 of list 11 gives 1.
             f.Combo1[9]->setCurrentIndex(249);
             f.Combo1[10]->setCurrentIndex(250);
             f.Combo1[11]->setCurrentIndex(0);
         },
         [](DTMFType& d) {
             d.DecodeResponse = 2;
             d.FirstDigitDelay = 0;
             d.PreSendDelay = 250;
             d.ResetTime = 250;
             d.PostSendDelay = 1;
         }},
        {"pause time 75", keep, [](FrmDTMF& f) { f.Combo1[12]->setCurrentIndex(71); },
         [](DTMFType& d) { d.PauseTime = 75; }},
        {"pause time 5", keep, [](FrmDTMF& f) { f.Combo1[12]->setCurrentIndex(1); },
         [](DTMFType& d) { d.PauseTime = 5; }},
        {"pause time off", keep, [](FrmDTMF& f) { f.Combo1[12]->setCurrentIndex(0); },
         [](DTMFType& d) { d.PauseTime = 0; }},
        {"side tone", keep, [](FrmDTMF& f) { f.Check1->setChecked(true); }, [](DTMFType& d) { d.SideTone = 1; }},
        {"memory of 16", keep, [](FrmDTMF& f) { SetText(f.Text2[15], "0123456789ABCD*#"); },
         [](DTMFType& d) { d.Memory[15] = Code("0123456789ABCDEF", 16); }},
        {"memory emptied", keep, [](FrmDTMF& f) { SetText(f.Text2[2], ""); },
         [](DTMFType& d) { d.Memory[2] = Code("", 0); }},
        {"PTT-ID end", keep, [](FrmDTMF& f) { SetText(f.Text2[17], "1#"); },
         [](DTMFType& d) { d.PttIdEnd = Code("1F", 2); }},
        {"delay before sending 0 shown as 10", [](DTMFType& d) { d.PreSendDelay = 0; }, none,
         [](DTMFType& d) { d.PreSendDelay = 1; }},
        {"pause time 80 shown as off", [](DTMFType& d) { d.PauseTime = 80; }, none,
         [](DTMFType& d) { d.PauseTime = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DTMFData = base;
        c.stored(DTMFData);
        DTMFType expected = DTMFData;
        c.expect(expected);
        // The dialog is never shown; OK and the delayed save work without it.
        FrmDTMF dialog;
        c.edit(dialog);
        OkAndSave(dialog);
        EXPECT_EQ(DTMFData, expected);
    }
}

TEST_F(DTMFDialogTest, KillStunAndOwnIDKeptApart)
{
    // Rules from the cases below. A kill code equal to the own ID is stepped (123 to 124, 129 to
    // 12A). A stun code equal to the own ID is stepped past the kill code too (124 taken, so 125).
    // Empty codes stay empty. The own ID itself is kept as typed.
    const struct {
        const char* own;
        const char* kill;
        const char* stun;
        DTMFCodeType killSaved, stunSaved;
    } cases[] = {
        {"123", "123", "", Code("124", 3), Code("", 0)},
        {"123", "124", "123", Code("124", 3), Code("125", 3)},
        {"123", "", "123", Code("", 0), Code("124", 3)},
        {"129", "129", "", Code("12A", 3), Code("", 0)},
        {"123", "12D", "12*", Code("12D", 3), Code("12E", 3)},
        {"123", "", "", Code("", 0), Code("", 0)},
        {"123", "5*123", "5#123", Code("5E123", 5), Code("5F123", 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " " + c.kill + " " + c.stun);
        DTMFData = base;
        FrmDTMF dialog;
        SetText(dialog.Text3, c.own);
        SetText(dialog.Text2[18], c.kill);
        SetText(dialog.Text2[19], c.stun);
        OkAndSave(dialog);
        EXPECT_EQ(DTMFData.KillCode, c.killSaved);
        EXPECT_EQ(DTMFData.StunCode, c.stunSaved);
        // TrimFixStr compares the own ID without the padding of its fixed-length field.
        EXPECT_EQ(TrimFixStr(DTMFData.OwnID), c.own);
    }
}

TEST_F(DTMFDialogTest, EqualKillAndStunCodesRefuseOk)
{
    // MsgScript records the message boxes the dialog asks for, so the test can check them without
    // a user answering.
    MsgScript boxes;
    FrmDTMF dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    SetText(dialog.Text2[18], "12*");
    SetText(dialog.Text2[19], "12*");
    // Focus is put elsewhere first so the move back to the kill box is shown to come from the
    // refusal.
    Focus(dialog.Text2[5]);
    dialog.CommandOK->click();
    // Equal kill and stun codes stop OK with one box: no save is scheduled, the dialog stays open,
    // and focus goes to the kill box.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Asked()[0].prompt, GetLangText(3001));
    EXPECT_EQ(boxes.Asked()[0].style, vbOKOnly);
    EXPECT_EQ(boxes.Asked()[0].title, "VQ68");
    EXPECT_FALSE(dialog.SavePending());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.Text2[18]);
    EXPECT_EQ(DTMFData, base);

    // Once the codes differ, OK goes through without a further box, and both codes are stored in
    // E/F form.
    SetText(dialog.Text2[19], "12D");
    OkAndSave(dialog);
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(DTMFData.KillCode, Code("12E", 3));
    EXPECT_EQ(DTMFData.StunCode, Code("12D", 3));
}

TEST(DTMFComposedCodes, SeparatorAndOwnIDRules)
{
    // ApplySeparator changes the separator of digits plus any separator (A to D, *, #) plus the
    // given own ID. ApplyOwnID changes the three-digit tail of digits plus the given separator. A
    // letter in the callee part, a short tail, a tail not matching the own ID, or a different
    // separator leaves the code as it is.
    const struct {
        const char* code;
        const char* separated;  // after ApplySeparator(code, "#", "123")
        const char* owned;      // after ApplyOwnID(code, "*", "456")
    } cases[] = {
        {"555*123", "555#123", "555*456"},
        {"*123", "#123", "*456"},
        {"A123", "#123", "A123"},
        {"555*124", "555*124", "555*456"},
        {"*777", "*777", "*456"},
        {"5551123", "5551123", "5551123"},
        {"1123", "1123", "1123"},
        {"55A*123", "55A*123", "55A*123"},
        {"555#777", "555#777", "555#777"},
        {"555*12", "555*12", "555*12"},
        {"*12", "*12", "*12"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplySeparator(c.code, "#", "123"), c.separated) << c.code;
        EXPECT_EQ(ApplyOwnID(c.code, "*", "456"), c.owned) << c.code;
    }
}

TEST_F(DTMFDialogTest, OwnIDAndSeparatorRewriteMemoriesAndPttIdOnly)
{
    FrmDTMF dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    SetText(dialog.Text2[4], "555*777");
    SetText(dialog.Text2[17], "*777");
    SetText(dialog.Text2[18], "555*777");
    SetText(dialog.Text2[19], "*777");

    // Leaving the own ID box, even unchanged, gives every composed code it.
    Focus(dialog.Text3);
    Focus(dialog.Combo1[2]);
    // M1 already held the current own ID, so it shows the same text.
    EXPECT_EQ(dialog.Text2[0]->text(), "555*123");
    EXPECT_EQ(dialog.Text2[4]->text(), "555*123");
    EXPECT_EQ(dialog.Text2[16]->text(), "*123");
    EXPECT_EQ(dialog.Text2[17]->text(), "*123");
    EXPECT_EQ(dialog.Text2[18]->text(), "555*777") << "the kill code is left alone";
    EXPECT_EQ(dialog.Text2[19]->text(), "*777") << "the stun code is left alone";

    // Own-ID tails are put into the kill and stun boxes to show that the separator rule also skips
    // them.
    SetText(dialog.Text2[18], "555*123");
    SetText(dialog.Text2[19], "*123");
    // A separator change rewrites the boxes at once, without OK.
    dialog.Combo1[5]->setCurrentIndex(5);
    EXPECT_EQ(dialog.Text2[4]->text(), "555#123");
    EXPECT_EQ(dialog.Text2[17]->text(), "#123");
    EXPECT_EQ(dialog.Text2[18]->text(), "555*123");
    EXPECT_EQ(dialog.Text2[19]->text(), "*123");
    EXPECT_EQ(DTMFData, base) << "the rules work on the boxes only";
    Focus(dialog.Text3);  // the dialog goes with the own ID box focused
}

TEST_F(DTMFDialogTest, CancelAndCloseStoreNothingButTheLoadRepairsStay)
{
    // Both ways of rejecting run the same check, each on a freshly loaded dialog.
    for (bool byCloseButton : {false, true}) {
        SCOPED_TRACE(byCloseButton ? "close button" : "Cancel");
        DTMFData = base;
        DTMFData.PauseTime = 80;
        DTMFData.OwnID = "12 ";
        DTMFData.Ani = 4;
        FrmDTMF dialog;
        dialog.show();
        SetText(dialog.Text2[0], "999");
        dialog.Combo1[2]->setCurrentIndex(4);
        dialog.Check1->setChecked(true);
        // Closing the window rejects the dialog just as the Cancel button does.
        if (byCloseButton)
            dialog.close();
        else
            dialog.CommandCancel->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        // The edits to M1, send time and side tone are lost. What the load repaired stays: the own
        // ID padded to "120" and ANI reset to 0. The pause of 80 stays, as the load only shows it
        // as off.
        DTMFType expected = base;
        expected.PauseTime = 80;
        expected.OwnID = "120";
        expected.Ani = 0;
        EXPECT_EQ(DTMFData, expected);
    }
}

TEST_F(DTMFDialogTest, AfterOkTheDialogClosesOnlyThroughTheSave)
{
    FrmDTMF dialog;
    dialog.show();
    SetText(dialog.Text2[1], "42");
    QSignalSpy finished(&dialog, &QDialog::finished);
    // The second OK, Cancel and close all come while the save is pending and are ignored. The
    // dialog stays open and finishes once, accepted, when the save runs.
    dialog.CommandOK->click();
    dialog.CommandCancel->click();
    dialog.close();
    dialog.CommandOK->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(finished.isEmpty());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(DTMFData.Memory[1], Code("42", 2));
}

// ---- special call ------------------------------------------------------------------

TEST_F(DTMFDialogTest, SpecialCallControlsAfterTheLoad)
{
    FrmDTMF dtmf;
    // The special-call dialog is built on a main dialog, whose boxes it writes into.
    FrmDTMFSpecial special(dtmf);
    EXPECT_EQ(special.windowTitle(), "DTMF Special Call");
    EXPECT_EQ(special.Label1->text(), Option(60064));
    EXPECT_EQ(special.Label2->text(), Option(60076));
    // The type list offers a single entry, ANI.
    ASSERT_EQ(special.Combo1[0]->count(), 1);
    EXPECT_EQ(Shown(&special, "Combo1(0)"), "ANI");
    // The callee box starts at "000" and takes three digits.
    EXPECT_EQ(Shown(&special, "Text1"), "000");
    EXPECT_EQ(MaxLength(special.Text1), 3);
    EXPECT_FALSE(special.Frame1->isHidden());
    EXPECT_EQ(special.CommandOK->text(), QGetLangText(101));
    EXPECT_EQ(special.Label2->geometry().right() + 1 + 7, special.Text1->geometry().left());
}

TEST_F(DTMFDialogTest, SpecialCallComposesIntoTheLastCodeBox)
{
    // OK writes callee, separator and own ID into the box named by CurDTMFEditID. A short callee
    // is padded with zeros ("5" becomes "500"), an empty one becomes "000", and separator index 0
    // gives A. Cancel writes nothing.
    const struct {
        const char* own;
        int separator;  // entry of Combo1(5)
        int box;        // CurDTMFEditID
        const char* callee;
        bool ok;
        const char* written;  // Text2(box) afterwards
    } cases[] = {
        {"123", 4, 0, "000", true, "000*123"},
        {"045", 5, 16, "987", true, "987#045"},
        {"123", 4, 17, "5", true, "500*123"},
        {"123", 0, 9, "", true, "000A123"},
        {"123", 4, 2, "987", false, "12*#"},  // Cancel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        DTMFData = base;
        FrmDTMF dtmf;
        SetText(dtmf.Text3, c.own);
        dtmf.Combo1[5]->setCurrentIndex(c.separator);
        // CurDTMFEditID is set directly here instead of by focusing a box.
        dtmf.CurDTMFEditID = static_cast<int16_t>(c.box);
        QStringList before;
        // Every box is recorded so the check can show that only the target box changes.
        for (QLineEdit* box : dtmf.Text2)
            before << box->text();
        FrmDTMFSpecial special(dtmf);
        SetText(special.Text1, c.callee);
        (c.ok ? special.CommandOK : special.CommandCancel)->click();
        before[c.box] = c.written;
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(dtmf.Text2[i]->text(), before[i]) << i;
        // The special call fills only the box; DTMFData changes only through the main dialog's
        // save.
        EXPECT_EQ(DTMFData, base);
    }
}

TEST_F(DTMFDialogTest, SpecialCallTypesAndCalleeBox)
{
    // The ANI shape: the separator and the own ID.
    EXPECT_EQ(ComposeSpecialCall(1, "987", "#", "045"), "#045");
    EXPECT_EQ(ComposeSpecialCall(0, "9", "#", "045"), "900#045");
    EXPECT_EQ(ComposeSpecialCall(-1, "987", "#", "045"), std::nullopt);

    FrmDTMF dtmf;
    FrmDTMFSpecial special(dtmf);
    special.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&special));
    Focus(special.Text1);
    EXPECT_EQ(special.Text1->selectedText(), "000");
    // The callee box uses the digit filter, so only 5 gets in.
    QTest::keyClicks(special.Text1, "5x*");
    EXPECT_EQ(special.Text1->text(), "5");
    Focus(special.Combo1[0]);
    EXPECT_EQ(special.Text1->text(), "500") << "leaving the callee box fills it";
    QTest::keyClick(special.Combo1[0], Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), special.CommandOK) << "Enter in the type list moves on";
    Focus(special.Text1);  // the dialog goes with the callee box focused
}

TEST_F(DTMFDialogTest, SpecialCallButtonOpensItForMemoriesAndPttIdOnly)
{
    FrmDTMF dtmf;
    dtmf.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dtmf));
    // Runs the button; answers a special-call dialog that opens with OK.
    auto press = [&] {
        bool opened = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* special = qobject_cast<FrmDTMFSpecial*>(QApplication::activeModalWidget())) {
                opened = true;
                special->CommandOK->click();
            }
        });
        timer.start(0);
        dtmf.CommandSpecial->click();
        // The main window is made active again after the special dialog closes, so the next focus
        // change takes effect.
        dtmf.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dtmf));
        return opened;
    };
    // Right after the load CurDTMFEditID is 0, so the call lands in M1.
    EXPECT_TRUE(press()) << "right after the load it composes into M1";
    EXPECT_EQ(dtmf.Text2[0]->text(), "000*123");

    Focus(dtmf.Text2[17]);
    EXPECT_TRUE(press());
    EXPECT_EQ(dtmf.Text2[17]->text(), "000*123");

    // For the kill and stun boxes the button opens no dialog and the box is left as it was.
    for (int box : {18, 19}) {
        Focus(dtmf.Text2[box]);
        const QString before = dtmf.Text2[box]->text();
        EXPECT_FALSE(press()) << box;
        EXPECT_EQ(dtmf.Text2[box]->text(), before);
    }
}

}  // namespace
