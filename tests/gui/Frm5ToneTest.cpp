// The five-tone dialog: what its load shows of the record and repairs in the
// working copy, the option lists and what they store, the own-ID box and the
// codes that follow a new own ID, the information codes, OK with its checks
// and the channel repairs, Cancel, the decode time written at once, and the
// Edit menu command that opens the dialog.
#include "tests/gui/FiveToneFixture.h"

#include "fivetone/InfoCodes.h"

#include "core/ChannelList.h"
#include "core/Helpers.h"
#include "core/ToneCodec.h"
#include "ui/FormLanguage.h"
#include "shell/MainWindow.h"
#include "ui/Twips.h"
#include "tests/gui/ProgramFolder.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

using Frm5ToneTest = FiveToneFixture;

TEST_F(Frm5ToneTest, LoadShowsTheRecordAndRepairsTheWorkingCopy)
{
    Tone5Type& t = Tone5Data;
    t.SelfID = "12345";
    // The stored tone length 5 shows as 50 and wins over EEA's own default of 40.
    t.Standard = 9;  // EEA: its default of 40 ms gives way to the stored 50 ms
    t.DecodeResponse = 1;
    t.ToneLength = 5;
    t.Time1 = 3;
    t.ResetTime = 25;
    t.Time2 = 255;
    t.Time3 = 3;
    t.FirstDigitDelay = 1;
    t.PauseTime = 0;
    t.PauseDigit = 0;
    t.SideTone = 1;
    FileData.Tone5DecodeTime = 7;
    // A CodeLen longer than the stored begin code shows as 123EE. An end CodeLen of 3 cuts 12345
    // down to 123.
    t.PttIdBegin.Code = "123";
    t.PttIdBegin.CodeLen = 5;
    t.PttIdBegin.Standard = 2;
    t.PttIdBegin.ToneLength = 70;
    t.PttIdEnd.Code = "12345";
    t.PttIdEnd.CodeLen = 3;
    t.PttIdEnd.Standard = 12;
    t.PttIdEnd.ToneLength = 10;
    UseCode(1, "1E2E3", 6, 10, "AB");
    UseCode(3, "1E234A12345", 1, 7, "ANI");
    UseCode(4, "E1E2345E4849");
    UseCode(5, "E612345");
    UseCode(6, "123", 16, 70);
    UseCode(7, "7");
    UseCode(8, "1234");
    Code(8).CodeLen = 45;
    const RadioDataType before = RadioData;

    Frm5Tone d;
    // Building the dialog only reads the record. The repairs checked below land in the working
    // copy, never in RadioData.
    EXPECT_EQ(RadioData, before) << "the load writes nothing back";

    const struct {
        int list;
        QString text;
    } lists[] = {{1, "EEA"},  {2, Opt(60058)}, {3, "50"},     {4, "30"}, {5, "2.5"}, {6, "2550"},
                 {7, QGetLangText(1755)},      {8, "10"},     {9, "0"},  {10, QGetLangText(1755)}, {11, "70"}};
    for (const auto& c : lists)
        EXPECT_EQ(d.Combo1[c.list]->currentText(), c.text) << "Combo1(" << c.list << ")";
    // With pause digit 0 shown, the pause-time list is disabled.
    EXPECT_FALSE(d.Combo1[9]->isEnabled()) << "no pause digit, no pause time";
    EXPECT_TRUE(d.Check1->isChecked());
    EXPECT_EQ(d.Text2->text(), "12345");
    EXPECT_EQ(d.Text4[0]->text(), "123EE");
    EXPECT_EQ(d.Combo4[0]->currentText(), "ZVEI3");
    EXPECT_EQ(d.Combo5[0]->currentText(), "70");
    EXPECT_EQ(d.Text4[1]->text(), "123");
    EXPECT_EQ(d.Combo4[1]->currentText(), "MODAT");
    EXPECT_EQ(d.Combo5[1]->currentText(), "100");
    EXPECT_EQ(d.ToneStandardInfo().substr(0, 7), "MODAT\r\n") << "the standard selected last";
    EXPECT_TRUE(d.Text1->toPlainText().startsWith("MODAT\n"));

    Grid* g = d.MSHFlexGrid1;
    ASSERT_EQ(g->Rows(), 101);
    ASSERT_EQ(g->Cols(), 6);
    const QString headers[6] = {Opt(60053), Opt(60062), Opt(60079), Opt(60061), Opt(60080), Opt(60305)};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(g->TextArray(c), headers[c]) << "header " << c;
    // The text-message row shows the callee, eight blanks, a label and the message.
    const QString message = "12345" + QString(8, ' ') + Opt(60084) + "HI";
    const struct {
        int row;
        QString type, code, standard, length, name;
    } rows[] = {
        {1, "", "1E2E3", "CCIR1", "100", "AB"},
        {2, "", "", "ZVEI1", "70", ""},  // free
        {3, "ANI", "11234A", "ZVEI2", "70", "ANI"},
        {4, Opt(60073), message, "ZVEI1", "70", ""},
        {5, "PTTID", "", "ZVEI1", "70", ""},
        {6, "", "123", "ZVEI1", "70", ""},  // standard 16 and tone length 70 repaired
        {7, "", "7", "ZVEI1", "70", ""},    // one character after a special row: a plain code
        {8, "", "", "ZVEI1", "70", ""},     // CodeLen 45 repaired to 0
    };
    for (const auto& r : rows) {
        // Column 0 numbers the codes from 0, one less than the grid row.
        EXPECT_EQ(g->TextMatrix(r.row, 0), QString::number(r.row - 1));
        EXPECT_EQ(g->TextMatrix(r.row, 1), r.type) << r.row;
        EXPECT_EQ(g->TextMatrix(r.row, 2), r.code) << r.row;
        EXPECT_EQ(g->TextMatrix(r.row, 3), r.standard) << r.row;
        EXPECT_EQ(g->TextMatrix(r.row, 4), r.length) << r.row;
        EXPECT_EQ(g->TextMatrix(r.row, 5), r.name) << r.row;
    }
    EXPECT_EQ(g->Row(), 100) << "the grid set-up leaves the last row current";
    EXPECT_EQ(g->Col(), 0);

    const Tone5Type& w = RadioDataEdit.Tone5Data;
    // The out-of-range Time3 3 is repaired to 0 in the working copy, and row 6's standard 16 falls
    // back to 0.
    EXPECT_EQ(w.Time3, 0);
    EXPECT_EQ(Working(6).Standard, 0);
    EXPECT_EQ(Working(6).ToneLength, 7);
    EXPECT_EQ(Working(8).CodeLen, 0);
    EXPECT_EQ(w.PttIdBegin.ToneLength, 70) << "a PTT-ID tone length outside the list is only shown as 70";
    EXPECT_EQ(d.CurInfoCodeID, 1);
    EXPECT_EQ(d.CurTone5Row, 0);

    EXPECT_EQ(d.windowTitle(), Opt(60052));
    EXPECT_EQ(d.Label1[1]->text(), QGetLangText(3004));
    EXPECT_EQ(d.Label1[11]->text(), Opt(60315));
    EXPECT_EQ(d.Frame1[1]->title(), Opt(60303));
    EXPECT_EQ(d.Combo7[0]->count(), 7);
    EXPECT_EQ(d.Combo7[0]->itemText(3), Opt(60069));
    // The label's right edge stands 100 twips to the left of its list.
    EXPECT_EQ(d.Label1[4]->geometry().right() + 1, d.Combo1[4]->x() - TwipsToPx(100));
    EXPECT_EQ(FindControl<QComboBox>(&d, "Combo1(11)"), d.Combo1[11]);
    EXPECT_EQ(FindControl<QLineEdit>(&d, "Text4(1)"), d.Text4[1]);
}

