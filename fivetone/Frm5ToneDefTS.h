// The user tone-set dialog Frm5ToneDefTS: the 16 frequencies of the user
// tone set (UserTone of the five-tone record, digits 0..F, 0.1 Hz) in hertz,
// 288.5 to 3106.0. It edits the working copy RadioDataEdit of the five-tone
// dialog; OK writes the boxes back into it, Cancel writes nothing. Nothing
// in the program opens it.
//
// Controls: Label1(0..15) the digits "0".."9", "A".."F"; Text1(0..15) the
// frequencies; CommandOK, CommandCancel.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class Frm5ToneDefTS : public QDialog {
    Q_OBJECT
public:
    explicit Frm5ToneDefTS(QWidget* parent = nullptr);

    std::array<QLabel*, 16> Label1{};
    std::array<QLineEdit*, 16> Text1{};
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();

private:
    void ChangShowByLanguage();
    void ShowUserTones();
    void Text1_LostFocus(int Index);
};
