// The two-tone dialog Frm2Tone: tones A to D, the sequence of two of them
// (or one long tone), times, reset time, decode response, side tone, and the
// 32-entry code list in a grid edited in place.
//
// The load copies RadioData into the working copy RadioDataEdit; every edit
// lands there. OK stores the controls into the working copy, commits the
// grid's open editor, copies the working copy back into RadioData and moves
// the channels' code numbers onto codes in use (CheckFreDataToneCode, which
// also redraws the main window's channel grid). Cancel and the close box drop
// the working copy.
//
// Controls keep their names and indexes (object names "Combo1_4" ...),
// because printing loads the dialog hidden and reads them:
//   SSTab1 (tab 0: times and the code grid, tab 1: sequence and tones),
//   Label1(0..4) / Combo1(0..4) times 1-3, time 4, reset time; Check1 side
//   tone; MSHFlexGrid1 (33 x 4: header row, code r in row r, cell index
//   row * 4 + column) with its in-cell editors Text1 (tones) and Text3
//   (name); Label2(0..1) / Combo2(0..1) sequence and decode response;
//   Label3(0..3) / Text2(0..3) tones A to D in Hz; CommandOK, CommandCancel.
#pragma once

#include <QDialog>

#include <array>

class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class Frm2Tone : public QDialog {
    Q_OBJECT
public:
    explicit Frm2Tone(QWidget* parent = nullptr);
    ~Frm2Tone() override;

    // The grid cell whose editor is open; 0, 0 while none is.
    int CurTone2Row = 0;
    int CurTone2Col = 0;
    // False until the load has finished; the grid ignores its events till then.
    bool IsLoaded = false;

    QTabWidget* SSTab1 = nullptr;
    std::array<QLabel*, 5> Label1{};
    std::array<QComboBox*, 5> Combo1{};
    QCheckBox* Check1 = nullptr;
    Grid* MSHFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text3 = nullptr;
    std::array<QLabel*, 2> Label2{};
    std::array<QComboBox*, 2> Combo2{};
    std::array<QLabel*, 4> Label3{};
    std::array<QLineEdit*, 4> Text2{};
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();

private:
    void BuildControls();
    void WireEvents();
    void Form_Load();
    void SetTexts();
    void PlaceLabels();
    void InitComboLists();
    void InitGrid();
    void Show2ToneData();
    void Save2ToneData();
    void CheckToneFreqText(QLineEdit* box);
    void ApplySequence(int sequence);

    void Combo2_Click(int Index);
    void Text2_KeyPress(int Index, int& KeyAscii);
    void Text2_LostFocus(int Index);

    void MSHFlexGrid1_EnterCell();
    void MSHFlexGrid1_Scroll();
    void SaveGridCell(int row, int col);
    void Text1_KeyPress(int& KeyAscii);
    void Text3_KeyPress(int& KeyAscii);
};
