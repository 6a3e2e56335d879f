// The print run: one confirmed print selection becomes one document. The
// printer dialog comes first; then the chosen sections print in a fixed
// order (channels, options, DTMF, two-tone, five-tone, communication book,
// embedded information, alarm), each on pages of its own that open with the
// page heading and close with the centred page number.
//
// Any failure inside the run (Cancel in the printer dialog, a printer that
// cannot print, any exception of a section) ends it at once, silently: the
// rest is not printed, the unfinished document is discarded and PrintOK
// becomes false. No exception leaves PrintSelectItems.
#pragma once

#include "printing/PagePrinter.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QPrinter;
class QWidget;

// The chosen sections, by check box of the print selection dialog:
// 0 channels, 1 VHF channels, 2 broadcast-receiver channels, 3 options,
// 4 DTMF, 5 two-tone, 6 five-tone, 7 communication book, 8 embedded
// information, 9 emergency alarm. Non-zero = chosen. Flags 1 and 2 have no
// section and are not read.
inline constexpr int kPrintSelectCount = 10;
extern std::array<int16_t, kPrintSelectCount> PrintSelect;
// True from the start of a run until it fails or is cancelled.
extern int16_t PrintOK;

// The printer dialog: lets the user choose and set up the printer the run
// prints on; setupForm asks for the printer set-up form instead of the print
// form. False for Cancel. Unset, QPrintDialog; tests put their own choice
// here (a PDF printer).
using PrinterChoiceHook = std::function<bool(QPrinter& printer, bool setupForm, QWidget* parent)>;
extern PrinterChoiceHook PrinterChoice;
bool ChoosePrinter(QPrinter& printer, bool setupForm, QWidget* parent);

// Sees every line that a print run prints (tests); unset, nothing.
extern std::function<void(const PrintedLine&)> PrintObserver;

// The print run over the chosen sections, on the printer the printer dialog
// leaves in `printer`.
void PrintSelectItems(QPrinter& printer, bool setupForm, QWidget* parent = nullptr);

// The heading at the top of the current page: title, date and time, model
// type, band text and data file. Leaves the body font (10 points, not bold).
void PrintPageHead(PagePrinter& p);
// The page number "- n -" centred at the foot of the current page.
void PrintPage(PagePrinter& p);
// Where PrintPage puts the page number: 97 % of the page height.
double PageFootY(const PagePrinter& p);
// The five-tone code list's page-break line: 95 % of the page height.
float PageBreakY(const PagePrinter& p);

// Section printers, each on pages of its own.
void Prt_UHFChannel(PagePrinter& p);
void Prt_Option(PagePrinter& p);
void Prt_DTMF(PagePrinter& p);
void Prt_2Tone(PagePrinter& p);
void Prt_5Tone(PagePrinter& p);
void Prt_CommBook(PagePrinter& p);
void Prt_EMG(PagePrinter& p);
void Prt_Alert(PagePrinter& p);
