// The grid control: cell addressing, the current cell and its EnterCell
// event, the redraw switch, headers, clearing, resizing, cell geometry and
// the mouse and key events.
#include "ui/Grid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Creates a grid with no parent unless one is given, so the caller owns it, and each test wraps it
// in a unique_ptr. The counts include the fixed header row and column, as the offset model indices
// in the later tests show.
Grid* MakeGrid(int rows, int cols, QWidget* parent = nullptr)
{
    auto* grid = new Grid(parent);
    grid->SetRows(rows);
    grid->SetCols(cols);
    return grid;
}

TEST(Grid, LinearIndexIsRowTimesColumnsPlusColumn)
{
    // 507 rows by 14 columns gives 7098 cells, with linear indices 0 to 7097. For example, index
    // 14 * 12 + 5 = 173 lands on row 12, column 5, because each row holds 14 cells.
    std::unique_ptr<Grid> grid(MakeGrid(507, 14));
    struct Case {
        int index, row, col;
    } cases[] = {{0, 0, 0}, {13, 0, 13}, {14, 1, 0}, {14 * 12 + 5, 12, 5}, {507 * 14 - 1, 506, 13}};
    // Each index is written through the linear setter and read back twice, by row and column and
    // by the recomputed linear index, so both ways of addressing must agree.
    for (const Case& c : cases) {
        const QString text = QString::number(c.index);
        grid->SetTextArray(c.index, text);
        EXPECT_EQ(grid->TextMatrix(c.row, c.col), text) << c.index;
        EXPECT_EQ(grid->TextArray(c.row * 14 + c.col), text);
    }
    // Outside the grid: writes are ignored, reads are empty.
    grid->SetTextArray(507 * 14, "x");
    // Row -1 and column 14 lie one step past the edges. The reads below show nothing was stored,
    // and (1, 13) was never written, so it must still be empty.
    grid->SetTextMatrix(-1, 0, "x");
    grid->SetTextMatrix(0, 14, "x");
    EXPECT_EQ(grid->TextArray(507 * 14), QString());
    EXPECT_EQ(grid->TextMatrix(507, 0), QString());
    EXPECT_EQ(grid->TextMatrix(1, 13), QString());
}

TEST(Grid, ProgramMovesRaiseEnterCellOncePerChange)
{
    std::unique_ptr<Grid> grid(MakeGrid(33, 4));
    // A new grid starts on row 1, column 1, the first cell past the fixed header row and column.
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    QSignalSpy enter(grid.get(), &Grid::EnterCell);

    std::vector<std::pair<int, int>> seen;
    // The handler reads Row and Col, so it checks that the new position is already stored when
    // EnterCell fires. Repeated and out-of-range values emit nothing and leave the cell alone,
    // which is why SetRow(0) records (0, 3).
    QObject::connect(grid.get(), &Grid::EnterCell, [&] { seen.emplace_back(grid->Row(), grid->Col()); });
    grid->SetRow(5);
    grid->SetCol(3);
    grid->SetRow(5);     // no change
    grid->SetCol(3);     // no change
    grid->SetRow(33);    // outside
    grid->SetCol(-1);    // outside
    grid->SetRow(0);     // a fixed cell may be made current by the program
    grid->SetCol(0);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{5, 1}, {5, 3}, {0, 3}, {0, 0}}));
    // The spy and the lambda count the same signal, so four here matches the four entries in seen.
    EXPECT_EQ(enter.count(), 4);
}

