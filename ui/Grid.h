// The program's grid control: a table of text cells with fixed (header) rows
// and columns, a current cell, per-cell colours and the events the program's
// grids are written against.
//
// Cells are addressed by row and column over the whole grid, fixed cells
// included, or by the linear index row * Cols() + column. The first fixed row
// and the first fixed column are drawn as the table's headers and stay in
// view while the rest scrolls; further fixed rows and columns are drawn in
// the header colours and cannot be made current by the user.
//
// There is always a current cell (Row(), Col()), initially the first cell
// after the fixed ones. Every change of Row or Col, by the user or by the
// program (SetRow, SetCol), raises EnterCell once: SetRow and SetCol are one
// move each. Setting a value that is already current raises nothing.
//
// With Redraw off the grid neither paints nor reports cell changes to its
// view; switching it on again brings the view up to date at once. Fill large
// grids with Redraw off.
//
// Sizes and positions are in pixels (see Twips.h for the program's twips).
// Indexes outside the grid are ignored on writing and read as empty.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

class QTableView;

class Grid : public QWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Size: a fresh grid has 2 rows, 2 columns, 1 fixed row and 1 fixed column.
    // Changing Rows or Cols keeps the cells that remain; a current cell outside
    // the new size moves inside it without an EnterCell.
    int Rows() const;
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);
    int FixedRows() const;
    void SetFixedRows(int rows);  // 0 .. Rows()
    int FixedCols() const;
    void SetFixedCols(int cols);  // 0 .. Cols()

    // Cell texts.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    QString TextArray(int index) const;  // index = row * Cols() + col
    void SetTextArray(int index, const QString& text);
    QString Text() const;  // the current cell
    void SetText(const QString& text);
    // Empties every cell and drops every cell colour; sizes and the current cell stay.
    void Clear();

    // Current cell.
    int Row() const;
    void SetRow(int row);
    int Col() const;
    void SetCol(int col);

    // Redraw switch.
    bool Redraw() const;
    void SetRedraw(bool on);

    // Cell colours; an invalid QColor gives the cell back the grid's colour.
    QColor CellForeColor(int row, int col) const;
    void SetCellForeColor(int row, int col, const QColor& color);
    QColor CellBackColor(int row, int col) const;
    void SetCellBackColor(int row, int col, const QColor& color);

    // Row heights and column widths. A width of 0 hides the column: the
    // user's arrows, Home, End and clicks pass over it, so that only the
    // program can make one of its cells current. Its cells keep their texts,
    // and its CellRect has no width.
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    // The last column takes all width the other columns leave.
    void SetLastColFill(bool on);
    // Alignment of every cell of a column, fixed cells included.
    void SetColAlignment(int col, Qt::Alignment alignment);

    // Where a cell is drawn, relative to this widget (for editors laid over
    // it: place a sibling at pos() + CellRect().topLeft()).
    QRect CellRect(int row, int col) const;
    int CellLeft() const;  // of the current cell
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // The view inside (for tests and for focus handling).
    QTableView* View() const;

signals:
    void EnterCell();
    void Click();
    void DblClick();
    // keyCode / keyAscii as in ControlEvents.h; set to 0 to drop the key.
    // Connect directly (not queued): handlers change the key in place.
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void Scroll();

private:
    friend class GridView;
    friend class GridModel;
    friend class HeaderWatcher;
    struct Impl;
    std::unique_ptr<Impl> d;
};
