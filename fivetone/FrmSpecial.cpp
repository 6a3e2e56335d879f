/*
 * Builds the special-call composer that the five-tone dialog opens modally. SpecialTarget, set
 * before construction, picks the destination. Target 0 is a code-list row, chosen in Combo1(0) and
 * preset to the grid's current row. Targets 1 and 2 are the PTT-ID begin and end boxes, and for
 * them the row list is hidden. Combo1(1) picks a text message, ANI or PTT-ID call and shows Frame2
 * (callee Text1(0), message Text2) or Frame4 (callee Text1(1), separator Combo3). OK composes the
 * code with ComposeSpecialCode and writes it into the PTT-ID box, or into the row's code entry and
 * grid cells.
 */
#include "fivetone/FrmSpecial.h"

#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/Records.h"
#include "fivetone/FiveToneUi.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/SpecialCall.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Layout in twips.
constexpr int kClientWidth = 5400;
constexpr int kClientHeight = 3300;
constexpr int kBoxHeight = 315;

QRect Twips(int left, int top, int width, int height)
{
    return QRect(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

int CalleeBox(int callType)
{
    // A text message takes its callee from Text1(0) in Frame2, and every other call type from
    // Text1(1) in Frame4.
    return callType == kCallTextMessage ? 0 : 1;
}

}  // namespace

FrmSpecial::FrmSpecial(Frm5Tone* owner)
    : QDialog(owner), owner_(owner)
{
    setObjectName(QStringLiteral("FrmSpecial"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(TwipsToPx(kClientWidth), TwipsToPx(kClientHeight));

    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(this);
        NameControl(Label1[i], QStringLiteral("Label1"), i);
        Combo1[i] = new QComboBox(this);
        NameControl(Combo1[i], QStringLiteral("Combo1"), i);
        KeepListIndex(Combo1[i]);
        Combo1[i]->setGeometry(Twips(2400, 120 + 400 * i, 1800, kBoxHeight));
    }
    Frame2 = new QGroupBox(this);
    NameControl(Frame2, QStringLiteral("Frame2"));
    Frame4 = new QGroupBox(this);
    NameControl(Frame4, QStringLiteral("Frame4"));
    for (int i = 0; i < 2; ++i) {
        QGroupBox* frame = i == 0 ? Frame2 : Frame4;
        // Both frames share one rectangle, and ResetSpecialFrames hides both before a call type
        // shows one.
        frame->setGeometry(Twips(120, 960, kClientWidth - 240, 1500));
        Label2[i] = new QLabel(frame);
        NameControl(Label2[i], QStringLiteral("Label2"), i);
        Text1[i] = new QLineEdit(frame);
        NameControl(Text1[i], QStringLiteral("Text1"), i);
        SetMaxLength(Text1[i], 5);
        Text1[i]->setGeometry(Twips(2280, 300, 1500, kBoxHeight));
    }
    Label3 = new QLabel(Frame2);
    NameControl(Label3, QStringLiteral("Label3"));
    Text2 = new QLineEdit(Frame2);
    NameControl(Text2, QStringLiteral("Text2"));
    Text2->setGeometry(Twips(2280, 720, 2700, kBoxHeight));
    Label5 = new QLabel(Frame4);
    NameControl(Label5, QStringLiteral("Label5"));
    Combo3 = new QComboBox(Frame4);
    NameControl(Combo3, QStringLiteral("Combo3"));
    KeepListIndex(Combo3);
    Combo3->setGeometry(Twips(2280, 720, 1500, kBoxHeight));
    CommandOK = new QPushButton(this);
    NameControl(CommandOK, QStringLiteral("CommandOK"));
    CommandOK->setGeometry(Twips(1200, 2700, 1300, 375));
    CommandCancel = new QPushButton(this);
    NameControl(CommandCancel, QStringLiteral("CommandCancel"));
    CommandCancel->setGeometry(Twips(2900, 2700, 1300, 375));

    for (int i = 0; i < 2; ++i) {
        OnClick(Combo1[i], [this, i] { Combo1_Click(i); });
        OnKeyPress(Text1[i], [](int& KeyAscii) {
            if (KeyAscii == 13) {
                KeyAscii = 0;
                QueueTabKey();
                return;
            }
            KeyAscii = CalleeKey(KeyAscii);
        });
        OnGotFocus(Text1[i], [box = Text1[i]] { box->selectAll(); });
        OnLostFocus(Text1[i], [this, i] { Text1_LostFocus(i); });
    }
    OnKeyPress(Text2, [](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            QueueTabKey();
            return;
        }
        KeyAscii = MessageKey(KeyAscii);
    });
    OnGotFocus(Text2, [this] { Text2->selectAll(); });
    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
    SetDialogKeys(this);

    // Both callees start with five characters, so the length check at OK passes until they are
    // shortened. Form_Load runs here, so SpecialTarget must already be set.
    SetText(Text1[0], QStringLiteral("12345"));
    SetText(Text1[1], QStringLiteral("12345"));
    Form_Load();
}

void FrmSpecial::Form_Load()
{
    setWindowTitle(U8(GetLangSectionText("OPTION", 60062)));
    Label1[0]->setText(U8(GetLangSectionText("OPTION", 60063)));
    Label1[1]->setText(U8(GetLangSectionText("OPTION", 60064)));
    Combo1[1]->clear();
    Combo1[1]->addItems({U8(GetLangSectionText("OPTION", 60073)), QStringLiteral("ANI"), QStringLiteral("PTTID")});
    Frame2->setTitle(U8(GetLangSectionText("OPTION", 60073)));
    CommandOK->setText(U8(GetLangSectionText("OPTION", 60024)));
    CommandCancel->setText(U8(GetLangSectionText("OPTION", 60025)));
    Label2[1]->setText(U8(GetLangSectionText("OPTION", 60076)));
    Label2[0]->setText(U8(GetLangSectionText("OPTION", 60076)));
    Label5->setText(U8(GetLangSectionText("OPTION", 60313)));
    Label3->setText(U8(GetLangSectionText("OPTION", 60077)));

    // A PTT-ID code box holds a shorter message than a code-list entry.
    SetMaxLength(Text2, MessageLimit(SpecialTarget));
    // For the PTT-ID boxes there is no row to choose, so the row list is hidden and its label
    // reworded.
    if (SpecialTarget == 1) {
        Label1[0]->setText(U8(GetLangSectionText("OPTION", 60302)));
        Combo1[0]->setVisible(false);
    } else if (SpecialTarget == 2) {
        Label1[0]->setText(U8(GetLangSectionText("OPTION", 60303)));
        Combo1[0]->setVisible(false);
    }
    PlaceLabelLeftOf(Label1[0], Combo1[0]);
    PlaceLabelLeftOf(Label1[1], Combo1[1]);
    PlaceLabelLeftOf(Label2[0], Text1[0]);
    PlaceLabelLeftOf(Label2[1], Text1[1]);
    PlaceLabelLeftOf(Label5, Combo3);
    PlaceLabelLeftOf(Label3, Text2);

    Combo3->clear();
    // Item 0 is a captioned "none" entry followed by the letters A..F. Index 0 gives an empty
    // letter at OK.
    QStringList separators{U8(GetLangSectionText("OPTION", 60318))};
    for (char letter = 'A'; letter <= 'F'; ++letter)
        separators << QString(QLatin1Char(letter));
    Combo3->addItems(separators);

    InitComboLists();
    ResetSpecialFrames();
    Combo1[1]->setCurrentIndex(0);
}

void FrmSpecial::InitComboLists()
{
    QStringList numbers;
    for (int n = 0; n <= 99; ++n)
        numbers << QString::number(n);
    Combo1[0]->clear();
    Combo1[0]->addItems(numbers);
    const int row = owner_->MSHFlexGrid1->Row();
    // Grid row r selects code number r - 1. The header row selects the first number, "0".
    SelectText(Combo1[0], row < 1 ? Combo1[0]->itemText(0) : QString::number(row - 1));
}

void FrmSpecial::ResetSpecialFrames()
{
    Frame2->setVisible(false);
    Frame4->setVisible(false);
    const int separator = RadioDataEdit.Tone5Data.Separator;
    // Separator values 10..15 map to the letters A..F, so 12 gives "C". Any other value passes an
    // empty letter to GetComboListText.
    const QString letter = separator >= 10 && separator <= 15 ? QString(QLatin1Char('A' + separator - 10)) : QString();
    SelectText(Combo3, GetComboListText(Combo3, letter));
}

void FrmSpecial::Combo1_Click(int Index)
{
    if (Index != 1)
        return;
    ResetSpecialFrames();
    // A PTT-ID call shows neither frame, since it needs no callee.
    switch (Combo1[1]->currentIndex()) {
    case kCallTextMessage:
        Frame2->setVisible(true);
        break;
    case kCallAni:
        Frame4->setTitle(Combo1[1]->currentText());
        Frame4->setVisible(true);
        break;
    default:
        break;
    }
}

void FrmSpecial::CalleeMessage()
{
    MsgBox(GetLangSectionText("MSG", "900C"), vbOKOnly);
}

void FrmSpecial::Text1_LostFocus(int Index)
{
    if (Text1[Index]->text().size() >= 5)
        return;
    // The check runs again after focus has moved, and warns only if the callee is still shorter
    // than five characters.
    AfterFocusChange(this, [this, Index] {
        if (Text1[Index]->text().size() < 5)
            CalleeMessage();
    });
}

void FrmSpecial::CommandOK_Click()
{
    const int n = std::max(0, Combo1[0]->currentIndex());
    Tone5Type& t = RadioDataEdit.Tone5Data;
    // The separator is stored before the callee check, so it is kept even when OK returns on a
    // short callee.
    t.Separator = static_cast<int16_t>(SeparatorValue(Combo3->currentIndex(), Bytes(Combo3->currentText())));

    const int callType = std::max(0, Combo1[1]->currentIndex());
    QLineEdit* callee = Text1[CalleeBox(callType)];
    // A PTT-ID call needs no callee, so its length is not checked.
    if (callType != kCallPttId && callee->text().size() < 5) {
        CalleeMessage();
        return;
    }
    const std::string ownId = Bytes(owner_->Text2->text());
    const QString letter = Combo3->currentIndex() > 0 ? Combo3->currentText() : QString();
    const std::string calleeText = Bytes(callee->text());
    const std::string message = Bytes(Text2->text());

    if (SpecialTarget == 1 || SpecialTarget == 2) {
        const std::string code = ComposeSpecialCode(callType, false, calleeText, Bytes(letter), ownId, message);
        QLineEdit* box = owner_->Text4[static_cast<std::size_t>(SpecialTarget - 1)];
        SetText(box, Latin1(code));
        // Like a typed PTT-ID code, the composed code is normalised against the own ID.
        SetText(box, Latin1(Get5ToneCodeE(Bytes(box->text()), ownId)));
        accept();
        return;
    }

    const std::string code = ComposeSpecialCode(callType, true, calleeText, Bytes(letter), ownId, message);
    Grid* grid = owner_->MSHFlexGrid1;
    // The grid row is one below the code number, so code 5 is shown on row 6.
    const int row = n + 1;
    QString shown;
    // A PTT-ID call leaves the code cell empty.
    if (callType == kCallTextMessage)
        shown = callee->text() + QLatin1Char(' ') + U8(GetLangSectionText("OPTION", 60084)) + Text2->text();
    else if (callType == kCallAni)
        shown = callee->text() + letter;
    grid->SetTextMatrix(row, 2, shown);

    const ComposedEntry entry = ComposeListEntry(callType, code, ownId);
    Tone5CodeType& e = t.Code[static_cast<std::size_t>(n)];
    e.Code = entry.code;
    // CodeLen is capped at 40, while the composed code string is stored as it is.
    e.CodeLen = static_cast<uint8_t>(std::min(entry.codeLen, 40));
    e.Empty = 0;
    // Setting the type cell makes the row a special-code row, so EnterCell no longer opens its
    // code editor and a double-click can reset it.
    grid->SetTextMatrix(row, 1, Combo1[1]->currentText());
    accept();
}

void FrmSpecial::CommandCancel_Click()
{
    reject();
}
