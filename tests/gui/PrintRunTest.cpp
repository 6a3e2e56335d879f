// The page printer, the page heading and footer, the print run (order of the
// sections, page numbers, failures) and the print selection dialog.
#include "core/DataFile.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "printing/FrmPrintList.h"
#include "printing/PrintTexts.h"
#include "tests/core/DocState.h"
#include "tests/gui/PrintFixture.h"
#include "tests/gui/ProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QPushButton>

#include <stdexcept>

namespace {

using Rows = std::vector<std::string>;

// ---- page printer ------------------------------------------------------------------------

struct PagePrinterTest : ::testing::Test, PrintFixtureBase {};

// Print breaks the text at "\r\n", a lone "\n" or a lone "\r", and a break at the end adds an
// empty line. The first piece starts at the current X and the later ones at X 0, each one line
// height lower. For example, "abc\r\n" printed at (100, 1000) gives "abc" at (100, 1000) and "" at
// (0, 1000 + LineHeight), and leaves Y at 1000 + 2 * LineHeight.
TEST_F(PagePrinterTest, LineEndsInsideAndAfterTheText)
{
    const struct {
        const char* text;
        std::vector<QString> segments;
    } cases[] = {
        {"abc", {"abc"}},
        {"abc\r\n", {"abc", ""}},
        {"\r\n", {"", ""}},
        {"abc\r\n\r\n", {"abc", "", ""}},
        {"a\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // P() keeps one page printer for all cases, so the lines from the previous case are
        // cleared first.
        rec.lines.clear();
        P().SetX(100);
        P().SetY(1000);
        P().Print(QString::fromLatin1(c.text));
        ASSERT_EQ(rec.lines.size(), c.segments.size());
        for (std::size_t i = 0; i < c.segments.size(); ++i) {
            EXPECT_EQ(rec.lines[i].text, c.segments[i]);
            EXPECT_DOUBLE_EQ(rec.lines[i].x, i == 0 ? 100.0 : 0.0);
            EXPECT_DOUBLE_EQ(rec.lines[i].y, 1000 + static_cast<double>(i) * P().LineHeight());
        }
        EXPECT_EQ(P().X(), 0);
        EXPECT_DOUBLE_EQ(P().Y(), 1000 + static_cast<double>(c.segments.size()) * P().LineHeight());
    }
}

TEST_F(PagePrinterTest, ColumnsRowsAndRounding)
{
    PagePrinter& p = P();
    for (int percent : {5, 8, 25, 75, 92}) {
        // PrintColumn sets X to the given percent of the page width, computed in float; 25 on a
        // width of W gives W * 25 / 100.
        p.PrintColumn(percent);
        EXPECT_EQ(p.X(), static_cast<float>(p.PageWidth() * percent) / 100.0f);
    }
    // The row start is kept as a whole number, halves to even.
    const struct {
        double y;
        int kept;
    } rows[] = {{10.5, 10}, {11.5, 12}, {11.49, 11}, {200.7, 201}};
    for (const auto& r : rows) {
        p.SetY(r.y);
        // SavePrintRow keeps Y rounded to a whole number, halves to even: 10.5 is kept as 10 and
        // 11.5 as 12. RestorePrintRow then puts it back after Y was moved.
        p.SavePrintRow();
        p.SetY(0);
        p.RestorePrintRow();
        EXPECT_EQ(p.Y(), r.kept) << r.y;
    }
    // A row: every item on the row's line, the position then below it.
    p.SetY(500);
    // PrintRow places each item at its column on one line, then moves Y down by a single line
    // height.
    p.PrintRow({{10, "a"}, {50, "b"}, {75, "c"}});
    EXPECT_EQ(rec.Rows(1), (Rows{"10:a | 50:b | 75:c"}));
    EXPECT_DOUBLE_EQ(p.Y(), 500 + p.LineHeight());
}

TEST_F(PagePrinterTest, PagesAndTheEndOfTheDocument)
{
    PagePrinter& p = P();
    p.Print("one");
    p.NewPage();
    // NewPage moves to page 2 and resets Y to 0 for the next page's first line.
    EXPECT_EQ(p.Page(), 2);
    EXPECT_EQ(p.Y(), 0);
    p.Print("two");
    p.NewPage();  // the document ends right after a page break
    // Ending right after a break must not add a blank third page; PdfPages counts the pages
    // actually written.
    p.EndDoc();
    EXPECT_EQ(rec.lines.front().page, 1);
    EXPECT_EQ(rec.lines.back().page, 2);
    EXPECT_EQ(pdf.PdfPages(), 2);
}

TEST_F(PagePrinterTest, FontSizeAndBoldMeasureTheText)
{
    PagePrinter& p = P();
    const double plain = p.TextWidth("Programming");
    p.SetFontSize(25);
    p.SetFontBold(true);
    // The larger, bold font must measure more than twice the width of the default font.
    EXPECT_GT(p.TextWidth("Programming"), plain * 2);
    // The widest line of a text with line breaks.
    EXPECT_DOUBLE_EQ(p.TextWidth("ab\r\nProgramming"), p.TextWidth("Programming"));
    // Every recorded line carries the font size and boldness it was drawn with.
    p.Print("x");
    EXPECT_EQ(rec.lines.back().pointSize, 25);
    EXPECT_TRUE(rec.lines.back().bold);
}

TEST_F(PagePrinterTest, APrinterThatCannotStartFails)
{
    // The printer is pointed at a folder that cannot be created before P() first builds the page
    // printer, so the failure appears at the first Print as a PrintFailure exception.
    PdfOutput::Point(*pdf.printer, QStringLiteral("/nonexistent-folder/x/out.pdf"));
    EXPECT_THROW(P().Print("x"), PrintFailure);
}

// ---- heading and footer --------------------------------------------------------------------

struct PageFrameTest : PagePrinterTest {
    // Page tests start from a reset document state with the print language texts loaded and a
    // model type that the heading shows.
    void SetUp() override
    {
        ResetDocState(VQ_PROGRAM_DIR);
        InitPrintLanguageText();
        ModelType = "VQ_68UV";
    }
};

TEST_F(PageFrameTest, HeadingLaysOutTitleDateAndDocument)
{
    DataFileName = std::string("/home/user/some/rather/long/folder/name/for/the/radio/settings/") + "fleet-2024.dat";
    PagePrinter& p = P();
    PrintPageHead(p);

    // With headings included, page 1 shows five rows: the title, the row at column 75, model type,
    // frequency and the file name.
    const Rows rows = rec.Rows(1, true);
    ASSERT_EQ(rows.size(), 5u);
    const PrintedLine& title = rec.lines.front();
    EXPECT_EQ(title.text, "VQ68 Radio Programming Information");
    EXPECT_EQ(title.pointSize, 25);
    EXPECT_TRUE(title.bold);
    QFont font;
    font.setPointSizeF(25);
    font.setBold(true);
    // The title is measured with the same font at the printer's resolution, so its centring can be
    // checked to within half a unit.
    const double width = QFontMetricsF(font, pdf.printer.get()).horizontalAdvance(title.text);
    EXPECT_NEAR(title.x, (p.PageWidth() - width) / 2, 0.5);
    EXPECT_DOUBLE_EQ(title.y, p.PageHeight() * 2 / 100.0);

    EXPECT_EQ(rows[1].substr(0, 3), "75:");
    EXPECT_EQ(rows[2], "8:Model Type | 25:" + ModelTypeShow("VQ_68UV"));
    EXPECT_EQ(rows[3], "8:Frequency | 25:" + FreBandText);
    EXPECT_EQ(rows[4], "8:File Name | 25:" + DataFileName);  // whole, not shortened
    // Everything after the title and its empty line is printed at 10 points.
    for (std::size_t i = 2; i < rec.lines.size(); ++i)  // after the title and its empty line
        EXPECT_EQ(rec.lines[i].pointSize, 10) << i;
    // The body goes on below the file name's empty line, not bold.
    EXPECT_FALSE(p.FontBold());
    EXPECT_DOUBLE_EQ(p.Y(), rec.lines.back().y + p.LineHeight());
}

TEST_F(PageFrameTest, FooterIsThePageNumberCentredAtTheFoot)
{
    PagePrinter& p = P();
    p.Print("x");
    p.NewPage();
    p.Print("y");
    // Y is set far from the foot, to show that the footer ignores the current position.
    p.SetY(10);
    PrintPage(p);
    const PrintedLine& footer = rec.lines.back();
    EXPECT_EQ(footer.text, "- 2 -");
    // The footer sits at 97% of the page height, the same line that IsFooter and LayoutFaults look
    // for.
    EXPECT_DOUBLE_EQ(footer.y, p.PageHeight() - p.PageHeight() * 3 / 100.0);
    EXPECT_NEAR(footer.x, (p.PageWidth() - p.TextWidth("- 2 -")) / 2, 0.01);
}

// ---- print run --------------------------------------------------------------------------------

struct PrintRunTest : ::testing::Test {
    TempProgramFolder folder;
    PdfOutput pdf;
    Recorded rec;
    // One flag for each call of the fake printer dialog: true when it was opened as the set-up
    // form.
    std::vector<bool> asked;  // setupForm of every printer dialog
    // The value the fake printer dialog returns; false stands for Cancel.
    bool answer = true;

    // Fresh data with channels 1 and 2, no sections selected, and PrintOK cleared. The fake
    // printer dialog records its call, points the printer at the PDF file and passes the printer's
    // page size to rec, so that columns and the footer line are computed against the page actually
    // printed.
    void SetUp() override
    {
        ResetDocState(folder.Path().string());
        InitPrintLanguageText();
        InitNewData();
        ModelType = "VQ_68UV";
        MakeChannels({1, 2});
        PrintSelect = {};
        PrintOK = 0;
        const QString file = pdf.file;
        PrinterChoice = [this, file](QPrinter& printer, bool setupForm, QWidget*) {
            asked.push_back(setupForm);
            PdfOutput::Point(printer, file);
            rec.width = printer.width();
            rec.height = printer.height();
            return answer;
        };
        PrintObserver = rec.Sink();
    }
    void TearDown() override
    {
        // Both hooks capture this fixture, so they are removed before the fixture is destroyed.
        PrinterChoice = nullptr;
        PrintObserver = nullptr;
        QApplication::processEvents();
    }

    // The first body row of every page.
    Rows Titles() const
    {
        Rows titles;
        for (int page = 1; page <= rec.Pages(); ++page)
            titles.push_back(rec.Rows(page).empty() ? std::string() : rec.Rows(page).front());
        return titles;
    }
    Rows Footers() const
    {
        Rows footers;
        for (int page = 1; page <= rec.Pages(); ++page)
            footers.push_back(rec.Footer(page));
        return footers;
    }
};

TEST_F(PrintRunTest, SectionsComeInTheirOwnOrderEachOnItsOwnPages)
{
    // Chosen in another order than printed; flags 1 and 2 print nothing.
    for (int flag : {9, 8, 7, 6, 5, 4, 3, 2, 1, 0})
        PrintSelect[static_cast<std::size_t>(flag)] = 1;
    QPrinter printer(QPrinter::HighResolution);
    PrintSelectItems(printer, false);

    EXPECT_EQ(PrintOK, 1);
    // A run started with false asks the printer dialog exactly once, not as the set-up form.
    EXPECT_EQ(asked, std::vector<bool>{false});
    EXPECT_EQ(Titles(), (Rows{"5:Channel Information", "5:Function Options", "5:DTMF", "5:2-Tone",
                              "5:5-Tone Signalling", "5:Communication Book", "5:Embedded Message",
                              "5:Emergency Alert"}));
    EXPECT_EQ(Footers(), (Rows{"- 1 -", "- 2 -", "- 3 -", "- 4 -", "- 5 -", "- 6 -", "- 7 -", "- 8 -"}));
    // Every page opens with the full heading.
    for (int page = 1; page <= rec.Pages(); ++page) {
        const Rows heading = rec.Rows(page, true);
        ASSERT_GE(heading.size(), 5u);
        EXPECT_NE(heading[0].find(":VQ68 Radio Programming Information"), std::string::npos) << page;
        EXPECT_EQ(heading[4].substr(0, 12), "8:File Name ") << page;
    }
    EXPECT_EQ(pdf.PdfPages(), 8);
}

TEST_F(PrintRunTest, CancelOrAFailureEndsTheRunSilently)
{
    PrintSelect[7] = 1;
    PrintSelect[9] = 1;
    MsgScript script;
    QPrinter printer(QPrinter::HighResolution);

    // When the printer dialog is cancelled, PrintOK stays 0 and nothing is drawn at all.
    answer = false;  // Cancel in the printer dialog
    PrintSelectItems(printer, false);
    EXPECT_EQ(PrintOK, 0);
    EXPECT_TRUE(rec.lines.empty());

    // A failure in the middle: the rest is not printed, nothing escapes.
    answer = true;
    // This observer throws when the alarm section's title is drawn. PrintSelectItems must catch
    // the exception, stop the run and leave PrintOK at 0.
    PrintObserver = [this](const PrintedLine& l) {
        if (l.text == "Emergency Alert")
            throw std::runtime_error("printer gone");
        rec.lines.push_back(l);
    };
    EXPECT_NO_THROW(PrintSelectItems(printer, false));
    EXPECT_EQ(PrintOK, 0);
    EXPECT_EQ(Titles(), (Rows{"5:Communication Book", ""}));  // the alarm page got its heading only

    // A printer that cannot print at all.
    rec.lines.clear();
    PrintObserver = rec.Sink();
    // This printer points at a folder that cannot be created. The run fails quietly: PrintOK stays
    // 0 and no message box is shown.
    PrinterChoice = [](QPrinter& p, bool, QWidget*) {
        PdfOutput::Point(p, QStringLiteral("/nonexistent-folder/x/out.pdf"));
        return true;
    };
    PrintSelectItems(printer, false);
    EXPECT_EQ(PrintOK, 0);
    EXPECT_EQ(script.Count(), 0u);
}

// ---- print selection dialog --------------------------------------------------------------------

struct FrmPrintListTest : PrintRunTest {
    // The selection dialog is built and shown on top of the print-run fixture, so its runs use the
    // same fake printer dialog and recorder.
    std::unique_ptr<FrmPrintList> form;
    void SetUp() override
    {
        PrintRunTest::SetUp();
        form = std::make_unique<FrmPrintList>();
        form->show();
    }
    std::vector<bool> Ticks() const
    {
        std::vector<bool> t;
        for (const QCheckBox* b : form->Check1)
            t.push_back(b->isChecked());
        return t;
    }
};

TEST_F(FrmPrintListTest, CaptionsFollowTheLanguageButTheTitle)
{
    const QString title = form->windowTitle();
    EXPECT_EQ(form->Check1[0]->text(), "Channel Infomation");
    EXPECT_EQ(form->Check1[9]->text(), "Emergency Alert");
    EXPECT_EQ(form->Command1->text(), "&OK");
    EXPECT_EQ(form->CommandSelAll->text(), "Select &All");
    SetLangIndex(2);
    FrmPrintList chinese;
    EXPECT_EQ(chinese.windowTitle(), title);
    EXPECT_EQ(chinese.Check1[7]->text(), QString::fromUtf8("通信簿"));
    EXPECT_EQ(chinese.Command2->text(), QString::fromUtf8("取消(&C)"));
    EXPECT_EQ(chinese.CommandSet->text(), QString::fromUtf8("设置(&S)"));
    // Sets the language back to index 1 so that later tests see the English captions again.
    SetLangIndex(1);
}

TEST_F(FrmPrintListTest, SelectAllClearAllAndNothingTicked)
{
    EXPECT_EQ(Ticks(), std::vector<bool>(10, false));
    form->CommandSelAll->click();
    EXPECT_EQ(Ticks(), std::vector<bool>(10, true));
    form->CommandClrAll->click();
    EXPECT_EQ(Ticks(), std::vector<bool>(10, false));

    MsgScript script;
    // OK with nothing ticked shows an exclamation message, never opens the printer dialog and
    // leaves the form open.
    form->Command1->click();
    ASSERT_EQ(script.Count(), 1u);
    EXPECT_EQ(script.LastPrompt(), "Please select printing items.");
    EXPECT_EQ(script.Asked().back().style, vbExclamation);
    EXPECT_EQ(script.Asked().back().title, "VQ68");
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FrmPrintListTest, OkPrintsTheTickedSectionsAndClosesOnlyOnSuccess)
{
    form->Check1[9]->setChecked(true);  // the alarm alone counts as a choice
    answer = false;
    // Cancelling the printer dialog keeps the form open with its ticks as they were.
    form->Command1->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(PrintOK, 0);
    EXPECT_TRUE(rec.lines.empty());
    std::vector<bool> expected(10, false);
    expected[9] = true;
    EXPECT_EQ(Ticks(), expected);

    answer = true;
    form->Command1->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // A successful run stores the ticks in PrintSelect, with 1 only at index 9, and closes the
    // dialog as accepted.
    EXPECT_EQ(PrintSelect, (std::array<int16_t, 10>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Titles(), (Rows{"5:Emergency Alert"}));
}

TEST_F(FrmPrintListTest, SetUpFormHoldsForTheRunsOfThisOpening)
{
    answer = false;  // Cancel in the set-up: nothing happens
    form->CommandSet->click();
    EXPECT_TRUE(form->isVisible());
    answer = true;
    form->Check1[7]->setChecked(true);
    form->Command1->click();
    // The set-up opening is counted even though it was cancelled. The OK run that follows is asked
    // as a set-up form again, so the set-up holds for this dialog only; a new dialog asks with
    // false.
    EXPECT_EQ(asked, (std::vector<bool>{true, true}));
    EXPECT_FALSE(form->isVisible());

    FrmPrintList next;
    next.Check1[7]->setChecked(true);
    next.Command1->click();
    EXPECT_EQ(asked.back(), false);
}

TEST_F(FrmPrintListTest, CancelClosesWithoutStoring)
{
    form->Check1[3]->setChecked(true);
    form->Command2->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // Cancel closes the dialog as rejected without storing the ticks and without asking for a
    // printer.
    EXPECT_EQ(PrintSelect, (std::array<int16_t, 10>{}));
    EXPECT_TRUE(asked.empty());
}

}  // namespace
