/*
 * Scan settings dialog with fixed twip geometry, plus free rule functions that map the priority
 * mode to the revert entries offered and to which lists are enabled. Form_Load fills the lists,
 * copies ScanData into the working copy work_, shows it and writes it straight back to ScanData,
 * so the ScanEntryTone reset reaches ScanData even on Cancel. A change of Combo1(1) rebuilds the
 * revert list Combo1(6) from the hidden Combo2 texts and keeps the revert entry only if the new
 * mode offers it. OK reads every list back into work_ and into the two ChanRefs priority channels,
 * then commits work_ to ScanData.
 */
#include "functions/FrmScan.h"

#include "core/Helpers.h"
#include "core/LangText.h"
#include "functions/ChannelChoice.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Layout in twips.
constexpr int kClientWidth = 7110;
constexpr int kClientHeight = 4560;
constexpr int kListLeft = 3480;
constexpr int kFirstTop = 240;
// Nine shown rows from 240: the last starts at 240 + 8 × 360 = 3120 and ends at 3435, above the
// buttons at 3960.
constexpr int kRowStep = 360;
constexpr int kListHeight = 315;
// The wide width is used only by Combo1(1) and Combo1(6).
constexpr int kWideList = 3495;
constexpr int kNarrowList = 1815;
constexpr int kLabelGap = 100;
constexpr int kButtonTop = 3960;
constexpr int kOKLeft = 2040;
constexpr int kCancelLeft = 4320;
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;

// The visible lists from the top.
constexpr int kShownLists[] = {0, 1, 2, 4, 6, 7, 8, 9, 10};
// Lists and labels that nobody sees.
constexpr int kHiddenLists[] = {3, 5, 11, 12};

// Caption of Label1(j); 0 for the labels that keep "-".
constexpr int kLabelText[13] = {TID(2402), TID(2403), TID(2404), 0,         TID(2405), 0,        TID(2406),
                                TID(2407), TID(2408), TID(2409), TID(2410), TID(2411), TID(2412)};

// k tenths as "0.0".
QString Tenths(int k)
{
    // For example, k = 25 gives "2.5" and k = 5 gives "0.5".
    return QString::number(k / 10) + QLatin1Char('.') + QString::number(k % 10);
}

}  // namespace

// ---- rules ------------------------------------------------------------------

RevertChoice RevertChoiceOfMode(int priorityMode)
{
    // entries are Combo2 item positions offered as revert choices; enables are lists to enable.
    // Mode 2 offers 0, 1, 3, 4, 5 and 7, the "2" entries rather than the "1" ones. Any other mode
    // offers nothing.
    switch (priorityMode) {
    case 0: return {{0, 1, 4, 5}, {}};
    case 1: return {{0, 1, 2, 4, 5, 6}, {2, 3}};
    case 2: return {{0, 1, 3, 4, 5, 7}, {4, 5}};
    case 3: return {{0, 1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5}};
    default: return {};
    }
}

int RevertEntryKept(int revertChannel, const std::vector<int>& offered)
{
    // The entry is kept only if it is in range and offered. With mode 1 offering {0,1,2,4,5,6}, a
    // stored 3 becomes 0.
    if (revertChannel < 0 || revertChannel >= kRevertEntryCount)
        return 0;
    return std::find(offered.begin(), offered.end(), revertChannel) != offered.end() ? revertChannel : 0;
}

std::optional<ScanEnables> ScanEnableRule(int scanMode, int priorityMode)
{
    // No selected scan mode gives no rule, so RefreshScanControls leaves every enabled state as it
    // is.
    if (scanMode < 0)
        return std::nullopt;
    ScanEnables e;
    // With scanning off, the enables are returned as constructed.
    if (scanMode == 0)
        return e;
    // Combo1(0) is never switched here; every later list and the check box start enabled.
    std::fill(e.combo.begin() + 1, e.combo.end(), true);
    e.check = true;
    auto off = [&e](int from, int to) {
        for (int j = from; j <= to; ++j)
            e.combo[static_cast<std::size_t>(j)] = false;
    };
    // Mode 0 disables lists 2..5, mode 1 lists 4..5, mode 2 lists 2..3, and mode 3 keeps all
    // enabled.
    if (priorityMode == 0)
        off(2, 5);
    else if (priorityMode == 1)
        off(4, 5);
    else if (priorityMode == 2)
        off(2, 3);
    return e;
}

// ---- dialog -------------------------------------------------------------------

