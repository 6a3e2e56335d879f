/*
 * Builds the grid from a QTableView over a table model that reads one flat, row-major store of
 * cells kept in Impl. The first fixed row and the first fixed column become the view's horizontal
 * and vertical headers, so grid coordinates and model indexes differ by HeadRows() and HeadCols().
 * Setters change the store and then report the change to the view, or only mark the grid dirty
 * while Redraw is off. The syncing flag separates moves of the current cell made by the program
 * from moves made by the user, so that each move raises EnterCell once.
 */
#include "ui/Grid.h"

#include "ui/ControlEvents.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {
// Pixel width used for any column whose stored width is -1; also the horizontal header's default
// section size.
constexpr int kDefaultColWidth = 64;
}

// ---- storage ------------------------------------------------------------------

class GridModel;
class GridView;

// State shared by Grid, GridModel, GridView and HeaderWatcher through raw pointers. Grid owns it
// through a unique_ptr; the model and view are Qt children of the Grid.
struct Grid::Impl {
    // An invalid QColor means the cell has no colour of its own, and CellData falls back to the
    // palette or to the header's own look.
    struct Cell {
        QString text;
        QColor fore;
        QColor back;
    };

    Grid* q = nullptr;
    GridView* view = nullptr;
    GridModel* model = nullptr;
    QAbstractButton* corner = nullptr;

    // These starting sizes must agree with the vector lengths below; Restructure keeps cells at
    // rows * cols and the per-column and per-row vectors at cols and rows.
    int rows = 2;
    int cols = 2;
    int fixedRows = 1;
    int fixedCols = 1;
    // Row-major: in a 2-column grid, cell (1, 0) is cells[2].
    std::vector<Cell> cells = std::vector<Cell>(4);
    std::vector<int> colWidth = std::vector<int>(2, -1);   // -1: default width
    std::vector<int> rowHeight = std::vector<int>(2, -1);  // -1: default height
    // An empty alignment (0) means the default: centred in headers, left and vertically centred in
    // body cells.
    std::vector<Qt::Alignment> colAlign = std::vector<Qt::Alignment>(2);

    // Grid coordinates, fixed cells included; they start at the first cell after the fixed ones.
    int row = 1;
    int col = 1;
    bool redraw = true;
    bool dirty = false;
    bool syncing = false;       // the program is moving the view's current cell
    bool afterDouble = false;   // the release after a double-click is no click

    // The first fixed row and column are the view's headers; the model holds the rest.
    int HeadRows() const { return fixedRows > 0 ? 1 : 0; }
    int HeadCols() const { return fixedCols > 0 ? 1 : 0; }
    bool Inside(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
    bool IsFixed(int r, int c) const { return r < fixedRows || c < fixedCols; }
    // Null for any index outside the grid; every reader returns empty and every writer does
    // nothing on it.
    const Cell* At(int r, int c) const { return Inside(r, c) ? &cells[size_t(r) * cols + c] : nullptr; }
    Cell* At(int r, int c) { return Inside(r, c) ? &cells[size_t(r) * cols + c] : nullptr; }

    void Touched(int r, int c);
    void ApplyColWidth(int c, int width);
    void RefreshAll();
    void Restructure(int newRows, int newCols, int newFixedRows, int newFixedCols);
    void ApplySizes();
    void SyncView();
    void UserMoved(const QModelIndex& current);
};

// ---- model ----------------------------------------------------------------------

class GridModel : public QAbstractTableModel {
public:
    GridModel(Grid::Impl* d, QObject* parent) : QAbstractTableModel(parent), d_(d) {}

    // Grid rows minus the header row, e.g. 5 rows with a fixed row give 4 model rows; max keeps an
    // empty grid at 0.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : std::max(0, d_->rows - d_->HeadRows());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : std::max(0, d_->cols - d_->HeadCols());
    }

