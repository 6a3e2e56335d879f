/*
 * Prints the DTMF, two-tone and five-tone sections from dialogs the caller has already loaded,
 * reading captions, list texts, check values and grid cells through FormReader by control name.
 * Each section starts with the page head and the dialog title, lays its rows out in fixed columns,
 * and ends by finishing the page and starting a new one. The five-tone section also takes the
 * five-tone record, which supplies the information codes and the code list. It is the only section
 * here that breaks pages while its list runs, repeating the heading and the list header on each
 * new page.
 */
#include "printing/PrtSignalling.h"

#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/Records.h"
#include "printing/FormReader.h"
#include "printing/PrintRun.h"
#include "printing/PrintTexts.h"

#include <algorithm>
#include <vector>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kTwoEmptyLines = QStringLiteral("\r\n\r\n");
// One grid name serves both the two-tone and the five-tone section; GridCell addresses this grid's
// cells by one flat index.
const QString kGrid = QStringLiteral("MSHFlexGrid1");

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}
QString Latin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
QString N(const char* base, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(index);
}
// The check box's Value goes through OnOffText, so check rows read the same as the other sections'
// on and off texts.
QString OnOff(const FormReader& dialog, const QString& box)
{
    return Q(OnOffText(dialog.Value(box)));
}

void PrintTitle(PagePrinter& p, const QString& title)
{
    p.PrintColumn(5);
    p.PrintLine(title + kTwoEmptyLines);
}

// The first `length` characters of a fixed text (all of it for a longer
// length), cut before a NUL.
QString Digits(const std::string& raw, int length)
{
    // The length is clamped to 0..raw.size() before substr. Example: raw "12345" followed by three
    // NULs with length 7 keeps seven characters, then the cut at the first NUL leaves "12345". A
    // negative length gives an empty text.
    std::string digits = raw.substr(0, static_cast<std::size_t>(std::clamp<int>(length, 0, static_cast<int>(raw.size()))));
    const std::size_t nul = digits.find('\0');
    if (nul != std::string::npos)
        digits.erase(nul);
    return Latin1(digits);
}

// The text without its leading and trailing spaces.
QString TrimSpaces(const QString& text)
{
    // Only the space character is removed; tabs and other whitespace stay.
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

// An information code's decode response. The dialog's response list holds
// only two of them while the code it shows has a function that offers two,
// so the texts come from the language file, all three of them.
QString DecodeResponseText(int response)
{
    // Responses 0, 1 and 2 take the three ids of section OPTION in this order. Any other value,
    // negative included, gives an empty text rather than an index outside the array.
    static constexpr int kTextIds[] = {60057, 60058, 60059};
    return response >= 0 && response < 3 ? Q(GetLangSectionText("OPTION", kTextIds[response])) : QString();
}

// Tone length of a code-list entry in ms: 30 to 100, 70 for a value outside 3..10.
QString ToneLengthText(int value)
{
    // A stored value of 5 prints "50"; 2 or 11 prints "70".
    return QString::number(value >= 3 && value <= 10 ? value * 10 : 70);
}
}  // namespace

// ---- DTMF ----------------------------------------------------------------------------------

void PrintDTMFSection(PagePrinter& p, const FormReader& dialog)
{
    PrintPageHead(p);
    PrintTitle(p, dialog.Title());

    p.PrintRow({{10, dialog.Caption(QStringLiteral("Label3(1)"))}, {50, dialog.Text(QStringLiteral("Combo1(1)"))}});
    p.PrintRow({{10, dialog.Caption(QStringLiteral("Label3(2)"))}, {50, dialog.Text(QStringLiteral("Combo1(2)"))}});
    p.PrintRow({{10, dialog.Caption(QStringLiteral("Label3(4)"))}, {50, dialog.Text(QStringLiteral("Text3"))}});
    // Labels Label3(5) to Label3(12) pair with the lists Combo1(5) to Combo1(12) of the same
    // index.
    for (int i = 5; i <= 12; ++i)
        p.PrintRow({{10, dialog.Caption(N("Label3", i))}, {50, dialog.Text(N("Combo1", i))}});
    p.PrintRow({{10, dialog.Caption(QStringLiteral("Check1"))}, {50, OnOff(dialog, QStringLiteral("Check1"))}});
    // Twenty rows, each pairing Label1(i) with box Text2(i) at the narrower value column 35.
    for (int i = 0; i <= 19; ++i)
        p.PrintRow({{10, dialog.Caption(N("Label1", i))}, {35, dialog.Text(N("Text2", i))}});

    PrintPage(p);
    p.NewPage();
}

