// Filling the channel grid: 507 rows by 20 columns of text, colours on every
// other row, with the grid's redraw switched off and on again around it.
#include "ui/Grid.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

void FullFill(benchmark::State& state)
{
    Grid grid;
    grid.SetRows(507);
    grid.SetCols(20);
    grid.resize(1200, 800);
    grid.show();
    const QString text = QStringLiteral("145.12500");
    const QColor shade(250, 250, 240);
    for (auto _ : state) {
        grid.SetRedraw(false);
        for (int r = 1; r < grid.Rows(); ++r)
            for (int c = 1; c < grid.Cols(); ++c) {
                grid.SetTextMatrix(r, c, text);
                if (r % 2 == 0)
                    grid.SetCellBackColor(r, c, shade);
            }
        grid.SetRedraw(true);
        QCoreApplication::processEvents();  // the one repaint
    }
}
BENCHMARK(FullFill)->Unit(benchmark::kMillisecond);

// The same fill with redraw left on: every cell reaches the view.
void FillWithRedraw(benchmark::State& state)
{
    Grid grid;
    grid.SetRows(507);
    grid.SetCols(20);
    grid.resize(1200, 800);
    grid.show();
    const QString text = QStringLiteral("145.12500");
    for (auto _ : state) {
        for (int r = 1; r < grid.Rows(); ++r)
            for (int c = 1; c < grid.Cols(); ++c)
                grid.SetTextMatrix(r, c, text);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(FillWithRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
