/*
 * Builds the emergency alert dialog and moves the alert record between its lists. Construction
 * lays out the controls, fills the fixed lists, copies AlertData into the working copy work_ and
 * shows it; OK reads every list back into work_ and only then stores it as AlertData. The three
 * rule functions convert between ID code list items and stored ID codes, so FillIdList and
 * CommandOK_Click agree on the item text. The emergency channel does not pass through work_: it is
 * matched by channel text and written straight to ChanRefs.AlertChannel. Combo1_Click enables or
 * disables dependent lists and, for the code type list, refills the ID list.
 */
#include "functions/FrmAlert.h"

#include "core/FreqCodec.h"
#include "core/Helpers.h"
#include "core/LangText.h"
#include "functions/ChannelChoice.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Layout in twips.
constexpr int kClientWidth = 6330;
constexpr int kClientHeight = 4605;
constexpr int kListLeft = 2520;
constexpr int kFirstTop = 480;
constexpr int kRowStep = 360;
constexpr int kListHeight = 315;
constexpr int kListWidth = 2535;
constexpr int kModeListWidth = 3255;
constexpr int kLabelGap = 100;
constexpr int kButtonTop = 3960;
constexpr int kOKLeft = 2160;
constexpr int kCancelLeft = 3960;
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;
// The lone-worker group lies beyond the client area.
constexpr int kFrameLeft = 7000;
constexpr int kFrameWidth = 4200;
constexpr int kFrameHeight = 1560;
constexpr int kFrameListLeft = 2400;
constexpr int kFrameListWidth = 1500;

// The visible lists from the top.
constexpr int kShownLists[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};

// Caption text ids of Label1(i) in control index order, the hidden Label1(7) included.
constexpr int kLabel1Text[10] = {TID(2602), TID(2603), TID(2604), TID(2605), TID(2606),
                                 TID(2607), TID(2608), TID(2609), TID(2610), TID(2611)};