    // Adds the header offsets back to get grid coordinates.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        return CellData(index.row() + d_->HeadRows(), index.column() + d_->HeadCols(), role, false);
    }

    // Horizontal section s is cell (0, s + HeadCols()); vertical section s is cell (s +
    // HeadRows(), 0). With no header on that side there is nothing to show.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal)
            return d_->HeadRows() ? CellData(0, section + d_->HeadCols(), role, true) : QVariant();
        return d_->HeadCols() ? CellData(section + d_->HeadRows(), 0, role, true) : QVariant();
    }

    // Fixed cells below or right of the headers get no flags, so the view treats them as disabled
    // and unselectable.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const int r = index.row() + d_->HeadRows();
        const int c = index.column() + d_->HeadCols();
        return d_->IsFixed(r, c) ? Qt::NoItemFlags : (Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }

    // With header true the palette fallback is skipped, because the header view paints its
    // sections itself.
    QVariant CellData(int r, int c, int role, bool header) const
    {
        const Grid::Impl::Cell* cell = d_->At(r, c);
        if (!cell)
            return {};
        switch (role) {
        case Qt::DisplayRole: {
            QString text = cell->text;
            // CRLF becomes LF so a line break shows as a single break and not as an extra
            // character.
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            return text;
        }
        case Qt::ForegroundRole:
            if (cell->fore.isValid())
                return QBrush(cell->fore);
            // Extra fixed cells live inside the body, so they are given the button colours to look
            // like headers.
            if (!header && d_->IsFixed(r, c))
                return QBrush(d_->q->palette().color(QPalette::ButtonText));
            return {};
        case Qt::BackgroundRole:
            if (cell->back.isValid())
                return QBrush(cell->back);
            if (!header && d_->IsFixed(r, c))
                return QBrush(d_->q->palette().color(QPalette::Button));
            return {};
        case Qt::TextAlignmentRole: {
            const Qt::Alignment a = d_->colAlign[size_t(c)];
            if (a)
                return QVariant::fromValue(a);
            return header ? QVariant::fromValue(Qt::Alignment(Qt::AlignCenter))
                          : QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        }
        default:
            return {};
        }
    }

    void AllChanged()
    {
        // Each guard keeps index(-1, …) or an empty range from being announced when a dimension is
        // empty.
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0)
            emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

    // Maps one grid cell to the matching header section or model index. With both headers present,
    // cell (0, 3) becomes horizontal section 2. Cell (0, 0) is the corner button, which Touched
    // repaints instead.
    void CellChanged(int r, int c)
    {
        const int hr = d_->HeadRows();
        const int hc = d_->HeadCols();
        if (r < hr && c < hc)
            return;  // the corner is no part of the model
        if (r < hr)
            emit headerDataChanged(Qt::Horizontal, c - hc, c - hc);
        else if (c < hc)
            emit headerDataChanged(Qt::Vertical, r - hr, r - hr);
        else {
            const QModelIndex i = index(r - hr, c - hc);
            emit dataChanged(i, i);
        }
    }

    // Let Impl::Restructure bracket its changes in a model reset, which QAbstractTableModel keeps
    // protected.
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }

private:
    Grid::Impl* d_;
};

// ---- view -------------------------------------------------------------------------

class GridView : public QTableView {
public:
    GridView(Grid::Impl* d, QWidget* parent) : QTableView(parent), d_(d) {}

protected:
    // KeyDown goes out first, with a code its handler may change. A code of 0 drops the key: no
    // KeyPress and no movement. Only navigation keys reach the base class, so typing never starts
    // the view's keyboard search or an edit.
    void keyPressEvent(QKeyEvent* event) override
    {
        int code = VbKeyCode(event);
        emit d_->q->KeyDown(code, VbShift(event->modifiers()));
        if (code == 0) {
            event->accept();
            return;
        }
        int ascii = VbKeyAscii(event);
        if (ascii != 0)
            emit d_->q->KeyPress(ascii);
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            QTableView::keyPressEvent(event);  // moves the current cell
            return;
        case Qt::Key_Escape:
            // Ignored, so the key travels on to the parent widget.
            event->ignore();  // the dialog's Escape handling
            return;
        default:
            event->accept();  // typing neither searches nor edits
            return;
        }
    }

    // The base handler may make a cell current when none is. With syncing set, that move raises no
    // EnterCell, and SyncView then puts back the grid's own row and col. The old flag is restored
    // rather than cleared, because this can run while a sync is already under way.
    void focusInEvent(QFocusEvent* event) override
    {
        // Gaining the focus moves no cell: keep whatever the program made current.
        const bool wasSyncing = d_->syncing;
        d_->syncing = true;
        QTableView::focusInEvent(event);
        d_->syncing = wasSyncing;
        if (!wasSyncing)
            d_->SyncView();
    }

    // A double-click arrives as press, release, double-click, release. The first release gives
    // Click, the double-click gives DblClick, and afterDouble swallows the second release.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QTableView::mouseReleaseEvent(event);
        if (event->button() != Qt::LeftButton)
            return;
        if (d_->afterDouble)
            d_->afterDouble = false;
        else
            emit d_->q->Click();
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QTableView::mouseDoubleClickEvent(event);
        if (event->button() != Qt::LeftButton)
            return;
        d_->afterDouble = true;
        emit d_->q->DblClick();
    }

    // Only moves made by the user reach UserMoved; the program moves the current index with
    // syncing set.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QTableView::currentChanged(current, previous);
        if (!d_->syncing)
            d_->UserMoved(current);
    }

