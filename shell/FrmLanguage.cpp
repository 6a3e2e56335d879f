/*
 * Shows the language choice as a combo box of three entries. On OK it stores the chosen entry and
 * calls the reload callback given to the constructor.
 */
#include "shell/FrmLanguage.h"

#include "core/LangText.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

FrmLanguage::FrmLanguage(QWidget* parent, std::function<void()> reload)
    : QDialog(parent), reload_(std::move(reload))
{
    setObjectName(QStringLiteral("FrmLanguage"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // Disabled, so the user cannot change the entry; OK stores the language that Form_Load
    // selected.
    Combo1->setEnabled(false);
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Combo1);
    layout->addLayout(buttons);

    connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
    connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
    Form_Load();
}

void FrmLanguage::Form_Load()
{
    setWindowTitle(QGetLangText(1503));
    Label1->setText(QGetLangText(1503));
    SetCommandOKCancelCaption(this);
    Combo1->clear();
    Combo1->addItem(QGetLangText(1501));
    Combo1->addItem(QGetLangText(1502));
    Combo1->addItem(QGetLangText(1504));
    // LangIndex is 1-based: LangIndex 2 selects the second entry, text 1502, and a value outside 1
    // to 3 leaves no entry selected.
    Combo1->setCurrentIndex(LangIndex - 1);
}

void FrmLanguage::CommandOK_Click()
{
    const int entry = Combo1->currentIndex();
    // currentIndex is -1 when nothing is selected, and the language is then kept; otherwise entry
    // 0 becomes LangIndex 1.
    if (entry >= 0)
        SetLangIndex(entry + 1);
    // The callback runs whenever one was given, even when the language did not change.
    if (reload_)
        reload_();
    accept();
}

void FrmLanguage::CommandCancel_Click() { reject(); }
