/*
 * Implements the serial port dialog and the port list helpers it shares with the link dialog. Each
 * list entry carries a port number, as item data or parsed from its text, and, under kDeviceRole,
 * the device path it stood for; ShowComPortList re-reads the ports, refills the list only when
 * they changed and maps the wanted number through that device path so the choice survives a
 * renumbering. The dialog's PortID carries the choice between the one-second re-reads; OK first
 * takes any typed path, then copies the chosen entry into the globals comPort and comPath and
 * writes them. The done override stops the timer on every way the dialog closes.
 */
#include "link/FrmComSet.h"

#include "core/Config.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "link/PortList.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

// Item data wins only when it converts to 1..32767, the range that fits int16_t; otherwise the
// number comes from the entry text through PortNoFromEntry.
int16_t PortNoOfRow(const QComboBox& combo, int row)
{
    if (row < 0 || row >= combo.count())
        return 0;
    bool ok = false;
    const int number = combo.itemData(row).toInt(&ok);
    if (ok && number > 0 && number <= 32767)
        return static_cast<int16_t>(number);
    return PortNoFromEntry(combo.itemText(row).toStdString());
}

namespace {

// Item data role that holds an entry's device path.
constexpr int kDeviceRole = Qt::UserRole + 1;

// A port number of 0 or below never enters the loop, so "no port" never matches a row; the first
// row with the number wins.
int RowOfPort(const QComboBox& combo, int16_t portNo)
{
    for (int row = 0; portNo > 0 && row < combo.count(); ++row)
        if (PortNoOfRow(combo, row) == portNo)
            return row;
    return -1;
}

}  // namespace

std::string PortDeviceOfRow(const QComboBox& combo, int row)
{
    if (row < 0 || row >= combo.count())
        return {};
    const QString device = combo.itemData(row, kDeviceRole).toString();
    // Rows without a stored device, such as a refilled row whose text did not match the read
    // label, fall back to the device of their port number.
    return device.isEmpty() ? PortDevice(PortNoOfRow(combo, row)) : device.toStdString();
}

void KeepComPort(const QComboBox& combo, int row)
{
    comPort = PortNoOfRow(combo, row);
    // A row without a port number also clears comPath, so comPath never names a device while
    // comPort is 0.
    comPath = comPort > 0 ? PortDeviceOfRow(combo, row) : std::string();
}

bool SaveComPortChoice()
{
    return WriteComPortChoice(comPort, comPath);
}

int16_t ShowComPortList(QComboBox& combo, int16_t wanted)
{
    // Port numbers follow the set of ports present, so a port that comes or
    // goes can renumber the others: the choice follows the device it stood
    // for when the list showed it, not its old number.
    const int wantedRow = RowOfPort(combo, wanted);
    // The device is read before any refill, because FillComPortList replaces the rows together
    // with their device data.
    const QString wantedDevice = wantedRow >= 0 ? combo.itemData(wantedRow, kDeviceRole).toString() : QString();

    // Refill only when the ports changed, so an open drop-down is not
    // disturbed every second.
    const std::vector<PortEntry> present = ListComPorts();
    // The list counts as unchanged only when it has as many rows as ports present and every row
    // text equals the label at the same position.
    bool same = static_cast<int>(present.size()) == combo.count();
    for (int row = 0; same && row < combo.count(); ++row)
        same = combo.itemText(row) == QString::fromStdString(present[static_cast<std::size_t>(row)].Label);
    if (!same) {
        FillComPortList(combo);
        // Devices are attached only to rows whose text equals the label read at the same position.
        for (int row = 0; row < combo.count() && row < static_cast<int>(present.size()); ++row) {
            const PortEntry& e = present[static_cast<std::size_t>(row)];
            if (combo.itemText(row) == QString::fromStdString(e.Label))
                combo.setItemData(row, QString::fromStdString(e.Device), kDeviceRole);
        }
        if (!wantedDevice.isEmpty()) {
            // When no refilled row carries the old device, wanted stays 0 and the choice is left
            // to ChoosePort.
            wanted = 0;  // gone, unless found again below
            for (int row = 0; row < combo.count(); ++row)
                if (combo.itemData(row, kDeviceRole).toString() == wantedDevice)
                    wanted = PortNoOfRow(combo, row);
        }
    }

    // ChoosePort sees each row's number and text with an empty device field, in list order, so
    // choice.Row is a row of this combo.
    std::vector<PortEntry> listed;
    for (int row = 0; row < combo.count(); ++row)
        listed.push_back({PortNoOfRow(combo, row), {}, combo.itemText(row).toStdString()});
    const PortChoice choice = ChoosePort(listed, wanted);
    // Changing the selection runs the click handler, which in the dialog sets PortID; the returned
    // number then sets PortID again.
    combo.setCurrentIndex(choice.Row);
    return choice.PortID;
}