private:
    Grid::Impl* d_;
};

// Clicks on the headers and the corner are clicks on the grid; the corner
// shows the text of cell (0, 0).
class HeaderWatcher : public QObject {
public:
    HeaderWatcher(Grid::Impl* d, QObject* parent) : QObject(parent), d_(d) {}

protected:
    // Installed on both header viewports and on the corner button. Mouse events return false, so
    // the headers still handle them. They share afterDouble with the view, so clicks count the
    // same wherever they land. Paint returns true only for the corner, whose drawing it replaces.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                if (d_->afterDouble)
                    d_->afterDouble = false;
                else
                    emit d_->q->Click();
            }
            return false;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                d_->afterDouble = true;
                emit d_->q->DblClick();
            }
            return false;
        case QEvent::Paint:
            if (watched == d_->corner) {
                PaintCorner();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    // setCornerButtonEnabled(false) would draw the corner greyed out. The active colour group and
    // State_Enabled make it match the other headers, with the text and colours of cell (0, 0) and
    // the alignment of column 0.
    void PaintCorner()
    {
        QAbstractButton* corner = d_->corner;
        QStyleOptionHeader opt;
        opt.initFrom(corner);
        // The corner takes no clicks of its own, but it is drawn as a live header.
        opt.palette.setCurrentColorGroup(QPalette::Active);
        opt.state = QStyle::State_Enabled | QStyle::State_Raised;
        opt.rect = corner->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.orientation = Qt::Horizontal;
        if (const Grid::Impl::Cell* cell = d_->At(0, 0)) {
            opt.text = cell->text;
            opt.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            if (cell->fore.isValid())
                opt.palette.setColor(QPalette::ButtonText, cell->fore);
            if (cell->back.isValid())
                opt.palette.setColor(QPalette::Button, cell->back);
        }
        const Qt::Alignment a = d_->colAlign[0];
        opt.textAlignment = a ? a : Qt::AlignCenter;
        QStylePainter painter(corner);
        painter.drawControl(QStyle::CE_Header, opt);
    }

    Grid::Impl* d_;
};

// ---- Impl -----------------------------------------------------------------------------

void Grid::Impl::Touched(int r, int c)
{
    // With Redraw off nothing is announced; dirty makes SetRedraw(true) refresh everything at
    // once.
    if (!redraw) {
        dirty = true;
        return;
    }
    // The cell under both headers is drawn only by the corner button.
    if (r < HeadRows() && c < HeadCols()) {
        if (corner)
            corner->update();
        return;
    }
    model->CellChanged(r, c);
}

void Grid::Impl::RefreshAll()
{
    // Cleared first, since a full refresh makes any earlier marks stale.
    dirty = false;
    model->AllChanged();
    if (corner)
        corner->update();
}

void Grid::Impl::Restructure(int newRows, int newCols, int newFixedRows, int newFixedCols)
{
    // Negative sizes become 0, and the fixed counts are clamped into the new size, e.g.
    // SetRows(-3) gives 0 rows and 0 fixed rows.
    newRows = std::max(0, newRows);
    newCols = std::max(0, newCols);
    newFixedRows = std::clamp(newFixedRows, 0, newRows);
    newFixedCols = std::clamp(newFixedCols, 0, newCols);

    // Copies the overlap at the new stride: shrinking 4×3 to 2×5 keeps rows 0–1 and columns 0–2;
    // the new cells start empty.
    std::vector<Cell> moved(size_t(newRows) * newCols);
    const int keepRows = std::min(rows, newRows);
    const int keepCols = std::min(cols, newCols);
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepCols; ++c)
            moved[size_t(r) * newCols + c] = std::move(cells[size_t(r) * cols + c]);

    // syncing covers the reset, so whatever the view does to its current index meanwhile raises no
    // EnterCell.
    syncing = true;
    model->BeginReset();
    cells = std::move(moved);
    rows = newRows;
    cols = newCols;
    fixedRows = newFixedRows;
    fixedCols = newFixedCols;
    colWidth.resize(size_t(cols), -1);
    rowHeight.resize(size_t(rows), -1);
    colAlign.resize(size_t(cols));
    model->EndReset();
    // A current cell outside the grid moves inside it, quietly.
    row = std::clamp(row, 0, std::max(0, rows - 1));
    col = std::clamp(col, 0, std::max(0, cols - 1));
    // Pushes the stored widths and heights onto the view's sections after the reset.
    ApplySizes();
    syncing = false;
    SyncView();
    // Headers show only while the first fixed column or row exists.
    view->verticalHeader()->setVisible(HeadCols() > 0);
    view->horizontalHeader()->setVisible(HeadRows() > 0);
    if (!redraw)
        dirty = true;
}

