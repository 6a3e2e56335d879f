// The five-tone dialog's code grid: its set-up, what a row shows, editing a
// cell in place through the editor of its column, Enter moving through the
// grid, the reset of a special-code row, the PTT-ID code boxes and the
// buttons that open the special-call composer.
#include "fivetone/Frm5Tone.h"

#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/Records.h"
#include "fivetone/FiveToneCodes.h"
#include "fivetone/FiveToneUi.h"
#include "fivetone/FrmSpecial.h"
#include "fivetone/SpecialCall.h"
#include "fivetone/ToneStandards.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int kCodeRows = 100;
constexpr int kColType = 1;
constexpr int kColCode = 2;
constexpr int kColStandard = 3;
constexpr int kColLength = 4;
constexpr int kColName = 5;

constexpr int kColWidth[6] = {400, 1200, 4300, 1600, 1800, 1050};
const QColor kHeaderText(0, 0, 155);
const QColor kNumberText(0, 0, 255);

// Grid row r edits code entry r - 1: row 1 maps to Code[0] and row 100 to Code[99]. Row must be in
// 1..100.
Tone5CodeType& CodeOf(int row)
{
    return RadioDataEdit.Tone5Data.Code[static_cast<std::size_t>(row - 1)];
}

}  // namespace

// The grid has 101 rows: the fixed header plus one row per code. Column 0 shows the code number r
// - 1 and column 1 is the second fixed column.
void Frm5Tone::InitGrid()
{
    Grid* grid = MSHFlexGrid1;
    grid->SetRows(kCodeRows + 1);
    grid->SetCols(6);
    grid->SetFixedRows(1);
    grid->SetFixedCols(2);
    grid->SetRowHeight(0, TwipsToPx(500));
    for (int c = 0; c < 6; ++c) {
        grid->SetColWidth(c, TwipsToPx(kColWidth[c]));
        grid->SetColAlignment(c, Qt::AlignCenter);
    }
    for (int r = 1; r <= kCodeRows; ++r)
        grid->SetTextMatrix(r, 0, QString::number(r - 1));
    // The colouring walks the current cell through the header row, then down
    // the number column, and leaves it on row 100, column 0.
    grid->SetRow(0);
    for (int c = 0; c < 6; ++c) {
        grid->SetCol(c);
        grid->SetCellForeColor(0, c, kHeaderText);
    }
    grid->SetCol(0);
    for (int r = 1; r <= kCodeRows; ++r) {
        grid->SetRow(r);
        grid->SetCellForeColor(r, 0, kNumberText);
    }
}

// The entry is repaired in the working copy before it is shown. CodeRowOf then classifies it
// against the own ID currently typed in Text2.
void Frm5Tone::ShowGridRow(int row)
{
    Grid* grid = MSHFlexGrid1;
    Tone5CodeType& code = CodeOf(row);
    RepairCodeEntry(code);
    const CodeRowView view = CodeRowOf(code, Bytes(Text2->text()));
    // A free row still shows the first standard and length "70", but only in the cells; the code
    // entry itself is not changed here.
    if (view.kind == CodeRowKind::Free) {
        grid->SetTextMatrix(row, kColType, QString());
        grid->SetTextMatrix(row, kColCode, QString());
        grid->SetTextMatrix(row, kColStandard, Combo2->itemText(0));
        grid->SetTextMatrix(row, kColLength, QStringLiteral("70"));
        grid->SetTextMatrix(row, kColName, QString());
        return;
    }
    QString type;
    QString shown = Latin1(view.code);
    switch (view.kind) {
    case CodeRowKind::TextMessage:
        type = U8(GetLangSectionText("OPTION", 60073));
        // A text-message row shows its code, eight spaces, the caption and the message in a single
        // cell.
        shown += QString(8, QLatin1Char(' ')) + U8(GetLangSectionText("OPTION", 60084)) + Latin1(view.message);
        break;
    case CodeRowKind::PttId:
        type = QStringLiteral("PTTID");
        break;
    case CodeRowKind::Ani:
        type = QStringLiteral("ANI");
        break;
    default:
        break;  // an ordinary code has no type
    }
    grid->SetTextMatrix(row, kColType, type);
    grid->SetTextMatrix(row, kColCode, shown);
    // Standard is stored as an index into Combo2's list.
    grid->SetTextMatrix(row, kColStandard, GetComboListByIndex(Combo2, code.Standard));
    grid->SetTextMatrix(row, kColLength, QString::fromStdString(ToneLengthCellText(code.ToneLength)));
    grid->SetTextMatrix(row, kColName, Latin1(TrimFixStr(code.Name)));
}

// ---- editing a cell ------------------------------------------------------------------

