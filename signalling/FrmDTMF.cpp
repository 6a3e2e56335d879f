/*
 * Builds and runs the modal DTMF settings dialog over the record DTMFData. The constructor creates
 * every control, places them in twips, wires their key, focus and click handlers, and then loads
 * the lists and the record's values through ShowDTMFRecord. Changing the separator or leaving the
 * own-ID box rewrites the composed code boxes through a rule. OK rejects equal kill and stun
 * codes, moves the focus to itself and starts a one-shot timer. The timer's handler reads every
 * control into a DTMFShown, stores it with StoreDTMFRecord and accepts. While that timer runs, OK
 * and reject do nothing.
 */
#include "signalling/FrmDTMF.h"

#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/Records.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"
#include "ui/Twips.h"
#include "signalling/DTMFRules.h"
#include "signalling/FrmDTMFSpecial.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Layout in twips.
constexpr int kClientWidth = 7640;
constexpr int kClientHeight = 9800;
constexpr int kMargin = 240;
constexpr int kValueLeft = 3000;  // left edge of the value column (Combo1(2))
constexpr int kValueWidth = 1700;
constexpr int kRowTop = 240;
constexpr int kRowStep = 390;
constexpr int kRowHeight = 315;
constexpr int kLabelGap = 100;
constexpr int kCaptionHeight = 210;
constexpr int kCodeCaptionTop = 4560;  // caption of Text2(16)
constexpr int kCodeStep = 720;
constexpr int kFrameLeft = 5000;
constexpr int kFrameTop = 120;
constexpr int kFrameWidth = 2400;
constexpr int kMemoryTop = 330;
constexpr int kMemoryStep = 480;
constexpr int kButtonTop = 9300;
constexpr int kButtonWidth = 1100;
constexpr int kButtonHeight = 375;
// Gap between an accepted OK and the save, so the lost-focus handling set off by moving the focus
// to OK has finished before the controls are read.
constexpr int kSaveDelayMs = 50;

// Captions of Label3(0)..Label3(12).
constexpr int kLabel3Text[13] = {TID(1710), TID(1740), TID(1741), TID(1743), TID(3002), TID(1604), TID(1605),
                                 TID(1606), TID(1607), TID(1608), TID(1609), TID(1610), TID(1611)};

