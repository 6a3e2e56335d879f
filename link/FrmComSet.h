// The serial port dialog of the Settings menu.
//
// It lists the ports present (link/PortList.h) and keeps the list current
// while it is open: the list is read again every second, so a port that is
// plugged in or pulled out shows in or leaves the list within a second, and
// the choice stays on the chosen port while it is there, else moves to the
// first port. A device path the system does not list (a pseudo-terminal such
// as /dev/pts/5) can be typed into the path box; OK then adds it to the ports
// of this run and chooses it.
//
// OK stores the chosen port number in comPort and its device path in comPath
// and writes them to keys "comPort" and "comPath" of section [language] of
// language/mysetup.ini; with nothing chosen comPort becomes 0 (and comPath
// "") for this run and the file is left alone. A file that cannot be written
// is reported ("file error." with the file and the reason; with no settings
// file, the settings folder that could not be used and why); the choice
// still holds for this run. Cancel changes nothing. The dialog opens on the
// entry of comPath when a path is kept; a kept path that is not among the
// ports now is shown below the list as not present, so OK on another port is
// a choice.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The number of the port a list entry stands for: its item data when it holds
// one, else the number after "COM" in its text; 0 for no entry (row < 0).
int16_t PortNoOfRow(const QComboBox& combo, int row);
// The device path of a list entry as the list showed it ("" for no entry).
std::string PortDeviceOfRow(const QComboBox& combo, int row);
// comPort and comPath := the port of a list entry; 0 and "" for no entry.
void KeepComPort(const QComboBox& combo, int row);
// Writes comPort and comPath to mysetup.ini (WriteComPortChoice); false, with
// the file as it was, when it cannot be written (SettingsWriteErrorText says
// why).
bool SaveComPortChoice();

// Shows the ports present in a port list: refills it when the ports changed
// (FillComPortList), then selects the entry of port `wanted`, else the first
// entry, else nothing. `wanted` is a number of the list as it shows now; when
// a refill renumbers the ports, the entry of the same device is selected, and
// the first entry when that device has gone. Returns the number of the
// selected port, 0 for none. The selection change runs the list's click
// handler.
int16_t ShowComPortList(QComboBox& combo, int16_t wanted);

class FrmComSet : public QDialog {
    Q_OBJECT
public:
    explicit FrmComSet(QWidget* parent = nullptr);

    // The number of the port chosen in the list; 0 when the list is empty or
    // nothing is chosen. It carries the choice across the re-reads.
    int16_t PortID = 0;

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;      // the ports present
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;       // a device path typed by the user
    QLabel* Label3 = nullptr;         // the kept device, when it is not present
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;
    QTimer* ReShowComPortTimer = nullptr;

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();
    void ReShowComPortTimer_Timer();

protected:
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    void ChangShowByLanguage();
    void Combo1_Click();
    void ShowKeptDevice();
    // Adds the typed path to the ports and chooses it. False, after telling
    // the user, when no such device is present.
    bool TakeTypedPath(const std::string& path);
};
