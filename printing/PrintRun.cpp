/*
 * Holds the shared printing state and runs one print job. PrintSelectItems sets PrintOK, asks
 * ChoosePrinter for the printer, then calls the section printers of the ticked flags on one
 * PagePrinter. Any exception, Cancel included, is caught at the end and clears PrintOK. The
 * heading, foot and break helpers give the section printers a common page layout.
 */
#include "printing/PrintRun.h"

#include "core/DataFile.h"
#include "core/Globals.h"
#include "core/RecordDefaults.h"
#include "printing/PrintTexts.h"

#include <QDateTime>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

std::array<int16_t, kPrintSelectCount> PrintSelect{};
int16_t PrintOK = 0;
PrinterChoiceHook PrinterChoice;
std::function<void(const PrintedLine&)> PrintObserver;

namespace {
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

bool ChoosePrinter(QPrinter& printer, bool setupForm, QWidget* parent)
{
    // A set hook replaces the dialog entirely, so a run can print without user input.
    if (PrinterChoice)
        return PrinterChoice(printer, setupForm, parent);
    QPrintDialog dialog(&printer, parent);
    if (setupForm) {
        // The set-up form: the printer and its paper, no print range.
        dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    }
    return dialog.exec() == QDialog::Accepted;
}

void PrintSelectItems(QPrinter& printer, bool setupForm, QWidget* parent)
{
    PrintOK = 1;
    try {
        // Cancel is thrown like a failure so the one catch handles both.
        if (!ChoosePrinter(printer, setupForm, parent))
            throw PrintFailure("cancelled");
        // Declared inside the try, so when a section throws, its destructor aborts the unfinished
        // document during unwinding.
        PagePrinter p(printer);
        p.Observer = PrintObserver;
        p.SetFontSize(10);
        // Each entry pairs a PrintSelect flag with its section, and the array order is the print
        // order; flags 1 and 2 have no entry.
        static constexpr struct {
            int flag;
            void (*print)(PagePrinter&);
        } kSections[] = {
            {0, Prt_UHFChannel}, {3, Prt_Option}, {4, Prt_DTMF},    {5, Prt_2Tone},
            {6, Prt_5Tone},      {7, Prt_CommBook}, {8, Prt_EMG}, {9, Prt_Alert},
        };
        for (const auto& section : kSections)
            if (PrintSelect[static_cast<std::size_t>(section.flag)] != 0)
                section.print(p);
        // When no listed flag is set nothing has opened the document, and EndDoc does nothing.
        p.EndDoc();
    } catch (...) {
        // The page printer discards the unfinished document as it goes.
        PrintOK = 0;
    }
}

void PrintPageHead(PagePrinter& p)
{
    p.SetFontSize(25);
    p.SetFontBold(true);
    // The heading starts 2 % down the page: 120 units on a page 6000 high.
    p.SetY(p.PageHeight() * 2 / 100.0);
    const QString title = Q(PrintText(StrPrintTitle));
    // Centred; a title wider than the page starts at its left edge and is
    // squeezed to its width.
    p.SetX(std::max(0.0, (p.PageWidth() - p.TextWidth(title)) / 2));
    // The trailing line break leaves an empty line below the title.
    p.PrintLine(title + kCrLf);

    p.SetFontSize(10);
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    // Date and time start at three quarters of the width, in the system locale's short formats.
    p.PrintColumn(75);
    p.PrintLine(locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("    ")
                + locale.toString(now.time(), QLocale::ShortFormat) + kCrLf);

    // Each heading row has its label at 8 % of the width and its value at 25 %.
    p.PrintRow({{8, Q(PrintText(StrModelType))}, {25, Q(ModelTypeShow(ModelType))}});
    p.PrintRow({{8, Q(PrintText(StrFrequency))}, {25, Q(FreBandText)}});
    p.PrintRow({{8, Q(PrintText(StrFileName))}, {25, Q(DataFileName) + kCrLf}});
    p.SetFontBold(false);
}

double PageFootY(const PagePrinter& p)
{
    // A page 6000 high puts the number at 6000 - 180 = 5820.
    return p.PageHeight() - p.PageHeight() * 3 / 100.0;
}

float PageBreakY(const PagePrinter& p)
{
    // Computed in float: a page 6000 high gives 6000 - 300 = 5700.
    return static_cast<float>(p.PageHeight()) - static_cast<float>(p.PageHeight()) * 5.0f / 100.0f;
}

void PrintPage(PagePrinter& p)
{
    const QString text = QStringLiteral("- %1 -").arg(p.Page());
    p.SetX((p.PageWidth() - p.TextWidth(text)) / 2);
    p.SetY(PageFootY(p));
    // PrintLine ends the line, so Y is left one line below the foot.
    p.PrintLine(text);
}