// ---- two-tone --------------------------------------------------------------------------------

void Print2ToneSection(PagePrinter& p, const FormReader& dialog)
{
    PrintPageHead(p);
    PrintTitle(p, dialog.Title());

    // Tones and sequence (the second tab) first ...
    p.PrintColumn(5);
    // TabCaption takes a 0-based tab index, so 1 is the second tab, printed first here.
    p.PrintLine(dialog.TabCaption(QStringLiteral("SSTab1"), 1));
    p.PrintRow({{10, dialog.Caption(QStringLiteral("Label2(0)"))},
                {35, dialog.Text(QStringLiteral("Combo2(0)"))},
                {55, dialog.Caption(QStringLiteral("Label2(1)"))},
                {75, dialog.Text(QStringLiteral("Combo2(1)"))}});
    for (int i : {0, 2})
        p.PrintRow({{10, dialog.Caption(N("Label3", i))},
                    {35, dialog.Text(N("Text2", i))},
                    {55, dialog.Caption(N("Label3", i + 1))},
                    {75, dialog.Text(N("Text2", i + 1))}});
    // An empty line separates the two tab blocks.
    p.PrintLine(kCrLf);

    // ... then the times (the first tab).
    p.PrintColumn(5);
    // Index 0 is the first tab, printed after the second.
    p.PrintLine(dialog.TabCaption(QStringLiteral("SSTab1"), 0));
    for (int i : {0, 2})
        p.PrintRow({{10, dialog.Caption(N("Label1", i))},
                    {35, dialog.Text(N("Combo1", i))},
                    {55, dialog.Caption(N("Label1", i + 1))},
                    {75, dialog.Text(N("Combo1", i + 1))}});
    p.PrintRow({{10, dialog.Caption(QStringLiteral("Label1(4)"))},
                {35, dialog.Text(QStringLiteral("Combo1(4)"))},
                {55, dialog.Caption(QStringLiteral("Check1"))},
                {75, OnOff(dialog, QStringLiteral("Check1"))}});

    // The codes in use (first tone not empty), two to a line, numbered as
    // the grid numbers them.
    const int cols = dialog.GridCols(kGrid);
    const int rows = dialog.GridRows(kGrid);
    int count = 0;
    for (int r = 1; r <= rows - 1; ++r) {
        const int c = cols * r + 1;
        // A row whose first tone cell is empty is skipped and not counted, so the left and right
        // halves alternate over the codes that are printed only.
        if (dialog.GridCell(kGrid, c).isEmpty())
            continue;
        // Every second printed code goes back with RestorePrintRow and shifts its columns 45 to
        // the right. Grid row r is printed as number r - 1, so grid row 1 shows 0.
        const bool second = count % 2 != 0;
        const int left = second ? 45 : 0;
        if (second)
            p.RestorePrintRow();
        p.PrintRow({{10 + left, QString::number(r - 1)},
                    {13 + left, dialog.GridCell(kGrid, c)},
                    {20 + left, dialog.GridCell(kGrid, c + 1)},
                    {27 + left, dialog.GridCell(kGrid, c + 2)}},
                   second ? 100 : 10 + 45);
        ++count;
    }

    PrintPage(p);
    p.NewPage();
}

// ---- five-tone --------------------------------------------------------------------------------

namespace {
void Print5ToneListHeader(PagePrinter& p, const FormReader& dialog)
{
    // The header takes grid header cells 0, 2, 3, 4 and 5, skipping cell 1. Its columns match
    // those of the code-list rows below.
    p.PrintRow({{10, dialog.GridCell(kGrid, 0)},
                {15, dialog.GridCell(kGrid, 2)},
                {55, dialog.GridCell(kGrid, 3)},
                {70, dialog.GridCell(kGrid, 4)},
                {92, dialog.GridCell(kGrid, 5)}});
}
}  // namespace

