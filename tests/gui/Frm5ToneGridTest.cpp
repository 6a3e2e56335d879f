// The five-tone code grid edited as the user does (typed keys into cells,
// Enter moving on, special and free rows, the reset of a special row,
// scrolling, the PTT-ID boxes), the special-call composer writing into the
// grid, the working copy and the PTT-ID boxes, and the user tone-set dialog.
#include "tests/gui/FiveToneFixture.h"

#include "core/Helpers.h"
#include "fivetone/Frm5ToneDefTS.h"
#include "ui/FormLanguage.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>

namespace {

using Frm5ToneGridTest = FiveToneFixture;

// A free row's standard cell opens no editor and leaves CurTone5Row at 0; only its code cell opens
// Text3. Enter then runs from code to standard to tone length and on to the next row's code cell.
TEST_F(Frm5ToneGridTest, TypingACodeAndMovingOnWithEnter)
{
    Tone5Data.SelfID = "12345";
    // Row 2 holds the code 12, which the editor shows once Enter reaches that row from row 1.
    UseCode(2, "12", 0, 10);
    auto d = Open();
    Grid* g = d->MSHFlexGrid1;

    Click(*d, 1, 3);  // the standard cell of a free row
    EXPECT_FALSE(d->Combo2->isVisible());
    EXPECT_EQ(d->CurTone5Row, 0);

    Click(*d, 1, 2);
    ASSERT_TRUE(d->Text3->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), d->Text3);
    // Of what goes in here, x and - are dropped and the pasted 999 adds nothing. A digit that
    // repeats the one before it is kept as E, so 1,1,2,2,3 becomes 1E2E3.
    QApplication::clipboard()->setText("999");
    Type("11x2-2");
    Key(Qt::Key_V, Qt::ControlModifier);
    Type("3");
    Key(Qt::Key_Return);
    // The stored code is space-padded, so the first six characters end in a blank. CodeLen counts
    // only the five entered characters.
    EXPECT_EQ(Working(1).Code.Raw().substr(0, 6), "1E2E3 ");
    EXPECT_EQ(Working(1).CodeLen, 5);
    EXPECT_EQ(Working(1).Empty, 0);
    EXPECT_EQ(g->TextMatrix(1, 2), "1E2E3");
    ASSERT_TRUE(d->Combo2->isVisible()) << "Enter in a code with text moves to its standard";
    EXPECT_EQ(QApplication::focusWidget(), d->Combo2);
    EXPECT_EQ(g->Col(), 3);

    // Picking a standard fills its tone length into the grid at once. The list shows tens of
    // milliseconds while the entry stores units: 40 shown is 4 stored.
    d->Combo2->setCurrentIndex(9);  // EEA
    EXPECT_EQ(g->TextMatrix(1, 4), "40");
    EXPECT_EQ(Working(1).ToneLength, 4);
    EXPECT_EQ(d->ToneStandardInfo().substr(0, 5), "EEA\r\n");
    Key(Qt::Key_Return);
    EXPECT_EQ(Working(1).Standard, 9);
    EXPECT_EQ(g->TextMatrix(1, 3), "EEA");
    ASSERT_TRUE(d->Combo3->isVisible());
    EXPECT_EQ(d->Combo3->currentText(), "40");

    // Position 7 of the tone-length list shows 100 and stores 10, by the same factor of ten.
    d->Combo3->setCurrentIndex(7);
    Key(Qt::Key_Return);
    EXPECT_EQ(Working(1).ToneLength, 10);
    EXPECT_EQ(g->TextMatrix(1, 4), "100");
    EXPECT_EQ(g->Row(), 2) << "Enter in the tone length opens the next code";
    EXPECT_EQ(g->Col(), 2);
    ASSERT_TRUE(d->Text3->isVisible());
    EXPECT_EQ(d->Text3->text(), "12");

    // Opening the standard counts as a choice: the standard's own tone length
    // replaces the stored one.
    Key(Qt::Key_Return);
    ASSERT_TRUE(d->Combo2->isVisible());
    EXPECT_EQ(g->TextMatrix(2, 4), "70");
    EXPECT_EQ(Working(2).ToneLength, 7);

