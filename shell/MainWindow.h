// The main window frmMain: menu bar, toolbar, status bar, the tree of
// setting groups on the left and the channel grid on the right.
//
// Every menu item and toolbar button is a QAction member named as the
// program names it (object name too); its caption is a text id held in the
// property "textId" (ui/FormLanguage.h). Each command runs the slot named after its
// handler; the toolbar runs the slot of the menu item of the same command.
#pragma once

#include "ui/MainHost.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct FreDataType;
class Grid;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class FrmMain : public QMainWindow, public MainHost {
    Q_OBJECT
public:
    explicit FrmMain(QWidget* parent = nullptr);
    ~FrmMain() override;

    // Menus, in the order of the bar.
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFileBar0 = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileBar1 = nullptr;
    QAction* mnuFileExit = nullptr;

    QMenu* MnuModel = nullptr;
    QAction* MnuModelInfo = nullptr;

    QMenu* mnuEdit = nullptr;
    QAction* mnuEditCH = nullptr;
    QAction* MnuViewSetMode = nullptr;
    QAction* MnuViewRadio = nullptr;
    QAction* MnuViewDTMF = nullptr;
    QAction* MnuView2Tone = nullptr;
    QAction* MnuView5Tone = nullptr;
    QAction* MnuViewScan = nullptr;
    QAction* MnuViewAlert = nullptr;
    QAction* MnuCommBook = nullptr;
    QAction* MnuEMg = nullptr;
    QAction* mnuTestData = nullptr;
    QAction* mnuEditBar0 = nullptr;
    QAction* MnuCHBatch = nullptr;

    QMenu* MnuSet = nullptr;
    QAction* MnuSetCom = nullptr;
    QAction* MnuSetLanguage = nullptr;
    QAction* MnuSetInit = nullptr;

    QMenu* mnuPro = nullptr;
    QAction* mnuProRead = nullptr;
    QAction* MnuProWrite = nullptr;
    QAction* MnuProPassWord = nullptr;

    QMenu* MnuView = nullptr;
    QAction* MnuViewToolBar = nullptr;
    QAction* MnuViewStatusBar = nullptr;

    QMenu* MnuHelp = nullptr;
    QAction* MnuHelpContent = nullptr;
    QAction* MnuHelpAbout = nullptr;
    QAction* MnuHelpAutoTest = nullptr;

    // Toolbar; its buttons are actions named by their keys "TNewFile",
    // "TOpenFile", "TSaveFile", "TCommRead", "TCommPort", "TCommWrite", "TAbout".
    QToolBar* tbToolBar = nullptr;
    // Status bar: "Status", the date, the time.
    QStatusBar* sbStatusBar = nullptr;
    QLabel* sbStatusText = nullptr;
    QLabel* sbStatusDate = nullptr;
    QLabel* sbStatusTime = nullptr;

    // Tree of setting groups; each node's key ("N0", "N1", ...) is in column 0's Qt::UserRole.
    QTreeWidget* tvTreeView = nullptr;
    QSplitter* splitter = nullptr;
    // The channel grid (0) and the two auxiliary grids (1, 2) beneath it,
    // object names "MSFlexGrid1_0" ... "MSFlexGrid1_2".
    Grid* MSFlexGrid1[3] = {};
    // Editors of the auxiliary grids, laid over their cells (siblings of the grids).
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    // The transfer engine's reply timer; stopped when the window loads.
    QTimer* WaitTimer = nullptr;

    // Lists of the window that are never shown (siblings of the grids):
    // Combo1 the nine step texts, Combo2 the four DCS table names, Combo3 the
    // alternative tone table, ComboDCS the tone table in place, ComboCTCSS the
    // 51 CTCSS tones; the in-place editors of the channel grid: ComboStep,
    // ComboWN, ComboPower, the tone type, tone value and signalling lists.
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* ComboDCS = nullptr;
    QComboBox* ComboCTCSS = nullptr;
    QComboBox* ComboStep = nullptr;
    QComboBox* ComboWN = nullptr;
    QComboBox* ComboPower = nullptr;
    QComboBox* ComboDe_CTC_Type = nullptr;
    QComboBox* ComboEn_CTC_Type = nullptr;
    QComboBox* ComboDe_CTCSS = nullptr;
    QComboBox* ComboEn_CTCSS = nullptr;
    QComboBox* ComboDe_CDCSS = nullptr;
    QComboBox* ComboEn_CDCSS = nullptr;
    QComboBox* ComboOptSig = nullptr;