TEST_F(Frm5ToneTest, ChoosingAStandardSetsItsToneLengthAndTable)
{
    Frm5Tone d;
    const char* defaults[14] = {"70", "70", "70", "70", "70", "70", "100", "70", "100", "40", "100", "70", "40", "70"};
    // Before each standard is picked, the tone length is set to position 1. Picking the standard
    // must then overwrite that choice with its default. Standard 0 comes last so that it too is a
    // change.
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}) {
        d.Combo1[3]->setCurrentIndex(1);  // the user's own choice first
        d.Combo1[1]->setCurrentIndex(k);
        EXPECT_EQ(d.Combo1[3]->currentText(), defaults[k]) << k;
        EXPECT_EQ(QString::fromStdString(d.ToneStandardInfo()).section("\r\n", 0, 0), d.Combo1[1]->currentText());
    }
    // The PTT-ID standard lists set their own tone lengths the same way: position 9 gives 40,
    // position 6 gives 100.
    d.Combo4[1]->setCurrentIndex(9);
    EXPECT_EQ(d.Combo5[1]->currentText(), "40");
    EXPECT_EQ(d.ToneStandardInfo().substr(0, 5), "EEA\r\n");
    d.Combo4[0]->setCurrentIndex(6);
    EXPECT_EQ(d.Combo5[0]->currentText(), "100");
    EXPECT_EQ(RadioDataEdit.Tone5Data.Standard, 0) << "a choice stores nothing before OK";

    // Any pause digit other than position 0 enables the pause-time list.
    d.Combo1[10]->setCurrentIndex(3);
    EXPECT_TRUE(d.Combo1[9]->isEnabled());
    d.Combo1[10]->setCurrentIndex(0);
    EXPECT_FALSE(d.Combo1[9]->isEnabled());
}

