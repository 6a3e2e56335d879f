// The special-call composer FrmSpecial, opened modally by the five-tone
// dialog's three special-call buttons. SpecialTarget (fivetone/SpecialCall.h)
// says what it fills: 0 the code-list entry of the chosen code number (the
// working copy's entry and its grid row), 1 the PTT-ID begin box Text4(0),
// 2 the PTT-ID end box Text4(1) of the five-tone dialog.
//
// Controls: Combo1(0) code number "0".."99" (hidden for a PTT-ID box),
// Combo1(1) call type (text message, "ANI", "PTTID"), Label1(0..1) their
// captions; Frame2 (text message) with Text1(0) callee and Text2 message;
// Frame4 (ANI) with Text1(1) callee and Combo3 separator (none, "A".."F");
// Label2(0..1), Label3, Label5 the captions; CommandOK, CommandCancel.
//
// OK stores the separator into the working copy at once (also when a short
// callee then keeps the composer open); Cancel writes nothing.
#pragma once

#include <QDialog>

#include <array>

class Frm5Tone;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmSpecial : public QDialog {
    Q_OBJECT
public:
    explicit FrmSpecial(Frm5Tone* owner);

    std::array<QLabel*, 2> Label1{};
    std::array<QComboBox*, 2> Combo1{};
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    std::array<QLabel*, 2> Label2{};
    std::array<QLineEdit*, 2> Text1{};
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* Combo3 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();

private:
    void Form_Load();
    void InitComboLists();
    void ResetSpecialFrames();
    void Combo1_Click(int Index);
    void Text1_LostFocus(int Index);
    void CalleeMessage();

    Frm5Tone* owner_;
};
