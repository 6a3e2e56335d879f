// The DTMF dialog FrmDTMF: the DTMF record DTMFData of the live settings,
// edited in the controls (no working copy). Its load fills the controls and
// writes its repairs of out-of-range fields straight into DTMFData (see
// ShowDTMFRecord); OK checks the kill and stun codes and, 50 ms later on a
// one-shot timer, stores every control into DTMFData and closes the dialog;
// Cancel and the close button store nothing.
//
// Controls keep their names and indexes (object names "Text2_18" ...),
// because printing loads the dialog hidden and reads them:
//   Frame1     encode frame: Label1(0..15) "M1".."M16" above Text2(0..15)
//              (the memories), Label2 the input hint, CommandSpecial
//   Label3(i)  caption of Combo1(i), i = 0..12; Label3(4) is the caption of
//              Text3 (the own ID)
//   Combo1(0)  current group "M1".."M16", nothing selected (hidden)
//   Combo1(1)  ANI (hidden)             Combo1(7)   decode response
//   Combo1(2)  send time                Combo1(8)   first-digit delay
//   Combo1(3)  PTT-ID mode (hidden)     Combo1(9)   delay before sending
//   Combo1(4)  unused (hidden)          Combo1(10)  reset time
//   Combo1(5)  separator                Combo1(11)  delay after sending
//   Combo1(6)  group code               Combo1(12)  pause time
//   Check1     side tone
//   Label1(16..19) above Text2(16..19): PTT-ID begin, PTT-ID end, kill, stun
//   Frame2 with Text1 (decode, hidden, unused), TabStrip1 (hidden, unused)
//   CommandOK, CommandCancel, OKTimer (50 ms, one shot)
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTimer;

class FrmDTMF : public QDialog {
    Q_OBJECT
public:
    explicit FrmDTMF(QWidget* parent = nullptr);
    ~FrmDTMF() override;

    // The Text2 box that last had the focus (0..19); 0 after the load. The
    // special call composes into it.
    int16_t CurDTMFEditID = 0;

    // True from an accepted OK until the save has run.
    bool SavePending() const;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, 20> Label1{};
    std::array<QLineEdit*, 20> Text2{};
    QLabel* Label2 = nullptr;
    QPushButton* CommandSpecial = nullptr;
    std::array<QLabel*, 13> Label3{};
    std::array<QComboBox*, 13> Combo1{};
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QTabBar* TabStrip1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;
    QTimer* OKTimer = nullptr;

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();
    void OKTimer_Timer();
    void CommandSpecial_Click();
    // Once OK has been accepted the dialog closes through the save only:
    // Cancel, Escape and the close button wait for it.
    void reject() override;

private:
    void BuildLayout();
    void WireEvents();
    void Form_Load();
    void InitShowContent();
    void ShowDTMFData();
    void Combo1_Click(int Index);
    void Text3_LostFocus();
    // The composed-code rule over the memories and PTT-ID boxes.
    template <class Rule>
    void RewriteComposedCodes(Rule rule);
};

// Opens the dialog modally over the active window; returns when it closes.
void ShowFrmDTMF();