TEST(Grid, UserMovesRaiseEnterCellAndMoveTheCurrentCell)
{
    std::unique_ptr<Grid> grid(MakeGrid(10, 4));
    // The window must have a size and be exposed before key and mouse events map onto cells.
    grid->resize(400, 300);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    grid->SetRow(2);
    grid->SetCol(2);
    QSignalSpy enter(grid.get(), &Grid::EnterCell);

    // Keys are sent to the inner view returned by View().
    QTest::keyClick(grid->View(), Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(enter.count(), 1);
    QTest::keyClick(grid->View(), Qt::Key_Left);
    QTest::keyClick(grid->View(), Qt::Key_Left);  // column 0 is fixed: the user cannot go there
    EXPECT_EQ(grid->Col(), 1);
    // Only the first Left raised EnterCell. The refused second one added nothing, so the total is
    // two.
    EXPECT_EQ(enter.count(), 2);

    // A click on a cell: EnterCell, then Click.
    std::vector<char> order;
    QObject::connect(grid.get(), &Grid::EnterCell, [&] { order.push_back('E'); });
    QObject::connect(grid.get(), &Grid::Click, [&] { order.push_back('C'); });
    QObject::connect(grid.get(), &Grid::DblClick, [&] { order.push_back('D'); });
    const QRect cell = grid->CellRect(6, 2);
    // CellRect is given in grid coordinates, so its centre is mapped into the viewport before the
    // click is sent.
    const QPoint inView = grid->View()->viewport()->mapFrom(grid.get(), cell.center());
    QTest::mouseClick(grid->View()->viewport(), Qt::LeftButton, {}, inView);
    EXPECT_EQ(grid->Row(), 6);
    EXPECT_EQ(grid->Col(), 2);
    QTest::mouseDClick(grid->View()->viewport(), Qt::LeftButton, {}, inView);
    // The double click lands on the cell that is already current. The expected order shows it adds
    // only 'D', with no second EnterCell.
    EXPECT_EQ(order, (std::vector<char>{'E', 'C', 'D'}));
}

TEST(Grid, RedrawOffHoldsBackViewUpdatesUntilSwitchedOn)
{
    std::unique_ptr<Grid> grid(MakeGrid(507, 14));
    QAbstractItemModel* model = grid->View()->model();
    // The spy watches the view's model, so it counts only the updates that reach the view, not the
    // writes into the grid's own storage.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

    grid->SetRedraw(false);
    EXPECT_FALSE(grid->Redraw());
    for (int r = 1; r < 507; ++r)
        for (int c = 1; c < 14; ++c)
            grid->SetTextMatrix(r, c, "x");
    grid->SetCellBackColor(2, 1, QColor(250, 250, 240));
    // 506 * 13 = 6578 text writes plus one colour change produced no dataChanged while redraw was
    // off.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(grid->TextMatrix(506, 13), "x") << "cells hold their texts while redraw is off";

    grid->SetRedraw(true);
    EXPECT_EQ(changed.count(), 1) << "one update covers everything";
    EXPECT_EQ(model->data(model->index(505, 12)).toString(), "x");
    // Grid cell (2, 1) appears at model (1, 0), and (506, 13) at (505, 12): the model is shifted
    // by the one fixed row and column.
    EXPECT_EQ(model->data(model->index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(250, 250, 240));

    grid->SetTextMatrix(3, 3, "y");
    // With redraw on, a single write raises the count by exactly one.
    EXPECT_EQ(changed.count(), 2) << "with redraw on every change reaches the view";
}

TEST(Grid, FirstFixedRowAndColumnAreTheHeaders)
{
    std::unique_ptr<Grid> grid(MakeGrid(4, 3));
    grid->SetTextMatrix(0, 1, "RX\r\nTone");
    grid->SetTextMatrix(2, 0, "PL1");
    grid->SetCellForeColor(0, 1, QColor(0, 0, 155));
    grid->SetTextMatrix(1, 1, "145.00000");
    QAbstractItemModel* model = grid->View()->model();
    // Grid (0, 1) is horizontal header section 0, grid (2, 0) is vertical section 1 and grid (1,
    // 1) is model (0, 0). The CR LF pair is shown as a single LF.
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "RX\nTone");
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 155));
    EXPECT_EQ(model->headerData(1, Qt::Vertical).toString(), "PL1");
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), "145.00000");
    EXPECT_EQ(grid->TextMatrix(0, 1), "RX\r\nTone") << "the stored text is kept as written";

    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    // With no fixed rows or columns the header is hidden. Model rows then equal grid rows, so the
    // former header text now sits in the body at model (0, 1), still with LF only.
    EXPECT_TRUE(grid->View()->horizontalHeader()->isHidden());
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), "RX\nTone");
}