TEST_F(Frm5ToneTest, OkStoresTheListPositions)
{
    Tone5Data.SelfID = "12345";
    Frm5Tone d;
    d.Combo1[1]->setCurrentIndex(13);
    const struct {
        int list;
        int pick;
    } picks[] = {{2, 2}, {3, 7}, {4, 254}, {5, 250}, {6, 0}, {7, 1}, {8, 99}, {10, 3}, {9, 255}, {11, 200}};
    for (const auto& p : picks)
        d.Combo1[p.list]->setCurrentIndex(p.pick);
    d.Check1->setChecked(false);
    SetText(d.Text4[0], "1123");
    d.Combo4[0]->setCurrentIndex(3);
    d.Combo5[0]->setCurrentIndex(7);
    d.CommandOK->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);

    const Tone5Type& t = Tone5Data;
    EXPECT_EQ(t.Standard, 13);
    EXPECT_EQ(t.DecodeResponse, 2);
    EXPECT_EQ(t.ToneLength, 10);
    EXPECT_EQ(t.Time1, 255);
    EXPECT_EQ(t.ResetTime, 250);
    EXPECT_EQ(t.Time2, 1);
    EXPECT_EQ(t.Time3, 5);
    EXPECT_EQ(t.FirstDigitDelay, 100);
    EXPECT_EQ(t.PauseDigit, 13);
    EXPECT_EQ(t.PauseTime, 255);
    EXPECT_EQ(FileData.Tone5DecodeTime, 200);
    EXPECT_EQ(t.SideTone, 0);
    EXPECT_EQ(t.SelfIDLen, 5);
    EXPECT_EQ(t.SelfID.Raw(), "12345 ");
    EXPECT_EQ(TrimFixStr(t.PttIdBegin.Code), "1E23");
    EXPECT_EQ(t.PttIdBegin.CodeLen, 4);
    EXPECT_EQ(t.PttIdBegin.Standard, 3);
    EXPECT_EQ(t.PttIdBegin.ToneLength, 10);
}

TEST_F(Frm5ToneTest, OwnIdBoxTakesFiveDigitsOnly)
{
    MsgScript script;
    auto d = Open();
    // Letters, the minus sign and the pasted 999 are all refused, leaving 1234.
    ASSERT_EQ(QApplication::focusWidget(), d->Text2) << "the own ID holds the focus when the dialog opens";
    QApplication::clipboard()->setText("999");
    Type("a1-2");
    Key(Qt::Key_V, Qt::ControlModifier);
    Type("34");
    EXPECT_EQ(d->Text2->text(), "1234");
    // Enter with four digits shows the five-digit message and keeps the focus in the box.
    Key(Qt::Key_Return);
    ASSERT_EQ(script.Count(), 1u);
    EXPECT_EQ(script.LastPrompt(), Msg900C());
    EXPECT_EQ(QApplication::focusWidget(), d->Text2) << "four digits keep the focus in the box";
    EXPECT_EQ(d->Text2->text(), "1234");

    Key(Qt::Key_End);
    Type("5");
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->Combo1[1]) << "Enter moves on";
    EXPECT_EQ(script.Count(), 1u);
    // The working copy's own ID is space-padded to six characters, with SelfIDLen 5.
    EXPECT_EQ(RadioDataEdit.Tone5Data.SelfID.Raw(), "12345 ");

    // OK with four digits: the message, nothing stored.
    SetText(d->Text2, "1234");
    const RadioDataType before = RadioData;
    d->CommandOK->click();
    EXPECT_EQ(script.Count(), 2u);
    EXPECT_EQ(script.LastPrompt(), Msg900C());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(RadioData, before);
}

