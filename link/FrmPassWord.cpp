/*
 * Builds the password dialog at a fixed size laid out in twips, then loads it from the constructor
 * so it opens already filled in. Each load clears PassWordOK and shows the stored PassWord; only
 * OK sets PassWordOK and replaces PassWord with the typed text, and Cancel leaves PassWord as it
 * was.
 */
#include "link/FrmPassWord.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "link/protocol/Engine.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Layout in twips.
constexpr int kWidth = 4200;
constexpr int kHeight = 1560;
constexpr int kRowTop = 240;
constexpr int kRowHeight = 330;
constexpr int kText1Left = 2040;
constexpr int kText1Width = 1800;
constexpr int kLabelGap = 50;  // between the right edge of Label1 and Text1
constexpr int kButtonTop = 900;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 400;
constexpr int kOKLeft = 840;
constexpr int kCancelLeft = 2280;

// Also the field's maximum length: the password is at most 4 characters.
constexpr int kPassWordLength = 4;

}  // namespace

FrmPassWord::FrmPassWord(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPassWord"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(TwipsToPx(kWidth), TwipsToPx(kHeight));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    // Every typed character shows as "*", whatever the style's own mask.
    Text1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // Text1 is placed before the label so that ChangShowByLanguage can line Label1 up against
    // Text1's left edge.
    Text1->setGeometry(TwipsToPx(kText1Left), TwipsToPx(kRowTop), TwipsToPx(kText1Width), TwipsToPx(kRowHeight));
    SetMaxLength(Text1, kPassWordLength);
    // The radio holds one byte per character: a character beyond Latin-1
    // cannot be typed.
    OnKeyPress(Text1, [](int& keyAscii) {
        if (keyAscii > 0xFF)
            keyAscii = 0;
    });

    CommandOK = new QPushButton(this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandOK->setGeometry(TwipsToPx(kOKLeft), TwipsToPx(kButtonTop), TwipsToPx(kButtonWidth),
                           TwipsToPx(kButtonHeight));
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    CommandCancel->setGeometry(TwipsToPx(kCancelLeft), TwipsToPx(kButtonTop), TwipsToPx(kButtonWidth),
                               TwipsToPx(kButtonHeight));
    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
    SetDialogKeys(this, CommandCancel, CommandOK);

    // Runs in the constructor, so the captions and the stored password are in place before exec
    // shows the dialog.
    Form_Load();
}

void FrmPassWord::Form_Load()
{
    PassWordOK = false;
    ChangShowByLanguage();
    SetShowData();
}

void FrmPassWord::ChangShowByLanguage()
{
    setWindowTitle(QGetLangText(3100));
    Label1->setText(QGetLangText(3101));
    Label1->adjustSize();
    const int width = Label1->width();
    // The label is sized to its translated text and then moved so that its right edge stops
    // kLabelGap left of Text1; a longer text grows the label to the left.
    Label1->setGeometry(Text1->x() - width - TwipsToPx(kLabelGap), TwipsToPx(kRowTop), width,
                        TwipsToPx(kRowHeight));
    SetCommandOKCancelCaption(this);
}

void FrmPassWord::SetShowData()
{
    // The size is passed explicitly, so every byte of PassWord is shown and none is taken as a
    // terminator.
    SetText(Text1, QString::fromLatin1(PassWord.data(), static_cast<qsizetype>(PassWord.size())));
}

void FrmPassWord::CommandOK_Click()
{
    PassWordOK = true;
    // The key filter lets no character above 0xFF through, so a typed password fits into Latin-1
    // byte for byte.
    const QByteArray typed = Text1->text().toLatin1();
    PassWord = TrimFixStr(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
    accept();
}

void FrmPassWord::CommandCancel_Click()
{
    reject();
}

void ShowPassWordDialog(QWidget* parent)
{
    // The dialog lives on the stack and its result is ignored; callers read PassWordOK and
    // PassWord afterwards.
    FrmPassWord dialog(parent);
    dialog.exec();
}
