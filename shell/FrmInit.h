// The first-run options dialog FrmInit: one check box for the FactoryFres
// setting of mysetup.ini. Nothing in the program opens it.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// Writes FactoryFres into section [language] of language/mysetup.ini in the
// settings folder, keeping every other line; false when it cannot be written
// (nothing is written when there is no settings file).
bool WriteFactoryFresSetting(int value);

class FrmInit : public QDialog {
    Q_OBJECT
public:
    explicit FrmInit(QWidget* parent = nullptr);

    QCheckBox* Check1 = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

public slots:
    void CommandOK_Click();
    void CommandCancel_Click();

private:
    void Form_Load();
    void SetInitFormTexts();
    void ShowFactoryFresOption();
};