FrmComSet::FrmComSet(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmComSet"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Label1 = new QLabel(this);
    NameControl(Label1, QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    NameControl(Combo1, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(220);
    Label3 = new QLabel(this);
    NameControl(Label3, QStringLiteral("Label3"));
    Label3->hide();
    Label2 = new QLabel(this);
    NameControl(Label2, QStringLiteral("Label2"));
    Text1 = new QLineEdit(this);
    NameControl(Text1, QStringLiteral("Text1"));
    Text1->setPlaceholderText(QStringLiteral("/dev/pts/5"));
    CommandOK = new QPushButton(this);
    NameControl(CommandOK, QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    NameControl(CommandCancel, QStringLiteral("CommandCancel"));
    for (QPushButton* b : {CommandOK, CommandCancel})
        b->setMinimumWidth(88);
    // The timer is only created here; Form_Load starts it and Form_Unload stops it.
    ReShowComPortTimer = new QTimer(this);
    ReShowComPortTimer->setObjectName(QStringLiteral("ReShowComPortTimer"));
    ReShowComPortTimer->setInterval(1000);

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    fields->addWidget(Combo1, 0, 1);
    fields->addWidget(Label2, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    fields->addWidget(Text1, 1, 1);
    // Label3 sits under the path box in the list column and stays hidden until ShowKeptDevice
    // finds the kept path missing.
    fields->addWidget(Label3, 2, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(fields);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    OnClick(Combo1, [this] { Combo1_Click(); });
    connect(CommandOK, &QPushButton::clicked, this, &FrmComSet::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmComSet::CommandCancel_Click);
    connect(ReShowComPortTimer, &QTimer::timeout, this, &FrmComSet::ReShowComPortTimer_Timer);
    // Enter takes the typed path as well: it clicks OK.
    SetDialogKeys(this, CommandCancel, CommandOK);

    // Runs last, after every control and connection exists, because loading fills the list and
    // that fires the click handler.
    Form_Load();
}

void FrmComSet::Form_Load()
{
    ChangShowByLanguage();
    // A kept path is looked up again because port numbers follow the ports present; a path that is
    // gone gives 0 here.
    PortID = ShowComPortList(*Combo1, comPath.empty() ? comPort : PortNumberOf(comPath));
    ShowKeptDevice();
    ReShowComPortTimer->start();
}

void FrmComSet::ShowKeptDevice()
{
    // The device kept as the choice is not among the ports now (unplugged):
    // the list shows another port, and OK would choose that one.
    const bool missing = !comPath.empty() && PortNumberOf(comPath) == 0;
    if (missing)
        Label3->setText(QStringLiteral("saved: %1 (not present)").arg(QString::fromStdString(comPath)));
    Label3->setVisible(missing);
}

void FrmComSet::ChangShowByLanguage()
{
    setWindowTitle(QGetLangText(1401));
    Label1->setText(QGetLangText(1402));
    Label2->setText(QGetLangText(1403));
    SetCommandOKCancelCaption(this);
}

void FrmComSet::Combo1_Click()
{
    // No selection (row -1) gives PortID 0.
    PortID = PortNoOfRow(*Combo1, Combo1->currentIndex());
}

void FrmComSet::ReShowComPortTimer_Timer()
{
    // Passing PortID lets ShowComPortList keep the choice on the same device when a refill
    // renumbers the ports.
    PortID = ShowComPortList(*Combo1, PortID);
    ShowKeptDevice();
}

// The path is added before the list is re-read so it can appear as an entry; its number is then
// looked up in the refreshed list. For a path that still has no row, the user gets message 1404
// with the path and the current choice is left as it was.
bool FrmComSet::TakeTypedPath(const std::string& path)
{
    AddPortPath(path);
    PortID = ShowComPortList(*Combo1, PortID);  // the list as it is now
    const int row = RowOfPort(*Combo1, PortNumberOf(path));
    if (row < 0) {
        MsgBox(GetLangText(1404) + "\n" + path, vbOKOnly | vbExclamation);
        return false;
    }
    // The second call selects the row of the typed path by its number in the list as it now shows.
    PortID = ShowComPortList(*Combo1, PortNoOfRow(*Combo1, row));
    return true;
}

void FrmComSet::CommandOK_Click()
{
    const std::string path = Text1->text().trimmed().toStdString();
    if (!path.empty() && !TakeTypedPath(path))
        return;  // the dialog stays open for another path or port
    // No selection clears the globals without touching the file; a selected row whose port number
    // is 0 changes nothing.
    const int row = Combo1->currentIndex();
    if (row < 0) {
        comPort = 0;  // for this run only
        comPath.clear();
    } else if (PortNoOfRow(*Combo1, row) > 0) {
        KeepComPort(*Combo1, row);
        if (!SaveComPortChoice())
            MsgBox(SettingsWriteErrorText(), vbOKOnly);  // the choice holds for this run
    }
    accept();
}

void FrmComSet::CommandCancel_Click()
{
    reject();
}

void FrmComSet::Form_Unload()
{
    ReShowComPortTimer->stop();
}

// Both accept and reject pass through done, so the re-read timer is stopped whichever button
// closes the dialog.
void FrmComSet::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}