void Print5ToneSection(PagePrinter& p, const FormReader& dialog, const Tone5Type& record)
{
    PrintPageHead(p);
    PrintTitle(p, dialog.Title());

    p.PrintRow({{10, dialog.Caption(QStringLiteral("Label1(0)"))},
                {35, dialog.Text(QStringLiteral("Text2"))},
                {55, dialog.Caption(QStringLiteral("Label1(1)"))},
                {75, dialog.Text(QStringLiteral("Combo1(1)"))}});
    for (int k : {2, 4, 6, 8})
        p.PrintRow({{10, dialog.Caption(N("Label1", k))},
                    {35, dialog.Text(N("Combo1", k))},
                    {55, dialog.Caption(N("Label1", k + 1))},
                    {75, dialog.Text(N("Combo1", k + 1))}});
    p.PrintRow({{10, dialog.Caption(QStringLiteral("Check1"))}, {35, OnOff(dialog, QStringLiteral("Check1"))}});

    // Information codes.
    p.PrintRow({{10, dialog.Caption(QStringLiteral("Label3"))},
                {25, dialog.Caption(QStringLiteral("Label4(0)"))},
                {40, dialog.Caption(QStringLiteral("Label4(1)"))},
                {60, dialog.Caption(QStringLiteral("Label4(2)"))},
                {80, dialog.Caption(QStringLiteral("Label4(3)"))}});
    // The record holds the information codes as Info[0..7], printed numbered 1 to 8.
    for (int i = 1; i <= 8; ++i) {
        const Tone5InfoType& info = record.Info[static_cast<std::size_t>(i - 1)];
        p.PrintRow({{10, QString::number(i)},
                    {25, dialog.ListItem(QStringLiteral("Combo7(0)"), info.DecodeFunction)},
                    {40, DecodeResponseText(info.DecodeResponse)},
                    {60, Digits(info.Code.Raw(), info.CodeLen)},
                    {80, Latin1(TrimFixStr(info.Name))}});
    }

    // PTT-ID codes under the grid's headers.
    p.PrintRow({{35, dialog.GridCell(kGrid, 2)}, {65, dialog.GridCell(kGrid, 3)}, {80, dialog.GridCell(kGrid, 4)}});
    // Two PTT-ID rows, each captioned by frame Frame1(i) with the box Text4(i) and the lists
    // Combo4(i) and Combo5(i).
    for (int i = 0; i <= 1; ++i)
        p.PrintRow({{10, dialog.Caption(N("Frame1", i))},
                    {35, dialog.Text(N("Text4", i))},
                    {65, dialog.Text(N("Combo4", i))},
                    {80, dialog.Text(N("Combo5", i))}});
    p.PrintLine(kCrLf);

    // The code list: every entry with 1 to 40 digits, by its position.
    std::vector<int> list;
    // List positions are 1-based and are printed as n - 1. Entries with a CodeLen outside 1..40
    // are left out, so gaps in the printed numbers mark them.
    for (int n = 1; n <= static_cast<int>(record.Code.size()); ++n) {
        const int length = record.Code[static_cast<std::size_t>(n - 1)].CodeLen;
        if (length >= 1 && length <= 40)
            list.push_back(n);
    }
    Print5ToneListHeader(p, dialog);
    // The break line is measured once and compared after each row.
    const float limit = PageBreakY(p);
    for (std::size_t k = 0; k < list.size(); ++k) {
        const int n = list[k];
        const Tone5CodeType& code = record.Code[static_cast<std::size_t>(n - 1)];
        p.PrintRow({{10, QString::number(n - 1)},
                    {15, TrimSpaces(Latin1(TrimFixStr(code.Code)))},
                    {55, dialog.ListItem(QStringLiteral("Combo2"), code.Standard)},
                    {70, ToneLengthText(code.ToneLength)},
                    {92, Latin1(TrimFixStr(code.Name))}});
        // A break happens only while another entry remains. This way a list that exactly fills a
        // page does not leave a page with only a heading. The new page repeats the page head, the
        // section title from StrPrintItem[6] plus an extra empty line, and the list header.
        if (k + 1 < list.size() && p.Y() >= limit) {
            PrintPage(p);
            p.NewPage();
            PrintPageHead(p);
            p.PrintColumn(5);
            p.PrintLine(Q(PrintText(StrPrintItem[6])) + kTwoEmptyLines);
            p.PrintLine(kCrLf);
            Print5ToneListHeader(p, dialog);
        }
    }

    // This finishes the last page of the list, whether or not a break happened.
    PrintPage(p);
    p.NewPage();
}
