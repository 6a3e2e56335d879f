/*
 * Builds the print selection dialog in code and wires its buttons. The constructor creates the ten
 * section check boxes and five buttons, names each with NameControl, connects the clicks and then
 * sets the captions of the language in use. OK copies the ticks into PrintSelect and hands the
 * dialog's own QPrinter and the PrinterSetupForm choice to the print run. Set opens the printer
 * dialog on that same QPrinter, so what it chooses carries into the run.
 */
#include "printing/FrmPrintList.h"

#include "core/LangText.h"
#include "core/MsgBox.h"
#include "printing/PrintRun.h"
#include "printing/PrintTexts.h"
#include "ui/ControlEvents.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The print text tables hold UTF-8 std::string values, so each caption is converted with
// QString::fromStdString.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}
}  // namespace

void SetOKCancelCaption(QWidget* form)
{
    // Either button may be absent from the form; a missing one is skipped.
    if (auto* ok = FindControl<QAbstractButton>(form, QStringLiteral("Command1")))
        ok->setText(Q(PrintText(StrOK)));
    if (auto* cancel = FindControl<QAbstractButton>(form, QStringLiteral("Command2")))
        cancel->setText(Q(PrintText(StrCancel)));
}

FrmPrintList::FrmPrintList(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPrintList"));
    // Drops the context help button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The window title is fixed, whatever the language.
    setWindowTitle(QString::fromUtf8("\xE6\x89\x93\xE5\x8D\xB0\xE5\x88\x97\xE8\xA1\xA8"));

    auto* layout = new QGridLayout(this);
    auto* checks = new QVBoxLayout;
    // Box i is named "Check1" with index i, so its index matches its flag in PrintSelect.
    for (int i = 0; i < static_cast<int>(Check1.size()); ++i) {
        Check1[i] = new QCheckBox(this);
        NameControl(Check1[i], QStringLiteral("Check1"), i);
        checks->addWidget(Check1[i]);
    }
    checks->addStretch();
    layout->addLayout(checks, 0, 0);

    auto* buttons = new QVBoxLayout;
    auto button = [&](QPushButton*& b, const char* name) {
        b = new QPushButton(this);
        NameControl(b, QLatin1String(name));
        buttons->addWidget(b);
    };
    button(CommandSelAll, "CommandSelAll");
    button(CommandClrAll, "CommandClrAll");
    button(CommandSet, "CommandSet");
    // The stretch keeps the three selection buttons at the top and pushes OK and Cancel to the
    // bottom of the column.
    buttons->addStretch();
    button(Command1, "Command1");
    button(Command2, "Command2");
    layout->addLayout(buttons, 0, 1);

    OnClick(CommandSelAll, [this] { CommandSelAll_Click(); });
    OnClick(CommandClrAll, [this] { CommandClrAll_Click(); });
    OnClick(CommandSet, [this] { CommandSet_Click(); });
    OnClick(Command1, [this] { Command1_Click(); });
    OnClick(Command2, [this] { Command2_Click(); });
    SetDialogKeys(this);

    // Load.
    ChangShowByLanguage();
}

void FrmPrintList::ChangShowByLanguage()
{
    // The print tables hold captions only for boxes 0 to 8; box 9 takes its caption from
    // GetLangText instead.
    for (int i = 0; i < kPrintItemCount; ++i)
        Check1[static_cast<std::size_t>(i)]->setText(Q(PrintText(StrPrintItem[static_cast<std::size_t>(i)])));
    Check1[9]->setText(Q(GetLangText(2600)));
    CommandSelAll->setText(Q(PrintText(StrSelectAll)));
    CommandClrAll->setText(Q(PrintText(StrClearAll)));
    CommandSet->setText(Q(PrintText(StrSet)));
    SetOKCancelCaption(this);
}

void FrmPrintList::SavePrintSelect()
{
    // All ten flags are overwritten, 1 for ticked and 0 for not, so no choice of an earlier
    // opening survives.
    for (std::size_t i = 0; i < Check1.size(); ++i)
        PrintSelect[i] = Check1[i]->isChecked() ? 1 : 0;
}

void FrmPrintList::Command1_Click()
{
    // At least one tick is required; with none the message shows and nothing is saved or printed.
    bool any = false;
    for (const QCheckBox* box : Check1)
        any = any || box->isChecked();
    if (!any) {
        MsgBox(PrintText(StrPrintSelectMsg), vbExclamation + vbOKOnly);
        return;
    }
    SavePrintSelect();
    // The run sets PrintOK itself: 1 when it completes, 0 on Cancel or failure.
    PrintSelectItems(CommonDialog1, PrinterSetupForm, this);
    // A cancelled or failed run leaves the dialog open with its ticks.
    if (PrintOK)
        accept();
}

void FrmPrintList::Command2_Click()
{
    reject();
}

void FrmPrintList::CommandSelAll_Click()
{
    for (QCheckBox* box : Check1)
        box->setChecked(true);
}

void FrmPrintList::CommandClrAll_Click()
{
    for (QCheckBox* box : Check1)
        box->setChecked(false);
}

void FrmPrintList::CommandSet_Click()
{
    // Cancel is no failure here; the choice holds for the printer either way.
    PrinterSetupForm = true;
    // The result is ignored, since PrinterSetupForm was already set before the dialog opened.
    ChoosePrinter(CommonDialog1, true, this);
}