FrmScan::FrmScan(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmScan"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(TwipsToPx(kClientWidth), TwipsToPx(kClientHeight));

    for (int j = 0; j < static_cast<int>(Combo1.size()); ++j) {
        Combo1[j] = new QComboBox(this);
        NameControl(Combo1[j], QStringLiteral("Combo1"), j);
        // Labels whose caption id is 0 keep this "-".
        Label1[j] = new QLabel(QStringLiteral("-"), this);
        NameControl(Label1[j], QStringLiteral("Label1"), j);
    }
    Combo2 = new QComboBox(this);
    NameControl(Combo2, QStringLiteral("Combo2"));
    KeepListIndex(Combo2);
    Check1 = new QCheckBox(this);
    NameControl(Check1, QStringLiteral("Check1"));
    CommandOK = new QPushButton(this);
    NameControl(CommandOK, QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    NameControl(CommandCancel, QStringLiteral("CommandCancel"));

    int top = kFirstTop;
    for (int j : kShownLists) {
        const int width = (j == 1 || j == 6) ? kWideList : kNarrowList;
        Combo1[j]->setGeometry(TwipsToPx(kListLeft), TwipsToPx(top), TwipsToPx(width), TwipsToPx(kListHeight));
        top += kRowStep;
    }
    // These get no geometry but are still filled, selected on load and read on OK.
    for (int j : kHiddenLists) {
        Combo1[j]->setVisible(false);
        Label1[j]->setVisible(false);
    }
    Check1->setVisible(false);
    // Combo2 is never shown; it only supplies the revert entry texts.
    Combo2->setVisible(false);
    CommandOK->setGeometry(TwipsToPx(kOKLeft), TwipsToPx(kButtonTop), TwipsToPx(kButtonWidth),
                           TwipsToPx(kButtonHeight));
    CommandCancel->setGeometry(TwipsToPx(kCancelLeft), TwipsToPx(kButtonTop), TwipsToPx(kButtonWidth),
                               TwipsToPx(kButtonHeight));

    // Combo1_Click acts only on lists 0, 1 and 6.
    for (int j = 0; j < static_cast<int>(Combo1.size()); ++j)
        OnClick(Combo1[j], [this, j] { Combo1_Click(j); });
    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
    SetDialogKeys(this);

    Form_Load();
}

void FrmScan::Form_Load()
{
    // Captions run first but need the list geometry set above: each label is sized to its text and
    // then placed right-aligned, kLabelGap left of its list.
    ChangShowByLanguage();
    InitComboLists();
    work_ = ScanData;
    ShowScanData();
}

void FrmScan::ChangShowByLanguage()
{
    setWindowTitle(QGetLangText(2400));
    for (int j = 0; j < static_cast<int>(Label1.size()); ++j) {
        if (kLabelText[j] != 0)
            Label1[j]->setText(QGetLangText(kLabelText[j]));
    }
    Check1->setText(QGetLangText(2413));
    for (int j : kShownLists) {
        QLabel* label = Label1[j];
        label->adjustSize();
        const QRect list = Combo1[j]->geometry();
        label->setGeometry(list.x() - label->width() - TwipsToPx(kLabelGap), list.y(), label->width(),
                           list.height());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    SetCommandOKCancelCaption(this);
}

void FrmScan::InitComboLists()
{
    const QString off = QGetLangText(2430);
    const QString priority = QGetLangText(2403);
    const QString selected = QGetLangText(2432);
    const QString talkback = QGetLangText(2433);

    Combo1[0]->addItems({off, QGetLangText(2431)});
    // The position equals the priority mode: 0 off, 1 first, 2 second, 3 both.
    Combo1[1]->addItems({off, priority + "1", priority + "2", priority + "1 + " + priority + "2"});

    Combo1[2]->clear();
    for (int number : MemoryChannelNumbers())
        AddComboItem(Combo1[2], QString::number(number));
    Combo1[4]->clear();
    // Combo1(4) copies Combo1(2)'s channel numbers exactly.
    for (int i = 0; i < Combo1[2]->count(); ++i)
        Combo1[4]->addItem(Combo1[2]->itemText(i));

    // The order of these items defines the revert entry numbers used by RevertChoiceOfMode.
    Combo2->addItems({selected, selected + " + " + talkback, priority + "1", priority + "2", QGetLangText(2434),
                      QGetLangText(2435), priority + "1 + " + talkback, priority + "2 + " + talkback});

    // Position p shows p + 5 tenths, so position 0 reads "0.5" and position 45 reads "5.0". Lists
    // 9 and 10 show p + 1 tenths instead.
    for (int k = 5; k <= 50; ++k) {
        Combo1[7]->addItem(Tenths(k));
        Combo1[8]->addItem(Tenths(k));
    }
    for (int k = 1; k <= 50; ++k) {
        Combo1[9]->addItem(Tenths(k));
        Combo1[10]->addItem(Tenths(k));
    }
    Combo1[11]->addItems({QGetLangText(2436), QGetLangText(2437), QGetLangText(2438), QGetLangText(2439)});
    // Position p shows (p + 2) × 25, so a WaitTime of 4 is position 2 and shows "100".
    for (int k = 2; k <= 255; ++k)
        Combo1[12]->addItem(QString::number(k * 25));
}

void FrmScan::InitRevertList()
{
    // No selected mode gives an empty choice and an empty Combo1(6). Lists are only enabled here,
    // so RefreshScanControls must follow to disable any.
    const RevertChoice choice = RevertChoiceOfMode(Combo1[1]->currentIndex());
    Combo1[6]->clear();
    offered_ = choice.entries;
    for (int entry : offered_)
        Combo1[6]->addItem(Combo2->itemText(entry));
    for (int j : choice.enables)
        Combo1[static_cast<std::size_t>(j)]->setEnabled(true);
}

void FrmScan::RefreshScanControls()
{
    const std::optional<ScanEnables> e = ScanEnableRule(Combo1[0]->currentIndex(), Combo1[1]->currentIndex());
    if (!e)
        return;
    for (int j = 1; j < static_cast<int>(Combo1.size()); ++j)
        Combo1[j]->setEnabled(e->combo[static_cast<std::size_t>(j)]);
    Check1->setEnabled(e->check);
}

// The revert entry Combo1(6) shows; 0 when it shows none.
int FrmScan::ShownRevertEntry() const
{
    const int item = Combo1[6]->currentIndex();
    return item >= 0 && item < static_cast<int>(offered_.size()) ? offered_[static_cast<std::size_t>(item)] : 0;
}

// Shows a revert entry in Combo1(6), its first item when the entry is not offered.
void FrmScan::SelectRevertEntry(int entry)
{
    const auto it = std::find(offered_.begin(), offered_.end(), entry);
    const int item = it != offered_.end() ? static_cast<int>(it - offered_.begin()) : 0;
    Combo1[6]->setCurrentIndex(ItemAtOrFirst(item, Combo1[6]->count()));
}

void FrmScan::Combo1_Click(int Index)
{
    switch (Index) {
    case 0:
        RefreshScanControls();
        break;
    case 1:
        InitRevertList();
        RefreshScanControls();
        // A mode change from 3 to 0 with revert entry 6 keeps 0, because mode 0 offers only
        // {0,1,4,5}.
        SelectRevertEntry(RevertEntryKept(work_.RevertChannel, offered_));
        work_.RevertChannel = static_cast<uint8_t>(ShownRevertEntry());
        break;
    case 6:
        work_.RevertChannel = static_cast<uint8_t>(ShownRevertEntry());
        break;
    default:
        break;
    }
}

void FrmScan::ShowScanData()
{
    auto selectAt = [this](int j, int index) {
        QComboBox* list = Combo1[static_cast<std::size_t>(j)];
        list->setCurrentIndex(ItemAtOrFirst(index, list->count()));
    };
    selectAt(0, work_.ScanMode);
    selectAt(1, work_.PriorityMode);
    // Stored channels are zero-based while the lists show one-based numbers: PriorityChannel1 = 4
    // selects "5".
    Combo1[2]->setCurrentIndex(ItemOfTextOrFirst(Combo1[2], QString::number(ChanRefs.PriorityChannel1 + 1)));
    Combo1[4]->setCurrentIndex(ItemOfTextOrFirst(Combo1[4], QString::number(ChanRefs.PriorityChannel2 + 1)));

    // Lists 2..5 start disabled; InitRevertList and RefreshScanControls then enable them by mode.
    for (int j = 2; j <= 5; ++j)
        Combo1[static_cast<std::size_t>(j)]->setEnabled(false);
    InitRevertList();
    SelectRevertEntry(work_.RevertChannel);

    selectAt(7, work_.ScanBackTimeA);
    selectAt(8, work_.ScanBackTimeB);
    selectAt(9, work_.RxResumeDelay);
    selectAt(10, work_.TxResumeDelay);
    selectAt(11, work_.ScanType);
    selectAt(12, work_.WaitTime - 2);

    // Any tone value above 1 is reset to 0.
    if (work_.ScanEntryTone > 1)
        work_.ScanEntryTone = 0;
    Check1->setChecked(work_.ScanEntryTone == 1);

    RefreshScanControls();
    ScanData = work_;
}

void FrmScan::CommandOK_Click()
{
    auto index = [this](int j) {
        return static_cast<uint8_t>(std::max(0, Combo1[static_cast<std::size_t>(j)]->currentIndex()));
    };
    auto channelRef = [this](int j) {
        // The shown number less one, clamped into int16_t, reverses the load: "12" stores 11.
        const int value = GetValByText(Combo1[static_cast<std::size_t>(j)]->currentText().toStdString(), 1);
        return static_cast<int16_t>(std::clamp(value - 1, -32768, 32767));
    };
    work_.ScanMode = index(0);
    work_.PriorityMode = index(1);
    ChanRefs.PriorityChannel1 = channelRef(2);
    ChanRefs.PriorityChannel2 = channelRef(4);
    work_.RevertChannel = static_cast<uint8_t>(ShownRevertEntry());
    work_.ScanBackTimeA = index(7);
    work_.ScanBackTimeB = index(8);
    work_.RxResumeDelay = index(9);
    work_.TxResumeDelay = index(10);
    work_.ScanType = index(11);
    // Position plus two, the reverse of the WaitTime - 2 used when showing it.
    work_.WaitTime = static_cast<uint8_t>(index(12) + 2);
    work_.ScanEntryTone = Check1->isChecked() ? 1 : 0;
    ScanData = work_;
    accept();
}

void FrmScan::CommandCancel_Click()
{
    reject();
}
