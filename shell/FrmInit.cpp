/*
 * Shows the FactoryFres value as a check box and, on OK, stores the box's state in the global and
 * in the settings file. The constructor builds the layout, wires the buttons and calls Form_Load,
 * which sets the texts first and then the box state.
 */
#include "shell/FrmInit.h"

#include "core/Config.h"
#include "core/Globals.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

bool WriteFactoryFresSetting(int value)
{
    const std::string text = std::to_string(value);
    return WriteMySetupKeys({{"FactoryFres", text}});
}

FrmInit::FrmInit(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmInit"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    CommandOK = new QPushButton(this);
    // The names CommandOK and CommandCancel let SetCommandOKCancelCaption find these buttons and
    // set their captions.
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    for (QPushButton* b : {CommandOK, CommandCancel})
        b->setMinimumWidth(88);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(Check1);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    setMinimumWidth(300);

    connect(CommandOK, &QPushButton::clicked, this, &FrmInit::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmInit::CommandCancel_Click);
    SetDialogKeys(this);

    Form_Load();
}

void FrmInit::Form_Load()
{
    SetInitFormTexts();
    ShowFactoryFresOption();
}

void FrmInit::SetInitFormTexts()
{
    setWindowTitle(QGetLangText(1411));
    Check1->setText(QGetLangText(1412));
    SetCommandOKCancelCaption(this);
}

void FrmInit::ShowFactoryFresOption()
{
    // 1 ticked, 2 greyed; anything else (also a value the box cannot show) clear.
    Check1->setTristate(FactoryFres == 2);
    Check1->setCheckState(FactoryFres == 1   ? Qt::Checked
                          : FactoryFres == 2 ? Qt::PartiallyChecked
                                             : Qt::Unchecked);
}

void FrmInit::CommandOK_Click()
{
    const Qt::CheckState state = Check1->checkState();
    // The states map back to 1, 2 and 0: a stored 5 shows as clear and is saved as 0 on OK.
    FactoryFres = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
    // The dialog closes and FactoryFres keeps its new value whether or not the file could be
    // written.
    WriteFactoryFresSetting(FactoryFres);
    accept();
}

void FrmInit::CommandCancel_Click()
{
    reject();
}