TEST(Grid, ClearEmptiesCellsAndColoursButKeepsTheGrid)
{
    std::unique_ptr<Grid> grid(MakeGrid(5, 3));
    // The current row is moved before Clear so the test can see that Clear keeps it and raises no
    // EnterCell.
    grid->SetRow(3);
    grid->SetTextMatrix(3, 2, "a");
    grid->SetCellForeColor(3, 2, Qt::red);
    grid->SetCellBackColor(0, 0, Qt::blue);
    QSignalSpy enter(grid.get(), &Grid::EnterCell);
    grid->Clear();
    EXPECT_EQ(grid->TextMatrix(3, 2), QString());
    // After Clear a colour reads back as an invalid QColor, for fixed cells as well as body cells.
    EXPECT_FALSE(grid->CellForeColor(3, 2).isValid());
    EXPECT_FALSE(grid->CellBackColor(0, 0).isValid());
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(enter.count(), 0);
}

TEST(Grid, ResizingKeepsCellsAndMovesTheCurrentCellQuietly)
{
    std::unique_ptr<Grid> grid(MakeGrid(10, 4));
    grid->SetTextMatrix(2, 1, "keep");
    grid->SetTextMatrix(8, 3, "lost");
    grid->SetRow(8);
    // The current cell (8, 3) falls outside the 5 by 3 grid made next. It is pulled to the last
    // row 4 and column 2 without EnterCell.
    grid->SetCol(3);
    QSignalSpy enter(grid.get(), &Grid::EnterCell);
    grid->SetRows(5);
    grid->SetCols(3);
    EXPECT_EQ(grid->TextMatrix(2, 1), "keep");
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 2);
    grid->SetRows(10);
    grid->SetCols(4);
    // Growing again does not bring back cells that the shrink cut off. (2, 1), which lies inside
    // both sizes, survives.
    EXPECT_EQ(grid->TextMatrix(8, 3), QString());
    EXPECT_EQ(grid->TextMatrix(2, 1), "keep");
    EXPECT_EQ(enter.count(), 0);
}

TEST(Grid, CurrentCellGeometryMatchesTheDrawnCell)
{
    std::unique_ptr<Grid> grid(MakeGrid(20, 5));
    grid->SetColWidth(0, 40);
    grid->SetColWidth(2, 90);
    grid->SetRowHeight(0, 33);
    grid->SetRowHeight(4, 25);
    grid->resize(500, 400);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    grid->SetRow(4);
    // Grid (4, 2) is model (3, 1), the index used for the drawn rectangle below.
    grid->SetCol(2);

    QTableView* view = grid->View();
    const QRect drawn = view->visualRect(view->model()->index(3, 1));
    EXPECT_EQ(QPoint(grid->CellLeft(), grid->CellTop()), view->viewport()->mapTo(grid.get(), drawn.topLeft()));
    // The cell's size includes its share of the grid lines, which the view leaves out.
    EXPECT_EQ(grid->CellWidth(), drawn.width() + 1);
    EXPECT_EQ(grid->CellHeight(), drawn.height() + 1);
    // CellWidth returns the 90 that was set, while the view draws the cell one pixel narrower.
    EXPECT_EQ(grid->CellWidth(), 90);
    EXPECT_EQ(grid->CellHeight(), 25);
    EXPECT_EQ(grid->ColWidth(0), 40);
    EXPECT_EQ(grid->RowHeight(0), 33);
    // The cell lies right of the label column and below the header row.
    EXPECT_GE(grid->CellLeft(), 40 + 64);
    // Rows 1 to 3 keep the default height and lie between the header row and row 4.
    EXPECT_GE(grid->CellTop(), 33 + grid->RowHeight(1) * 3);

    grid->SetColWidth(3, 0);
    // A width of 0 is stored and read back as 0.
    EXPECT_EQ(grid->ColWidth(3), 0);
}

