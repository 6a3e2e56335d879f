// The batch channel dialog FrmCHBatch of the Edit menu: fills or changes a
// range of channels in one step from start values, steps and common settings.
//
// Two pages share one place: the value page Frame1 (one row of controls per
// item) and the item page Frame2 (one check box Check2(i) per item, the flags
// of core/BatchFun.h). Ticking or unticking an item stores its flag, shows or
// hides its row on the value page and rewrites BatchFun.ini. CommandFun
// switches pages. Apply changes the live channel list at once (no undo) and
// has the main window redraw everything; the dialog stays open until Close.
// The decisions live in core/BatchApply.h; this class wires the controls.
//
// Controls keep their names (Combo1(5) is Combo1[5], object name "Combo1_5").
// Rows of items 8, 12 and 19 and a few other controls are parked beyond the
// dialog's lower edge, so they are never seen; the ones that belong to an item
// are still read by Apply.
#pragma once

#include "core/BatchApply.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class FrmCHBatch : public QDialog {
    Q_OBJECT
public:
    explicit FrmCHBatch(QWidget* parent = nullptr);
    ~FrmCHBatch() override;

    // Controls on the dialog itself.
    QLabel* Label1 = nullptr;                 // range label
    QLabel* Label2 = nullptr;                 // between the two channel boxes
    std::array<QRadioButton*, 2> Option1{};   // all channels, from channel
    std::array<QLineEdit*, 2> Text1{};        // first and last channel
    QCheckBox* Check4 = nullptr;              // clear the channels outside the range
    QPushButton* CommandFun = nullptr;        // page switch
    QPushButton* CommandApply = nullptr;
    QPushButton* CommandClose = nullptr;

    // The two pages.
    QGroupBox* Frame1 = nullptr;  // value page
    QGroupBox* Frame2 = nullptr;  // item page
    std::array<QFrame*, 9> Frame3{};  // caption-less frames grouping option buttons
    QFrame* Line1 = nullptr;

    // Value page (and parked controls).
    std::array<QLabel*, 15> Label3{};  // row captions
    std::array<QLabel*, 10> Label4{};  // unit labels, right-aligned to their boxes
    QLabel* Label5 = nullptr;          // custom CTCSS
    std::array<QLineEdit*, kBatchValueBoxes> Text2{};
    QLineEdit* Text3 = nullptr;        // custom CTCSS, Hz
    std::array<QComboBox*, 14> Combo1{};
    std::array<QCheckBox*, 5> Check1{};  // TX inhibit, compander, scan skip, reverse, talkaround
    std::array<QCheckBox*, 3> Check3{};  // random decode, random encode, encode same as decode
    std::array<QRadioButton*, 2> Option2{};   // RX step: increment, decrement
    std::array<QRadioButton*, 3> Option3{};   // TX: same as RX, by offset, own start
    std::array<QRadioButton*, 2> Option4{};   // offset: plus, minus
    std::array<QRadioButton*, 2> Option5{};   // TX step: increment, decrement
    std::array<QRadioButton*, 2> Option6{};   // name: fixed, numeric ID
    std::array<QRadioButton*, 2> Option7{};   // ID step: increment, decrement
    std::array<QRadioButton*, 2> Option8{};   // own-ID step (never shown)
    std::array<QRadioButton*, 2> Option9{};   // decode tone step: increment, decrement
    std::array<QRadioButton*, 2> Option10{};  // encode tone step: increment, decrement

    // Item page.
    std::array<QCheckBox*, kBatchFunCount> Check2{};
    QPushButton* CommandSelAll = nullptr;
    QPushButton* CommandSelNone = nullptr;

    // False while the value page is shown, true while the item page is.
    bool ItemPageMode = false;

    // The random source of one Apply press; a clock-seeded generator unless a
    // test puts its own here.
    std::function<BatchRandom()> MakeRandom = ClockSeededRandom;

    // Fills the lists.
    void InitShowList();
    // Captions of the current language, the page rule, the unit labels placed.
    void ChangShowByLanguage();
    // Shows the row of every item whose flag is on and hides the others.
    void ShowBatchFun();
    // Ticks the items whose flags are on, then the starting values.
    void SetShowData();

    // The value functions of core/BatchApply.h on texts of the dialog.
    static QString DefaultData(const QString& rData, const QString& rDef);
    static double StepDataFre(double rData, bool IsRx = true);
    static QString StepDataFree(const QString& rData);
    static QString StepData(const QString& rData);

    // The normalisation a value box gets when it loses the focus.
    void Text2_LostFocus(int Index);
    void Text3_LostFocus();

public slots:
    void Check1_Click(int Index);
    void Check2_Click(int Index);
    void Check3_Click(int Index);
    void Combo1_Click(int Index);
    void Option1_Click();
    void Option3_Click();
    void Option6_Click();
    void CommandFun_Click();
    void CommandSelAll_Click();
    void CommandSelNone_Click();
    void CommandApply_Click();
    void CommandClose_Click();

private:
    void BuildControls();
    void WireControls();
    void Form_Load();
    void ApplyPageRule();
    void ShowRow(int item, bool visible);
    void Text1_Change(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text2_Change(int Index);
    void Text2_GotFocus(int Index);
    void Text2_KeyPress(int Index, int& KeyAscii);
    void Text3_GotFocus();
    void Text3_KeyPress(int& KeyAscii);
    // The values of the controls for ApplyBatch.
    BatchValues ReadValues() const;

    std::array<std::vector<QWidget*>, kBatchFunCount> rows_;
};

// Shows the batch channel dialog modally over the main window.
void ShowFrmCHBatch(QWidget* parent = nullptr);
