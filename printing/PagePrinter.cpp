/*
 * Draws text line by line on a QPrinter through one QPainter, tracking the print position, font,
 * page number and document state itself. Output is lazy: StartOutput opens the painter at the
 * first drawn line and makes a page break that NewPage only marked, so a trailing NewPage leaves
 * no empty page. EndDoc and Abort each close the document once; after either, any further line
 * throws PrintFailure. PrintRow builds on PrintColumn and the saved row Y to place several items
 * on one line.
 */
#include "printing/PagePrinter.h"

#include "core/CNumber.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QStringList>

#include <algorithm>

namespace {
// The lines of a text: "\r\n", "\n" and "\r" each end one.
QStringList SplitLines(QString text)
{
    // "\r\n" is replaced first so it counts as one break: "a\r\nb" gives "a" and "b", and "a\r\n"
    // gives "a" and an empty last line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}
}  // namespace

PagePrinter::PagePrinter(QPrinter& printer)
    : printer_(printer)
{
    // The page size is read once here; later paper changes on the printer are not seen.
    pageWidth_ = printer_.width();
    pageHeight_ = printer_.height();
    font_.setPointSizeF(10);
}

PagePrinter::~PagePrinter()
{
    if (started_ && !ended_)
        Abort();
}

void PagePrinter::SetFontSize(double points)
{
    font_.setPointSizeF(points);
    // Before the document opens the painter is inactive; StartOutput applies the font when it
    // begins.
    if (painter_.isActive())
        painter_.setFont(font_);
}

void PagePrinter::SetFontBold(bool bold)
{
    font_.setBold(bold);
    if (painter_.isActive())
        painter_.setFont(font_);
}

double PagePrinter::TextWidth(const QString& text) const
{
    // Metrics are taken against the printer, so widths are in its device units, not screen pixels.
    const QFontMetricsF metrics(font_, &printer_);
    double width = 0;
    for (const QString& line : SplitLines(text))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

double PagePrinter::LineHeight() const
{
    return QFontMetricsF(font_, &printer_).lineSpacing();
}

void PagePrinter::Print(const QString& text, double room)
{
    const double height = LineHeight();
    for (const QString& line : SplitLines(text)) {
        DrawLine(line, room);
        // Only the first line starts at X; every later line of the text starts at 0.
        x_ = 0;
        y_ += height;
    }
}

void PagePrinter::DrawLine(const QString& line, double room)
{
    // Runs for empty lines too, so an empty line still opens the document or the due page.
    StartOutput();
    const QFontMetricsF metrics(font_, &printer_);
    double width = 0;
    if (!line.isEmpty()) {
        // A negative room means up to the right edge; otherwise the smaller of room and the space
        // left, never below 0. With width 4800, X 4000 and room 1000, the limit is 800 and a
        // 1000-wide line is scaled by 0.8.
        const double limit = std::max(0.0, room < 0 ? pageWidth_ - x_ : std::min(room, pageWidth_ - x_));
        width = metrics.horizontalAdvance(line);
        const QPointF base(x_, y_ + metrics.ascent());
        if (width <= limit) {
            painter_.drawText(base, line);
        } else if (limit > 0) {
            // Too wide for its room: squeezed, never cut.
            painter_.save();
            painter_.translate(base);
            painter_.scale(limit / width, 1.0);
            painter_.drawText(QPointF(0, 0), line);
            painter_.restore();
            width = limit;
        } else {
            // With no room at all nothing is drawn, but the line is still reported, with width 0.
            width = 0;
        }
    }
    // The observer gets the position before Print moves X and Y on.
    if (Observer)
        Observer(PrintedLine{page_, x_, y_, line, font_.pointSizeF(), font_.bold(), width, metrics.lineSpacing()});
}

void PagePrinter::StartOutput()
{
    if (ended_)
        throw PrintFailure("the document has ended");
    if (!started_) {
        if (!painter_.begin(&printer_))
            throw PrintFailure("the printer cannot start the document");
        started_ = true;
        painter_.setFont(font_);
    }
    // NewPage only marks the break; it is made here, just before the next drawn line.
    if (pageBreakDue_) {
        pageBreakDue_ = false;
        if (!printer_.newPage())
            throw PrintFailure("the printer cannot start a new page");
    }
}

void PagePrinter::NewPage()
{
    pageBreakDue_ = true;
    // The page number rises at once, so Page() reports the new page before anything is drawn on
    // it.
    ++page_;
    x_ = 0;
    y_ = 0;
}

void PagePrinter::EndDoc()
{
    if (ended_)
        return;
    ended_ = true;
    // ended_ is set first, so a failing end is not retried and the destructor does not abort
    // afterwards.
    if (started_ && !painter_.end())
        throw PrintFailure("the printer cannot finish the document");
}

void PagePrinter::Abort()
{
    if (ended_)
        return;
    ended_ = true;
    if (started_) {
        printer_.abort();
        if (painter_.isActive())
            painter_.end();
    }
}

double PagePrinter::ColumnX(int percent) const
{
    // Single precision, the multiplication first.
    return static_cast<float>(pageWidth_ * percent) / 100.0f;
}

void PagePrinter::PrintColumn(int percent)
{
    x_ = ColumnX(percent);
}

void PagePrinter::SavePrintRow()
{
    // Y is kept as a whole number, so going back to it can shift the next item by up to half a
    // unit.
    PrintRowY = static_cast<int32_t>(RoundHalfEvenToInt(y_));
}

void PagePrinter::RestorePrintRow()
{
    y_ = PrintRowY;
}

void PagePrinter::PrintRow(const std::vector<RowItem>& items, int endPercent)
{
    SavePrintRow();
    const double gap = TextWidth(QStringLiteral(" "));
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first item prints at the current Y; each later one goes back to the saved row Y, so
        // an item of several lines does not push its neighbours down.
        if (i > 0)
            RestorePrintRow();
        PrintColumn(items[i].percent);
        const bool last = i + 1 == items.size();
        const int end = last ? endPercent : items[i + 1].percent;
        // An item's room ends one space before the next column: with width 4800, an item at 8 and
        // the next at 25 get 1200 - 384 - space width. No space is taken off when the row ends at
        // 100.
        const double room = ColumnX(end) - x_ - (end < 100 ? gap : 0.0);
        PrintLine(items[i].text, room);
    }
}