// The visible rows of the left column, top to bottom: Combo1 indexes, 4 for Text3.
constexpr int kValueRows[] = {2, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Converts each of the four twip values separately through TwipsToPx.
QRect Twips(int left, int top, int width, int height)
{
    return QRect(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

// Maps each byte to one character, which is the inverse of AsciiOf for ASCII text. The explicit
// length keeps any embedded NUL bytes.
QString FromLatin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The box text as the rules see it: one character per character, those
// outside ASCII as NUL (which no rule accepts).
std::string AsciiOf(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Works per UTF-16 unit, so the result always has text.size() bytes. For example, "12é"
    // becomes '1', '2', '\0'.
    for (QChar c : text)
        out += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\0';
    return out;
}

// The filter returns the key code to keep and may set sendTab, in which case a Tab key is queued
// after the key is handled so the focus moves on.
void KeyFilter(QWidget* control, int (*filter)(int, bool&))
{
    OnKeyPress(control, [filter](int& KeyAscii) {
        bool sendTab = false;
        KeyAscii = filter(KeyAscii, sendTab);
        if (sendTab)
            QueueTabKey();
    });
}

void PlaceLabelLeftOf(QLabel* label, const QWidget* control, int valueLeftPx)
{
    // The label is sized to its text first, so its width is known before it is placed against the
    // value column.
    label->adjustSize();
    const QRect box = control->geometry();
    // Right-aligns the label so its right edge sits kLabelGap twips left of the value column, at
    // the same top and height as the control.
    label->setGeometry(valueLeftPx - label->width() - TwipsToPx(kLabelGap), box.y(), label->width(), box.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

FrmDTMF::FrmDTMF(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmDTMF"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dialog cannot be resized; every control position below is computed against this fixed
    // client size.
    setFixedSize(TwipsToPx(kClientWidth), TwipsToPx(kClientHeight));

    Frame1 = new QGroupBox(this);
    NameControl(Frame1, QStringLiteral("Frame1"));
    // Boxes 0..15 (the memories) live inside Frame1 and are positioned relative to it. The
    // remaining boxes sit on the dialog itself. Kill and stun get their own maximum length.
    for (int i = 0; i < kDTMFCodeBoxCount; ++i) {
        QWidget* holder = i < 16 ? static_cast<QWidget*>(Frame1) : this;
        Label1[i] = new QLabel(holder);
        NameControl(Label1[i], QStringLiteral("Label1"), i);
        Text2[i] = new QLineEdit(holder);
        NameControl(Text2[i], QStringLiteral("Text2"), i);
        SetMaxLength(Text2[i], i == kDTMFKillBox || i == kDTMFStunBox ? kDTMFKillStunLength : kDTMFCodeLength);
    }
    Label2 = new QLabel(Frame1);
    NameControl(Label2, QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setText(QStringLiteral("Input:1~9,A,B,C,D,#,*"));
    CommandSpecial = new QPushButton(Frame1);
    NameControl(CommandSpecial, QStringLiteral("CommandSpecial"));

    for (int i = 0; i < static_cast<int>(Combo1.size()); ++i) {
        Label3[i] = new QLabel(this);
        NameControl(Label3[i], QStringLiteral("Label3"), i);
        Combo1[i] = new QComboBox(this);
        NameControl(Combo1[i], QStringLiteral("Combo1"), i);
        // Each of the 13 indexes gets a caption and a combo, including the hidden ones, so that
        // every index named in the header exists.
        KeepListIndex(Combo1[i]);
    }
    Text3 = new QLineEdit(this);
    NameControl(Text3, QStringLiteral("Text3"));
    SetMaxLength(Text3, kDTMFIdLength);
    Check1 = new QCheckBox(this);
    NameControl(Check1, QStringLiteral("Check1"));

    // Fixed entries of the character lists.
    for (const char* sep : kDTMFSeparatorTexts) {
        Combo1[4]->addItem(QString::fromLatin1(sep));
        Combo1[5]->addItem(QString::fromLatin1(sep));
        Combo1[6]->addItem(QString::fromLatin1(sep));
    }
    // Combo1(4) and Combo1(6) get an extra first entry, which InitShowContent relabels as "off".
    // Their indexes are therefore one higher than Combo1(5)'s for the same separator: index 0 of
    // Combo1(5) is the first separator text, while index 1 of Combo1(6) is.
    Combo1[4]->insertItem(0, QString());
    Combo1[6]->insertItem(0, QString());

    Frame2 = new QGroupBox(this);
    NameControl(Frame2, QStringLiteral("Frame2"));
    Text1 = new QLineEdit(Frame2);
    NameControl(Text1, QStringLiteral("Text1"));
    SetMaxLength(Text1, 24);
    TabStrip1 = new QTabBar(this);
    NameControl(TabStrip1, QStringLiteral("TabStrip1"));
    for (int t = 0; t < 3; ++t)
        TabStrip1->addTab(QString());

    CommandOK = new QPushButton(this);
    NameControl(CommandOK, QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    NameControl(CommandCancel, QStringLiteral("CommandCancel"));

    OKTimer = new QTimer(this);
    OKTimer->setObjectName(QStringLiteral("OKTimer"));
    OKTimer->setInterval(kSaveDelayMs);
    OKTimer->setSingleShot(true);

    BuildLayout();
    WireEvents();
    SetDialogKeys(this);  // neither button is the default or the cancel button

    // Runs after BuildLayout because InitShowContent reads Combo1(2)'s geometry to align the
    // labels.
    Form_Load();
    Combo1[2]->setFocus();
}

// A focused box reports losing the focus while its window is taken down; by
// then the other boxes may be gone, so the focus handlers are dropped first.
FrmDTMF::~FrmDTMF()
{
    OnLostFocus(Text3, nullptr);
    for (QLineEdit* box : Text2)
        OnGotFocus(box, nullptr);
}

void FrmDTMF::BuildLayout()
{
    // Left column: the value rows, the side-tone box, then the four special codes.
    for (std::size_t r = 0; r < std::size(kValueRows); ++r) {
        const int i = kValueRows[r];
        // Row position 1 of the value column holds Text3, standing in for Combo1(4).
        QWidget* control = i == 4 ? static_cast<QWidget*>(Text3) : Combo1[static_cast<std::size_t>(i)];
        // Row r is placed 390 twips below row r-1. For example, r = 3 has its top at 240 + 3 * 390
        // = 1410.
        control->setGeometry(Twips(kValueLeft, kRowTop + static_cast<int>(r) * kRowStep, kValueWidth, kRowHeight));
    }
    for (int i : {0, 1, 3, 4}) {
        // The hidden combos share Combo1(2)'s box, so any captions placed against them line up
        // with the value column.
        Combo1[static_cast<std::size_t>(i)]->setGeometry(Combo1[2]->geometry());
        Combo1[static_cast<std::size_t>(i)]->setVisible(false);
    }
    for (int i : {0, 1})
        Label3[static_cast<std::size_t>(i)]->setVisible(false);
    // With 10 rows, the check box top is 240 + 10 * 390 = 4140, just above the first special-code
    // caption at 4560.
    const int checkTop = kRowTop + static_cast<int>(std::size(kValueRows)) * kRowStep;
    Check1->setGeometry(Twips(kMargin, checkTop, kValueLeft + kValueWidth - kMargin, kRowHeight));
    for (int i = 16; i < kDTMFCodeBoxCount; ++i) {
        // Box 16's caption is at 4560 and box 19's at 4560 + 3 * 720 = 6720. Each text box starts
        // 240 twips below its caption.
        const int top = kCodeCaptionTop + (i - 16) * kCodeStep;
        const int width = kValueLeft + kValueWidth - kMargin;
        Label1[i]->setGeometry(Twips(kMargin, top, width, kCaptionHeight));
        Text2[i]->setGeometry(Twips(kMargin, top + kCaptionHeight + 30, width, kRowHeight));
    }

    // Right: the encode frame with M1..M16, the hint and the special-call button.
    const int memoryWidth = kFrameWidth - 2 * kMargin;
    for (int i = 0; i < 16; ++i) {
        // Coordinates are relative to Frame1. M16's caption top is 330 + 15 * 480 = 7530.
        const int top = kMemoryTop + i * kMemoryStep;
        Label1[i]->setGeometry(Twips(kMargin, top, memoryWidth, kCaptionHeight - 30));
        Label1[i]->setText(QStringLiteral("M%1").arg(i + 1));
        Text2[i]->setGeometry(Twips(kMargin, top + kCaptionHeight - 30, memoryWidth, kRowHeight - 30));
    }
    // hintTop = 330 + 7680 + 60 = 8070, the button sits at 8550, and the frame is 9105 twips high.
    // The frame therefore ends at 9225, above the OK and Cancel row at 9300.
    const int hintTop = kMemoryTop + 16 * kMemoryStep + 60;
    Label2->setGeometry(Twips(kMargin, hintTop, memoryWidth, 420));
    CommandSpecial->setGeometry(Twips(kMargin, hintTop + 480, memoryWidth, kButtonHeight));
    Frame1->setGeometry(Twips(kFrameLeft, kFrameTop, kFrameWidth, hintTop + 480 + kButtonHeight + 180));

    CommandOK->setGeometry(Twips(kFrameLeft, kButtonTop, kButtonWidth, kButtonHeight));
    CommandCancel->setGeometry(Twips(kFrameLeft + kFrameWidth - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight));

    // Never shown.
    Frame2->setGeometry(Twips(kClientWidth + 240, kFrameTop, 3000, 900));
    Text1->setGeometry(Twips(120, 300, 2700, kRowHeight));
    Frame2->setVisible(false);
    TabStrip1->setVisible(false);

    // Tab order of the shown controls.
    std::vector<QWidget*> order;
    for (int i : kValueRows)
        order.push_back(i == 4 ? static_cast<QWidget*>(Text3) : Combo1[static_cast<std::size_t>(i)]);
    order.push_back(Check1);
    for (int i = 16; i < kDTMFCodeBoxCount; ++i)
        order.push_back(Text2[i]);
    for (int i = 0; i < 16; ++i)
        order.push_back(Text2[i]);
    order.push_back(CommandSpecial);
    order.push_back(CommandOK);
    order.push_back(CommandCancel);
    // Chains the shown controls in list order: value rows, side tone, special codes, memories,
    // then the buttons.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FrmDTMF::WireEvents()
{
    for (int i = 0; i < static_cast<int>(Combo1.size()); ++i) {
        OnClick(Combo1[i], [this, i] { Combo1_Click(i); });
        // Enter in a combo is swallowed and turned into a Tab, so it moves to the next control
        // instead of reaching the dialog.
        OnKeyPress(Combo1[i], [](int& KeyAscii) {
            if (KeyAscii == 13) {
                KeyAscii = 0;
                QueueTabKey();
            }
        });
    }
    for (int i = 0; i < kDTMFCodeBoxCount; ++i) {
        QLineEdit* box = Text2[i];
        OnGotFocus(box, [this, box, i] {
            // Records the box that got the focus; CommandSpecial composes into this box.
            CurDTMFEditID = static_cast<int16_t>(i);
            box->selectAll();
        });
        KeyFilter(box, DTMFCodeKey);
    }
    // The hidden decode box gets the same key rule as the code boxes.
    KeyFilter(Text1, DTMFCodeKey);

    OnGotFocus(Text3, [this] { Text3->selectAll(); });
    KeyFilter(Text3, DTMFDigitKey);
    OnLostFocus(Text3, [this] { Text3_LostFocus(); });

    OnClick(CommandSpecial, [this] { CommandSpecial_Click(); });
    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
    connect(OKTimer, &QTimer::timeout, this, &FrmDTMF::OKTimer_Timer);
}

void FrmDTMF::Form_Load()
{
    // Reset to 0 so that, until a code box gets the focus, the special call targets M1.
    CurDTMFEditID = 0;
    OKTimer->stop();
    Label3[3]->setVisible(false);
    Combo1[3]->setVisible(false);
    // The lists must be filled before ShowDTMFData selects indexes in them.
    InitShowContent();
    ShowDTMFData();
}

void FrmDTMF::InitShowContent()
{
    setWindowTitle(QStringLiteral("DTMF"));
    Frame2->setTitle(QGetLangText(1601));
    Frame1->setTitle(QGetLangText(1602));
    Label2->setText(QGetLangText(1603));
    for (int i = 0; i < static_cast<int>(Label3.size()); ++i)
        Label3[i]->setText(QGetLangText(kLabel3Text[i]));
    Check1->setText(QGetLangText(1612));
    CommandSpecial->setText(QGetLangText(3003));

    Label1[kDTMFKillBox]->setText(FromUtf8(GetLangSectionText("OPTION", 60069)));
    Label1[kDTMFStunBox]->setText(FromUtf8(GetLangSectionText("OPTION", 60093)));
    Label1[kDTMFPttIdBeginBox]->setText(FromUtf8(GetLangSectionText("OPTION", 60302)));
    Label1[kDTMFPttIdEndBox]->setText(FromUtf8(GetLangSectionText("OPTION", 60303)));

    // Every caption is right-aligned against this one edge, including those of the hidden combos,
    // which share Combo1(2)'s box.
    const int valueLeft = Combo1[2]->geometry().x();
    for (int i = 0; i < static_cast<int>(Label3.size()); ++i)
        PlaceLabelLeftOf(Label3[i], i == 4 ? static_cast<QWidget*>(Text3) : Combo1[i], valueLeft);

    const QString off = QGetLangText(1755);
    for (int m = 1; m <= 16; ++m)
        Combo1[0]->addItem(QStringLiteral("M%1").arg(m));
    Combo1[1]->addItems({off, QGetLangText(1756)});
    const QString ms = QGetLangText(1780);
    for (const char* time : {"50", "100", "200", "300", "500"})
        Combo1[2]->addItem(QString::fromLatin1(time) + ms);
    Combo1[3]->addItems({off, QGetLangText(1765), QGetLangText(1766), QGetLangText(1767)});
    Combo1[4]->setItemText(0, off);
    Combo1[6]->setItemText(0, off);
    Combo1[7]->addItems({QGetLangText(1650), QGetLangText(1651), QGetLangText(1653)});
    // Both lists get 251 entries. For example, index k = 37 shows "370" in Combo1(8) and "3.7" in
    // Combo1(10).
    for (int k = 0; k <= 250; ++k) {
        Combo1[8]->addItem(QString::number(k * 10));
        Combo1[10]->addItem(QStringLiteral("%1.%2").arg(k / 10).arg(k % 10));
    }
    Combo1[9]->clear();
    Combo1[11]->clear();
    // These lists start at 10, so index 0 means 10 and index 249 means 2500.
    for (int l = 1; l <= 250; ++l) {
        Combo1[9]->addItem(QString::number(l * 10));
        Combo1[11]->addItem(QString::number(l * 10));
    }
    Combo1[12]->clear();
    Combo1[12]->addItem(off);
    // Index 0 is "off", index 1 is 5 and index 71 is 75.
    for (int p = 5; p <= 75; ++p)
        Combo1[12]->addItem(QString::number(p));

    SetCommandOKCancelCaption(this);
}

void FrmDTMF::ShowDTMFData()
{
    const DTMFShown s = ShowDTMFRecord(DTMFData);
    // The order of the record fields; the separator is picked before the
    // codes are shown, so its rule finds nothing to change.
    Combo1[1]->setCurrentIndex(s.ani);
    // Each index comes from ShowDTMFRecord, which also writes its repairs of out-of-range fields
    // into DTMFData.
    Combo1[2]->setCurrentIndex(s.sendTime);
    Combo1[3]->setCurrentIndex(s.pttIdMode);
    SetText(Text3, FromLatin1(s.ownId));
    Combo1[5]->setCurrentIndex(s.separator);
    Combo1[6]->setCurrentIndex(s.groupCode);
    for (int i = 16; i < kDTMFCodeBoxCount; ++i)
        SetText(Text2[i], FromLatin1(s.codes[static_cast<std::size_t>(i)]));
    for (int i = 0; i < 16; ++i)
        SetText(Text2[i], FromLatin1(s.codes[static_cast<std::size_t>(i)]));
    Combo1[7]->setCurrentIndex(s.decodeResponse);
    Combo1[8]->setCurrentIndex(s.firstDigitDelay);
    Combo1[9]->setCurrentIndex(s.preSendDelay);
    Combo1[10]->setCurrentIndex(s.resetTime);
    Combo1[11]->setCurrentIndex(s.postSendDelay);
    Combo1[12]->setCurrentIndex(s.pauseTime);
    Check1->setChecked(s.sideTone);
}

// Each box of the first kDTMFComposedBoxCount boxes is replaced by the rule's result for its
// current text, the separator's shown text and the own ID.
template <class Rule>
void FrmDTMF::RewriteComposedCodes(Rule rule)
{
    const std::string sep = AsciiOf(Combo1[5]->currentText());
    const std::string id = AsciiOf(Text3->text());
    for (int i = 0; i < kDTMFComposedBoxCount; ++i)
        SetText(Text2[i], FromLatin1(rule(AsciiOf(Text2[i]->text()), sep, id)));
}

void FrmDTMF::Combo1_Click(int Index)
{
    // Only the separator combo changes the composed codes; the other combos only hold their
    // selected index until the save.
    if (Index == 5)
        RewriteComposedCodes(ApplySeparator);
}

void FrmDTMF::Text3_LostFocus()
{
    // The ID is padded first, so the rule below sees the padded value.
    SetText(Text3, FromLatin1(PadWithZeros(AsciiOf(Text3->text()))));
    RewriteComposedCodes(ApplyOwnID);
}

void FrmDTMF::CommandSpecial_Click()
{
    // The special call composes only into a composed box; if the last focused box was a special
    // code, the button does nothing.
    if (CurDTMFEditID < 0 || CurDTMFEditID >= kDTMFComposedBoxCount)
        return;
    // The special dialog gets this dialog by reference and runs modally; the method returns when
    // it closes.
    FrmDTMFSpecial special(*this, this);
    special.exec();
}

bool FrmDTMF::SavePending() const
{
    return OKTimer->isActive();
}

void FrmDTMF::CommandOK_Click()
{
    // A second OK while the save is pending is ignored.
    if (SavePending())
        return;
    // Equal kill and stun codes stop the save: the focus goes to the kill box, the message is
    // shown and nothing is stored.
    if (KillEqualsStun(AsciiOf(Text2[kDTMFKillBox]->text()), AsciiOf(Text2[kDTMFStunBox]->text()))) {
        Text2[kDTMFKillBox]->setFocus();
        MsgBox(GetLangText(3001), vbOKOnly, std::string());
        return;
    }
    // The box being edited finishes its lost-focus handling before the save.
    CommandOK->setFocus();
    // From here until the timer fires, SavePending is true, so reject and further OK clicks are
    // ignored.
    OKTimer->start();
}

void FrmDTMF::OKTimer_Timer()
{
    OKTimer->stop();
    DTMFShown s;
    // All 20 boxes are read, including the hidden and unchanged ones.
    for (int i = 0; i < kDTMFCodeBoxCount; ++i)
        s.codes[static_cast<std::size_t>(i)] = AsciiOf(Text2[i]->text());
    s.ani = Combo1[1]->currentIndex();
    s.sendTime = Combo1[2]->currentIndex();
    s.pttIdMode = Combo1[3]->currentIndex();
    s.ownId = AsciiOf(Text3->text());
    s.separator = Combo1[5]->currentIndex();
    s.groupCode = Combo1[6]->currentIndex();
    s.decodeResponse = Combo1[7]->currentIndex();
    s.firstDigitDelay = Combo1[8]->currentIndex();
    s.preSendDelay = Combo1[9]->currentIndex();
    s.resetTime = Combo1[10]->currentIndex();
    s.postSendDelay = Combo1[11]->currentIndex();
    s.pauseTime = Combo1[12]->currentIndex();
    s.sideTone = Check1->isChecked();
    // Accepting is not blocked here: the timer was stopped above, so SavePending is already false.
    StoreDTMFRecord(s, DTMFData);
    accept();
}

void FrmDTMF::CommandCancel_Click()
{
    reject();
}

void FrmDTMF::reject()
{
    // Keeps Cancel, Escape and the close box from closing the dialog between an accepted OK and
    // the save; the save then closes it with accept.
    if (SavePending())
        return;
    QDialog::reject();
}

void ShowFrmDTMF()
{
    // If no window is active, the parent is null and the dialog opens as a top-level window.
    FrmDTMF dialog(QApplication::activeWindow());
    dialog.exec();
}
