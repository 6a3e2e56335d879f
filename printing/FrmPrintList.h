// The print selection dialog FrmPrintList: the user ticks the sections to
// print, may set up the printer, and OK starts the print run. Its only
// entry is the main window's File > Print command, which stays hidden.
//
// Controls keep their names (object names "Check1_0" ...): Check1(0) to
// Check1(9) the sections in the order of PrintSelect, CommandSelAll,
// CommandClrAll, CommandSet, Command1 (OK), Command2 (Cancel). CommonDialog1
// is the printer the set-up and the run use; it lives as long as the dialog,
// so what the set-up chooses holds for every run of this opening.
#pragma once

#include <QDialog>
#include <QPrinter>

#include <array>

class QCheckBox;
class QPushButton;

// Sets the captions of the form's buttons named Command1 and Command2 to the
// OK and Cancel print texts of the language in use.
void SetOKCancelCaption(QWidget* form);

class FrmPrintList : public QDialog {
    Q_OBJECT
public:
    explicit FrmPrintList(QWidget* parent = nullptr);

    std::array<QCheckBox*, 10> Check1{};
    QPushButton* CommandSelAll = nullptr;
    QPushButton* CommandClrAll = nullptr;
    QPushButton* CommandSet = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPrinter CommonDialog1{QPrinter::HighResolution};
    // Set by the Set button: from then on the printer dialog of this opening
    // shows the set-up form.
    bool PrinterSetupForm = false;

    // Captions of the language in use (the window title stays).
    void ChangShowByLanguage();
    // Check1(0..9) into PrintSelect(0..9).
    void SavePrintSelect();

public slots:
    void Command1_Click();
    void Command2_Click();
    void CommandSelAll_Click();
    void CommandClrAll_Click();
    void CommandSet_Click();
};
