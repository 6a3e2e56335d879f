// In-place editing of the main window's grids: the editors laid over a cell
// of the channel grid and what they store, the grid's keys (Delete and the
// channel clipboard), the tone and signalling lists, and the FM grid's
// editor Text2.
#include "shell/GridEdit.h"

#include "core/CNumber.h"
#include "core/ChannelList.h"
#include "core/DataFile.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MsgBox.h"
#include "core/Records.h"
#include "core/ToneCodec.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/Grid.h"
#include "shell/MainWindow.h"
#include "ui/RidTextMenu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>

#include <array>
#include <optional>
#include <string>

namespace {

// Channel grid column numbers as the editors use them, matching the columns ShowChannelRow fills.
constexpr int kRxCol = 1;
constexpr int kTxCol = 2;
constexpr int kNameCol = 3;
constexpr int kStepCol = 4;
constexpr int kWidthCol = 5;
constexpr int kPowerCol = 7;
// Rows 1 to 500 are the memory channels that an empty receive frequency can delete; rows 501 to
// 506 are not deleted that way.
constexpr int kLastMemoryChannel = 500;

// In a key press, Ctrl+C, Ctrl+V and Ctrl+X arrive as character codes 3, 22 and 24, and Enter as
// 13.
constexpr int kAsciiCtrlC = 3;
constexpr int kAsciiCtrlV = 22;
constexpr int kAsciiCtrlX = 24;
constexpr int kAsciiEnter = 13;
// Key codes of Tab, Insert and Delete in key-down events, followed by the shift-mask bits for
// Shift and Ctrl.
constexpr int kKeyTab = 9;
constexpr int kKeyInsert = 45;
constexpr int kKeyDelete = 46;
constexpr int kShiftKey = 1;
constexpr int kCtrlKey = 2;

constexpr const char* kMsgRetainOne = "Must retain the one channels!";
constexpr const char* kMsgListFull = "The channel list is full (506 channels): delete a channel first.";
constexpr const char* kMsgVFONotNull = "VFO can't be null!";

using CharRule = bool (*)(int);

// A frequency box takes digits and the point; a name box takes any printable ASCII except
// backslash and tilde.
bool FrequencyChar(int c) { return (c >= '0' && c <= '9') || c == '.'; }
bool NameChar(int c) { return c >= 32 && c <= 126 && c != '\\' && c != '~'; }

// A typed character of a text box: anything outside 0..127 goes, and of the
// printable characters only those of the box's rule stay; control characters
// (Backspace ...) pass.
void FilterTypedChar(int& keyAscii, CharRule allowed)
{
    // Setting keyAscii to 0 drops the key: a typed 'a' in a frequency box becomes 0, while
    // Backspace (8) passes.
    if (keyAscii < 0 || keyAscii > 127)
        keyAscii = 0;
    else if (keyAscii >= 32 && keyAscii <= 126 && !allowed(keyAscii))
        keyAscii = 0;
}

bool ClipboardTextDropped(int& keyAscii)
{
    // Ctrl+C, Ctrl+V and Ctrl+X are dropped; true tells the caller to stop handling the key.
    if (keyAscii == kAsciiCtrlC || keyAscii == kAsciiCtrlV || keyAscii == kAsciiCtrlX) {
        keyAscii = 0;
        return true;
    }
    return false;
}

// Shift+Insert, Ctrl+Insert and Shift+Delete: the other clipboard keys of a
// text box, which type no character.
bool IsClipboardKey(int keyCode, int shift)
{
    // Insert counts with Shift or Ctrl held, Delete only with Shift, so a plain Delete still
    // deletes inside the box.
    return (keyCode == kKeyInsert && (shift & (kShiftKey | kCtrlKey)) != 0) ||
           (keyCode == kKeyDelete && (shift & kShiftKey) != 0);
}

// Tab and Shift+Tab in an editor of the channel grid store and close it as
// Enter does, leaving the keyboard on the grid; left to the window, they
// would take the focus elsewhere and leave the editor open with its value
// unstored.
void EditorTabKey(FrmMain& form, int& keyCode, int shift)
{
    // Only Tab with no modifier other than Shift is taken, so Ctrl+Tab goes on. Zeroing keyCode
    // keeps the window from moving the focus.
    if (keyCode != kKeyTab || (shift & ~kShiftKey) != 0)
        return;
    form.SaveOldData();
    keyCode = 0;
}

// A null editor counts as closed. isHidden is used rather than isVisible, so an editor counts as
// open once shown, even while its window is not on screen.
bool Shown(const QWidget* w) { return w && !w->isHidden(); }

bool ChannelListFull() { return UFreDataCount >= kMaxChannels; }

// A shown frequency inside one of the band's ranges, edges included.
bool InsideBand(const QString& shown)
{
    // Unreadable text is outside. RxFreHigh[k] pairs with RxFreLow[k], so it must be at least as
    // long; with no ranges, nothing is inside. With a range 400 to 490, 446.0 is inside and 500.0
    // is not.
    const std::optional<double> f = ParseDouble(shown.toStdString());
    if (!f)
        return false;
    for (std::size_t k = 0; k < RxFreLow.size(); ++k)
        if (*f >= RxFreLow[k] && *f <= RxFreHigh[k])
            return true;
    return false;
}

// The entry of a list that shows text, else the first; -1 for an empty list.
int EntryOfText(const QComboBox* list, const QString& text)
{
    // The cell text is matched through GetComboListText. A text the list lacks opens the list on
    // entry 0 rather than on nothing.
    if (list->count() == 0)
        return -1;
    const int i = list->findText(GetComboListText(list, text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return i >= 0 ? i : 0;
}

}  // namespace

// Bands 15 to 19 are fixed channel plans: they lock the receive, transmit, bandwidth and power
// columns, and the step column except in band 16. The name column is never locked, and factory
// test mode unlocks every column. Band 17 locks column 4; band 16 does not.
bool GridColumnLocked(int col, int bandNo, bool factoryTestMode)
{
    if (factoryTestMode)
        return false;
    const bool fixedPlan = bandNo >= 15 && bandNo <= 19;
    switch (col) {
    case kRxCol:
    case kTxCol:
    case kWidthCol:
    case kPowerCol:
        return fixedPlan;
    case kStepCol:
        return fixedPlan && bandNo != 16;
    default:
        return false;
    }
}

// Rows of a fixed plan that Delete leaves alone. In band 17, row 62 can be deleted and row 64
// cannot; any band outside 15 to 19 protects no row.
bool DeleteProtectedRow(int bandNo, int row)
{
    auto in = [row](int first, int last) { return row >= first && row <= last; };
    switch (bandNo) {
    case 15:
        return in(1, 22);
    case 16:
    case 18:
        return in(1, 7) || in(15, 30);
    case 17:
    case 19:
        return in(1, 60) || in(64, 80);
    default:
        return false;
    }
}

// ---- building -------------------------------------------------------------------------

void FrmMain::BuildGridEditors()
{
    QWidget* area = MSFlexGrid1[0]->parentWidget();
    // Every text box starts hidden, refuses drops, gets its length limit and RidTextMenu, selects
    // all on focus, and filters keys as below.
    auto textBox = [&](QLineEdit*& member, const char* name, int length, CharRule allowed) {
        auto* box = new QLineEdit(area);
        member = box;
        box->setObjectName(QString::fromLatin1(name));
        box->setVisible(false);
        box->setAcceptDrops(false);
        SetMaxLength(box, length);
        RidTextMenu(box);
        OnGotFocus(box, [box] {
            if (!box->text().isEmpty())
                box->selectAll();
        });
        OnKeyDown(box, [this](int& keyCode, int shift) {
            if (IsClipboardKey(keyCode, shift))
                keyCode = 0;
            else
                EditorTabKey(*this, keyCode, shift);
        });
        // Order matters: clipboard characters go first, Enter then stores and leaves the box, and
        // only the remaining characters meet the box's rule.
        OnKeyPress(box, [this, allowed](int& keyAscii) {
            if (ClipboardTextDropped(keyAscii))
                return;
            if (keyAscii == kAsciiEnter) {
                EditorEnterKey(keyAscii);
                return;
            }
            FilterTypedChar(keyAscii, allowed);
        });
    };
    // Frequencies take up to 9 characters ("445.12500"), names up to 8.
    textBox(TextFreRx, "TextFreRx", 9, FrequencyChar);
    textBox(TextFreTx, "TextFreTx", 9, FrequencyChar);
    textBox(TextName, "TextName", 8, NameChar);

    // Step, bandwidth and power store each choice at once.
    const std::pair<QComboBox*, int> lists[] = {{ComboStep, kStepCol}, {ComboWN, kWidthCol}, {ComboPower, kPowerCol}};
    for (const auto& [list, col] : lists) {
        // The structured bindings are copied into plain locals so the lambdas can capture them.
        QComboBox* l = list;
        const int c = col;
        OnClick(l, [this, l, c] { StoreListChoice(l, c); });
        OnKeyDown(l, [this](int& keyCode, int shift) { EditorTabKey(*this, keyCode, shift); });
        OnKeyPress(l, [this](int& keyAscii) {
            if (keyAscii == kAsciiEnter)
                EditorEnterKey(keyAscii);
        });
    }

    // Tone and signalling lists: nothing opens them, they are complete all the same.
    OnClick(ComboDe_CTC_Type, [this] { ToneTypeClick(ComboDe_CTC_Type, 8); });
    OnClick(ComboEn_CTC_Type, [this] { ToneTypeClick(ComboEn_CTC_Type, 9); });
    OnClick(ComboDe_CTCSS, [this] { ToneValueClick(ComboDe_CTCSS, 8, 1); });
    OnClick(ComboEn_CTCSS, [this] { ToneValueClick(ComboEn_CTCSS, 9, 1); });
    OnClick(ComboDe_CDCSS, [this] { ToneValueClick(ComboDe_CDCSS, 8, 2); });
    OnClick(ComboEn_CDCSS, [this] { ToneValueClick(ComboEn_CDCSS, 9, 2); });
    struct ToneList {
        QComboBox* list;
        bool receive;
        int mode;  // what its Enter asks of the value-list display
    };
    const ToneList toneLists[] = {{ComboDe_CTC_Type, true, 1}, {ComboEn_CTC_Type, false, 1},
                                  {ComboDe_CTCSS, true, 2},    {ComboEn_CTCSS, false, 2},
                                  {ComboDe_CDCSS, true, 3},    {ComboEn_CDCSS, false, 3}};
    for (const ToneList& t : toneLists) {
        QComboBox* list = t.list;
        OnKeyDown(list, [list](int& keyCode, int) {
            // Arrow keys (codes 37 to 40) open the drop-down instead of changing the choice, and
            // are eaten.
            if (keyCode >= 37 && keyCode <= 40) {
                list->showPopup();
                keyCode = 0;
            }
        });
        const bool receive = t.receive;
        const int mode = t.mode;
        OnKeyPress(list, [this, receive, mode](int& keyAscii) {
            if (keyAscii == kAsciiEnter)
                ToneListEnterKey(keyAscii, receive, mode);
        });
    }
    // The signalling choice goes to SetFreDataByCol as column 10 and the row is redrawn at once;
    // an empty selection stores nothing.
    OnClick(ComboOptSig, [this] {
        const int entry = ComboOptSig->currentIndex();
        if (entry < 0)
            return;
        SetFreDataByCol(EditFreNo, entry, 10, 0);
        ReShowGrid(0, EditFreNo, 0);
    });
    OnKeyDown(ComboOptSig, [this](int& keyCode, int shift) { EditorTabKey(*this, keyCode, shift); });
    OnKeyPress(ComboOptSig, [this](int& keyAscii) {
        if (keyAscii == kAsciiEnter)
            EditorEnterKey(keyAscii);
    });

    // The FM grid's editor.
    Text2->setAcceptDrops(false);
    OnGotFocus(Text2, [this] { Text2->selectAll(); });
    OnKeyDown(Text2, [this](int& keyCode, int shift) { Text2_KeyDown(keyCode, shift); });
    OnKeyPress(Text2, [this](int& keyAscii) { Text2_KeyPress(keyAscii); });
}

// ---- opening and closing ----------------------------------------------------------------

void FrmMain::MSFlexGrid1_DblClick(int Index)
{
    // Only the channel grid opens editors, and only on data cells, never on the header row or the
    // label column.
    if (Index != 0)
        return;
    Grid* grid = MSFlexGrid1[0];
    const int row = grid->Row();
    const int col = grid->Col();
    if (!(row > 0 && col > 0))
        return;
    // Any editor still open is stored before EditFreNo and GridEditCol change, since SaveOldData
    // stores into them.
    SaveOldData();
    GridEditRow = static_cast<int16_t>(row);
    GridEditCol = static_cast<int16_t>(col);
    EditFreNo = GridEditRow;

    const int cols = grid->Cols();
    // The second-to-last column (">>") opens the channel dialog when ShowChannelDialog is set.
    // Columns after the last value column do nothing.
    if (col == cols - 2) {
        if (ShowChannelDialog)
            ShowChannelDialog();
        return;
    }
    if (col < 1 || col > cols - 3)
        return;
    const bool locked = GridColumnLocked(col, FreBandNo, FactoryTestMode);
    switch (col) {
    case kRxCol:
        if (!locked)
            OpenTextEditor(TextFreRx);
        break;
    case kTxCol:
        // Every column except receive needs the row's receive frequency first; otherwise
        // CheckRxFreqEntered sends the user to the receive cell.
        if (!locked && CheckRxFreqEntered(EditFreNo))
            OpenTextEditor(TextFreTx);
        break;
    case kNameCol:
        if (CheckRxFreqEntered(EditFreNo))
            OpenTextEditor(TextName);
        break;
    case kStepCol:
        if (!locked && CheckRxFreqEntered(EditFreNo))
            OpenListEditor(ComboStep, EntryOfText(ComboStep, grid->Text()));
        break;
    case kWidthCol:
        if (!locked && CheckRxFreqEntered(EditFreNo)) {
            // The list names the widths in full ("12.5KHz"), the cell briefly ("12.5K").
            // Any width other than 0 is drawn as narrow, so the list shows it as
            // narrow too rather than falling back to its first entry.
            const int i = GetFreDataIndex(EditFreNo);
            const int width = i >= 0 ? UFreData[static_cast<std::size_t>(i)].BandWidth : 0;
            OpenListEditor(ComboWN, ComboWN->count() == 0 ? -1 : (width != 0 && ComboWN->count() > 1 ? 1 : 0));
        }
        break;
    case kPowerCol:
        if (!locked && CheckRxFreqEntered(EditFreNo))
            OpenListEditor(ComboPower, EntryOfText(ComboPower, grid->Text()));
        break;
    default:
        break;
    }
}

// An empty receive cell moves the grid to column 1 and runs the double click again, which opens
// the receive editor unless that column is locked. That second run does not come back here,
// because column 1 skips this check. The caller gets false and opens nothing.
bool FrmMain::CheckRxFreqEntered(int ChNo)
{
    Grid* grid = MSFlexGrid1[0];
    if (!grid->TextMatrix(ChNo, kRxCol).isEmpty())
        return true;
    // No channel yet: its receive frequency comes first.
    grid->SetCol(kRxCol);
    MSFlexGrid1_DblClick(0);
    return false;
}

void FrmMain::OpenTextEditor(QLineEdit* box)
{
    Grid* grid = MSFlexGrid1[0];
    // Scrolling first makes CellRect describe the cell as shown. The grid's top-left is added
    // because the box shares the grid's parent.
    grid->View()->scrollTo(grid->View()->currentIndex());
    const QRect cell = grid->CellRect(grid->Row(), grid->Col());
    box->setGeometry(QRect(grid->geometry().topLeft() + cell.topLeft(), cell.size()));
    box->setVisible(true);
    box->raise();
    SetText(box, grid->Text());
    box->setFocus();
    if (!box->text().isEmpty())
        box->selectAll();
}

void FrmMain::OpenListEditor(QComboBox* list, int entry)
{
    Grid* grid = MSFlexGrid1[0];
    grid->View()->scrollTo(grid->View()->currentIndex());
    const QRect cell = grid->CellRect(grid->Row(), grid->Col());
    list->setGeometry(QRect(grid->geometry().topLeft() + cell.topLeft(),
                            QSize(cell.width(), list->sizeHint().height())));
    list->setVisible(true);
    list->raise();
    {
        // Showing the channel's value is no choice of the user: nothing is stored.
        QSignalBlocker quiet(list);
        list->setCurrentIndex(entry);
    }
    list->setFocus();
}

// An open drop-down is closed. If the focus is inside the editor, it is handed to the grid before
// hiding, so the keyboard stays on the grid instead of moving to another widget.
void FrmMain::HideEditor(QWidget* editor)
{
    if (!editor)
        return;
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->hidePopup();
    if (Shown(editor)) {
        const QWidget* focused = QApplication::focusWidget();
        if (focused && (focused == editor || editor->isAncestorOf(focused)))
            MSFlexGrid1[0]->setFocus();
    }
    editor->setVisible(false);
}

// QueueTabKey runs before the store, and the key is then eaten.
void FrmMain::EditorEnterKey(int& KeyAscii)
{
    QueueTabKey();
    SaveOldData();
    KeyAscii = 0;
}

void FrmMain::CloseGridEditors()
{
    for (QWidget* editor : std::initializer_list<QWidget*>{
             TextFreRx, TextFreTx, TextName, ComboStep, ComboWN, ComboPower, ComboDe_CTC_Type, ComboDe_CTCSS,
             ComboDe_CDCSS, ComboEn_CTC_Type, ComboEn_CTCSS, ComboEn_CDCSS, ComboOptSig, Text2})
        HideEditor(editor);
    // Text2 stores into the cell it was opened on: forget that cell.
    AuxGridPrevRow = 0;
    AuxGridPrevCol = 0;
}

// ---- storing ----------------------------------------------------------------------------

void FrmMain::SaveOldData()
{
    // The first shown editor in this order is the one handled. Only the three text boxes store
    // here; the lists stored each choice when it was clicked, so for them this only closes.
    const std::array<QWidget*, 13> order = {TextFreRx,     TextFreTx,        TextName,      ComboStep,
                                            ComboWN,       ComboPower,       ComboDe_CTC_Type, ComboDe_CTCSS,
                                            ComboDe_CDCSS, ComboEn_CTC_Type, ComboEn_CTCSS, ComboEn_CDCSS,
                                            ComboOptSig};
    QWidget* open = nullptr;
    for (QWidget* editor : order) {
        if (Shown(editor)) {
            open = editor;
            break;
        }
    }
    if (!open)
        return;
    // The editor closes before its value is stored, so that a message box of
    // the store finds no editor open.
    const auto* box = qobject_cast<QLineEdit*>(open);
    const std::string text = box ? box->text().toLatin1().toStdString() : std::string();
    for (QWidget* editor : order)
        HideEditor(editor);

    // A box stores only into the column it was opened for, as recorded in GridEditCol.
    if (open == TextFreRx && GridEditCol == kRxCol) {
        // A readable frequency updates an existing channel or adds one at EditFreNo, unless the
        // list already holds kMaxChannels channels.
        if (!text.empty() && ParseDouble(text)) {
            if (IsFreDataExist(EditFreNo)) {
                std::string value = text;
                SetFreDataByCol(EditFreNo, value, kRxCol, 0);
            } else if (ChannelListFull()) {
                MsgBox(kMsgListFull, vbOKOnly);
            } else {
                AddFreDataWithFre(EditFreNo, text);
            }
        } else if (IsFreDataExist(EditFreNo) && EditFreNo >= 1 && EditFreNo <= kLastMemoryChannel) {
            // No frequency: the memory channel goes, unless it is the last one.
            if (GetChannelCount() <= 1)
                MsgBox(kMsgRetainOne, vbOKOnly);
            else
                DelFreData(EditFreNo);
        }
        ReShowGrid(0, EditFreNo, 0);
        // A receive edit can delete a channel, so references to channels are checked afterwards.
        CheckChannelRefs();
    } else if ((open == TextFreTx && GridEditCol == kTxCol) || (open == TextName && GridEditCol == kNameCol)) {
        std::string value = text;
        SetFreDataByCol(EditFreNo, value, GridEditCol, 0);
        ReShowGrid(0, EditFreNo, 0);
    }
}

// Same order as SaveOldData, without Text2; returns the first shown editor, or null.
QWidget* FrmMain::OpenGridEditor() const
{
    for (QWidget* editor : std::initializer_list<QWidget*>{
             TextFreRx, TextFreTx, TextName, ComboStep, ComboWN, ComboPower, ComboDe_CTC_Type, ComboDe_CTCSS,
             ComboDe_CDCSS, ComboEn_CTC_Type, ComboEn_CTCSS, ComboEn_CDCSS, ComboOptSig})
        if (Shown(editor))
            return editor;
    return nullptr;
}

void FrmMain::KeepEditorOnItsCell()
{
    QWidget* editor = OpenGridEditor();
    if (!editor)
        return;
    Grid* grid = MSFlexGrid1[0];
    const QRect cell = grid->CellRect(GridEditRow, GridEditCol);
    const QWidget* viewport = grid->View()->viewport();
    const QRect shown(viewport->mapTo(grid, QPoint(0, 0)), viewport->size());
    // Cell and viewport are compared in grid coordinates. An editor follows its cell only while
    // the cell lies wholly inside the visible area.
    if (!cell.isEmpty() && shown.contains(cell)) {
        const QPoint at = grid->geometry().topLeft() + cell.topLeft();
        if (qobject_cast<QComboBox*>(editor))
            editor->move(at);  // a list keeps its own height
        else
            editor->setGeometry(QRect(at, cell.size()));
        return;
    }
    // Its cell has left the view: stored as leaving the cell stores it.
    SaveOldData();
}

void FrmMain::StoreListChoice(QComboBox* list, int col)
{
    // A list with nothing selected, as after a clear, stores nothing.
    const int entry = list->currentIndex();
    if (entry < 0)
        return;
    SetFreDataByCol(EditFreNo, entry, col, 0);
    ReShowGrid(0, EditFreNo, 0);
}

// ---- grid events --------------------------------------------------------------------------

void FrmMain::MSFlexGrid1_EnterCell(int Index)
{
    // Nothing happens before GridReady, while InitShowListContent fills the grids, or for an index
    // outside 0 to 2.
    if (!GridReady || IsGridFilling || Index < 0 || Index > 2)
        return;
    Grid* grid = MSFlexGrid1[Index];
    if (Index == 0) {
        // Entering the receive cell of the row being edited, as CheckRxFreqEntered does, keeps the
        // receive editor open. Entering any other cell stores and closes the open editor.
        const bool rxCellOfEditor = Shown(TextFreRx) && grid->Col() == kRxCol && grid->Row() == EditFreNo;
        if (!rxCellOfEditor)
            SaveOldData();
        return;
    }

    const int row = grid->Row();
    const int col = grid->Col();
    if (row < 1 || col < 1)
        return;
    if (Index == 2) {
        AuxGridRow = static_cast<int16_t>(row);
        AuxGridCol = static_cast<int16_t>(col);
        // Re-entering the same FM cell neither stores Text2 nor reopens it.
        if (AuxGridRow == AuxGridPrevRow && AuxGridCol == AuxGridPrevCol)
            return;
    }
    // Text2 is stored into the FM cell it was left on before it moves; for grid 1 this does
    // nothing.
    SaveOldGridData(Index);
    if (Index == 2) {
        AuxGridPrevRow = AuxGridRow;
        AuxGridPrevCol = AuxGridCol;
        // Text2 is laid over the new cell with the cell's text and takes the keyboard.
        const QRect cell = grid->CellRect(row, col);
        Text2->setGeometry(QRect(grid->geometry().topLeft() + cell.topLeft(), cell.size()));
        SetText(Text2, grid->Text());
        Text2->setVisible(true);
        Text2->raise();
        Text2->setFocus();
    }
}

void FrmMain::MSFlexGrid1_Click(int Index)
{
    // A click takes the same path as entering a cell, so clicking the current cell is handled too.
    MSFlexGrid1_EnterCell(Index);
}

void FrmMain::MSFlexGrid1_KeyPress(int Index, int& KeyAscii)
{
    if (Index == 0 && KeyAscii == kAsciiEnter)
        MSFlexGrid1_DblClick(0);
}

void FrmMain::MSFlexGrid1_KeyDown(int Index, int& KeyCode, int Shift)
{
    if (Index != 0)
        return;
    const int row = MSFlexGrid1[0]->Row();
    bool channelsChanged = false;
    // Delete cuts the row's channel into the clipboard, unless the band's fixed plan protects that
    // row.
    if (KeyCode == kKeyDelete && !DeleteProtectedRow(FreBandNo, row)) {
        CutFreData(0, row);
        ReShowGrid(0, row, 1);
        channelsChanged = true;
    }
    // Only Ctrl alone counts here. Ctrl with any key marks the channels as changed, so references
    // are checked.
    if (Shift == kCtrlKey) {
        switch (KeyCode) {
        case 'C':
            // Copy and cut mark grid 0's clipboard as valid, and paste works only after one of
            // them.
            GridCopyValid[0] = true;
            CopyFreData(0, row);
            break;
        case 'V':
            if (GridCopyValid[0])
                PasteChannel(row);
            break;
        case 'X':
            GridCopyValid[0] = true;
            CutFreData(0, row);
            ReShowGrid(0, row, 1);
            break;
        default:
            break;
        }
        channelsChanged = true;
    }
    // A deleted channel must not stay the emergency, a priority or a memory channel.
    if (channelsChanged)
        CheckChannelRefs();
}

void FrmMain::PasteChannel(int row)
{
    // Paste adds a channel when the clipboard holds one and the row is empty. If the list is full,
    // a message shows and nothing is pasted.
    const bool adds = FreDataClip.Used == 1 && !IsFreDataExist(row);
    if (adds && ChannelListFull()) {
        MsgBox(kMsgListFull, vbOKOnly);
        return;
    }
    PasteFreData(0, row);
    ReShowGrid(0, row, 1);
    if (FreDataClip.Used != 1 || !IsFreDataExist(row))
        return;
    // The clipboard outlives documents and bands: its frequencies go through
    // the band test of typed ones, as the grid shows them, receive first.
    Grid* grid = MSFlexGrid1[0];
    for (int col : {kRxCol, kTxCol}) {
        const QString shown = grid->TextMatrix(row, col);
        if (shown.isEmpty() || InsideBand(shown))
            continue;
        std::string value = shown.toStdString();
        SetFreDataByCol(row, value, col, 0);
        ReShowGrid(0, row, 1);
    }
}

// ---- tone and signalling lists -------------------------------------------------------------

namespace {

// Replaces a tone type list by the value list of its choice (1 CTCSS, 2 DCS),
// showing the channel's value without storing it.
void ShowToneValueList(QComboBox* type, QComboBox* ctcss, QComboBox* dcs, const char* ctcssField,
                       const char* dcsField, bool& loading)
{
    // Type entry 1 opens the CTCSS list and entry 2 the DCS list; entry 0 or no entry opens
    // nothing. The value list takes the type list's place and width.
    QComboBox* value = nullptr;
    const char* field = nullptr;
    switch (type->currentIndex()) {
    case 1:
        value = ctcss;
        field = ctcssField;
        break;
    case 2:
        value = dcs;
        field = dcsField;
        break;
    default:
        return;
    }
    type->setVisible(false);
    value->setGeometry(type->x(), type->y(), type->width(), value->sizeHint().height());
    value->setVisible(true);
    value->raise();
    // loading stays true while the value is selected, so ToneValueClick, which checks
    // IsToneComboLoading, stores nothing.
    loading = true;
    const int position = GetFreDataTone(EditFreNo, field);
    const int count = value->count();
    // A stored position outside the list selects entry 0; an empty list selects nothing.
    value->setCurrentIndex(count == 0 ? -1 : (position >= 0 && position < count ? position : 0));
    loading = false;
    value->setFocus();
}

}  // namespace

void FrmMain::ShowDeToneValueCombo(int Mode)
{
    // Only mode 1, which the type lists' Enter sends, opens a value list; modes 2 and 3 do
    // nothing.
    if (Mode == 1)
        ShowToneValueList(ComboDe_CTC_Type, ComboDe_CTCSS, ComboDe_CDCSS, "De_CTCSS", "De_CDCSS",
                          IsToneComboLoading);
}

void FrmMain::ShowEnToneValueCombo(int Mode)
{
    if (Mode == 1)
        ShowToneValueList(ComboEn_CTC_Type, ComboEn_CTCSS, ComboEn_CDCSS, "En_CTCSS", "En_CDCSS",
                          IsToneComboLoading);
}

void FrmMain::ToneTypeClick(QComboBox* list, int col)
{
    // Returns while ShowToneValueList is filling a list.
    if (IsToneComboLoading)
        return;
    const int entry = list->currentIndex();
    if (entry < 0)
        return;
    SetFreDataByCol(EditFreNo, entry, col, 0);
    // A choice made in the open drop-down stores the type only.
    if (!list->view()->isVisible()) {
        if (col == 8)
            ShowDeToneValueCombo(1);
        else
            ShowEnToneValueCombo(1);
    }
    ReShowGrid(0, EditFreNo, 0);
}

void FrmMain::ToneValueClick(QComboBox* list, int col, int subItem)
{
    if (IsToneComboLoading)
        return;
    const int entry = list->currentIndex();
    if (entry < 0)
        return;
    SetFreDataByCol(EditFreNo, entry, col, subItem);
    ReShowGrid(0, EditFreNo, 0);
}

void FrmMain::ToneListEnterKey(int& KeyAscii, bool receive, int mode)
{
    // The open editor is stored first, and the grid takes the keyboard before a value list for the
    // mode can take it.
    SaveOldData();
    MSFlexGrid1[0]->setFocus();
    if (receive)
        ShowDeToneValueCombo(mode);
    else
        ShowEnToneValueCombo(mode);
    KeyAscii = 0;
}

// ---- the FM grid's editor ---------------------------------------------------------------------

void FrmMain::SaveOldGridData(int Index)
{
    // Acts only for grid 2 with a previous cell in rows 1 to kFMEntryCount. Row i is FMData[i - 1]
    // and gets Number i.
    if (Index != 2 || AuxGridPrevRow < 1 || AuxGridPrevCol < 1 || AuxGridPrevRow > kFMEntryCount)
        return;
    const int i = AuxGridPrevRow;
    FMEntryType& entry = FMData[static_cast<std::size_t>(i - 1)];
    entry.Number = static_cast<int16_t>(i);

    const std::string typed = Text2->text().toLatin1().toStdString();
    // The typed text is formatted and turned into its stored form; an empty box gives an empty
    // string.
    std::string s = typed.empty() ? std::string() : FMShowToSave(FormatFMFre(typed));
    s = TrimFixStr(s);
    // An empty value or "FFFFFFFF" clears the entry. The last entry, the VFO, cannot be cleared: a
    // message shows and nothing is stored. When GetFMCount is 1 or less nothing is stored either,
    // though Number is already set.
    if (s != "FFFFFFFF" && !s.empty()) {
        entry.Used = 1;
    } else {
        if (i - 1 == kFMEntryCount - 1) {
            MsgBox(kMsgVFONotNull, vbOKOnly);
            return;
        }
        if (GetFMCount() <= 1)
            return;  // the last FM memory stays
        entry.Used = 0;
    }
    entry.Freq = s;
    MSFlexGrid1[2]->SetTextMatrix(AuxGridPrevRow, AuxGridPrevCol, QString::fromStdString(FMSaveToShow(s)));

    // The options' FM memory channel follows when its entry was cleared.
    int16_t& memory = OptionData.RadioMemChannel;
    // RadioMemChannel stays while it names a used entry. Otherwise it moves to the first used
    // entry below the VFO, or to 0 when none is used. Example: with entry 3 cleared, 0 to 2 unused
    // and 5 used, it becomes 5.
    if (memory >= 0 && memory < kFMEntryCount && FMData[static_cast<std::size_t>(memory)].Used == 1)
        return;
    memory = 0;
    for (int k = 0; k < kFMEntryCount - 1; ++k) {
        if (FMData[static_cast<std::size_t>(k)].Used == 1) {
            memory = static_cast<int16_t>(k);
            break;
        }
    }
}

void FrmMain::Text2_KeyPress(int& KeyAscii)
{
    if (ClipboardTextDropped(KeyAscii))
        return;
    if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        Grid* fm = MSFlexGrid1[2];
        // Enter moves to the next row, wrapping from the last row back to 1: with Rows 102 and
        // AuxGridRow 101, the next row is 1.
        const int next = AuxGridRow >= fm->Rows() - 1 ? 1 : AuxGridRow + 1;
        fm->SetRow(next);  // the cell entry stores the edited cell and moves the editor
        return;
    }
    FilterTypedChar(KeyAscii, FrequencyChar);
}

void FrmMain::Text2_KeyDown(int& KeyCode, int Shift)
{
    // Clipboard keys that type nothing are eaten.
    if (IsClipboardKey(KeyCode, Shift)) {
        KeyCode = 0;
        return;
    }
    // Only Ctrl alone runs the FM grid's copy, paste and cut, which use their own
    // GridCopyValid[2].
    if (Shift != kCtrlKey)
        return;
    const int row = MSFlexGrid1[2]->Row();
    switch (KeyCode) {
    case 'C':
        GridCopyValid[2] = true;
        CopyFreData(2, row);
        break;
    case 'V':
        if (GridCopyValid[2]) {
            PasteFreData(2, row);
            ReShowGrid(2, row, 1);
        }
        break;
    case 'X':
        GridCopyValid[2] = true;
        CutFreData(2, row);
        ReShowGrid(2, row, 1);
        break;
    default:
        break;
    }
}