    // Enter in an empty code cell of the last row goes to the first row.
    Click(*d, 100, 2);
    ASSERT_TRUE(d->Text3->isVisible());
    Key(Qt::Key_Return);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(d->Text3->text(), "1E2E3");
    EXPECT_EQ(Working(100).Empty, 1) << "an empty code leaves the entry free";

    // Emptying a code and leaving it frees the entry.
    Key(Qt::Key_Backspace);
    Click(*d, 3, 2);
    EXPECT_EQ(Working(1).Empty, 1);
    EXPECT_EQ(Working(1).CodeLen, 0);
    EXPECT_EQ(g->TextMatrix(1, 2), "");
}

TEST_F(Frm5ToneGridTest, SpecialRowsAndTheirReset)
{
    Tone5Data.SelfID = "12345";
    // Row 4 is a plain code, row 5 an ANI call ending in the own ID, and row 6 a PTT-ID call whose
    // code cell shows nothing.
    UseCode(4, "789");
    UseCode(5, "1E234A12345");
    UseCode(6, "E612345");
    auto d = Open();
    Grid* g = d->MSHFlexGrid1;

    Click(*d, 6, 3);  // a PTT-ID row has no code, yet its other cells open
    EXPECT_TRUE(d->Combo2->isVisible());
    Click(*d, 4, 2);
    ASSERT_TRUE(d->Text3->isVisible());
    Type("8");  // replaces the selected code, not yet committed

    Click(*d, 5, 2);  // the code cell of an ANI row
    EXPECT_TRUE(d->Text3->isVisible()) << "the open editor stays open";
    EXPECT_EQ(d->CurTone5Row, 4);
    EXPECT_EQ(TrimFixStr(Working(4).Code), "789") << "and uncommitted";

    // The script answers the prompts in order: the first reset prompt gets Cancel, the second gets
    // OK.
    MsgScript script({vbCancel, vbOK});
    // The flagged click on the ANI code cell is what asks to reset the special call. The plain
    // click above only left the open editor alone.
    Click(*d, 5, 2, true);
    ASSERT_EQ(script.Count(), 1u);
    EXPECT_EQ(script.LastPrompt(), "Reset Special Call of this channel,OK or Not?");
    EXPECT_EQ(g->TextMatrix(5, 1), "ANI") << "Cancel keeps the row";

    // With OK, the reset clears the type and code cells. The stored code becomes 40 blanks with
    // CodeLen 0. The pending "8" of row 4 is committed first, and an empty editor opens on row 5.
    Click(*d, 5, 2, true);
    ASSERT_EQ(script.Count(), 2u);
    EXPECT_EQ(g->TextMatrix(5, 1), "");
    EXPECT_EQ(g->TextMatrix(5, 2), "");
    EXPECT_EQ(Working(5).CodeLen, 0);
    EXPECT_EQ(Working(5).Code.Raw(), std::string(40, ' '));
    EXPECT_EQ(Working(5).Empty, 0) << "the entry is freed only when the empty code is committed";
    EXPECT_EQ(TrimFixStr(Working(4).Code), "8") << "the previous editor was committed";
    ASSERT_TRUE(d->Text3->isVisible());
    EXPECT_EQ(d->CurTone5Row, 5);
    EXPECT_EQ(d->Text3->text(), "");

    Click(*d, 5, 5);  // the name of a row without code opens nothing, but commits
    EXPECT_EQ(Working(5).Empty, 1);
    EXPECT_FALSE(d->Text6->isVisible());
}