// One character per byte, matching the toLatin1 used when CommandOK_Click reads an ID item back.
QString FromBytes(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Sizes the label to its text, then places it left of the list with a kLabelGap gap and the list's
// top and height, so it must run after the list has its geometry and after the caption is set.
void PlaceLabel(QLabel* label, const QComboBox* list)
{
    label->adjustSize();
    const QRect box = list->geometry();
    label->setGeometry(box.x() - label->width() - TwipsToPx(kLabelGap), box.y(), label->width(), box.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// A decimal number of up to three digits, else -1.
int SmallNumber(std::string_view text)
{
    // Empty text, more than three characters or any non-digit (a sign included) is rejected, so
    // the value stays in 0..999 and cannot overflow. Example: "042" gives 42; "1000" and "-1" give
    // -1.
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    int value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

}  // namespace

// ---- rules ------------------------------------------------------------------

std::vector<std::string> AlertIdItems(int codeType)
{
    std::vector<std::string> items;
    // DTMF lists only memories whose length is above 0, so an item's position is not its memory
    // index; the number after "M" carries it. Example: memories 0 and 2 in use give "M1", "M3".
    if (codeType == 1) {
        for (std::size_t i = 0; i < DTMFData.Memory.size(); ++i)
            if (DTMFData.Memory[i].Len > 0)
                items.push_back(std::string("M").append(std::to_string(i + 1)));
    } else if (codeType == 2) {
        for (std::size_t i = 0; i < Tone5Data.Code.size(); ++i)
            if (Tone5Data.Code[i].Empty == 0)
                items.push_back(std::to_string(i));  // code i + 1 is listed as i
        // Five-tone always yields at least one item; DTMF with no memory in use leaves the list
        // empty.
        if (items.empty())
            items.push_back("0");
    }
    return items;
}

std::string AlertIdItemOf(int codeType, int idCode)
{
    // Inverse of AlertIdCodeOf: DTMF code 0 shows as "M1", five-tone code 7 as "7".
    if (codeType == 1)
        return std::string("M").append(std::to_string(idCode + 1));
    if (codeType == 2)
        return std::to_string(idCode);
    return {};
}

int AlertIdCodeOf(int codeType, std::string_view item)
{
    if (codeType == 1) {
        // Anything other than "M" followed by 1..256 gives 0. Example: "M12" gives 11; "M0",
        // "M257" and "Mx" give 0.
        if (item.size() < 2 || item[0] != 'M')
            return 0;
        const int memory = SmallNumber(item.substr(1));
        return memory >= 1 && memory <= 256 ? memory - 1 : 0;
    }
    if (codeType == 2) {
        const int code = SmallNumber(item);
        // Five-tone keeps the number as written; outside 0..255 or unreadable gives 0.
        return code >= 0 && code <= 255 ? code : 0;
    }
    return 0;
}

// ---- dialog -------------------------------------------------------------------

FrmAlert::FrmAlert(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAlert"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Fixed size, as every control below is placed by absolute twips converted to pixels rather
    // than by a layout.
    setFixedSize(TwipsToPx(kClientWidth), TwipsToPx(kClientHeight));

    for (int i = 0; i < static_cast<int>(Combo1.size()); ++i) {
        Combo1[i] = new QComboBox(this);
        NameControl(Combo1[i], QStringLiteral("Combo1"), i);
        Label1[i] = new QLabel(this);
        NameControl(Label1[i], QStringLiteral("Label1"), i);
    }
    Frame1 = new QGroupBox(this);
    NameControl(Frame1, QStringLiteral("Frame1"));
    Check1 = new QCheckBox(Frame1);
    NameControl(Check1, QStringLiteral("Check1"));
    for (int i = 0; i < static_cast<int>(Combo2.size()); ++i) {
        Combo2[i] = new QComboBox(Frame1);
        NameControl(Combo2[i], QStringLiteral("Combo2"), i);
        KeepListIndex(Combo2[i]);
        Label2[i] = new QLabel(Frame1);
        NameControl(Label2[i], QStringLiteral("Label2"), i);
    }
    CommandOK = new QPushButton(this);
    NameControl(CommandOK, QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    NameControl(CommandCancel, QStringLiteral("CommandCancel"));

    // Only the shown lists take a row, so list 7 takes none and list 8 sits right under list 6.
    // Example: list 0 at 480, list 6 at 2640, list 8 at 3000, list 9 at 3360.
    int top = kFirstTop;
    for (int i : kShownLists) {
        Combo1[i]->setGeometry(TwipsToPx(kListLeft), TwipsToPx(top), TwipsToPx(i == 0 ? kModeListWidth : kListWidth),
                               TwipsToPx(kListHeight));
        top += kRowStep;
    }
    // List 7 gets no geometry and stays hidden, yet Combo1_Click(6) still enables or disables it.
    Combo1[7]->setVisible(false);
    Label1[7]->setVisible(false);
    Frame1->setGeometry(TwipsToPx(kFrameLeft), TwipsToPx(kFirstTop), TwipsToPx(kFrameWidth), TwipsToPx(kFrameHeight));
    Check1->setGeometry(TwipsToPx(240), TwipsToPx(300), TwipsToPx(kFrameWidth - 480), TwipsToPx(kListHeight));
    for (int i = 0; i < static_cast<int>(Combo2.size()); ++i)
        Combo2[i]->setGeometry(TwipsToPx(kFrameListLeft), TwipsToPx(660 + i * kRowStep), TwipsToPx(kFrameListWidth),
                               TwipsToPx(kListHeight));
    Frame1->setVisible(false);
    CommandOK->setGeometry(TwipsToPx(kOKLeft), TwipsToPx(kButtonTop), TwipsToPx(kButtonWidth),
                           TwipsToPx(kButtonHeight));
    CommandCancel->setGeometry(TwipsToPx(kCancelLeft), TwipsToPx(kButtonTop), TwipsToPx(kButtonWidth),
                               TwipsToPx(kButtonHeight));

    // Each handler passes its list's index, so Combo1_Click dispatches on which list changed.
    for (int i = 0; i < static_cast<int>(Combo1.size()); ++i)
        OnClick(Combo1[i], [this, i] { Combo1_Click(i); });
    OnClick(Check1, [this] { Check1_Click(); });
    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
    SetDialogKeys(this);

    // Runs from the constructor, so a dialog that is never shown already holds captions and
    // values.
    Form_Load();
}

void FrmAlert::Form_Load()
{
    // Captions come first because PlaceLabel sizes labels from their text; the lists are filled
    // before ShowAlertData selects items in them.
    ChangShowByLanguage();
    InitComboLists();
    // Edits stay in this copy; AlertData changes only in CommandOK_Click.
    work_ = AlertData;
    ShowAlertData();
}

void FrmAlert::ChangShowByLanguage()
{
    setWindowTitle(QGetLangText(2600));
    for (int i = 0; i < static_cast<int>(Label1.size()); ++i)
        Label1[i]->setText(QGetLangText(kLabel1Text[i]));
    Frame1->setTitle(QGetLangText(2612));
    Check1->setText(QGetLangText(2613));
    Label2[0]->setText(QGetLangText(2614));
    Label2[1]->setText(QGetLangText(2615));
    for (int i = 0; i < static_cast<int>(Label1.size()); ++i)
        PlaceLabel(Label1[i], Combo1[i]);
    for (int i = 0; i < static_cast<int>(Label2.size()); ++i)
        PlaceLabel(Label2[i], Combo2[i]);
    SetCommandOKCancelCaption(this);
}

void FrmAlert::InitComboLists()
{
    // Item positions are the stored values: alarm mode 0..3 and code type 0..2 are selected by
    // index.
    Combo1[0]->addItems({QGetLangText(2630), QGetLangText(2631), QGetLangText(2632), QGetLangText(2633)});
    Combo1[1]->addItems({QGetLangText(2436), QStringLiteral("DTMF"), QStringLiteral("5Tone")});
    // Lists 3, 4 and 5 hold "1".."255", number k at index k - 1, which is why ShowAlertData
    // subtracts 1 and OK adds 1.
    for (int k = 1; k <= 255; ++k) {
        for (int i = 3; i <= 5; ++i)
            Combo1[static_cast<std::size_t>(i)]->addItem(QString::number(k));
    }
    Combo1[6]->addItems({QGetLangText(2634), QGetLangText(2635)});

    Combo1[8]->clear();
    // Emergency channel items are channel texts, matched later by text rather than by index.
    for (int number : MemoryChannelNumbers())
        AddComboItem(Combo1[8], FromBytes(GetChannelTextByNo(number)));

    // Item 0 is the continuous caption and item k the number k, so the index is the stored cycle
    // count.
    Combo1[9]->addItem(QGetLangText(2636));
    for (int k = 1; k <= 255; ++k)
        Combo1[9]->addItem(QString::number(k));
    // These two lists start at 1 and 5, so ShowAlertData matches them by number text, not by
    // index.
    for (int k = 1; k <= 254; ++k)
        Combo2[0]->addItem(QString::number(k));
    for (int k = 5; k <= 255; ++k)
        Combo2[1]->addItem(QString::number(k));
}

// Refills the ID list for the code type shown and shows the working copy's code.
void FrmAlert::FillIdList()
{
    // The code type list's index is the type; with nothing selected (-1) AlertIdItems returns no
    // items.
    const int codeType = Combo1[1]->currentIndex();
    Combo1[2]->clear();
    for (const std::string& item : AlertIdItems(codeType))
        Combo1[2]->addItem(FromBytes(item));
    // Selects the item that names work_.IdCode, else the first item, or -1 when the list is empty.
    Combo1[2]->setCurrentIndex(ItemOfTextOrFirst(Combo1[2], FromBytes(AlertIdItemOf(codeType, work_.IdCode))));
}

void FrmAlert::Combo1_Click(int Index)
{
    switch (Index) {
    case 0: {
        // Mode item 0 enables the alarm time and disables the ID type, ID code, TX and RX time
        // lists; any other mode reverses that.
        const bool alarmOnly = Combo1[0]->currentIndex() == 0;
        Combo1[3]->setEnabled(alarmOnly);
        for (int i : {1, 2, 4, 5})
            Combo1[static_cast<std::size_t>(i)]->setEnabled(!alarmOnly);
        break;
    }
    case 1:
        FillIdList();
        break;
    case 6: {
        const int choice = Combo1[6]->currentIndex();
        // Only items 0 and 1 change anything; choice 0 enables the emergency channel lists, and -1
        // (nothing selected) leaves them as they were.
        if (choice == 0 || choice == 1) {
            Combo1[7]->setEnabled(choice == 0);
            Combo1[8]->setEnabled(choice == 0);
        }
        break;
    }
    default:
        break;
    }
}

void FrmAlert::Check1_Click()
{
    const bool on = Check1->isChecked();
    Combo2[0]->setEnabled(on);
    Combo2[1]->setEnabled(on);
}

void FrmAlert::ShowAlertData()
{
    // A stored value with no item shows the first item. Example: AlarmTime 0 gives index -1, shown
    // as item "1".
    auto selectAt = [this](int i, int index) {
        QComboBox* list = Combo1[static_cast<std::size_t>(i)];
        list->setCurrentIndex(ItemAtOrFirst(index, list->count()));
    };
    selectAt(0, work_.AlarmMode);
    selectAt(1, work_.IdCodeType);
    selectAt(3, work_.AlarmTime - 1);
    selectAt(4, work_.TxTime - 1);
    selectAt(5, work_.RxTime - 1);
    selectAt(6, work_.ChannelSelect);
    // AlertChannel is stored 0-based, so +1 gives the channel number whose text is sought; a
    // channel with no item shows the first.
    Combo1[8]->setCurrentIndex(
        ItemOfTextOrFirst(Combo1[8], FromBytes(GetChannelTextByNo(ChanRefs.AlertChannel + 1))));
    selectAt(9, work_.Cycles);

    // Any value above 1 counts as off, and the working copy is corrected too, so OK stores 0.
    if (work_.LoneWorkerOn > 1)
        work_.LoneWorkerOn = 0;
    Check1->setChecked(work_.LoneWorkerOn == 1);
    // Called directly so the enabled state of the Combo2 lists follows the check box without
    // waiting for a click.
    Check1_Click();

    // A stored time with no item, such as PreAlertTime 0 or 255, shows the first item.
    Combo2[0]->setCurrentIndex(ItemOfTextOrFirst(Combo2[0], QString::number(work_.PreAlertTime)));
    Combo2[1]->setCurrentIndex(ItemOfTextOrFirst(Combo2[1], QString::number(work_.LoneWorkerTime)));
}

void FrmAlert::CommandOK_Click()
{
    // Nothing selected (-1) is stored as item 0.
    auto index = [this](int i) { return std::max(0, Combo1[static_cast<std::size_t>(i)]->currentIndex()); };
    auto number = [](const QComboBox* list) {
        // Clamping to 0..255 before narrowing keeps out-of-range numbers from wrapping.
        return static_cast<uint8_t>(std::clamp(GetValByText(list->currentText().toStdString(), 0), 0, 255));
    };
    work_.AlarmMode = static_cast<uint8_t>(index(0));
    work_.IdCodeType = static_cast<uint8_t>(index(1));
    // The raw index is used here, so type 0 or nothing selected stores ID code 0.
    const int codeType = Combo1[1]->currentIndex();
    work_.IdCode = static_cast<uint8_t>(
        codeType <= 0 ? 0 : AlertIdCodeOf(codeType, Combo1[2]->currentText().toLatin1().toStdString()));
    work_.AlarmTime = static_cast<uint8_t>(index(3) + 1);
    work_.TxTime = static_cast<uint8_t>(index(4) + 1);
    work_.RxTime = static_cast<uint8_t>(index(5) + 1);
    work_.ChannelSelect = static_cast<uint8_t>(index(6));
    const int channel = GetValByText(Combo1[8]->currentText().toStdString(), 1);
    // Stored 0-based, as ShowAlertData reads it; clamping to the int16_t range keeps the narrowing
    // from wrapping.
    ChanRefs.AlertChannel = static_cast<int16_t>(std::clamp(channel - 1, -32768, 32767));
    work_.Cycles = static_cast<uint8_t>(index(9));
    work_.LoneWorkerOn = Check1->isChecked() ? 1 : 0;
    work_.PreAlertTime = number(Combo2[0]);
    work_.LoneWorkerTime = number(Combo2[1]);
    // Only here does the working copy reach AlertData; Cancel leaves AlertData and
    // ChanRefs.AlertChannel as they were.
    AlertData = work_;
    accept();
}

void FrmAlert::CommandCancel_Click()
{
    reject();
}