// Stored sizes of -1 mean default. For the header row this frees its height again; body rows then
// keep whatever height they have.
void Grid::Impl::ApplySizes()
{
    const int hr = HeadRows();
    QHeaderView* top = view->horizontalHeader();
    for (int c = 0; c < cols; ++c)
        ApplyColWidth(c, colWidth[size_t(c)] < 0 ? kDefaultColWidth : colWidth[size_t(c)]);
    for (int r = 0; r < rows; ++r) {
        const int h = rowHeight[size_t(r)];
        if (r < hr) {
            if (h >= 0)
                top->setFixedHeight(h);
            else {
                top->setMinimumHeight(0);
                top->setMaximumHeight(QWIDGETSIZE_MAX);
            }
        } else if (h >= 0) {
            view->setRowHeight(r - hr, h);
        }
    }
}

// A column of width 0 is hidden in the view, not just narrow: the view's
// arrows, Home, End and clicks then pass over it, where a narrow column would
// take the current cell out of sight.
void Grid::Impl::ApplyColWidth(int c, int width)
{
    // The first column is the vertical header, so its width becomes the header's fixed width. A 0
    // there makes the header 0 wide instead of hiding a column.
    if (c < HeadCols()) {
        view->verticalHeader()->setFixedWidth(width);
        return;
    }
    const int mc = c - HeadCols();
    view->setColumnHidden(mc, width == 0);
    if (width > 0)
        view->setColumnWidth(mc, width);
}

// Pushes row and col into the view's selection. Does nothing before a selection model exists. A
// header cell or an empty grid leaves no current index; an extra fixed cell becomes current
// without being selected. syncing is saved and restored because Restructure and focusInEvent call
// this while it is already set.
void Grid::Impl::SyncView()
{
    QItemSelectionModel* selection = view->selectionModel();
    if (!selection)
        return;
    const bool wasSyncing = syncing;
    syncing = true;
    const int mr = row - HeadRows();
    const int mc = col - HeadCols();
    if (Inside(row, col) && mr >= 0 && mc >= 0) {
        const QModelIndex index = model->index(mr, mc);
        if (!IsFixed(row, col))
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        else {
            selection->clearSelection();
            selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        }
    } else {
        selection->clearSelection();
        selection->clearCurrentIndex();
    }
    syncing = wasSyncing;
}

// Converts the view's index to grid coordinates and raises EnterCell only when the cell actually
// changed.
void Grid::Impl::UserMoved(const QModelIndex& current)
{
    if (!current.isValid())
        return;
    const int r = current.row() + HeadRows();
    const int c = current.column() + HeadCols();
    if (r == row && c == col)
        return;
    row = r;
    col = c;
    emit q->EnterCell();
}

// ---- Grid -------------------------------------------------------------------------------

