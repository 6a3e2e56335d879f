/*
 * Runs the communication book editor: the grid shows the working copy BookDataEdit, and a single
 * line edit, Text1, is moved over whichever call ID or name cell is entered. Entering another cell
 * first commits the previous one through SaveGridCell, which stores the text in the entry's field
 * and rewrites the cell from what was stored. OK commits and copies the working copy to BookData;
 * import replaces the working copy from a file, and export commits and then writes it. loaded_
 * keeps grid events from opening the editor while Form_Load is still filling the grid.
 */
#include "functions/FrmCommuBook.h"

#include "core/DataFile.h"
#include "core/FileError.h"
#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/SafeWrite.h"
#include "core/Records.h"
#include "functions/BookFile.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Layout in twips.
constexpr int kClientWidth = 6555;
constexpr int kClientHeight = 4770;
constexpr int kGridLeft = 120;
constexpr int kGridTop = 120;
constexpr int kGridWidth = 4560;
constexpr int kGridHeight = 4530;
constexpr int kButtonLeft = 4800;
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;
constexpr int kInputTop = 480;
constexpr int kOutputTop = 1080;
constexpr int kOKTop = 2760;
constexpr int kCancelTop = 3360;
constexpr int kColWidth[3] = {500, 1000, 1500};

// Enter is not typed into a cell; Text1_KeyPress turns it into a queued Tab.
constexpr int kAsciiEnter = 13;

const QColor kHeaderText(0, 0, 155);
const QColor kPositionText(0, 0, 255);

