// The DTMF special-call dialog FrmDTMFSpecial: composes a call code (a
// three-digit callee code, the separator, the own ID, as the DTMF dialog
// shows them) and writes it into the DTMF dialog's code box that last had the
// focus (Text2(CurDTMFEditID), one of the memories or the PTT-ID codes). It
// touches no record; the DTMF dialog's save stores what it wrote.
//
// Controls: Label1 (caption of the type list), Combo1(0) the call type (one
// entry, "ANI", selected at load), Frame1 (no caption) holding Label2 and
// Text1 (the callee code, three digits, "000" at load), CommandOK,
// CommandCancel.
#pragma once

#include <QDialog>

#include <array>

class FrmDTMF;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmDTMFSpecial : public QDialog {
    Q_OBJECT
public:
    // dtmf: the DTMF dialog that it composes for; it must outlive this dialog.
    explicit FrmDTMFSpecial(FrmDTMF& dtmf, QWidget* parent = nullptr);
    ~FrmDTMFSpecial() override;

    QLabel* Label1 = nullptr;
    std::array<QComboBox*, 1> Combo1{};
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();

private:
    void Form_Load();
    void Combo1_Click();
    void Text1_LostFocus();

    FrmDTMF& dtmf_;
};