Grid::Grid(QWidget* parent)
    : QWidget(parent), d(std::make_unique<Impl>())
{
    // The model must exist before the view gets it, and the view's selection model only exists
    // after setModel, which the final SyncView needs.
    d->q = this;
    d->model = new GridModel(d.get(), this);
    d->view = new GridView(d.get(), this);
    QTableView* view = d->view;
    view->setModel(d->model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setTabKeyNavigation(false);
    view->setWordWrap(true);
    view->setCornerButtonEnabled(false);

    QHeaderView* top = view->horizontalHeader();
    QHeaderView* left = view->verticalHeader();
    // Headers cannot be clicked or resized by the user; a minimum section size of 0 lets rows and
    // headers be set to 0.
    for (QHeaderView* header : {top, left}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(0);
    }
    top->setDefaultSectionSize(kDefaultColWidth);
    // Default body row height is the font height plus 6 pixels.
    left->setDefaultSectionSize(fontMetrics().height() + 6);
    left->setDefaultAlignment(Qt::AlignCenter);

    auto* watcher = new HeaderWatcher(d.get(), this);
    top->viewport()->installEventFilter(watcher);
    left->viewport()->installEventFilter(watcher);
    // The first direct QAbstractButton child of the view is taken as its corner button. If none is
    // found, the corner is never custom-drawn or watched.
    d->corner = view->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (d->corner)
        d->corner->installEventFilter(watcher);

    // Either scrollbar moving raises Scroll.
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &Grid::Scroll);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &Grid::Scroll);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // Focus given to the Grid goes to the view.
    setFocusProxy(view);

    d->ApplySizes();
    d->SyncView();
}

Grid::~Grid() = default;

int Grid::Rows() const { return d->rows; }
void Grid::SetRows(int rows)
{
    // Each size setter restructures only on a real change, and Restructure clamps the value.
    if (rows != d->rows)
        d->Restructure(rows, d->cols, d->fixedRows, d->fixedCols);
}
int Grid::Cols() const { return d->cols; }
void Grid::SetCols(int cols)
{
    if (cols != d->cols)
        d->Restructure(d->rows, cols, d->fixedRows, d->fixedCols);
}
int Grid::FixedRows() const { return d->fixedRows; }
void Grid::SetFixedRows(int rows)
{
    if (rows != d->fixedRows)
        d->Restructure(d->rows, d->cols, rows, d->fixedCols);
}
int Grid::FixedCols() const { return d->fixedCols; }
void Grid::SetFixedCols(int cols)
{
    if (cols != d->fixedCols)
        d->Restructure(d->rows, d->cols, d->fixedRows, cols);
}

QString Grid::TextMatrix(int row, int col) const
{
    const Impl::Cell* cell = d->At(row, col);
    return cell ? cell->text : QString();
}

void Grid::SetTextMatrix(int row, int col, const QString& text)
{
    Impl::Cell* cell = d->At(row, col);
    if (!cell)
        return;
    cell->text = text;
    d->Touched(row, col);
}

// Splits the linear index by Cols(): with 3 columns, index 7 is cell (2, 1). An index past the
// last row reads as empty through At.
QString Grid::TextArray(int index) const
{
    if (index < 0 || d->cols == 0)
        return {};
    return TextMatrix(index / d->cols, index % d->cols);
}

void Grid::SetTextArray(int index, const QString& text)
{
    if (index < 0 || d->cols == 0)
        return;
    SetTextMatrix(index / d->cols, index % d->cols, text);
}

QString Grid::Text() const { return TextMatrix(d->row, d->col); }
void Grid::SetText(const QString& text) { SetTextMatrix(d->row, d->col, text); }

// Sizes, alignments and the current cell stay; only cell contents go.
void Grid::Clear()
{
    for (Impl::Cell& cell : d->cells)
        cell = Impl::Cell();
    if (d->redraw)
        d->RefreshAll();
    else
        d->dirty = true;
}

int Grid::Row() const { return d->row; }
// Out of range or unchanged does nothing. SyncView moves the view with syncing set, so
// currentChanged adds no second EnterCell. A fixed row is accepted here, unlike for the user.
void Grid::SetRow(int row)
{
    if (row < 0 || row >= d->rows || row == d->row)
        return;
    d->row = row;
    d->SyncView();
    emit EnterCell();
}

int Grid::Col() const { return d->col; }
void Grid::SetCol(int col)
{
    if (col < 0 || col >= d->cols || col == d->col)
        return;
    d->col = col;
    d->SyncView();
    emit EnterCell();
}

bool Grid::Redraw() const { return d->redraw; }
// setUpdatesEnabled stops painting of the grid and its children; switching back first catches up
// on cell changes recorded in dirty.
void Grid::SetRedraw(bool on)
{
    if (on == d->redraw)
        return;
    d->redraw = on;
    if (on) {
        if (d->dirty)
            d->RefreshAll();
        setUpdatesEnabled(true);
    } else {
        setUpdatesEnabled(false);
    }
}