void Frm5Tone::HideCellEditors()
{
    // If one of the editors holds focus, focus moves to the grid before all four editors are
    // hidden.
    QWidget* focused = QApplication::focusWidget();
    const QWidget* editors[] = {Text3, Combo2, Combo3, Text6};
    if (focused && std::find(std::begin(editors), std::end(editors), focused) != std::end(editors))
        MSHFlexGrid1->setFocus();
    for (QWidget* editor : std::initializer_list<QWidget*>{Text3, Combo2, Combo3, Text6})
        editor->setVisible(false);
}

// The editor goes to the grid's top-left corner in the dialog plus the cell's position. The text
// boxes take the cell's height, and the combo boxes keep their own height.
void Frm5Tone::PlaceEditor(QWidget* editor, int row, int col, bool takeHeight)
{
    const QRect cell = MSHFlexGrid1->CellRect(row, col);
    const QPoint at = MSHFlexGrid1->geometry().topLeft() + cell.topLeft();
    const int height = takeHeight ? cell.height() : editor->sizeHint().height();
    editor->setGeometry(at.x(), at.y(), cell.width(), height);
    editor->setVisible(true);
    editor->raise();
    editor->setFocus();
}

void Frm5Tone::MSHFlexGrid1_EnterCell()
{
    // Events raised while the dialog is still loading are ignored.
    if (!IsLoaded)
        return;
    Grid* grid = MSHFlexGrid1;
    const int r = grid->Row();
    const int c = grid->Col();
    if (r == CurTone5Row && c == CurTone5Col)
        return;
    // The code cell of a special-code row opens nothing.
    if (c == kColCode && !grid->TextMatrix(r, kColType).isEmpty())
        return;
    // The previous cell is committed before the checks below. If the new cell opens nothing,
    // CurTone5Row/Col still name the old cell and its editor stays shown.
    SaveGridCell(CurTone5Row, CurTone5Col);
    // A row without code opens no editor, except a PTT-ID row.
    if (c > kColCode && grid->TextMatrix(r, kColCode).isEmpty() && grid->TextMatrix(r, kColType) != "PTTID")
        return;
    CurTone5Row = r;
    CurTone5Col = c;
    HideCellEditors();
    // On the header row every editor is hidden and CurTone5Row becomes 0, meaning no editor is
    // open.
    if (r < 1)
        return;
    switch (c) {
    case kColCode:
        SetText(Text3, grid->TextMatrix(r, c));
        PlaceEditor(Text3, r, c, true);
        Text3->selectAll();
        break;
    case kColStandard: {
        const QString text = grid->TextMatrix(r, c);
        // An empty cell, or a text missing from the list, opens on the first standard.
        const int index = text.isEmpty() ? 0 : std::max(0, Combo2->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // Opening counts as a choice of the standard, also when the list
        // already shows it.
        if (Combo2->currentIndex() == index)
            Combo2_Click();
        else
            Combo2->setCurrentIndex(index);
        PlaceEditor(Combo2, r, c, false);
        break;
    }
    case kColLength:
        SelectText(Combo3, grid->TextMatrix(r, c));
        PlaceEditor(Combo3, r, c, false);
        break;
    case kColName:
        SetText(Text6, grid->TextMatrix(r, c));
        PlaceEditor(Text6, r, c, true);
        Text6->selectAll();
        break;
    default:
        break;
    }
}

void Frm5Tone::MSHFlexGrid1_Click()
{
    if (IsLoaded)
        MSHFlexGrid1_EnterCell();
}

// While a row is being edited, a new standard shows its frequency table. If the standard has a
// default length, that length goes straight into the code entry and the length cell.
void Frm5Tone::Combo2_Click()
{
    if (CurTone5Row < 1)
        return;
    const QString name = Combo2->currentText();
    ShowToneStandardInfo(name);
    const std::string length = DefaultToneLengthText(name.toStdString());
    if (length.empty())
        return;
    CodeOf(CurTone5Row).ToneLength = ToneLengthFromCell(length);
    MSHFlexGrid1->SetTextMatrix(CurTone5Row, kColLength, QString::fromStdString(length));
}

void Frm5Tone::SaveGridCell(int row, int col)
{
    // Fixed columns, the header row and an out-of-range row are ignored, so CurTone5Row 0 makes
    // the call a no-op.
    if (col <= 1 || row <= 0 || row > kCodeRows)
        return;
    Grid* grid = MSHFlexGrid1;
    Tone5CodeType& code = CodeOf(row);
    QString shown;
    switch (col) {
    case kColCode: {
        // The typed code is normalised against the own ID and cut to 40 characters. CodeLen and
        // the Empty flag follow from the result.
        const std::string v = Get5ToneCodeE(Bytes(Text3->text()), Bytes(Text2->text())).substr(0, 40);
        code.Code = v;
        code.CodeLen = static_cast<uint8_t>(v.size());
        code.Empty = v.empty() ? 1 : 0;
        shown = Latin1(v);
        break;
    }
    case kColStandard:
        shown = Combo2->currentText();
        code.Standard = static_cast<uint8_t>(std::max(0, Combo2->currentIndex()));
        // A blank length cell gets "70" before it is read, so the entry always receives a length.
        if (grid->TextMatrix(row, kColLength).isEmpty())
            grid->SetTextMatrix(row, kColLength, QStringLiteral("70"));
        code.ToneLength = ToneLengthFromCell(Bytes(grid->TextMatrix(row, kColLength)));
        break;
    case kColLength:
        shown = Combo3->currentText();
        code.ToneLength = ToneLengthFromCell(Bytes(shown));
        break;
    case kColName: {
        const std::string v = TrimFixStr(Bytes(Text6->text()));
        code.Name = v;
        shown = Latin1(v);
        break;
    }
    default:
        return;
    }
    grid->SetTextMatrix(row, col, shown);
}

void Frm5Tone::MoveToNextRow()
{
    Grid* grid = MSHFlexGrid1;
    // Wraps around, so Enter on row 100 goes to row 1.
    grid->SetRow(grid->Row() >= kCodeRows ? 1 : grid->Row() + 1);
}

void Frm5Tone::Text3_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) {
        KeyAscii = HexCodeKey(KeyAscii);
        return;
    }
    KeyAscii = 0;
    // An empty code opens nothing further along its row, so Enter moves down a row; otherwise it
    // moves right to the standard.
    if (Text3->text().isEmpty())
        MoveToNextRow();
    else
        MSHFlexGrid1->SetCol(MSHFlexGrid1->Col() + 1);
}

