/*
 * A modal dialog that composes a special call code and writes it into a code box of the DTMF
 * dialog it was given. The constructor builds the controls, places them in twips, sets the tab
 * order and wires the key, focus and click handlers. Form_Load runs last because it sizes and
 * places the captions from the geometry already set. The callee box Text1 is kept to digits by its
 * key filter and is padded when it loses the focus. OK reads the type, the digits and two fields
 * of the DTMF dialog, writes the composed code into that dialog's focused box, then closes.
 */
#include "signalling/FrmDTMFSpecial.h"

#include "core/LangText.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/Twips.h"
#include "signalling/DTMFRules.h"
#include "signalling/FrmDTMF.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace {

// Layout in twips.
constexpr int kClientWidth = 4200;
constexpr int kClientHeight = 2100;
constexpr int kRowHeight = 315;
constexpr int kListLeft = 1800;
constexpr int kListWidth = 2160;
constexpr int kButtonTop = 660;
constexpr int kButtonWidth = 1100;
constexpr int kButtonHeight = 375;
constexpr int kFrameTop = 1200;
constexpr int kFrameHeight = 720;
constexpr int kBoxLeft = 1680;
constexpr int kBoxWidth = 900;
constexpr int kLabelGap = 100;

// Converts each of the four twips values to pixels on its own, so the rectangle's size does not
// depend on where its left and top edges fall.
QRect Twips(int left, int top, int width, int height)
{
    return QRect(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

QString FromUtf8(const std::string& text)
{
    // Passing the byte count converts the whole string, not only up to a first zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Digits only: what the key filter lets through, also of pasted text.
std::string DigitsOf(const QString& text)
{
    // Only ASCII '0'..'9' are kept, so "1a-2" gives "12" and an all-letter paste gives "".
    std::string digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += static_cast<char>(c.unicode());
    return digits;
}

void PlaceLabelLeftOf(QLabel* label, const QWidget* control)
{
    // The label is first sized to its text, so its width can place it kLabelGap twips left of the
    // control, right-aligned, with the control's top and height.
    label->adjustSize();
    const QRect box = control->geometry();
    label->setGeometry(box.x() - label->width() - TwipsToPx(kLabelGap), box.y(), label->width(), box.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

FrmDTMFSpecial::FrmDTMFSpecial(FrmDTMF& dtmf, QWidget* parent)
    : QDialog(parent), dtmf_(dtmf)
{
    setObjectName(QStringLiteral("FrmDTMFSpecial"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(TwipsToPx(kClientWidth), TwipsToPx(kClientHeight));
    setWindowTitle(QStringLiteral("DTMF Special Call"));

    Label1 = new QLabel(this);
    NameControl(Label1, QStringLiteral("Label1"));
    Combo1[0] = new QComboBox(this);
    NameControl(Combo1[0], QStringLiteral("Combo1"), 0);
    KeepListIndex(Combo1[0]);
    Combo1[0]->addItem(QStringLiteral("ANI"));
    CommandOK = new QPushButton(this);
    NameControl(CommandOK, QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    NameControl(CommandCancel, QStringLiteral("CommandCancel"));
    Frame1 = new QGroupBox(this);
    NameControl(Frame1, QStringLiteral("Frame1"));
    Label2 = new QLabel(Frame1);
    NameControl(Label2, QStringLiteral("Label2"));
    Text1 = new QLineEdit(Frame1);
    NameControl(Text1, QStringLiteral("Text1"));
    SetMaxLength(Text1, kDTMFIdLength);
    SetText(Text1, QStringLiteral("000"));

    Combo1[0]->setGeometry(Twips(kListLeft, 180, kListWidth, kRowHeight));
    // OK spans 600..1700 twips and Cancel 2000..3100, leaving a 300-twip gap between them.
    CommandOK->setGeometry(Twips(kListLeft - 1200, kButtonTop, kButtonWidth, kButtonHeight));
    CommandCancel->setGeometry(Twips(kListLeft + 200, kButtonTop, kButtonWidth, kButtonHeight));
    // An inset of 120 twips on each side: 120 + 3960 ends the frame 120 twips short of the
    // 4200-twip client width.
    Frame1->setGeometry(Twips(120, kFrameTop, kClientWidth - 240, kFrameHeight));
    Text1->setGeometry(Twips(kBoxLeft, 240, kBoxWidth, kRowHeight));
    setTabOrder(Combo1[0], CommandOK);
    setTabOrder(CommandOK, CommandCancel);
    setTabOrder(CommandCancel, Text1);

    OnClick(Combo1[0], [this] { Combo1_Click(); });
    // Enter in the type list is swallowed (set to 0) and replaced by a queued Tab, which moves the
    // focus on to CommandOK in the tab order.
    OnKeyPress(Combo1[0], [](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            QueueTabKey();
        }
    });
    OnGotFocus(Text1, [this] { Text1->selectAll(); });
    // DTMFDigitKey returns the key to keep, with 0 dropping it, and says through sendTab whether
    // the focus should move on.
    OnKeyPress(Text1, [](int& KeyAscii) {
        bool sendTab = false;
        KeyAscii = DTMFDigitKey(KeyAscii, sendTab);
        if (sendTab)
            QueueTabKey();
    });
    OnLostFocus(Text1, [this] { Text1_LostFocus(); });
    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
    SetDialogKeys(this);

    // This must come after the setGeometry calls, because PlaceLabelLeftOf reads the controls'
    // geometry.
    Form_Load();
}

// The callee box may still have the focus while the window is taken down.
FrmDTMFSpecial::~FrmDTMFSpecial()
{
    // Removing the handler means a focus loss during teardown no longer runs Text1_LostFocus on
    // this object.
    OnLostFocus(Text1, nullptr);
}

void FrmDTMFSpecial::Form_Load()
{
    Label1->setText(FromUtf8(GetLangSectionText("OPTION", 60064)));
    PlaceLabelLeftOf(Label1, Combo1[0]);
    Label2->setText(FromUtf8(GetLangSectionText("OPTION", 60076)));
    PlaceLabelLeftOf(Label2, Text1);
    // The frame is shown explicitly, which matches type 0 whether or not selecting the index
    // raises the click handler.
    Combo1[0]->setCurrentIndex(0);
    Frame1->setVisible(true);
    SetCommandOKCancelCaption(this);
}

// Type 0 asks for a callee code; type 1 (the ANI shape) needs none.
void FrmDTMFSpecial::Combo1_Click()
{
    // Any other index, including -1 when nothing is selected, leaves the frame's visibility as it
    // was.
    const int type = Combo1[0]->currentIndex();
    if (type == 0 || type == 1)
        Frame1->setVisible(type == 0);
}

void FrmDTMFSpecial::Text1_LostFocus()
{
    // Non-digits, such as pasted text, are dropped before PadWithZeros fills the box, so only
    // digits and padding reach fromLatin1.
    SetText(Text1, QString::fromLatin1(PadWithZeros(DigitsOf(Text1->text()))));
}

void FrmDTMFSpecial::CommandOK_Click()
{
    // The target index is read from the DTMF dialog. An index outside 0..kDTMFComposedBoxCount-1,
    // such as -1, writes nothing.
    const int box = dtmf_.CurDTMFEditID;
    const std::optional<std::string> code =
        ComposeSpecialCall(Combo1[0]->currentIndex(), DigitsOf(Text1->text()),
                           dtmf_.Combo1[5]->currentText().toStdString(), dtmf_.Text3->text().toStdString());
    // When ComposeSpecialCall gives no code, nothing is written, but the dialog still closes with
    // accept().
    if (code && box >= 0 && box < kDTMFComposedBoxCount)
        SetText(dtmf_.Text2[static_cast<std::size_t>(box)], QString::fromStdString(*code));
    accept();
}

void FrmDTMFSpecial::CommandCancel_Click()
{
    reject();
}
