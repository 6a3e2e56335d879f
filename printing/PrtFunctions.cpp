// The option, communication book, embedded-information and alarm sections.
// Each fills one page. The option, embedded-information and alarm sections
// print what their dialogs show: the dialog is loaded, never shown, its
// captions and values are read, and it goes when the section ends.
#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/Records.h"
#include "functions/FrmAlert.h"
#include "functions/FrmEMG.h"
#include "functions/FrmOption.h"
#include "printing/FormReader.h"
#include "printing/PrintRun.h"
#include "printing/PrintTexts.h"

namespace {
const QString kTwoEmptyLines = QStringLiteral("\r\n\r\n");

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}
QString Latin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
// Builds names such as "Combo1(3)", the form FormReader takes.
QString N(const char* base, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(index);
}

void PrintTitle(PagePrinter& p, const QString& title)
{
    p.PrintColumn(5);
    p.PrintLine(title + kTwoEmptyLines);
}
}  // namespace

// ---- options ---------------------------------------------------------------------------

void Prt_Option(PagePrinter& p)
{
    // The dialog is a local, so it goes when the function returns or throws.
    FrmOption form;
    const FormReader dialog(&form);
    PrintPageHead(p);
    PrintTitle(p, dialog.Title());

    // The first seven characters of the option text, a space for an empty box.
    QString optionText;
    // An empty box still adds a space, so later characters keep their place: boxes "A", "" and "C"
    // give "A C".
    for (int i = 0; i <= 6; ++i) {
        const QString box = dialog.Text(N("Text1", i));
        optionText += box.isEmpty() ? QStringLiteral(" ") : box;
    }
    p.PrintRow({{10, dialog.Caption(QStringLiteral("Label2"))}, {35, optionText}});

    // The display mode; its second entry carries the key-lock entry with it.
    QString displayMode = dialog.Text(QStringLiteral("Combo1(0)"));
    // Only at list index 1 is the Combo1(18) text appended, with no separator.
    if (dialog.ListIndex(QStringLiteral("Combo1(0)")) == 1)
        displayMode += dialog.Text(QStringLiteral("Combo1(18)"));
    p.PrintRow({{10, dialog.Caption(QStringLiteral("Label1(0)"))}, {50, displayMode}});

    // Combo1(18) is printed only within the display-mode row above.
    for (int i : {1, 2, 3, 5, 8, 9, 10, 11, 12, 14, 16, 17, 19, 20, 21, 22, 23})
        p.PrintRow({{10, dialog.Caption(N("Label1", i))}, {50, dialog.Text(N("Combo1", i))}});
    for (int i = 1; i <= 3; ++i)
        p.PrintRow({{10, dialog.Caption(N("Check1", i))}, {55, Q(OnOffText(dialog.Value(N("Check1", i))))}});

    PrintPage(p);
    p.NewPage();
}

// ---- communication book ----------------------------------------------------------------

void Prt_CommBook(PagePrinter& p)
{
    PrintPageHead(p);
    PrintTitle(p, Q(PrintText(StrPrintItem[7])));

    const QString number = Q(GetLangText(3007));
    const QString callId = QStringLiteral("Call ID");
    const QString name = QStringLiteral("Name");
    p.PrintRow({{10, number}, {18, callId}, {28, name},
                {38, number}, {46, callId}, {56, name},
                {66, number}, {74, callId}, {84, name}});

    // Up to 50 rows of three groups, filled down the columns: row 0 shows entries 0, 50 and 100.
    // Entries from kBookEntryCount on are skipped, and each row is printed even when no group
    // filled it.
    constexpr int kRows = 50;
    std::vector<PagePrinter::RowItem> row;
    for (int i = 0; i < kRows; ++i) {
        row.clear();
        for (int group = 0; group < 3; ++group) {
            const int position = i + group * kRows;
            if (position >= kBookEntryCount)
                break;
            const BookEntryType& entry = BookData[static_cast<std::size_t>(position)];
            // Groups start 28 columns apart, at 10, 38 and 66, matching the header.
            const int at = 10 + group * 28;
            // Entries are numbered from 0.
            row.push_back({at, QString::number(position)});
            row.push_back({at + 8, Latin1(TrimFixStr(entry.CallID))});
            row.push_back({at + 18, Latin1(TrimFixStr(entry.Name))});
        }
        p.PrintRow(row);
    }

    PrintPage(p);
    p.NewPage();
}

// ---- embedded information ----------------------------------------------------------------

void Prt_EMG(PagePrinter& p)
{
    FrmEMG form;
    const FormReader dialog(&form);
    PrintPageHead(p);
    PrintTitle(p, Q(PrintText(StrPrintItem[8])));

    // Rows print in this order. A null label marks the description row, whose label joins two
    // captions.
    const struct {
        const char* label;
        const char* value;
    } kRows[] = {
        {"Label2", "Text1(0)"},     {"Label1(0)", "Text1(6)"},  {"Label1(9)", "Text1(7)"},
        {"Label1(1)", "Combo1(0)"}, {"Label1(2)", "Combo1(1)"}, {"Label1(3)", "Text1(1)"},
        {"Label1(4)", "Text1(2)"},  {"Label1(5)", "Text1(3)"},  {"Label1(8)", "Text1(5)"},
        {nullptr, "Text1(4)"},      {"Label1(10)", "Text1(8)"}, {"Label1(11)", "Text1(9)"},
        {"Label1(12)", "Text1(10)"}, {"Label1(13)", "Text1(11)"},
    };
    for (const auto& row : kRows) {
        // The description row is labelled by two captions.
        const QString label = row.label ? dialog.Caption(QLatin1String(row.label))
                                        : dialog.Caption(QStringLiteral("Label1(6)")) + QLatin1Char(' ')
                                              + dialog.Caption(QStringLiteral("Label1(7)"));
        p.PrintRow({{10, label}, {35, dialog.Text(QLatin1String(row.value))}});
    }

    PrintPage(p);
    p.NewPage();
}

// ---- emergency alarm ------------------------------------------------------------------------

void Prt_Alert(PagePrinter& p)
{
    FrmAlert form;
    const FormReader dialog(&form);
    PrintPageHead(p);
    PrintTitle(p, dialog.Title());

    // Every list but the channel group number.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9})
        p.PrintRow({{10, dialog.Caption(N("Label1", i))}, {45, dialog.Text(N("Combo1", i))}});

    // The lone-worker block, indented below its heading.
    p.SavePrintRow();
    p.PrintColumn(10);
    p.PrintLine(dialog.Caption(QStringLiteral("Frame1")));
    p.PrintRow({{15, dialog.Caption(QStringLiteral("Check1"))},
                {50, Q(OnOffText(dialog.Value(QStringLiteral("Check1"))))}});
    // The lone-worker lists Combo2(0) and Combo2(1) are indented to column 15 like the check box
    // above them.
    for (int i = 0; i <= 1; ++i)
        p.PrintRow({{15, dialog.Caption(N("Label2", i))}, {50, dialog.Text(N("Combo2", i))}});

    PrintPage(p);
    p.NewPage();
}