TEST_F(Frm5ToneGridTest, NameEditorScrollingAndPttIdBoxes)
{
    Tone5Data.SelfID = "12345";
    UseCode(7, "777");
    auto d = Open();
    Grid* g = d->MSHFlexGrid1;

    Click(*d, 7, 5);
    ASSERT_TRUE(d->Text6->isVisible());
    // The name editor drops the backslash and the tilde, which leaves the six characters "abc de".
    // On commit the name is padded to seven.
    Type("a\\b~c de");  // seven characters at most
    EXPECT_EQ(d->Text6->text(), "abc de");
    Key(Qt::Key_Return);
    EXPECT_EQ(Working(7).Name.Raw(), "abc de ");
    EXPECT_EQ(g->Row(), 8);
    EXPECT_EQ(g->Col(), 1) << "Enter in a name ends in the type column of the next row";
    EXPECT_FALSE(d->Text6->isVisible());

    Click(*d, 7, 5);
    Type("Z");
    // Moving the grid by three rows while Text6 is open must commit and hide it, as with a click
    // elsewhere.
    QScrollBar* bar = g->View()->verticalScrollBar();
    bar->setValue(bar->value() + 3);
    QApplication::processEvents();
    EXPECT_EQ(TrimFixStr(Working(7).Name), "Z") << "scrolling commits the open editor";
    EXPECT_FALSE(d->Text6->isVisible());

    // The PTT-ID begin box filters like the code editor: g is dropped and the repeated 1 becomes
    // E.
    FocusOn(d->Text4[0]);
    Type("1123g");
    Key(Qt::Key_Tab);
    EXPECT_EQ(d->Text4[0]->text(), "1E23");
    FocusOn(d->Text4[1]);
    Type("45");
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->Combo4[1]) << "Enter moves on";

    // OK copies the working copy into the record. The name keeps its padding to seven characters,
    // and the two-digit end code gets CodeLen 2.
    d->CommandOK->click();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(Code(7).Name.Raw(), "Z      ");
    EXPECT_EQ(TrimFixStr(Tone5Data.PttIdBegin.Code), "1E23");
    EXPECT_EQ(Tone5Data.PttIdEnd.CodeLen, 2);
}

TEST_F(Frm5ToneGridTest, ComposerWritesTheGridTheEntryAndTheBoxes)
{
    // Each case drives the composer from one of the three buttons. It then checks either the list
    // entry at row number+1 or the PTT-ID box the button belongs to.
    const struct {
        int target;  // 0 list, 1 begin, 2 end
        int type;
        int separator;  // position in the separator list
        const char* message;
        const char* ownId;
        int number;          // code number (target 0)
        const char* code;    // stored entry or box text
        int codeLen;         // target 0
        const char* typeCell;
        QString codeCell;
    } cases[] = {
        {0, 0, 0, "HI", "67890", 4, "E1E2345E4849", 12, "text", "12345 " + Opt(60084) + "HI"},
        {0, 1, 1, "", "67890", 0, "12345ASelfID", 12, "ANI", "12345A"},
        {0, 1, 0, "", "67890", 0, "12345SelfID", 11, "ANI", "12345"},
        {0, 2, 0, "", "67890", 9, "E6SelfID", 8, "PTTID", ""},
        {1, 0, 0, "HI", "67890", 0, "E1E2345E4849", 0, "", ""},
        {2, 1, 2, "", "67890", 0, "12345B67890", 0, "", ""},
        {1, 2, 0, "", "66123", 0, "E6E6123", 0, "", ""},
    };
    for (const auto& c : cases) {
        SetAllDefault();
        Tone5Data.SelfID = c.ownId;
        auto d = Open();
        // Moving the focus off the own-ID box lets its leave handling run before the composer
        // opens.
        FocusOn(d->Combo1[1]);
        const Tone5Type listBefore = RadioDataEdit.Tone5Data;
        QPushButton* buttons[3] = {d->Command1, d->Command2, d->Command3};
        // Compose returns whether the composer opened at all. The callback sets the type, code
        // number, separator and message, then confirms.
        const bool opened = Compose(buttons[c.target], [&](FrmSpecial& s) {
            s.Combo1[1]->setCurrentIndex(c.type);
            s.Combo1[0]->setCurrentIndex(c.number);
            s.Combo3->setCurrentIndex(c.separator);
            s.Text2->setText(c.message);
            s.CommandOK->click();
        });
        ASSERT_TRUE(opened) << c.code;
        EXPECT_EQ(SpecialTarget, c.target);
        if (c.target == 0) {
            const int row = c.number + 1;
            EXPECT_EQ(TrimFixStr(Working(row).Code), c.code);
            EXPECT_EQ(Working(row).CodeLen, c.codeLen) << c.code;
            EXPECT_EQ(Working(row).Empty, 0);
            const QString type = c.type == 0 ? Opt(60073) : QString(c.typeCell);
            EXPECT_EQ(d->MSHFlexGrid1->TextMatrix(row, 1), type) << c.code;
            EXPECT_EQ(d->MSHFlexGrid1->TextMatrix(row, 2), c.codeCell) << c.code;
        } else {
            EXPECT_EQ(d->Text4[c.target - 1]->text(), c.code);
            // A composition aimed at a box compares the whole code list with its copy from before,
            // and leaves row 1 untyped.
            EXPECT_EQ(RadioDataEdit.Tone5Data.Code, listBefore.Code) << "the code list is untouched";
            EXPECT_EQ(d->MSHFlexGrid1->TextMatrix(1, 1), "");
        }
    }
}