QColor Grid::CellForeColor(int row, int col) const
{
    const Impl::Cell* cell = d->At(row, col);
    return cell ? cell->fore : QColor();
}

void Grid::SetCellForeColor(int row, int col, const QColor& color)
{
    Impl::Cell* cell = d->At(row, col);
    if (!cell)
        return;
    cell->fore = color;
    d->Touched(row, col);
}

QColor Grid::CellBackColor(int row, int col) const
{
    const Impl::Cell* cell = d->At(row, col);
    return cell ? cell->back : QColor();
}

void Grid::SetCellBackColor(int row, int col, const QColor& color)
{
    Impl::Cell* cell = d->At(row, col);
    if (!cell)
        return;
    cell->back = color;
    d->Touched(row, col);
}

// Reads the size the view actually has, not the stored one; the header row reads as the header's
// height.
int Grid::RowHeight(int row) const
{
    if (row < 0 || row >= d->rows)
        return 0;
    if (row < d->HeadRows())
        return d->view->horizontalHeader()->height();
    return d->view->rowHeight(row - d->HeadRows());
}

// Negative heights become 0. The value is also stored, so ApplySizes restores it after a
// Restructure.
void Grid::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= d->rows)
        return;
    d->rowHeight[size_t(row)] = std::max(0, height);
    if (row < d->HeadRows())
        d->view->horizontalHeader()->setFixedHeight(std::max(0, height));
    else
        d->view->setRowHeight(row - d->HeadRows(), std::max(0, height));
}

// A hidden column reads as 0, since the view reports hidden sections with no size.
int Grid::ColWidth(int col) const
{
    if (col < 0 || col >= d->cols)
        return 0;
    if (col < d->HeadCols())
        return d->view->verticalHeader()->width();
    return d->view->columnWidth(col - d->HeadCols());
}

void Grid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= d->cols)
        return;
    // Stored, so ApplySizes restores the width after a Restructure.
    d->colWidth[size_t(col)] = std::max(0, width);
    d->ApplyColWidth(col, std::max(0, width));
}

void Grid::SetLastColFill(bool on)
{
    d->view->horizontalHeader()->setStretchLastSection(on);
}

void Grid::SetColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= d->cols)
        return;
    d->colAlign[size_t(col)] = alignment;
    // Alignment can affect a header as well as body cells, so everything is refreshed.
    if (d->redraw)
        d->RefreshAll();
    else
        d->dirty = true;
}

// Header cells take the header widget's position and size; body cells take the viewport position
// mapped into this widget. Both follow scrolling.
QRect Grid::CellRect(int row, int col) const
{
    if (!d->Inside(row, col))
        return {};
    const QTableView* view = d->view;
    int x = 0, w = 0, y = 0, h = 0;
    if (col < d->HeadCols()) {
        const QHeaderView* left = view->verticalHeader();
        x = left->mapTo(this, QPoint(0, 0)).x();
        w = left->width();
    } else {
        const int mc = col - d->HeadCols();
        int at = view->columnViewportPosition(mc);
        // A hidden column has no position of its own. It is placed at the right edge of the
        // nearest shown column before it, or at the scrolled start of the content when there is
        // none. Its width comes out as 0.
        if (view->isColumnHidden(mc)) {
            // No width, standing where the next shown column begins.
            int before = mc - 1;
            while (before >= 0 && view->isColumnHidden(before))
                --before;
            at = before >= 0 ? view->columnViewportPosition(before) + view->columnWidth(before)
                             : -view->horizontalHeader()->offset();
        }
        x = view->viewport()->mapTo(this, QPoint(at, 0)).x();
        w = view->columnWidth(mc);
    }
    if (row < d->HeadRows()) {
        const QHeaderView* top = view->horizontalHeader();
        y = top->mapTo(this, QPoint(0, 0)).y();
        h = top->height();
    } else {
        const int mr = row - d->HeadRows();
        y = view->viewport()->mapTo(this, QPoint(0, view->rowViewportPosition(mr))).y();
        h = view->rowHeight(mr);
    }
    return QRect(x, y, w, h);
}

int Grid::CellLeft() const { return CellRect(d->row, d->col).left(); }
int Grid::CellTop() const { return CellRect(d->row, d->col).top(); }
int Grid::CellWidth() const { return CellRect(d->row, d->col).width(); }
int Grid::CellHeight() const { return CellRect(d->row, d->col).height(); }

QTableView* Grid::View() const { return d->view; }
