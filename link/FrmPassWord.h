// The password dialog FrmPassWord: asks for the radio's password. The
// transfer engine opens it when the radio holds a password other than the one
// typed earlier in this run; the Program menu's password command opens it to
// type the password beforehand. OK keeps the typed password for the rest of
// the run (PassWord) and sets PassWordOK; Cancel changes nothing.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmPassWord : public QDialog {
    Q_OBJECT
public:
    explicit FrmPassWord(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;  // masked, at most 4 characters
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

    // Caption (text 3100), Label1 (text 3101) ending 50 twips left of Text1,
    // OK and Cancel captions.
    void ChangShowByLanguage();
    // Text1 := the password typed last.
    void SetShowData();

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();

private:
    void Form_Load();
};

// Shows the password dialog modally (the Program menu's password command).
void ShowPassWordDialog(QWidget* parent = nullptr);
