// The five-tone dialog Frm5Tone: the five-tone record of the radio settings
// (own ID, standard, timings, pause digit, side tone, PTT-ID codes, the 100
// list codes in a grid, the eight information codes) and the five-tone
// decode time of the settings record.
//
// It edits the working copy RadioDataEdit, which its load takes whole from
// RadioData; OK copies the working copy back whole and moves the channels'
// and the alert's five-tone code numbers onto codes in use. The decode time
// has no working copy: every transfer of the controls (OK, leaving the
// self-ID box with five digits) writes it straight into FileData, and it
// stays there after Cancel.
//
// Controls, by name and index (printing loads the dialog hidden and reads
// them as the load leaves them):
//   Text2        own ID (5 digits)            Label1(0) its caption
//   Combo1(1)    standard                     Combo1(7)  Time3 (off, 5..75)
//   Combo1(2)    decode response              Combo1(8)  first-digit delay
//   Combo1(3)    tone length "30".."100"      Combo1(9)  pause time
//   Combo1(4)    Time1                        Combo1(10) pause digit (off, B, C, D, F)
//   Combo1(5)    reset time "0.0".."25.0"     Combo1(11) decode time
//   Combo1(6)    Time2                        Label1(i)  caption of Combo1(i)
//   Check1       side tone
//   Frame1(0/1)  PTT-ID begin / end, each with Label2(i), Text4(i) (code),
//                Combo4(i) (standard), Combo5(i) (tone length) and the
//                special-call button Command2 / Command3
//   MSHFlexGrid1 code list: 101 rows x 6 columns, row 0 and columns 0, 1
//                fixed; row r shows code r (number r - 1, type, code,
//                standard, tone length, name); editors Text3, Combo2,
//                Combo3, Text6 laid over the cell being edited; Command1
//                composes a special call into a row
//   Frame2       information codes: Label3, Combo6 ("1".."8"), Frame3 with
//                Label4(0..3), Combo7(0) (decode function), Combo7(1)
//                (decode response), Text5 (digits), Text7 (name)
//   Text1        the frequency table of the standard chosen last
//   CommandOK, CommandCancel
// Arrays are indexed as named; Combo1[0] and Label1 beyond 11 do not exist
// (Combo1[0] is null).
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <string>

class Grid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Frm5Tone : public QDialog {
    Q_OBJECT
public:
    explicit Frm5Tone(QWidget* parent = nullptr);

    // The open in-cell editor's cell; row 0: none.
    int CurTone5Row = 0;
    int CurTone5Col = 0;
    // Information code 1..8 shown in the frame; 0: none yet.
    int CurInfoCodeID = 0;

    QLineEdit* Text2 = nullptr;
    std::array<QLabel*, 12> Label1{};
    std::array<QComboBox*, 12> Combo1{};
    QCheckBox* Check1 = nullptr;
    std::array<QGroupBox*, 2> Frame1{};
    std::array<QLabel*, 2> Label2{};
    std::array<QLineEdit*, 2> Text4{};
    std::array<QComboBox*, 2> Combo4{};
    std::array<QComboBox*, 2> Combo5{};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    Grid* MSHFlexGrid1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text6 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Combo6 = nullptr;
    std::array<QLabel*, 4> Label4{};
    std::array<QComboBox*, 2> Combo7{};
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text7 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

    // The frequency text Text1 shows (lines ended by CR LF).
    const std::string& ToneStandardInfo() const { return toneInfo_; }

    // Working copy to controls, with the repairs of out-of-range values
    // written into the working copy.
    void Show5ToneData();
    // Controls to working copy; the decode time straight into FileData.
    void Save5ToneData();
    // Commits the in-cell editor of (row, col) into its code and cell.
    void SaveGridCell(int row, int col);
    // The shown information code's controls into information code id (1..8).
    void SaveInfoCode(int id);
    void ShowInfoCode();
    // Checks the kill, stun and wake-up codes of the working copy; shows a
    // message for each rule broken.
    bool IsInfoKillStunWakenOK();
    void ShowToneStandardInfo(const QString& standardName);

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text2_LostFocus();
    void MSHFlexGrid1_EnterCell();
    void MSHFlexGrid1_Click();
    void MSHFlexGrid1_DblClick();
    void MSHFlexGrid1_Scroll();
    void done(int result) override;

private:
    void BuildControls();
    void BuildLayout();
    void WireEvents();
    void Form_Load();
    void SetCaptions();
    void InitComboLists();
    void InitGrid();
    void ShowGridRow(int row);
    void ShowPttCode(int which);
    void SavePttCode(int which);
    void UpdateCodesBySelfID();
    void OpenSpecialCall(int target);
    void Combo1_Click(int Index);
    void Combo4_Click(int Index);
    void Combo2_Click();
    void Combo6_Click();
    void Combo7_Click(int Index);
    void Text2_KeyPress(int& KeyAscii);
    void Text3_KeyPress(int& KeyAscii);
    void Combo2_KeyPress(int& KeyAscii);
    void Combo3_KeyPress(int& KeyAscii);
    void Text6_KeyPress(int& KeyAscii);
    void Text4_KeyPress(int Index, int& KeyAscii);
    void Text4_LostFocus(int Index);
    void Text5_KeyPress(int& KeyAscii);
    void HideCellEditors();
    void MoveToNextRow();
    void PlaceEditor(QWidget* editor, int row, int col, bool takeHeight);

    bool IsLoaded = false;
    std::string OldSelfID;
    std::string toneInfo_;
};

// Opens the dialog modally over the active window; returns when it closes.
void ShowFrm5Tone();