    // What the dialogs reach through MainHost.
    QWidget* HostWidget() override { return this; }
    QComboBox* ToneDisplayList() override { return ComboDCS; }
    QComboBox* CtcssDisplayList() override { return ComboCTCSS; }

    // Which tone table ComboDCS holds: 1 the standard table, 0 the
    // alternative one (or none yet). Follows the DCS table of the last row drawn.
    int16_t datatype = 0;

    // False while the window loads, true once its tree and grid are drawn.
    bool GridReady = false;
    // True while InitShowListContent formats the grids.
    bool IsGridFilling = false;

    // ---- channel grid display ----
    // Formats the grids, then redraws everything.
    void ShowListByData();
    // Colours of all three grids, header row, row labels, ">>" column and the
    // hidden lists.
    void InitShowListContent();
    // Header rows of grids 0 and 2 and the item lists of the hidden lists.
    void LoadShowList();
    // Caption, every row of the channel grid from the channel list, then the tree.
    void ReShowListByData() override;
    // Redraws row rRow of grid rIndex (0 the channel grid, 2 the FM grid);
    // rCol is not used. Rows and grids outside the window do nothing.
    void ReShowGrid(int rIndex, int rRow, int rCol) override;
    // Fills ComboDCS with the standard tone table.
    void CREATENOCTC1();
    // The window caption of the document.
    static QString DocumentCaption();

    // Rebuilds the setting-group tree and the data-file filter.
    void LoadShowTree() override;
    // Applies the current language to the window again, then the tree and the grid.
    void Form_ReLoad();
    // Filter of the data-file dialogs, e.g. "Data File (*.dat)".
    QString DataFileFilter() const { return dataFileFilter_; }
    // The key of a tree node ("N0" ...).
    static QString NodeKey(const QTreeWidgetItem* node);

    // ---- in-place editing of the grids (GridEdit.cpp) ----
    // Text boxes laid over a cell of the channel grid: receive and transmit
    // frequency (9 characters), channel name (8 characters).
    QLineEdit* TextFreRx = nullptr;
    QLineEdit* TextFreTx = nullptr;
    QLineEdit* TextName = nullptr;
    // Cell of the FM grid (grid 2) just entered, and the cell Text2 edits
    // (0 before the first entry).
    int16_t AuxGridRow = 0;
    int16_t AuxGridCol = 0;
    int16_t AuxGridPrevRow = 0;
    int16_t AuxGridPrevCol = 0;
    // Opens the channel dialog for channel EditFreNo, modally; does nothing
    // until the channel dialog installs itself here.
    std::function<void()> ShowChannelDialog;
    // Stores the value of the open editor of the channel grid into channel
    // EditFreNo and closes it; nothing when no editor is open.
    void SaveOldData();
    // Stores Text2 into the FM entry of its cell (Index 2 only).
    void SaveOldGridData(int Index);
    // Closes every in-place editor of the grids without storing anything.
    // Every command that replaces the document (New, Init, Open, a radio
    // read, a band change, the batch dialog) calls it first, so that an
    // editor left open never writes into another document.
    void CloseGridEditors() override;

    // ---- file commands (FileCommands.cpp) ----
    // Save: Save As for an untitled document, else the overwrite question and
    // the save. True only when the document was written.
    bool SaveCommand();
    // Save As: the save dialog, then the save. True only when written.
    bool SaveAsCommand();
    // Chooses the data file for Open (saving false) or Save As (saving true),
    // the dialog starting at fileName; the empty text when cancelled. Unset:
    // the window's own file dialog.
    std::function<QString(bool saving, const QString& fileName)> ChooseDataFile;

public slots:
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFilePrint_Click();
    void mnuFileExit_Click();
    void MnuModelInfo_Click();
    void mnuEditCH_Click();
    void MnuViewSetMode_Click();
    void MnuViewDTMF_Click();
    void MnuView2Tone_Click();
    void MnuView5Tone_Click();
    void MnuViewScan_Click();
    void MnuViewAlert_Click();
    void MnuCommBook_Click();
    void MnuEMg_Click();
    void MnuCHBatch_Click();
    void MnuSetCom_Click();
    void MnuSetLanguage_Click();
    void MnuSetInit_Click();
    void mnuProRead_Click();
    void MnuProWrite_Click();
    void MnuProPassWord_Click();
    void MnuViewToolBar_Click();
    void MnuViewStatusBar_Click();
    void MnuHelpContent_Click();
    void MnuHelpAbout_Click();
    void MnuHelpAutoTest_Click();