// A text message never makes a code longer than its target holds: 24
// characters in a PTT-ID code box, 40 in a code-list entry.
TEST_F(Frm5ToneGridTest, ComposedMessageFitsItsTarget)
{
    const struct {
        int target;
        int messageLimit;
        int codeLength;
    } cases[] = {{1, 8, 24}, {2, 8, 24}, {0, 16, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        SetAllDefault();
        Tone5Data.SelfID = "67890";
        auto d = Open();
        FocusOn(d->Combo1[1]);
        QPushButton* buttons[3] = {d->Command1, d->Command2, d->Command3};
        QString kept;
        ASSERT_TRUE(Compose(buttons[c.target], [&](FrmSpecial& s) {
            s.Combo1[0]->setCurrentIndex(0);
            s.Combo1[1]->setCurrentIndex(0);
            FocusOn(s.Text2);
            // Twenty letters are typed, but the message box keeps only as many as the target
            // allows.
            Type("ABCDEFGHIJKLMNOPQRST");
            kept = s.Text2->text();
            s.CommandOK->click();
        }));
        EXPECT_EQ(kept, QString("ABCDEFGHIJKLMNOP").left(c.messageLimit));
        if (c.target == 0) {
            EXPECT_EQ(Working(1).CodeLen, c.codeLength);
        } else {
            EXPECT_EQ(d->Text4[c.target - 1]->text().size(), c.codeLength);
            EXPECT_TRUE(d->Text4[c.target - 1]->text().startsWith("E1E2345E41424344"));
        }
    }
}

TEST_F(Frm5ToneGridTest, ComposedAniCodeGetsTheOwnIdOnOk)
{
    Tone5Data.SelfID = "67890";
    auto d = Open();
    FocusOn(d->Combo1[1]);
    // With row 37 current, the composer preselects code number 36, one below the row.
    d->MSHFlexGrid1->SetRow(37);
    QString preselected;
    Compose(d->Command1, [&](FrmSpecial& s) {
        preselected = s.Combo1[0]->currentText();
        s.Combo1[1]->setCurrentIndex(1);
        s.Combo3->setCurrentIndex(1);
        SetText(s.Text1[1], "11234");
        s.CommandOK->click();
    });
    EXPECT_EQ(preselected, "36");
    // Before OK the grid shows the callee with the repeated digit spelled out and the separator,
    // but no own ID.
    EXPECT_EQ(d->MSHFlexGrid1->TextMatrix(37, 2), "11234A");
    d->CommandOK->click();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    // OK turns the repeated 1 into E and puts the own ID 67890 where SelfID stood. Separator
    // position 1 is stored as 10.
    EXPECT_EQ(TrimFixStr(Code(37).Code), "1E234A67890");
    EXPECT_EQ(Code(37).CodeLen, 11);
    EXPECT_EQ(Tone5Data.Separator, 10);
}

TEST_F(Frm5ToneGridTest, ComposerChecksTheCalleeAndKeepsTheStoredSeparator)
{
    Tone5Data.SelfID = "12345";
    // The stored separator 12 appears in the composer as C.
    Tone5Data.Separator = 12;
    auto d = Open();
    FocusOn(d->Combo1[1]);
    MsgScript script;
    QString preselected;
    Compose(d->Command1, [&](FrmSpecial& s) {
        preselected = s.Combo1[0]->currentText();
        EXPECT_EQ(s.Combo3->currentText(), "C");
        EXPECT_TRUE(s.Frame2->isVisibleTo(&s));
        EXPECT_EQ(s.Text1[0]->text(), "12345");
        s.Combo3->setCurrentIndex(5);
        s.Combo1[1]->setCurrentIndex(1);
        EXPECT_EQ(s.Combo3->currentText(), "C") << "a type change brings the stored separator back";
        EXPECT_TRUE(s.Frame4->isVisibleTo(&s));
        EXPECT_FALSE(s.Frame2->isVisibleTo(&s));
        EXPECT_EQ(s.Frame4->title(), "ANI");
        s.Combo3->setCurrentIndex(5);
        // A four-digit callee fails the five-digit check when OK is pressed, and the composer
        // stays open.
        SetText(s.Text1[1], "1234");
        s.CommandOK->click();
        EXPECT_TRUE(s.isVisible()) << "a short callee keeps the composer open";
    });
    EXPECT_EQ(preselected, "99") << "no cell entered yet: the set-up left row 100 current";
    ASSERT_EQ(script.Count(), 1u);
    EXPECT_EQ(script.LastPrompt(), Msg900C());
    // Position 5 of the separator list stores 14, and it is written even though the callee check
    // then refuses.
    EXPECT_EQ(RadioDataEdit.Tone5Data.Separator, 14) << "the separator is stored before the check";
    EXPECT_EQ(Working(100).Empty, 1);
    EXPECT_EQ(d->MSHFlexGrid1->TextMatrix(100, 1), "");

    // The begin-box composer hides the code-number list. Its callee box takes digits only, so b is
    // dropped after Backspace shortened it.
    Compose(d->Command2, [&](FrmSpecial& s) {
        EXPECT_FALSE(s.Combo1[0]->isVisibleTo(&s));
        EXPECT_EQ(s.Label1[0]->text(), Opt(60302));
        FocusOn(s.Text1[0]);
        Key(Qt::Key_End);
        Key(Qt::Key_Backspace);
        Type("b");
        EXPECT_EQ(s.Text1[0]->text(), "1234");
        FocusOn(s.Text2);
        EXPECT_EQ(script.Count(), 2u) << "leaving a short callee shows the message";
        EXPECT_EQ(QApplication::focusWidget(), s.Text2) << "and lets the focus go";
        Type("hi there");
        // The message box upper-cases letters and drops the space.
        EXPECT_EQ(s.Text2->text(), "HITHERE");
        s.CommandCancel->click();
    });
    EXPECT_EQ(d->Text4[0]->text(), "") << "Cancel writes nothing";
}

TEST_F(Frm5ToneGridTest, ScrolledCodeEditorDoesNotOverwriteAComposedCode)
{
    Tone5Data.SelfID = "12345";
    auto d = Open();
    Grid* g = d->MSHFlexGrid1;
    // Row 3's editor is left open with uncommitted text. The scroll then commits it to the working
    // copy and hides it.
    Click(*d, 3, 2);
    Type("567");
    QScrollBar* bar = g->View()->verticalScrollBar();
    bar->setValue(bar->value() + 2);
    QApplication::processEvents();
    ASSERT_FALSE(d->Text3->isVisible());
    EXPECT_EQ(TrimFixStr(Working(3).Code), "567");

    Compose(d->Command1, [&](FrmSpecial& s) {
        // Position 2 of the number list is row 3. The composed ANI code replaces the 567 committed
        // by the scroll.
        s.Combo1[0]->setCurrentIndex(2);
        s.Combo1[1]->setCurrentIndex(1);
        s.CommandOK->click();
    });
    ASSERT_EQ(TrimFixStr(Working(3).Code), "12345DSelfID") << "ANI with the stored separator D";
    // Clicking another code cell must not recommit the hidden editor's old text over the composed
    // entry.
    Click(*d, 8, 2);
    EXPECT_EQ(g->TextMatrix(3, 1), "ANI");
    EXPECT_EQ(g->TextMatrix(3, 2), "12345D");
    EXPECT_EQ(TrimFixStr(Working(3).Code), "12345DSelfID") << "the hidden editor brings no old text back";
}

TEST_F(Frm5ToneGridTest, ScrolledCodeEditorDoesNotUndoANewOwnId)
{
    Tone5Data.SelfID = "12345";
    auto d = Open();
    Click(*d, 3, 2);
    Type("5432112345");  // callee 54321, own ID 12345
    QScrollBar* bar = d->MSHFlexGrid1->View()->verticalScrollBar();
    bar->setValue(bar->value() + 2);
    QApplication::processEvents();
    ASSERT_FALSE(d->Text3->isVisible());

    // A new own ID typed into Text2 and left with Tab replaces the old ID at the end of row 3's
    // code.
    FocusOn(d->Text2);
    Type("67890");
    Key(Qt::Key_Tab);
    ASSERT_EQ(TrimFixStr(Working(3).Code), "5432167890");
    Click(*d, 8, 2);
    EXPECT_EQ(TrimFixStr(Working(3).Code), "5432167890") << "the hidden editor brings no old ID back";
}

TEST_F(Frm5ToneGridTest, UserToneSet)
{
    const struct {
        int box;
        const char* typed;  // nullptr: not touched
        const char* shown;  // after leaving the box
        int stored;
    } boxes[] = {
        {0, nullptr, "2400.0", 24000}, {1, nullptr, ".0", 0},          {3, "3200", "3106.0", 31060},
        {4, "100", "288.5", 2885},     {5, "", "288.5", 2885},         {6, ".", "288.5", 2885},
        {7, "12a-34.5", "1234.5", 12345},
    };
    RadioDataEdit.Tone5Data.UserTone = {24000, 0, 2885, 9000, 9000, 9000, 9000, 9000,
                                        9000, 9000, 9000, 9000, 9000, 9000, 9000, 31060};
    const auto live = Tone5Data.UserTone;
    Frm5ToneDefTS d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.windowTitle(), QGetLangText(3103));
    EXPECT_EQ(d.CommandOK->text(), QGetLangText(101));
    EXPECT_EQ(d.Label1[10]->text(), "A");
    for (const auto& b : boxes) {
        if (!b.typed)
            continue;
        FocusOn(d.Text1[b.box]);
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Backspace);
        Type(b.typed);
        Key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.Text1[b.box + 1]) << "Enter moves on";
    }
    for (const auto& b : boxes)
        EXPECT_EQ(d.Text1[b.box]->text(), b.shown) << b.box;

    // OK while a box still has the focus clamps that box first.
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("9999");
    d.CommandOK->click();
    const auto& tones = RadioDataEdit.Tone5Data.UserTone;
    for (const auto& b : boxes)
        EXPECT_EQ(tones[static_cast<std::size_t>(b.box)], b.stored) << b.box;
    EXPECT_EQ(tones[8], 31060);
    EXPECT_EQ(tones[15], 31060);
    EXPECT_EQ(Tone5Data.UserTone, live) << "only the working copy changes";

    const auto before = RadioDataEdit.Tone5Data.UserTone;
    // Cancel on a second dialog leaves the working copy's tones as they were, whatever a box
    // holds.
    Frm5ToneDefTS again;
    SetText(again.Text1[0], "300.0");
    again.CommandCancel->click();
    EXPECT_EQ(RadioDataEdit.Tone5Data.UserTone, before);
}

}  // namespace
