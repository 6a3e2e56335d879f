// The emergency alert dialog: the alert record AlertData and the emergency
// channel (ChanRefs.AlertChannel).
//
// Controls, by name and index:
//   Combo1(0)  alarm mode 0..3                  Combo1(6)  channel selection 0..1
//   Combo1(1)  ID code type 0 none, 1 DTMF,     Combo1(7)  emergency channel group: empty, hidden
//              2 five-tone                      Combo1(8)  emergency channel
//   Combo1(2)  ID code: "M1".."M16" (DTMF       Combo1(9)  cycles: item 0 continuous, item k "k"
//              memories in use) or the numbers  Frame1     lone-worker group (hidden), holding
//              of the five-tone codes in use        Check1     automatic detection
//              minus 1 ("0".."99")                  Combo2(0)  pre-alert time "1".."254" s
//   Combo1(3), (4), (5)  alarm, TX and RX time      Combo2(1)  lone-worker time "5".."255" s
//              "1".."255" s                     CommandOK, CommandCancel
//   Label1(i) is the caption of Combo1(i), Label2(i) of Combo2(i).
//
// Printing builds the dialog without showing it and reads these controls:
// after construction they hold the captions and the values of AlertData and
// ChanRefs.AlertChannel as shown (a list with nothing selected shows "").
// Building the dialog writes nothing; OK stores every control, disabled and
// hidden ones included; Cancel stores nothing.
#pragma once

#include "core/Records.h"

#include <QDialog>

#include <array>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// ---- rules ------------------------------------------------------------------

// Items of the ID code list for a code type list index: DTMF (1) "M<i + 1>"
// for each DTMF memory i of RadioData in use (length above 0); five-tone (2)
// "<i - 1>" for each five-tone code i (1..100) in use, or "0" alone when none
// is; any other type nothing.
std::vector<std::string> AlertIdItems(int codeType);
// The item that shows a stored ID code: "M<code + 1>", "<code>" or "".
std::string AlertIdItemOf(int codeType, int idCode);
// The ID code stored for the item shown: the memory number after "M" minus 1
// (DTMF), the number itself (five-tone), 0 for no item, any other type or a
// text that names no code.
int AlertIdCodeOf(int codeType, std::string_view item);

// ---- dialog -------------------------------------------------------------------

class FrmAlert : public QDialog {
    Q_OBJECT
public:
    explicit FrmAlert(QWidget* parent = nullptr);

    // The working copy (for tests).
    const AlertDataType& Working() const { return work_; }

    std::array<QComboBox*, 10> Combo1{};
    std::array<QLabel*, 10> Label1{};
    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check1 = nullptr;
    std::array<QComboBox*, 2> Combo2{};
    std::array<QLabel*, 2> Label2{};
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();

private:
    void Form_Load();
    void ChangShowByLanguage();
    void InitComboLists();
    void ShowAlertData();
    void FillIdList();
    void Combo1_Click(int Index);
    void Check1_Click();

    AlertDataType work_;
};