void Frm5Tone::Combo2_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    MSHFlexGrid1->SetCol(MSHFlexGrid1->Col() + 1);
}

void Frm5Tone::Combo3_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    // Enter in the length column moves to the code column of the next row.
    MSHFlexGrid1->SetCol(kColCode);
    MoveToNextRow();
}

void Frm5Tone::Text6_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) {
        KeyAscii = CodeNameKey(KeyAscii);
        return;
    }
    KeyAscii = 0;
    MoveToNextRow();
    // The name is the last editable column. Enter moves down a row to the type column, which opens
    // no editor.
    MSHFlexGrid1->SetCol(kColType);
}

void Frm5Tone::MSHFlexGrid1_DblClick()
{
    Grid* grid = MSHFlexGrid1;
    const int r = grid->Row();
    // Only the code cell of a special-code row (one with a type) responds.
    if (grid->Col() != kColCode || r < 1 || grid->TextMatrix(r, kColType).isEmpty())
        return;
    if (MsgBox("Reset Special Call of this channel,OK or Not?", vbOKCancel) != vbOK)
        return;
    Tone5CodeType& code = CodeOf(r);
    // Only the code and its length are cleared; the standard, tone length, name and Empty flag
    // stay as stored.
    code.CodeLen = 0;
    code.Code = "";
    grid->SetTextMatrix(r, kColType, QString());
    grid->SetTextMatrix(r, kColCode, QString());
    // With the type cleared, entering the same cell again can now open the code editor.
    MSHFlexGrid1_EnterCell();
}

void Frm5Tone::MSHFlexGrid1_Scroll()
{
    // Scrolling commits and hides the editor because it no longer sits over its cell.
    // CurTone5Row/Col keep naming that cell.
    SaveGridCell(CurTone5Row, CurTone5Col);
    HideCellEditors();
}

// ---- PTT-ID code boxes -------------------------------------------------------------------

void Frm5Tone::Text4_KeyPress(int Index, int& KeyAscii)
{
    (void)Index;
    if (KeyAscii == 13) {
        KeyAscii = 0;
        QueueTabKey();
        return;
    }
    KeyAscii = HexCodeKey(KeyAscii);
}

void Frm5Tone::Text4_LostFocus(int Index)
{
    // The PTT-ID code is normalised against the own ID in the same way as a grid code.
    SetText(Text4[Index], Latin1(Get5ToneCodeE(Bytes(Text4[Index]->text()), Bytes(Text2->text()))));
}

// ---- special calls ----------------------------------------------------------------------

void Frm5Tone::Command1_Click()
{
    if (Text3->isVisible()) {
        // The open code editor is committed and detached, so the next EnterCell does not save
        // Text3 over the composed code.
        SaveGridCell(CurTone5Row, CurTone5Col);
        Text3->setVisible(false);
        CurTone5Row = 0;
    } else if (CurTone5Col == kColCode) {
        // The code editor was hidden by scrolling but still belongs to its
        // cell: it must not bring its old text back over the composed code.
        CurTone5Row = 0;
    }
    OpenSpecialCall(0);
}

void Frm5Tone::Command2_Click()
{
    OpenSpecialCall(1);
}

void Frm5Tone::Command3_Click()
{
    OpenSpecialCall(2);
}

void Frm5Tone::OpenSpecialCall(int target)
{
    // SpecialTarget must be set before the composer is built, because its constructor reads it.
    // Target 0 is the grid row, and 1 or 2 is the PTT-ID begin or end box.
    SpecialTarget = static_cast<int16_t>(target);
    FrmSpecial composer(this);
    composer.exec();
}
