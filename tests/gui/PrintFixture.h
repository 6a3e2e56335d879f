// Printing to a PDF file in a folder of the test's own, with every printed
// line kept: the lines are grouped into rows ("10:RX Frequency | 30:...",
// each item prefixed by its column in percent of the page width) so tests
// compare pages as tables of rows.
#pragma once

#include "printing/PagePrinter.h"
#include "printing/PrintRun.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

struct PdfOutput {
    QTemporaryDir dir;
    QString file = dir.path() + QStringLiteral("/out.pdf");
    std::unique_ptr<QPrinter> printer = Make(file);

    static std::unique_ptr<QPrinter> Make(const QString& file)
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        Point(*printer, file);
        return printer;
    }
    // Makes the printer print to a PDF file.
    static void Point(QPrinter& printer, const QString& file)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    // Pages of the written file.
    int PdfPages() const
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const QString text = QString::fromLatin1(f.readAll());
        return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
    }
};

struct Recorded {
    std::vector<PrintedLine> lines;
    int width = 1;
    int height = 1;

    void Attach(PagePrinter& p)
    {
        width = p.PageWidth();
        height = p.PageHeight();
        p.Observer = [this](const PrintedLine& l) { lines.push_back(l); };
    }
    std::function<void(const PrintedLine&)> Sink()
    {
        return [this](const PrintedLine& l) { lines.push_back(l); };
    }

    int Column(double x) const { return static_cast<int>(std::lround(x * 100.0 / width)); }
    int Pages() const
    {
        int n = 0;
        for (const PrintedLine& l : lines)
            n = std::max(n, l.page);
        return n;
    }
    // The rows of a page, top to bottom; items of one row (within one unit of
    // height) left to right; empty texts left out.
    std::vector<std::string> Rows(int page, bool withHeading = false) const
    {
        std::vector<PrintedLine> on;
        for (const PrintedLine& l : lines)
            if (l.page == page && !l.text.isEmpty() && (withHeading || !l.bold) && !IsFooter(l))
                on.push_back(l);
        std::stable_sort(on.begin(), on.end(), [](const PrintedLine& a, const PrintedLine& b) { return a.y < b.y; });
        std::vector<std::vector<PrintedLine>> rows;
        for (const PrintedLine& l : on) {
            if (rows.empty() || l.y - rows.back().front().y >= 1.0)
                rows.emplace_back();
            rows.back().push_back(l);
        }
        std::vector<std::string> out;
        for (auto& row : rows) {
            std::stable_sort(row.begin(), row.end(), [](const PrintedLine& a, const PrintedLine& b) { return a.x < b.x; });
            std::string s;
            for (const PrintedLine& l : row)
                s += (s.empty() ? "" : " | ") + std::to_string(Column(l.x)) + ":" + l.text.toStdString();
            out.push_back(s);
        }
        return out;
    }
    // The page number printed at the foot of a page, or "" when none.
    std::string Footer(int page) const
    {
        for (const PrintedLine& l : lines)
            if (l.page == page && IsFooter(l))
                return l.text.toStdString();
        return std::string();
    }
    // Where the drawn texts collide or leave the page, one line per fault:
    // a text past the right edge of the printable area, a text on the page
    // number's line, or two texts of a page whose boxes overlap or touch
    // (less than a tenth of a line apart).
    std::vector<std::string> LayoutFaults() const
    {
        std::vector<std::string> faults;
        const double foot = height - height * 3 / 100.0;
        auto name = [](const PrintedLine& l) {
            return "page " + std::to_string(l.page) + " \"" + l.text.toStdString() + "\"";
        };
        std::vector<const PrintedLine*> drawn;
        for (const PrintedLine& l : lines)
            if (!l.text.isEmpty())
                drawn.push_back(&l);
        for (const PrintedLine* l : drawn) {
            if (l->x < -0.5 || l->x + l->width > width + 0.5)
                faults.push_back(name(*l) + " leaves the printable width");
            if (!IsFooter(*l) && l->y + l->height > foot + 0.5 && l->y < foot + l->height)
                faults.push_back(name(*l) + " is on the page number's line");
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t k = i + 1; k < drawn.size(); ++k) {
                const PrintedLine& a = *drawn[i];
                const PrintedLine& b = *drawn[k];
                if (a.page != b.page)
                    continue;
                const double gap = 0.1 * std::min(a.height, b.height);
                const bool rowsMeet = a.y < b.y + b.height - 1.0 && b.y < a.y + a.height - 1.0;
                const bool columnsMeet = a.x < b.x + b.width + gap && b.x < a.x + a.width + gap;
                if (rowsMeet && columnsMeet)
                    faults.push_back(name(a) + " meets " + name(b));
            }
        return faults;
    }
    bool IsFooter(const PrintedLine& l) const
    {
        return std::fabs(l.y - (height - height * 3 / 100.0)) < 0.5
               && QRegularExpression(QStringLiteral("^- \\d+ -$")).match(l.text).hasMatch();
    }
};

// A page printer on a PDF file whose lines are kept.
struct PrintFixtureBase {
    PdfOutput pdf;
    Recorded rec;
    std::unique_ptr<PagePrinter> page;

    PagePrinter& P()
    {
        if (!page) {
            page = std::make_unique<PagePrinter>(*pdf.printer);
            rec.Attach(*page);
        }
        return *page;
    }
};
