/*
 * Builds the user tone-set dialog: sixteen boxes in two columns of eight, one per digit 0..F,
 * filled from RadioDataEdit.Tone5Data.UserTone through UserToneText when the dialog is
 * constructed. Each box selects its text on focus, turns Enter into a Tab and passes every other
 * key through UserToneKey. Leaving a box replaces its text with ClampUserToneText's result. OK
 * first runs that clamp for the box still holding focus, then writes back each box that
 * UserToneValue accepts. Cancel writes nothing.
 */
#include "fivetone/Frm5ToneDefTS.h"

#include "core/Records.h"
#include "fivetone/FiveToneUi.h"
#include "fivetone/UserTones.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Layout in twips: two columns of eight boxes, digits 0..7 and 8..F.
constexpr int kClientWidth = 4200;
constexpr int kClientHeight = 4200;
constexpr int kRowTop = 120;
constexpr int kRowStep = 400;
constexpr int kBoxHeight = 315;
constexpr int kBoxWidth = 1100;
constexpr int kLabelWidth = 300;
constexpr int kColumnLeft[2] = {520, 2620};

constexpr char kDigits[] = "0123456789ABCDEF";

QRect Twips(int left, int top, int width, int height)
{
    return QRect(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

}  // namespace

Frm5ToneDefTS::Frm5ToneDefTS(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm5ToneDefTS"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(TwipsToPx(kClientWidth), TwipsToPx(kClientHeight));

    for (int i = 0; i < 16; ++i) {
        // i / 8 picks the column and i % 8 the row; for example, i = 11 lands at left 2620, top
        // 120 + 3 * 400 = 1320.
        const int left = kColumnLeft[i / 8];
        const int top = kRowTop + (i % 8) * kRowStep;
        Label1[i] = new QLabel(QString(QLatin1Char(kDigits[i])), this);
        NameControl(Label1[i], QStringLiteral("Label1"), i);
        // The label ends 100 twips left of its box, so in the first column it starts at 520 - 300
        // - 100 = 120.
        Label1[i]->setGeometry(Twips(left - kLabelWidth - 100, top, kLabelWidth, kBoxHeight));
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text1[i] = new QLineEdit(this);
        NameControl(Text1[i], QStringLiteral("Text1"), i);
        Text1[i]->setGeometry(Twips(left, top, kBoxWidth, kBoxHeight));
        SetMaxLength(Text1[i], 6);
    }
    CommandOK = new QPushButton(this);
    NameControl(CommandOK, QStringLiteral("CommandOK"));
    CommandOK->setGeometry(Twips(520, 3480, 1300, 375));
    CommandCancel = new QPushButton(this);
    NameControl(CommandCancel, QStringLiteral("CommandCancel"));
    CommandCancel->setGeometry(Twips(2380, 3480, 1300, 375));

    for (int i = 0; i < 16; ++i) {
        QLineEdit* box = Text1[i];
        OnGotFocus(box, [box] {
            // An empty box is left as it is, so there is nothing to select.
            if (!box->text().isEmpty())
                box->selectAll();
        });
        OnKeyPress(box, [](int& KeyAscii) {
            // Enter is caught before UserToneKey sees it and becomes a queued Tab.
            if (KeyAscii == 13) {
                KeyAscii = 0;
                QueueTabKey();
                return;
            }
            KeyAscii = UserToneKey(KeyAscii);
        });
        OnLostFocus(box, [this, i] { Text1_LostFocus(i); });
    }
    // The Tab order runs through the boxes in digit order, then to OK and Cancel.
    for (int i = 1; i < 16; ++i)
        setTabOrder(Text1[i - 1], Text1[i]);
    setTabOrder(Text1[15], CommandOK);
    setTabOrder(CommandOK, CommandCancel);
    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
    SetDialogKeys(this);

    ChangShowByLanguage();
    // The boxes are filled while the dialog is being constructed, so RadioDataEdit must already
    // hold the values to edit.
    ShowUserTones();
}

void Frm5ToneDefTS::ChangShowByLanguage()
{
    setWindowTitle(QGetLangText(3103));
    SetCommandOKCancelCaption(this);
}

void Frm5ToneDefTS::ShowUserTones()
{
    for (int i = 0; i < 16; ++i)
        SetText(Text1[i], QString::fromStdString(UserToneText(RadioDataEdit.Tone5Data.UserTone[static_cast<std::size_t>(i)])));
}

void Frm5ToneDefTS::Text1_LostFocus(int Index)
{
    QLineEdit* box = Text1[Index];
    const QString clamped = QString::fromStdString(ClampUserToneText(Bytes(box->text())));
    // The text is rewritten only when the clamp changed it.
    if (clamped != box->text())
        SetText(box, clamped);
}

void Frm5ToneDefTS::CommandOK_Click()
{
    // OK can run without the focused box losing focus, for example through a dialog key, so that
    // box's clamp runs here first.
    for (int i = 0; i < 16; ++i)
        if (QApplication::focusWidget() == Text1[i])
            Text1_LostFocus(i);
    for (int i = 0; i < 16; ++i)
        if (const std::optional<int16_t> value = UserToneValue(Bytes(Text1[i]->text())))
            RadioDataEdit.Tone5Data.UserTone[static_cast<std::size_t>(i)] = *value;
    accept();
}

void Frm5ToneDefTS::CommandCancel_Click()
{
    reject();
}