// A column of width 0 is hidden: the arrows, Home, End and clicks pass over
// it, and it never becomes the current cell. Its cells keep their texts.
TEST(Grid, ZeroWidthColumnIsPassedOver)
{
    std::unique_ptr<Grid> grid(MakeGrid(10, 8));
    grid->SetTextMatrix(3, 4, "kept");
    for (int hidden : {1, 4, 7})
        grid->SetColWidth(hidden, 0);
    grid->resize(600, 300);
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    grid->SetRow(3);
    grid->SetCol(3);
    std::vector<int> entered;
    QObject::connect(grid.get(), &Grid::EnterCell, [&] { entered.push_back(grid->Col()); });

    struct Step {
        Qt::Key key;
        int col;
    };
    // 1, 4 and 7 hidden: 2, 3, 5, 6 remain.
    const Step steps[] = {{Qt::Key_Right, 5}, {Qt::Key_Left, 3},  {Qt::Key_Right, 5}, {Qt::Key_Right, 6},
                          {Qt::Key_Right, 6}, {Qt::Key_Home, 2},  {Qt::Key_Left, 2},  {Qt::Key_End, 6},
                          {Qt::Key_Left, 5},  {Qt::Key_Left, 3}};
    for (const Step& s : steps) {
        QTest::keyClick(grid->View(), s.key);
        EXPECT_EQ(grid->Col(), s.col) << QTest::toString(s.key);
        // The highlight is on the current cell.
        const QModelIndexList selected = grid->View()->selectionModel()->selectedIndexes();
        ASSERT_EQ(selected.size(), 1);
        // The selection model counts columns from the first body column, so its column is one less
        // than Col.
        EXPECT_EQ(selected.front().column() + 1, s.col);
    }
    // Ten steps give eight entries. The Right at 6 and the Left at 2 changed nothing and raised no
    // EnterCell.
    EXPECT_EQ(entered, (std::vector<int>{5, 3, 5, 6, 2, 6, 5, 3}));

    // A click where a hidden column stands lands on a shown one.
    const QRect between = grid->CellRect(5, 4);
    EXPECT_EQ(between.width(), 0);
    // The hidden column's rectangle has no width and starts right after column 3.
    EXPECT_EQ(between.left(), grid->CellRect(5, 3).right() + 1);
    // dx -1 hits the last pixel of column 3. dx 0 hits the x where column 4 would start, which
    // column 5 shares.
    for (int dx : {-1, 0}) {
        const QPoint at = grid->View()->viewport()->mapFrom(grid.get(), QPoint(between.left() + dx, between.center().y()));
        QTest::mouseClick(grid->View()->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(grid->Row(), 5);
        EXPECT_NE(grid->Col(), 4);
    }
    EXPECT_EQ(grid->ColWidth(4), 0);
    EXPECT_EQ(grid->TextMatrix(3, 4), "kept");

    // Given a width again, the column takes part once more.
    grid->SetColWidth(4, 50);
    grid->SetCol(3);
    QTest::keyClick(grid->View(), Qt::Key_Right);
    // With its width restored, column 4 is no longer skipped, so Right from 3 stops on it.
    EXPECT_EQ(grid->Col(), 4);
    EXPECT_EQ(grid->ColWidth(4), 50);
}

TEST(Grid, KeysReachTheHandlersWhichMayDropThem)
{
    std::unique_ptr<Grid> grid(MakeGrid(10, 4));
    std::vector<std::string> log;
    // KeyDown passes the code by reference, and setting it to 0 keeps the key from acting. In the
    // log, shift 2 goes with the Control modifier and 0 with none.
    QObject::connect(grid.get(), &Grid::KeyDown, [&](int& code, int shift) {
        log.push_back("down " + std::to_string(code) + "/" + std::to_string(shift));
        if (code == 40)
            code = 0;  // arrow down dropped
    });
    QObject::connect(grid.get(), &Grid::KeyPress,
                     [&](int& ascii) { log.push_back("press " + std::to_string(ascii)); });

    QTest::keyClick(grid->View(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(grid->View(), Qt::Key_Return);
    QTest::keyClick(grid->View(), Qt::Key_Delete);
    QTest::keyClick(grid->View(), Qt::Key_Down);
    // Ctrl+C gives two KeyDowns and then a KeyPress. Return gives a KeyDown and a KeyPress with
    // the same code. Delete and Down give only a KeyDown.
    EXPECT_EQ(log, (std::vector<std::string>{"down 17/2", "down 67/2", "press 3", "down 13/0", "press 13", "down 46/0", "down 40/0"}));
    // The row stays at the starting 1 because the handler zeroed the arrow's code.
    EXPECT_EQ(grid->Row(), 1) << "the dropped arrow moved nothing";
}

}  // namespace