TEST_F(Frm5ToneTest, CodesFollowANewOwnId)
{
    Tone5Data.SelfID = "12345";
    const struct {
        int number;
        const char* stored;
        const char* afterLeaving;  // the working copy once the box is left
        const char* afterOk;       // the record after OK
    } codes[] = {
        {1, "1E234A12345", "11234A67890", "1E234A67890"},
        {2, "1E23412345", "1123467890", "1E23467890"},
        {3, "E212345", "E267890", "E267890"},
        {4, "E612345", "E667890", "E6E7890"},
        {5, "123456712345", "123456712345", "123456712345"},
        {6, "1E23454321", "1E23454321", "1E23454321"},
        {7, "11234ASelfID", "1E234A67890", "1E234A67890"},
    };
    for (const auto& c : codes)
        UseCode(c.number, c.stored);
    Tone5Data.PttIdBegin.Code = "1E234A12345";
    Tone5Data.PttIdBegin.CodeLen = 11;

    auto d = Open();
    // Five Backspaces from the end remove the old own ID 12345 before the new one is typed.
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Type("67890");
    Key(Qt::Key_Tab);
    for (const auto& c : codes)
        EXPECT_EQ(TrimFixStr(Working(c.number).Code), c.afterLeaving) << c.stored;
    EXPECT_EQ(d->Text4[0]->text(), "11234A67890");
    EXPECT_EQ(d->MSHFlexGrid1->TextMatrix(1, 2), "11234A");
    EXPECT_EQ(d->MSHFlexGrid1->TextMatrix(1, 1), "ANI");

    d->CommandOK->click();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    for (const auto& c : codes) {
        EXPECT_EQ(TrimFixStr(Code(c.number).Code), c.afterOk) << c.stored;
        EXPECT_EQ(Code(c.number).CodeLen, std::string(c.afterOk).size()) << c.stored;
    }
    EXPECT_EQ(TrimFixStr(Tone5Data.PttIdBegin.Code), "1E234A67890");
}

TEST_F(Frm5ToneTest, InformationCodes)
{
    Tone5Type& t = Tone5Data;
    t.SelfID = "12345";
    // Each information code is stored with a function, a response, digits and a name.
    StoreInfoCode(t.Info[0], 3, 2, "123", "KILL");
    StoreInfoCode(t.Info[1], 5, 2, "999", "WAKE");
    StoreInfoCode(t.Info[2], 6, 1, "", "XX");
    auto d = Open();
    FocusOn(d->Combo6);  // leaving the own ID shows the record again, information code 1 with it
    EXPECT_EQ(d->Frame3->title(), QGetLangText(3005) + "1");
    // Function 3 shows its response 2 in a disabled list.
    EXPECT_EQ(d->Combo7[0]->currentIndex(), 3);
    EXPECT_EQ(d->Combo7[1]->currentIndex(), 2);
    EXPECT_FALSE(d->Combo7[1]->isEnabled());
    EXPECT_EQ(d->Text5->text(), "123");
    EXPECT_EQ(d->Text7->text(), "KILL");

    // Position 2 of the code list is information code 3. With function 6, the name box is emptied
    // and disabled.
    d->Combo6->setCurrentIndex(2);
    EXPECT_EQ(d->CurInfoCodeID, 3);
    EXPECT_EQ(d->Combo7[1]->currentIndex(), 1) << "the stored response, though function 6 would force 0";
    EXPECT_EQ(d->Text7->text(), "");
    EXPECT_FALSE(d->Text7->isEnabled());

    d->Combo6->setCurrentIndex(3);  // code 4: function 0
    const struct {
        int function;
        int responses;
        int position;
        bool enabled;
    } rules[] = {{1, 2, 0, true}, {4, 3, 2, false}, {0, 3, 2, true}, {2, 3, 0, false}};
    for (const auto& r : rules) {
        d->Combo7[0]->setCurrentIndex(r.function);
        EXPECT_EQ(d->Combo7[1]->count(), r.responses) << r.function;
        EXPECT_EQ(d->Combo7[1]->currentIndex(), r.position) << r.function;
        EXPECT_EQ(d->Combo7[1]->isEnabled(), r.enabled) << r.function;
    }
    FocusOn(d->Text5);
    // The digit box upper-cases letters and drops G, the minus sign and the space.
    Type("a1bG- ");
    EXPECT_EQ(d->Text5->text(), "A1B");
    d->Text7->setText("AB  ");
    // Switching to code 8 saves code 4 into the working copy. Its digits are padded to twelve and
    // its name to seven.
    d->Combo6->setCurrentIndex(7);
    EXPECT_EQ(d->Frame3->title(), QGetLangText(3005) + "8");
    const Tone5InfoType& saved = RadioDataEdit.Tone5Data.Info[3];
    EXPECT_EQ(saved.DecodeFunction, 2);
    EXPECT_EQ(saved.DecodeResponse, 0);
    EXPECT_EQ(saved.Code.Raw(), "A1B         ");
    EXPECT_EQ(saved.CodeLen, 3);
    EXPECT_EQ(saved.Name.Raw(), "AB     ");
    EXPECT_EQ(RadioDataEdit.Tone5Data.Info[2].Name.Raw(), std::string(7, ' ')) << "function 6 stores no name";
    EXPECT_EQ(d->Text5->text(), "") << "code 8 has no digits";
}

