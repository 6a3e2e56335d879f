// The About dialog frmAbout: the program's title, version, a description and
// a disclaimer in the current language, and an OK button.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The program's own version, shown as major.minor.revision.
inline constexpr int kProgramMajor = 2;
inline constexpr int kProgramMinor = 0;
inline constexpr int kProgramRevision = 0;

// The version line: the text of `label`, a space, then major.minor.revision in
// decimal without padding ("Version 2.0.0").
QString AboutVersionLine(const QString& label, int major, int minor, int revision);

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;  // hidden
    QFrame* Line1[2] = {};

    // Tells that no system information tool can be started on this system.
    void StartSysInfo();

public slots:
    void cmdOK_Click();
    void cmdSysInfo_Click();

private:
    void Form_Load();
};
