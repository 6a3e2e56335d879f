// The language dialog of the Settings menu. It shows the current language in
// a list that cannot be changed, so OK applies the language shown again:
// the language state is set and the caller's reload (the main window's
// re-application of texts, tree and grid) runs before the dialog closes.
// Cancel changes nothing.
#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class FrmLanguage : public QDialog {
    Q_OBJECT
public:
    explicit FrmLanguage(QWidget* parent = nullptr, std::function<void()> reload = {});

    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

private:
    void Form_Load();
    void CommandOK_Click();
    void CommandCancel_Click();

    std::function<void()> reload_;
};
