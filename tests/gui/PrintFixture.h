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