TEST_F(Frm5ToneTest, KillStunAndWakeUpCodesMustAgreeBeforeOk)
{
    const struct {
        int functions[2];
        const char* digits[2];
        // Each case lists the messages expected in order. The last case, with functions 3 and 5
        // and different digits, is the only one OK accepts.
        int messages[2];  // [OPTION] keys shown, 0 for none
    } cases[] = {
        {{3, 0}, {"111", ""}, {60300, 0}},
        {{3, 5}, {"111", "111"}, {60301, 0}},
        {{3, 5}, {"", ""}, {60301, 0}},
        {{4, 3}, {"1", "1"}, {60300, 60301}},
        {{3, 5}, {"111", "222"}, {0, 0}},
    };
    for (const auto& c : cases) {
        SetAllDefault();
        Tone5Data.SelfID = "12345";
        FileData.Tone5DecodeTime = 2;
        for (int i = 0; i < 2; ++i)
            StoreInfoCode(Tone5Data.Info[static_cast<std::size_t>(i)], c.functions[i], 2, c.digits[i], "");
        const RadioDataType before = RadioData;
        MsgScript script;
        Frm5Tone d;
        // Decode-time position 4 and Time1 position 9 are picked. OK must write the decode time 4
        // even when it later refuses.
        d.Combo1[11]->setCurrentIndex(4);
        d.Combo1[4]->setCurrentIndex(9);
        d.CommandOK->click();
        std::vector<std::string> shown;
        for (const MsgRequest& r : script.Asked())
            shown.push_back(r.prompt);
        std::vector<std::string> expected;
        for (int key : c.messages)
            if (key != 0)
                expected.push_back(GetLangSectionText("OPTION", key));
        EXPECT_EQ(shown, expected) << c.functions[0] << "/" << c.functions[1];
        EXPECT_EQ(FileData.Tone5DecodeTime, 4) << "the decode time is stored before the check";
        if (expected.empty()) {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(Tone5Data.Time1, 10);
        } else {
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_EQ(RadioData, before) << "a refused OK copies nothing back";
            // A refused OK keeps the working copy, Time1 10 included, but copies nothing into
            // RadioData.
            EXPECT_EQ(RadioDataEdit.Tone5Data.Time1, 10) << "the working copy holds the transfer";
        }
    }
}

