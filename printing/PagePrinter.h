// The page printer: prints lines of text on the pages of one document on a
// QPrinter, the way the section printers lay out their pages.
//
// Positions are in the printer's units (device pixels) from the top left
// corner of the printable area. Print(text) draws the text with its top
// left corner at (X, Y) and ends the line: X returns to 0 and Y moves down by
// one line of the current font. A line break inside the text ("\r\n", or a
// lone "\n" or "\r") ends a line in the same way, so a text that ends in a
// line break leaves one empty line after it.
//
// The document opens at the first printed text. NewPage ends the page; the
// next text goes on a new page whose number is one higher. EndDoc ends the
// document; directly after NewPage it adds no empty page. A printer that
// cannot start the document or a new page throws PrintFailure.
//
// A line never runs past the right edge of the printable area, nor past the
// room its row gives it (up to the next item of the row): a text wider than
// its room is drawn narrower, squeezed to the room, and is never cut.
//
// Every printed line is also handed to the observer (when set), with its
// page, position, drawn size and font: tests compare those lines instead of
// reading the printed document.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>
#include <stdexcept>

class QPrinter;

// A failure of the printer; ends a print run.
struct PrintFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One line as printed: the text between two line ends.
struct PrintedLine {
    int page = 0;        // page number in the document, from 1
    double x = 0;        // where the line's top left corner went
    double y = 0;
    QString text;
    double pointSize = 0;
    bool bold = false;
    double width = 0;    // drawn width (after any squeezing to its room)
    double height = 0;   // height of the line: one line of its font
};

class PagePrinter {
public:
    explicit PagePrinter(QPrinter& printer);
    // Leaves an unfinished document discarded (see Abort).
    ~PagePrinter();
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    // Printable page size.
    int PageWidth() const { return pageWidth_; }
    int PageHeight() const { return pageHeight_; }

    // Print position.
    double X() const { return x_; }
    double Y() const { return y_; }
    void SetX(double x) { x_ = x; }
    void SetY(double y) { y_ = y; }

    // Font of the following text: the printer's default typeface.
    void SetFontSize(double points);
    void SetFontBold(bool bold);
    double FontSize() const { return font_.pointSizeF(); }
    bool FontBold() const { return font_.bold(); }
    // Width of the text in the current font (the widest of its lines).
    double TextWidth(const QString& text) const;
    // Height of one line of the current font.
    double LineHeight() const;

    // Prints the text; every line of it fits into `room` units from X, or
    // up to the right edge when room is negative.
    void Print(const QString& text, double room = -1);
    // Number of the current page, 1 on the first page of the document.
    int Page() const { return page_; }
    void NewPage();
    void EndDoc();
    // Drops an unfinished document: nothing more is printed and the printer
    // is told to discard what it holds.
    void Abort();

    // ---- layout primitives ----
    // X = PageWidth * percent / 100.
    void PrintColumn(int percent);
    // Prints the text at the current position; the line ends.
    void PrintLine(const QString& text, double room = -1) { Print(text, room); }
    // Keeps the start of the current row (Y to the nearest whole unit) ...
    void SavePrintRow();
    // ... and goes back to it for the next item of the row.
    void RestorePrintRow();
    int32_t PrintRowY = 0;
    // A row of items, each at its column (percent of the width): the row is
    // kept, and every item after the first goes back to it. The position
    // ends on the line below the row. An item has the room up to the next
    // item's column less the width of a space; the last one up to
    // `endPercent` of the width (a space less when below 100).
    struct RowItem {
        int percent;
        QString text;
    };
    void PrintRow(const std::vector<RowItem>& items, int endPercent = 100);
    // X of a column: PageWidth * percent / 100 in single precision.
    double ColumnX(int percent) const;

    // Sees every printed line.
    std::function<void(const PrintedLine&)> Observer;

private:
    void StartOutput();
    void DrawLine(const QString& line, double room);

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    double x_ = 0;
    double y_ = 0;
    int page_ = 1;
    bool started_ = false;
    bool ended_ = false;
    bool pageBreakDue_ = false;
};