QString FromBytes(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

FrmCommuBook::FrmCommuBook(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCommuBook"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(TwipsToPx(kClientWidth), TwipsToPx(kClientHeight));

    MSFlexGrid1 = new Grid(this);
    NameControl(MSFlexGrid1, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(TwipsToPx(kGridLeft), TwipsToPx(kGridTop), TwipsToPx(kGridWidth),
                             TwipsToPx(kGridHeight));
    Text1 = new QLineEdit(this);
    NameControl(Text1, QStringLiteral("Text1"));
    // The four buttons share left edge, width and height; only the top differs.
    auto button = [this](QPushButton*& b, const char* name, int top) {
        b = new QPushButton(this);
        NameControl(b, QString::fromLatin1(name));
        b->setGeometry(TwipsToPx(kButtonLeft), TwipsToPx(top), TwipsToPx(kButtonWidth), TwipsToPx(kButtonHeight));
    };
    button(CommandInput, "CommandInput", kInputTop);
    button(CommandOutput, "CommandOutput", kOutputTop);
    button(CommandOK, "CommandOK", kOKTop);
    button(CommandCancel, "CommandCancel", kCancelTop);

    // Entering a cell and clicking one run the same handler; its same-cell check keeps a click on
    // the cell under edit from reloading the editor.
    connect(MSFlexGrid1, &Grid::EnterCell, this, [this] { MSFlexGrid1_EnterCell(); });
    connect(MSFlexGrid1, &Grid::Click, this, [this] { MSFlexGrid1_EnterCell(); });
    OnKeyPress(Text1, [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); });
    OnGotFocus(Text1, [this] { Text1->selectAll(); });
    OnClick(CommandInput, [this] { CommandInput_Click(); });
    OnClick(CommandOutput, [this] { CommandOutput_Click(); });
    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
    SetDialogKeys(this);

    Form_Load();
}

void FrmCommuBook::Form_Load()
{
    // Stays false while InitGrid moves the current cell, so those moves open no editor.
    loaded_ = false;
    Text1->setVisible(false);
    // (0, 0) is the fixed corner cell, which SaveGridCell ignores, so no cell is under edit.
    CurBookEditRow = 0;
    CurBookEditCol = 0;
    ChangShowByLanguage();
    InitGrid();
    GetBookData();
    ShowBookData();
    loaded_ = true;
}

void FrmCommuBook::ChangShowByLanguage()
{
    setWindowTitle(QGetLangText(1800));
    // Rows and columns are sized before the header texts are written; InitGrid sets the same sizes
    // again.
    MSFlexGrid1->SetRows(kBookEntryCount + 1);
    MSFlexGrid1->SetCols(3);
    MSFlexGrid1->SetTextMatrix(0, 0, QGetLangText(3007));
    MSFlexGrid1->SetTextMatrix(0, 1, QStringLiteral("Call ID"));
    MSFlexGrid1->SetTextMatrix(0, 2, QGetLangText(1801));
    CommandInput->setText(QGetLangText(1802));
    CommandOutput->setText(QGetLangText(1803));
    SetCommandOKCancelCaption(this);
}

void FrmCommuBook::InitGrid()
{
    Grid* grid = MSFlexGrid1;
    grid->SetRows(kBookEntryCount + 1);
    grid->SetCols(3);
    grid->SetFixedRows(1);
    grid->SetFixedCols(1);
    for (int c = 0; c < 3; ++c) {
        grid->SetColWidth(c, TwipsToPx(kColWidth[c]));
        grid->SetColAlignment(c, Qt::AlignCenter);
        grid->SetCellForeColor(0, c, kHeaderText);
    }
    // Colouring the position column walks the current cell down to the last row.
    for (int r = 1; r <= kBookEntryCount; ++r) {
        grid->SetRow(r);
        grid->SetCol(0);
        grid->SetCellForeColor(r, 0, kPositionText);
    }
}

void FrmCommuBook::GetBookData()
{
    // Copies kBookEntryCount entries one by one, leaving any other members of BookDataEdit
    // untouched.
    for (int k = 0; k < kBookEntryCount; ++k)
        BookDataEdit.Entries[static_cast<std::size_t>(k)] = BookData[static_cast<std::size_t>(k)];
}

void FrmCommuBook::SetBookData()
{
    for (int k = 0; k < kBookEntryCount; ++k)
        BookData[static_cast<std::size_t>(k)] = BookDataEdit.Entries[static_cast<std::size_t>(k)];
}

void FrmCommuBook::ShowBookData()
{
    Grid* grid = MSFlexGrid1;
    // Redraw is off while every row is written and comes back on once at the end.
    grid->SetRedraw(false);
    for (int r = 1; r <= kBookEntryCount; ++r) {
        const BookEntryType& e = BookDataEdit.Entries[static_cast<std::size_t>(r - 1)];
        // The position column shows the 0-based entry number: row 1 shows "0".
        grid->SetTextMatrix(r, 0, QString::number(r - 1));
        grid->SetTextMatrix(r, 1, FromBytes(TrimFixStr(e.CallID)));
        grid->SetTextMatrix(r, 2, FromBytes(TrimFixStr(e.Name)));
    }
    grid->SetRedraw(true);
}

void FrmCommuBook::MSFlexGrid1_EnterCell()
{
    if (!loaded_)
        return;
    Grid* grid = MSFlexGrid1;
    const int row = grid->Row();
    const int col = grid->Col();
    // Reaching the same cell again keeps the editor and its unsaved text as they are.
    if (row == CurBookEditRow && col == CurBookEditCol)
        return;
    // The old cell is committed before the current cell moves on, because SaveGridCell reads
    // Text1, which still holds that cell's text.
    SaveGridCell(CurBookEditRow, CurBookEditCol);
    CurBookEditRow = row;
    CurBookEditCol = col;
    Text1->setVisible(false);
    // Only the call ID and name columns open the editor; any other column leaves it hidden, and
    // SaveGridCell ignores that cell later.
    if (col != kBookCallIDCol && col != kBookNameCol)
        return;
    SetText(Text1, grid->TextMatrix(row, col));
    // Five characters for a call ID, six for a name.
    SetMaxLength(Text1, col == kBookCallIDCol ? 5 : 6);
    const QRect cell = grid->CellRect(row, col);
    // The cell rectangle is relative to the grid, so the grid's position in the dialog is added.
    Text1->setGeometry(QRect(grid->geometry().topLeft() + cell.topLeft(), cell.size()));
    Text1->setVisible(true);
    Text1->raise();
    Text1->setFocus();
    Text1->selectAll();
}

void FrmCommuBook::SaveGridCell(int row, int col)
{
    // Rows outside 1..kBookEntryCount and columns other than call ID and name are ignored, the
    // starting (0, 0) included.
    if (row < 1 || row > kBookEntryCount || (col != kBookCallIDCol && col != kBookNameCol))
        return;
    BookEntryType& e = BookDataEdit.Entries[static_cast<std::size_t>(row - 1)];
    // One byte per character, matching FromBytes on the way in.
    const QByteArray edited = Text1->text().toLatin1();
    const std::string_view text(edited.constData(), static_cast<std::size_t>(edited.size()));
    std::string shown;
    if (col == kBookCallIDCol) {
        e.CallID = BookCallIDField(text);
        shown = TrimFixStr(e.CallID);
    } else {
        e.Name = BookNameField(text);
        shown = TrimFixStr(e.Name);
    }
    // The cell is rewritten from the stored field rather than the typed text, so it shows exactly
    // what was kept.
    MSFlexGrid1->SetTextMatrix(row, col, FromBytes(shown));
}

void FrmCommuBook::Text1_KeyPress(int& KeyAscii)
{
    if (KeyAscii == kAsciiEnter) {
        // Setting the key to 0 drops the Enter keystroke.
        KeyAscii = 0;
        QueueTabKey();
        return;
    }
    // The result of BookEditorKey for the edited column replaces the key.
    KeyAscii = BookEditorKey(CurBookEditCol, KeyAscii);
}

void FrmCommuBook::CommandOK_Click()
{
    // Without this the edit still open in Text1 would be lost.
    SaveGridCell(CurBookEditRow, CurBookEditCol);
    SetBookData();
    accept();
}

void FrmCommuBook::CommandCancel_Click()
{
    reject();
}

void FrmCommuBook::done(int result)
{
    // accept, reject and the close box all end here, so SortBookData runs on every close path,
    // before the base class closes the dialog.
    SortBookData();
    QDialog::done(result);
}

void FrmCommuBook::CommandInput_Click()
{
    const QString path = ChooseFile(false, QString());
    // Cancelling the chooser leaves BookFileName and the working copy unchanged.
    if (path.isEmpty())
        return;
    // The path is kept even when loading then fails, and export offers it next.
    BookFileName = path.toStdString();
    FreLoadBookFile();
}

void FrmCommuBook::CommandOutput_Click()
{
    const QString path = ChooseFile(true, QString::fromStdString(BookFileName));
    if (path.isEmpty())
        return;
    BookFileName = path.toStdString();
    FreSaveBookFile();
}

bool FrmCommuBook::FreLoadBookFile()
{
    std::string reason;
    if (!ReadBookFileFrom(QString::fromStdString(BookFileName), BookDataEdit, &reason)) {
        ShowFileError(BookFileName, reason);
        return false;
    }
    ShowBookData();
    return true;
}

bool FrmCommuBook::FreSaveBookFile()
{
    SaveGridCell(CurBookEditRow, CurBookEditCol);
    if (!WriteBookFileTo(QString::fromStdString(BookFileName), BookDataEdit)) {
        ShowFileError(BookFileName, SafeWriteLastError());
        return false;
    }
    return true;
}

QString FrmCommuBook::ChooseFile(bool saving, const QString& fileName)
{
    // A chooser set by tests takes precedence over the platform dialog.
    if (ChooseBookFile)
        return ChooseBookFile(saving, fileName);
    return ChooseFileName(this, saving, fileName, QString());
}