TEST_F(Frm5ToneTest, OkCopiesTheWorkingCopyBackAndRepairsCodeNumbers)
{
    Tone5Data.SelfID = "12345";
    UseCode(3, "123", 0, 70, "NAME");
    UseCode(8, "777");
    Code(2).Name = "FREE";  // a free entry's name is not shown and not kept
    Code(2).Standard = 5;
    // Channel Tone5Code and alert IdCode are zero-based: Tone5Code 5 points at code 6, which is
    // free here.
    MakeChannels({1, 2, 3});
    UFreData[0].OptSig = 3;
    UFreData[0].Tone5Code = 5;  // code 6 is free
    UFreData[1].OptSig = 3;
    UFreData[1].Tone5Code = 7;  // code 8 is in use
    AlertData.IdCodeType = 2;
    // IdCode 50 points at code 51, which is free, so OK moves it too.
    AlertData.IdCode = 50;
    int redraws = 0;
    SetGridRedrawHook([&] { ++redraws; });

    Frm5Tone d;
    const int16_t ani = RadioData.DTMFData.Ani;
    // OK copies the whole working copy back, so this change made after opening is undone.
    RadioData.DTMFData.Ani = static_cast<int16_t>(ani + 1);  // changed behind the dialog's back
    d.Combo1[6]->setCurrentIndex(4);
    d.CommandOK->click();
    SetGridRedrawHook(nullptr);
    ASSERT_EQ(d.result(), QDialog::Accepted);

    EXPECT_EQ(RadioData.Tone5Data, RadioDataEdit.Tone5Data);
    EXPECT_EQ(RadioData.DTMFData.Ani, ani) << "the whole radio part is copied back";
    EXPECT_EQ(Tone5Data.Time2, 5);
    // The shown 70 of a code loaded without a stored length is written back as 7.
    EXPECT_EQ(Code(3).ToneLength, 7) << "the default 70 is stored back as 7";
    EXPECT_EQ(Code(3).Name.Raw(), "NAME   ");
    EXPECT_EQ(Code(2).Empty, 1);
    EXPECT_EQ(Code(2).Standard, 0);
    EXPECT_EQ(Code(2).ToneLength, 7);
    EXPECT_EQ(Code(2).Name.Raw(), std::string(7, ' '));
    // A channel on a free code moves to code 3, stored as 2, the first code in use.
    EXPECT_EQ(UFreData[0].Tone5Code, 2) << "moved onto the first code in use";
    EXPECT_EQ(UFreData[1].Tone5Code, 7);
    EXPECT_EQ(AlertData.IdCode, 2);
    // The grid redraw hook runs exactly once for the whole OK.
    EXPECT_EQ(redraws, 1);
}

TEST_F(Frm5ToneTest, DecodeTimeIsWrittenAtOnceAndSurvivesCancel)
{
    Tone5Data.SelfID = "12345";
    FileData.Tone5DecodeTime = 2;
    const RadioDataType before = RadioData;
    auto d = Open();
    // Position 9 of the decode-time list is stored as 9 and shown as 90.
    d->Combo1[11]->setCurrentIndex(9);
    d->Combo1[4]->setCurrentIndex(20);
    EXPECT_EQ(FileData.Tone5DecodeTime, 2) << "a pick alone stores nothing";
    // Moving the focus on from the own-ID box writes the picked decode time straight into
    // FileData.
    FocusOn(d->Text2);
    Key(Qt::Key_Tab);
    EXPECT_EQ(FileData.Tone5DecodeTime, 9);
    d->CommandCancel->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(FileData.Tone5DecodeTime, 9);
    EXPECT_EQ(RadioData, before) << "Cancel drops the working copy";

    Frm5Tone again;
    // The Time1 list position is Time1 minus one.
    EXPECT_EQ(again.Combo1[4]->currentIndex(), Tone5Data.Time1 - 1) << "each opening starts from the record";
    EXPECT_EQ(again.Combo1[11]->currentText(), "90");
}

TEST_F(Frm5ToneTest, EditMenuOpensTheDialogModally)
{
    TempProgramFolder folder;  // closing the main window writes its settings there
    FrmMain form;
    Tone5Data.SelfID = "12345";
    Tone5Data.Time1 = 20;
    bool opened = false;
    // The queued call runs inside the modal loop the menu command starts. It picks Time1 position
    // 0 and confirms, so the dialog stores Time1 1.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<Frm5Tone*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->Combo1[4]->setCurrentIndex(0);
            dialog->CommandOK->click();
        }
    });
    // The menu command returns only after the dialog has closed, and no modal window is left.
    form.MnuView5Tone_Click();
    ASSERT_TRUE(opened);
    EXPECT_EQ(Tone5Data.Time1, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