    // Toolbar button by key; an unknown key does nothing.
    void tbToolBar_ButtonClick(const QString& key);
    // Tree node by key.
    void tvTreeView_NodeClick(const QString& key);

    // Grid events, Index 0..2 of MSFlexGrid1.
    void MSFlexGrid1_EnterCell(int Index);
    void MSFlexGrid1_Click(int Index);
    void MSFlexGrid1_DblClick(int Index);
    void MSFlexGrid1_KeyDown(int Index, int& KeyCode, int Shift);
    void MSFlexGrid1_KeyPress(int Index, int& KeyAscii);

protected:
    // Ending the program (File > Exit, the close box) stores an open grid
    // editor first (a message of that store is shown and the ending goes
    // on) and asks the save question when the data are modified; Cancel or
    // a failed save keeps the program running.
    void closeEvent(QCloseEvent* event) override;

private:
    using Command = void (FrmMain::*)();
    // Every menu item, toolbar button and tree node runs its command here:
    // commands that save, open or create a document, read or write the
    // radio, change channels in a dialog, or print, store an open grid editor
    // first (SaveOldData) and then run, also after a message of that store.
    void RunCommand(Command command);
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildClientArea();
    void FormatGrids();
    void Form_Load();
    void Form_Unload();
    void RestoreGeometry();
    void SaveGeometry();
    void ShowDateTime();
    void CloseOtherWindows();

    // In-place editors (GridEdit.cpp).
    void BuildGridEditors();
    bool CheckRxFreqEntered(int ChNo);
    // The open editor of the channel grid, or null.
    QWidget* OpenGridEditor() const;
    // After the grid scrolled: the open editor moves with its cell, or is
    // stored and closed when its cell has left the view.
    void KeepEditorOnItsCell();
    // Ctrl+V on row: the clipboard's channel, its frequencies tested
    // against the band as typed ones are.
    void PasteChannel(int row);
    void OpenTextEditor(QLineEdit* box);
    void OpenListEditor(QComboBox* list, int entry);
    void StoreListChoice(QComboBox* list, int col);
    void EditorEnterKey(int& KeyAscii);
    void ShowDeToneValueCombo(int Mode);
    void ShowEnToneValueCombo(int Mode);
    void ToneTypeClick(QComboBox* list, int col);
    void ToneValueClick(QComboBox* list, int col, int subItem);
    void ToneListEnterKey(int& KeyAscii, bool receive, int mode);
    void Text2_KeyPress(int& KeyAscii);
    void Text2_KeyDown(int& KeyCode, int Shift);
    // Hides an editor; a focused one hands the focus to the channel grid first.
    void HideEditor(QWidget* editor);
    bool IsToneComboLoading = false;

    // File commands (FileCommands.cpp).
    bool SaveDataFile(const std::string& path);
    bool OpenDataFileDialog();
    // The save question of New and Open: false when the command must stop.
    bool SaveBeforeGoingOn(const std::string& question);
    QString ChooseFile(bool saving, const QString& fileName);
    QString dialogFileName_;

    // Channel grid display (GridDisplay.cpp).
    struct RowTexts;
    void BuildHiddenLists();
    void FillComboCTCSS();
    void ShowChannelRow(FreDataType ch, const RowTexts& texts);
    void BlankChannelRow(int row);
    // The tone-table switch of one row; the list itself is refilled by
    // PutToneTableInPlace.
    void SwitchToneTable(int dcsSet);
    void PutToneTableInPlace();
    bool toneTableDue_ = false;  // a row was drawn since the list was last put in place

    QString dataFileFilter_;
    QTimer* clock_ = nullptr;
    // Other windows in the order they were first shown.
    std::vector<QPointer<QWidget>> shownWindows_;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// How far right a splitter drag goes, in pixels of the client area: half the
// window's outer width (frame included), rounded by the twips helper.
int SplitterDragLimit(int outerWidth);

// The main window while it exists, else null.
FrmMain* MainForm();
// Shows the main window, creating it (deleted when closed) if there is none.
void ShowMainForm();
