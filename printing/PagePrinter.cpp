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
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}
}  // namespace

PagePrinter::PagePrinter(QPrinter& printer)
    : printer_(printer)
{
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

void PagePrinter::Print(const QString& text)
{
    const double height = LineHeight();
    for (const QString& line : SplitLines(text)) {
        DrawLine(line);
        x_ = 0;
        y_ += height;
    }
}

void PagePrinter::DrawLine(const QString& line)
{
    StartOutput();
    if (!line.isEmpty()) {
        const QFontMetricsF metrics(font_, &printer_);
        painter_.drawText(QPointF(x_, y_ + metrics.ascent()), line);
    }
    if (Observer)
        Observer(PrintedLine{page_, x_, y_, line, font_.pointSizeF(), font_.bold()});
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
    if (pageBreakDue_) {
        pageBreakDue_ = false;
        if (!printer_.newPage())
            throw PrintFailure("the printer cannot start a new page");
    }
}

void PagePrinter::NewPage()
{
    pageBreakDue_ = true;
    ++page_;
    x_ = 0;
    y_ = 0;
}

void PagePrinter::EndDoc()
{
    if (ended_)
        return;
    ended_ = true;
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

void PagePrinter::PrintColumn(int percent)
{
    // Single precision, the multiplication first.
    x_ = static_cast<float>(pageWidth_ * percent) / 100.0f;
}

void PagePrinter::SavePrintRow()
{
    PrintRowY = static_cast<int32_t>(RoundHalfEvenToInt(y_));
}

void PagePrinter::RestorePrintRow()
{
    y_ = PrintRowY;
}

void PagePrinter::PrintRow(const std::vector<RowItem>& items)
{
    SavePrintRow();
    bool first = true;
    for (const RowItem& item : items) {
        if (!first)
            RestorePrintRow();
        first = false;
        PrintColumn(item.percent);
        PrintLine(item.text);
    }
}
