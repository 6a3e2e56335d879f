/*
 * The main window: menus, toolbar, a status bar with a clock, a tree beside three stacked grids,
 * and two frameless line editors. The constructor builds these and then runs Form_Load, which
 * formats the grids and fills them. Menu, toolbar and dialog-tree clicks go through RunCommand,
 * which first commits an open editor's value for the commands that need it. g_mainForm holds the
 * window that MainForm returns, and ShowMainForm creates it when none exists. An application-wide
 * event filter records every top-level window shown, so that closing the main window also closes
 * them. The window geometry is kept as twips in the user settings.
 */
#include "shell/MainWindow.h"

#include "channels/FrmCHBatch.h"
#include "channels/FrmCHEdit.h"
#include "core/CNumber.h"
#include "core/Config.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/ToneCodec.h"
#include "fivetone/Frm5Tone.h"
#include "functions/FrmAlert.h"
#include "functions/FrmCommuBook.h"
#include "functions/FrmOption.h"
#include "functions/FrmScan.h"
#include "link/FrmComSet.h"
#include "link/FrmPassWord.h"
#include "link/Transfer.h"
#include "printing/FrmPrintList.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"
#include "shell/FrmAbout.h"
#include "shell/FrmLanguage.h"
#include "ui/Grid.h"
#include "ui/RidTextMenu.h"
#include "shell/ToolbarIcons.h"
#include "ui/Twips.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// A QPointer becomes null when the window is deleted, and ShowMainForm sets WA_DeleteOnClose, so
// after a close MainForm returns null.
QPointer<FrmMain> g_mainForm;

// Layout numbers of the window, in twips.
constexpr int kMinWindowWidth = 3000;
constexpr int kSplitterStart = 2400;
constexpr int kSplitterMin = 30;
// Bottom margin of the grid area, in twips, so the grids stop short of the tree's bottom edge.
constexpr int kGridShorterThanTree = 30;
constexpr int kHeaderRowHeight = 500;
constexpr int kLabelColWidth = 600;
// Width of every column except column 0. FormatGrids then overrides channel-grid columns 5 to 10
// and the last column.
constexpr int kStandardColWidth = 1400;

constexpr int kChannelGridRows = 507;  // header and channels 1 to 506
// Column 0 holds the row labels; column 13 is the last one and is stretched by SetLastColFill.
constexpr int kChannelGridCols = 14;

// RestoreGeometry and SaveGeometry both use this store under the "Settings" group, so their key
// names must match.
QSettings UserSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VQ68"),
                     QStringLiteral("VQ68"));
}

}  // namespace

// Converts to twips, halves, and converts back. For example, an outer width of 1000 px gives about
// 500 px, give or take the conversions' rounding.
int SplitterDragLimit(int outerWidth)
{
    return TwipsToPx(PxToTwips(outerWidth) / 2.0);
}

// Null before the first window is built and again after it has been deleted.
FrmMain* MainForm()
{
    return g_mainForm.data();
}

// A new window is created only when none exists, because the constructor registers itself in
// g_mainForm. ShowChannelDialog is assigned only on a window created here.
void ShowMainForm()
{
    FrmMain* form = MainForm();
    if (!form) {
        form = new FrmMain;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->ShowChannelDialog = ShowFrmCHEdit;
    }
    form->show();
}

FrmMain::FrmMain(QWidget* parent)
    : QMainWindow(parent)
{
    // The window registers itself before building, so code run while building, and Form_Load, can
    // reach it through MainForm and Host.
    g_mainForm = this;
    SetHost(this);
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromUtf8("VQ68"));
    setMinimumWidth(TwipsToPx(kMinWindowWidth));
    setContextMenuPolicy(Qt::NoContextMenu);  // no toolbar toggles on right-click

    // Everything Form_Load uses (menu actions, grids, Text1 and Text2) exists once these calls
    // return. FormatGrids then sizes the grids inside Form_Load.
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildClientArea();
    BuildHiddenLists();
    BuildGridEditors();

    // Created before Form_Load, which stops it.
    WaitTimer = new QTimer(this);
    WaitTimer->setObjectName(QStringLiteral("WaitTimer"));

    // Redraw requests of the document operations reach the main window.
    SetGridRedrawHook([] {
        // The hook captures nothing and looks up MainForm on each call, so a request made after
        // the window is gone does nothing.
        if (FrmMain* form = MainForm())
            form->ReShowListByData();
    });
    // Filtering the whole application lets eventFilter see the Show event of every window, which
    // CloseOtherWindows relies on.
    qApp->installEventFilter(this);

    Form_Load();
}

FrmMain::~FrmMain()
{
    // The host and the redraw hook are cleared only while they still belong to this window, so
    // registrations made by a newer window are kept.
    if (Host() == this)
        SetHost(nullptr);
    if (g_mainForm == this)
        SetGridRedrawHook(nullptr);
}

// ---- building ---------------------------------------------------------------------

void FrmMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    // Menus and actions start with empty text and carry their text id in kTextIdProperty, for the
    // language loading to fill in.
    auto menu = [&](QMenu*& member, const char* name, int textId) {
        member = bar->addMenu(QString());
        member->setObjectName(QString::fromLatin1(name));
        member->menuAction()->setObjectName(QString::fromLatin1(name));
        member->menuAction()->setProperty(kTextIdProperty, textId);
        return member;
    };
    // A null slot leaves the action unconnected. A given slot is routed through RunCommand, so the
    // edit-commit rule there applies to menu clicks.
    auto item = [&](QMenu* m, QAction*& member, const char* name, int textId, void (FrmMain::*slot)(),
                    const QKeySequence& shortcut = QKeySequence()) {
        member = m->addAction(QString());
        member->setObjectName(QString::fromLatin1(name));
        member->setProperty(kTextIdProperty, textId);
        if (!shortcut.isEmpty())
            member->setShortcut(shortcut);
        if (slot)
            connect(member, &QAction::triggered, this, [this, slot] { RunCommand(slot); });
    };
    auto separator = [&](QMenu* m, QAction*& member, const char* name) {
        member = m->addSeparator();
        member->setObjectName(QString::fromLatin1(name));
    };

    QStyle* st = style();
    menu(mnuFile, "mnuFile", TID(1000));
    mnuFile->setSeparatorsCollapsible(false);  // both bars show, also around the hidden Print item
    item(mnuFile, mnuFileNew, "mnuFileNew", TID(1001), &FrmMain::mnuFileNew_Click, QKeySequence(Qt::CTRL | Qt::Key_N));
    item(mnuFile, mnuFileOpen, "mnuFileOpen", TID(1002), &FrmMain::mnuFileOpen_Click, QKeySequence(Qt::CTRL | Qt::Key_O));
    item(mnuFile, mnuFileSave, "mnuFileSave", TID(1003), &FrmMain::mnuFileSave_Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    item(mnuFile, mnuFileSaveAs, "mnuFileSaveAs", TID(1004), &FrmMain::mnuFileSaveAs_Click);
    separator(mnuFile, mnuFileBar0, "mnuFileBar0");
    item(mnuFile, mnuFilePrint, "mnuFilePrint", TID(1005), &FrmMain::mnuFilePrint_Click);
    separator(mnuFile, mnuFileBar1, "mnuFileBar1");
    item(mnuFile, mnuFileExit, "mnuFileExit", TID(1006), &FrmMain::mnuFileExit_Click);
    mnuFileNew->setIcon(st->standardIcon(QStyle::SP_FileIcon));
    mnuFileOpen->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
    mnuFileSave->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));

    menu(MnuModel, "MnuModel", TID(1060));
    item(MnuModel, MnuModelInfo, "MnuModelInfo", TID(1061), &FrmMain::MnuModelInfo_Click);

    menu(mnuEdit, "mnuEdit", TID(1010));
    item(mnuEdit, mnuEditCH, "mnuEditCH", TID(1011), &FrmMain::mnuEditCH_Click);
    item(mnuEdit, MnuViewSetMode, "MnuViewSetMode", TID(1021), &FrmMain::MnuViewSetMode_Click);
    // No handler: the action only carries its text. Its visibility is switched off below.
    item(mnuEdit, MnuViewRadio, "MnuViewRadio", TID(1022), nullptr);
    item(mnuEdit, MnuViewDTMF, "MnuViewDTMF", TID(1023), &FrmMain::MnuViewDTMF_Click);
    item(mnuEdit, MnuView2Tone, "MnuView2Tone", TID(1024), &FrmMain::MnuView2Tone_Click);
    item(mnuEdit, MnuView5Tone, "MnuView5Tone", TID(1025), &FrmMain::MnuView5Tone_Click);
    item(mnuEdit, MnuViewScan, "MnuViewScan", TID(2401), &FrmMain::MnuViewScan_Click);
    item(mnuEdit, MnuViewAlert, "MnuViewAlert", TID(2601), &FrmMain::MnuViewAlert_Click);
    item(mnuEdit, MnuCommBook, "MnuCommBook", TID(1804), &FrmMain::MnuCommBook_Click);
    item(mnuEdit, MnuEMg, "MnuEMg", TID(1028), &FrmMain::MnuEMg_Click);
    // Unconnected; Form_Load hides it.
    item(mnuEdit, mnuTestData, "mnuTestData", TID(8001), nullptr);
    separator(mnuEdit, mnuEditBar0, "mnuEditBar0");
    item(mnuEdit, MnuCHBatch, "MnuCHBatch", TID(1029), &FrmMain::MnuCHBatch_Click);
    MnuViewRadio->setVisible(false);
    // Hidden from the menu, but tree node N10 still opens the scan dialog through the table in
    // tvTreeView_NodeClick.
    MnuViewScan->setVisible(false);

    menu(MnuSet, "MnuSet", TID(1030));
    item(MnuSet, MnuSetCom, "MnuSetCom", TID(1031), &FrmMain::MnuSetCom_Click);
    item(MnuSet, MnuSetLanguage, "MnuSetLanguage", TID(1032), &FrmMain::MnuSetLanguage_Click);
    item(MnuSet, MnuSetInit, "MnuSetInit", TID(1033), &FrmMain::MnuSetInit_Click);

    menu(mnuPro, "mnuPro", TID(1040));
    item(mnuPro, mnuProRead, "mnuProRead", TID(1041), &FrmMain::mnuProRead_Click);
    item(mnuPro, MnuProWrite, "MnuProWrite", TID(1042), &FrmMain::MnuProWrite_Click);
    item(mnuPro, MnuProPassWord, "MnuProPassWord", TID(1043), &FrmMain::MnuProPassWord_Click);

    menu(MnuView, "MnuView", TID(1020));
    item(MnuView, MnuViewToolBar, "MnuViewToolBar", TID(1026), nullptr);
    item(MnuView, MnuViewStatusBar, "MnuViewStatusBar", TID(1027), nullptr);
    // The handlers invert the tick themselves, as they do when called directly.
    for (QAction* toggle : {MnuViewToolBar, MnuViewStatusBar})
        toggle->setCheckable(true);
    // When triggered fires, Qt has already flipped the tick. The tick is put back with signals
    // blocked so the handler's own flip lands on the new state. For example, a ticked item is
    // clicked, checked arrives as false, the tick is restored to true, and the handler flips it to
    // false and hides the toolbar. These toggles bypass RunCommand.
    connect(MnuViewToolBar, &QAction::triggered, this, [this](bool checked) {
        QSignalBlocker quiet(MnuViewToolBar);
        MnuViewToolBar->setChecked(!checked);
        MnuViewToolBar_Click();
    });
    connect(MnuViewStatusBar, &QAction::triggered, this, [this](bool checked) {
        QSignalBlocker quiet(MnuViewStatusBar);
        MnuViewStatusBar->setChecked(!checked);
        MnuViewStatusBar_Click();
    });

    menu(MnuHelp, "MnuHelp", TID(1050));
    item(MnuHelp, MnuHelpContent, "MnuHelpContent", TID(1051), &FrmMain::MnuHelpContent_Click);
    item(MnuHelp, MnuHelpAbout, "MnuHelpAbout", TID(1052), &FrmMain::MnuHelpAbout_Click);
    item(MnuHelp, MnuHelpAutoTest, "MnuHelpAutoTest", TID(1053), &FrmMain::MnuHelpAutoTest_Click);
    MnuHelpAbout->setIcon(st->standardIcon(QStyle::SP_MessageBoxInformation));
}

void FrmMain::BuildToolBar()
{
    tbToolBar = addToolBar(QString());
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setIconSize(QSize(24, 24));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Only MnuViewToolBar shows or hides the toolbar; the toolbar's own toggle action is kept out
    // of sight.
    tbToolBar->toggleViewAction()->setVisible(false);

    QStyle* st = style();
    // Each button is keyed by its object name, which tbToolBar_ButtonClick matches against
    // kButtons, so the two lists must use the same keys. A tipId of 0 sets no text id.
    auto button = [&](const char* key, QStyle::StandardPixmap image, int tipId) {
        QAction* action = tbToolBar->addAction(ToolbarIcon(QString::fromLatin1(key), st->standardIcon(image)), QString());
        action->setObjectName(QString::fromLatin1(key));
        if (tipId != 0)
            action->setProperty(kTextIdProperty, tipId);  // the action's text is the button's tooltip
        const QString k = QString::fromLatin1(key);
        connect(action, &QAction::triggered, this, [this, k] { tbToolBar_ButtonClick(k); });
    };
    button("TNewFile", QStyle::SP_FileIcon, TID(1001));
    button("TOpenFile", QStyle::SP_DialogOpenButton, TID(1002));
    button("TSaveFile", QStyle::SP_DialogSaveButton, TID(1003));
    tbToolBar->addSeparator();
    button("TCommRead", QStyle::SP_ArrowDown, TID(1041));
    // Tip id 0: no tooltip text is set for the port button.
    button("TCommPort", QStyle::SP_DriveNetIcon, 0);
    button("TCommWrite", QStyle::SP_ArrowUp, TID(1042));
    tbToolBar->addSeparator();
    button("TAbout", QStyle::SP_MessageBoxInformation, TID(1052));
}

void FrmMain::BuildStatusBar()
{
    sbStatusBar = statusBar();
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusText = new QLabel(QStringLiteral("Status"), sbStatusBar);
    sbStatusText->setObjectName(QStringLiteral("sbStatusText"));
    sbStatusDate = new QLabel(sbStatusBar);
    sbStatusDate->setObjectName(QStringLiteral("sbStatusDate"));
    sbStatusTime = new QLabel(sbStatusBar);
    sbStatusTime->setObjectName(QStringLiteral("sbStatusTime"));
    for (QLabel* panel : {sbStatusText, sbStatusDate, sbStatusTime})
        panel->setContentsMargins(6, 0, 6, 0);
    // The text panel takes the stretch; the date and time stay fixed at the right.
    sbStatusBar->addWidget(sbStatusText, 1);
    sbStatusBar->addPermanentWidget(sbStatusDate);
    sbStatusBar->addPermanentWidget(sbStatusTime);
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &FrmMain::ShowDateTime);
    // Called once before the timer starts, so the date and time show at once instead of after the
    // first one-second tick.
    ShowDateTime();
    clock_->start();
}

void FrmMain::BuildClientArea()
{
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Neither pane can be dragged down to zero width.
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(TwipsToPx(150) / 2);

    tvTreeView = new QTreeWidget(splitter);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setColumnCount(1);
    tvTreeView->setHeaderHidden(true);
    // The root stays open: its nodes sit one indent in, with room for their texts.
    tvTreeView->setRootIsDecorated(false);
    tvTreeView->setItemsExpandable(false);
    tvTreeView->setIndentation(12);
    tvTreeView->setMinimumWidth(TwipsToPx(kSplitterMin));
    // Node texts wider than the tree scroll sideways instead of being cut.
    tvTreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvTreeView->header()->setStretchLastSection(false);
    // The handler receives the node's key stored under Qt::UserRole, not the item.
    connect(tvTreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { tvTreeView_NodeClick(NodeKey(node)); });

    auto* area = new QWidget(splitter);
    area->setObjectName(QStringLiteral("gridArea"));
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, TwipsToPx(kGridShorterThanTree));  // the grids end above the tree's bottom
    // All three grids occupy cell 0,0 of one layout, so they lie on top of each other and
    // tvTreeView_NodeClick shows one at a time. Each connection captures the index i so the
    // handlers know which grid fired. KeyDown and KeyPress pass the code by reference, so a
    // handler can change or cancel the key.
    for (int i = 0; i < 3; ++i) {
        Grid* grid = new Grid(area);
        NameControl(grid, QStringLiteral("MSFlexGrid1"), i);
        stack->addWidget(grid, 0, 0);
        MSFlexGrid1[i] = grid;
        connect(grid, &Grid::EnterCell, this, [this, i] { MSFlexGrid1_EnterCell(i); });
        connect(grid, &Grid::Click, this, [this, i] { MSFlexGrid1_Click(i); });
        connect(grid, &Grid::DblClick, this, [this, i] { MSFlexGrid1_DblClick(i); });
        connect(grid, &Grid::KeyDown, this, [this, i](int& code, int shift) { MSFlexGrid1_KeyDown(i, code, shift); });
        connect(grid, &Grid::KeyPress, this, [this, i](int& ascii) { MSFlexGrid1_KeyPress(i, ascii); });
    }
    MSFlexGrid1[1]->setVisible(false);
    MSFlexGrid1[2]->setVisible(false);
    // Only the channel grid's scrolling moves an open editor along with its cell.
    connect(MSFlexGrid1[0], &Grid::Scroll, this, [this] { KeepEditorOnItsCell(); });

    Text1 = new QLineEdit(area);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(area);
    Text2->setObjectName(QStringLiteral("Text2"));
    // Text2 accepts at most 6 characters. Both editors stay hidden until they are placed over a
    // cell.
    SetMaxLength(Text2, 6);
    for (QLineEdit* editor : {Text1, Text2}) {
        editor->setFrame(false);
        editor->setVisible(false);
    }

    splitter->addWidget(tvTreeView);
    splitter->addWidget(area);
    // When the window is resized, the extra width goes to the grid area while the tree keeps its
    // width.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({TwipsToPx(kSplitterStart), TwipsToPx(20000)});
    // A drag stops at half the window's outer width (its frame's).
    connect(splitter, &QSplitter::splitterMoved, this, [this](int pos) {
        const int limit = SplitterDragLimit(frameGeometry().width());
        if (pos > limit) {
            const QList<int> sizes = splitter->sizes();
            const int total = sizes.value(0) + sizes.value(1);
            splitter->setSizes({limit, std::max(0, total - limit)});
        }
    });
    setCentralWidget(splitter);
}

void FrmMain::FormatGrids()
{
    Grid* channels = MSFlexGrid1[0];
    channels->SetRows(kChannelGridRows);
    channels->SetCols(kChannelGridCols);
    channels->SetFixedRows(1);
    channels->SetFixedCols(1);
    // Grids 1 and 2 get only their size here, with no fixed rows or columns.
    MSFlexGrid1[1]->SetRows(130);
    MSFlexGrid1[1]->SetCols(3);
    MSFlexGrid1[2]->SetRows(102);
    MSFlexGrid1[2]->SetCols(2);

    for (Grid* grid : MSFlexGrid1) {
        // Redraw is off while every column's alignment and width change, and on again afterwards.
        grid->SetRedraw(false);
        for (int c = 0; c < grid->Cols(); ++c) {
            grid->SetColAlignment(c, Qt::AlignCenter);
            grid->SetColWidth(c, TwipsToPx(c == 0 ? kLabelColWidth : kStandardColWidth));
        }
        grid->SetRedraw(true);
    }
    channels->SetRowHeight(0, TwipsToPx(kHeaderRowHeight));
    // widths[i] is for column 5+i, so widths[1] = 0 hides column 6.
    const int widths[] = {1500, 0, 1200, 1400, 1400, 1400};  // columns 5 to 10; 6 stays hidden
    for (int i = 0; i < 6; ++i)
        channels->SetColWidth(5 + i, TwipsToPx(widths[i]));
    // The last column of the channel grid and of grid 1 takes the width left
    // over, down to nothing: no scroll bar while the other columns fit.
    channels->View()->horizontalHeader()->setMinimumSectionSize(0);
    // A starting width of 1 px; SetLastColFill then widens it to whatever space is left.
    channels->SetColWidth(kChannelGridCols - 1, 1);
    channels->SetLastColFill(true);
    MSFlexGrid1[1]->SetLastColFill(true);
}

// ---- load and unload ------------------------------------------------------------------

void FrmMain::Form_Load()
{
    // GridReady stays false from here until ShowListByData has filled the grids.
    GridReady = false;
    MnuHelpAutoTest->setVisible(false);
    mnuTestData->setVisible(false);
    // Help and Print items appear only when their flags are non-zero. The Print item's separators
    // stay either way, because separators do not collapse.
    MnuHelpContent->setVisible(HelpAvailable != 0);
    mnuFilePrint->setVisible(PrintAvailable != 0);
    LoadFormLanguage(this);
    // The ticks are set directly, not through the handlers, so the toolbar and status bar start
    // visible with matching ticks.
    MnuViewToolBar->setChecked(true);
    MnuViewStatusBar->setChecked(true);
    WaitTimer->stop();
    RestoreGeometry();
    FillComboCTCSS();
    FormatGrids();
    // Paired with the RestoreTextMenu calls in Form_Unload.
    RidTextMenu(Text1);
    RidTextMenu(Text2);
    LoadShowTree();
    ShowListByData();
    GridReady = true;
    // Read last, after the grids are shown.
    FactoryTestMode = ReadFactoryTestMode();
}

void FrmMain::Form_Unload()
{
    // Order matters: the other windows close and the geometry is saved while the main window is
    // still shown, and the settings file is written last.
    RestoreTextMenu(Text1);
    RestoreTextMenu(Text2);
    RestoreTextMenu(TextFreRx);
    RestoreTextMenu(TextFreTx);
    RestoreTextMenu(TextName);
    CloseOtherWindows();
    SaveGeometry();
    WriteSettingIni();  // a failure leaves the old file; nothing to tell
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Each top-level window other than this one, popups and tooltips aside, is recorded the first
    // time it is shown. any_of skips duplicates. The QPointer becomes null if that window is
    // destroyed. The event always continues on to QMainWindow.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        if (w->isWindow() && type != Qt::Popup && type != Qt::ToolTip) {
            const bool known = std::any_of(shownWindows_.begin(), shownWindows_.end(),
                                           [w](const QPointer<QWidget>& p) { return p == w; });
            if (!known)
                shownWindows_.emplace_back(w);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::CloseOtherWindows()
{
    // Every other window goes with the main window, the newest first.
    const std::vector<QPointer<QWidget>> windows = shownWindows_;
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if (QWidget* w = it->data(); w && w != this && w->isVisible())
            w->close();
    // A second pass closes visible top-level windows that were never recorded, such as those shown
    // before the filter was installed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->isWindow() && w->windowType() != Qt::ToolTip)
            w->close();
    shownWindows_.clear();
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    // An open editor's value is committed before the modified check, so that value counts as a
    // change.
    SaveOldData();
    // When SaveBeforeGoingOn returns false, the close is refused and nothing is unloaded. File >
    // Exit ends here too, through close().
    if (!SaveBeforeGoingOn(LangMsg(MsgFileModified))) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

// The stored geometry is the outer frame, in twips; without one the frame
// fills the screen's available area. Either way it is kept inside that area.
void FrmMain::RestoreGeometry()
{
    QSettings settings = UserSettings();
    settings.beginGroup(QStringLiteral("Settings"));
    // A missing or non-numeric value, or one larger than 1e8 twips in size, gives nullopt, and
    // that field falls back to the available area. For example, with no MainWidth stored, the
    // frame is as wide as the available area.
    auto read = [&](const char* key) -> std::optional<int> {
        const QString text = settings.value(QString::fromLatin1(key)).toString();
        const std::optional<double> twips = ParseDouble(text.toStdString());
        constexpr double kFarOff = 1e8;  // twips; no screen is that large
        if (!twips || std::fabs(*twips) > kFarOff)
            return std::nullopt;
        return TwipsToPx(*twips);
    };
    const std::optional<int> left = read("MainLeft");
    const std::optional<int> top = read("MainTop");
    const std::optional<int> width = read("MainWidth");
    const std::optional<int> height = read("MainHeight");

    // The screen is the one under the stored top-left corner (or 0,0). Without one, the primary
    // screen is used, and without any screen, a fixed 1024 x 768 area.
    const QScreen* screen = QGuiApplication::screenAt(QPoint(left.value_or(0), top.value_or(0)));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Width is at least the window's minimum width; height is at least 1.
    const QRect frame = FitInto(QRect(left.value_or(avail.left()), top.value_or(avail.top()),
                                      std::max(width.value_or(avail.width()), minimumWidth()),
                                      std::max(height.value_or(avail.height()), 1)),
                                avail);
    move(frame.topLeft());  // a window's position is that of its frame
    resize(frame.size());   // until the window system has put its frame around it
    FitFrameOnScreen(this, frame);
}

void FrmMain::SaveGeometry()
{
    // A minimized window's geometry is not stored, so the last normal placement is kept.
    if (isMinimized())
        return;
    const QRect frame = frameGeometry();
    QSettings settings = UserSettings();
    settings.beginGroup(QStringLiteral("Settings"));
    // Written as decimal twips strings, which RestoreGeometry reads back with ParseDouble.
    settings.setValue(QStringLiteral("MainLeft"), QString::number(PxToTwips(frame.left())));
    settings.setValue(QStringLiteral("MainTop"), QString::number(PxToTwips(frame.top())));
    settings.setValue(QStringLiteral("MainWidth"), QString::number(PxToTwips(frame.width())));
    settings.setValue(QStringLiteral("MainHeight"), QString::number(PxToTwips(frame.height())));
}

void FrmMain::ShowDateTime()
{
    // ISO date (yyyy-MM-dd) and 24-hour HH:mm time, refreshed every second by clock_.
    sbStatusDate->setText(QDate::currentDate().toString(Qt::ISODate));
    sbStatusTime->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
}

// ---- tree -----------------------------------------------------------------------------

QString FrmMain::NodeKey(const QTreeWidgetItem* node)
{
    // A null node gives an empty key, which matches no node in tvTreeView_NodeClick.
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

void FrmMain::LoadShowTree()
{
    // Rebuilt together with the tree, so the file-dialog filter follows the current language.
    dataFileFilter_ = QString::fromStdString(LangMsg(MsgDataFile)) + QStringLiteral(" (*.dat)");
    tvTreeView->clear();
    auto* root = new QTreeWidgetItem(tvTreeView, {QString::fromStdString(ModelName)});
    root->setData(0, Qt::UserRole, QStringLiteral("N0"));
    // Nodes are listed in display order; tvTreeView_NodeClick goes only by the key, so N10 and N11
    // appearing before N8 changes nothing.
    auto add = [&](const char* key, const QString& text) {
        auto* node = new QTreeWidgetItem(root, {text});
        node->setData(0, Qt::UserRole, QString::fromLatin1(key));
    };
    add("N1", QStringLiteral("CH"));
    add("N4", QGetLangText(5021));
    add("N5", QGetLangText(5023));
    add("N6", QGetLangText(5024));
    add("N7", QGetLangText(5025));
    add("N10", QGetLangText(2400));
    add("N11", QGetLangText(2600));
    add("N8", QGetLangText(5804));
    add("N9", QGetLangText(5028));
    root->setExpanded(true);
    // No node starts selected or current.
    tvTreeView->clearSelection();
    tvTreeView->setCurrentItem(nullptr);
}

void FrmMain::tvTreeView_NodeClick(const QString& key)
{
    // Any open editor is hidden first, so no editor stays above a grid that changes or is covered
    // by a dialog.
    Text1->setVisible(false);
    Text2->setVisible(false);
    Combo1->setVisible(false);
    auto showGrid = [this](int shown) {
        for (int i = 0; i < 3; ++i)
            MSFlexGrid1[i]->setVisible(i == shown);
    };
    static const std::pair<const char*, Command> kDialogNodes[] = {
        {"N4", &FrmMain::MnuViewSetMode_Click}, {"N5", &FrmMain::MnuViewDTMF_Click},
        {"N6", &FrmMain::MnuView2Tone_Click},   {"N7", &FrmMain::MnuView5Tone_Click},
        {"N8", &FrmMain::MnuCommBook_Click},    {"N9", &FrmMain::MnuEMg_Click},
        {"N10", &FrmMain::MnuViewScan_Click},   {"N11", &FrmMain::MnuViewAlert_Click},
    };
    // Grid keys and dialog keys are checked separately. The root N0, and any unknown key, only
    // hides the editors.
    if (key == QLatin1String("N1"))
        showGrid(0);
    else if (key == QLatin1String("N2"))
        showGrid(1);
    else if (key == QLatin1String("N3"))
        showGrid(2);
    // Dialog nodes go through RunCommand, so the edit-commit rule applies to them as it does to
    // the menu.
    for (const auto& [name, command] : kDialogNodes) {
        if (key == QLatin1String(name)) {
            RunCommand(command);
            break;
        }
    }
}

// ---- toolbar --------------------------------------------------------------------------

void FrmMain::tbToolBar_ButtonClick(const QString& key)
{
    static const std::pair<const char*, Command> kButtons[] = {
        {"TNewFile", &FrmMain::mnuFileNew_Click},   {"TOpenFile", &FrmMain::mnuFileOpen_Click},
        {"TSaveFile", &FrmMain::mnuFileSave_Click}, {"TCommRead", &FrmMain::mnuProRead_Click},
        {"TCommPort", &FrmMain::MnuSetCom_Click},   {"TCommWrite", &FrmMain::MnuProWrite_Click},
        {"TAbout", &FrmMain::MnuHelpAbout_Click},
    };
    // A failure inside the started command ends it and the click quietly.
    try {
        for (const auto& [name, command] : kButtons) {
            if (key == QLatin1String(name)) {
                RunCommand(command);
                break;
            }
        }
    } catch (...) {
    }
}

// ---- commands -------------------------------------------------------------------------

void FrmMain::RunCommand(Command command)
{
    // What an open editor's value must reach first: the file, the radio, the
    // printout, a replaced document, or a dialog that changes channels.
    // (File > Exit ends through closeEvent, which does the same.) A message
    // of the store (a value refused, or replaced such as a frequency outside
    // the band) says what was kept; the command then goes on with it.
    static const Command kTakeEditFirst[] = {
        &FrmMain::mnuFileNew_Click,    &FrmMain::mnuFileOpen_Click,  &FrmMain::mnuFileSave_Click,
        &FrmMain::mnuFileSaveAs_Click, &FrmMain::mnuFilePrint_Click, &FrmMain::MnuSetInit_Click,
        &FrmMain::mnuProRead_Click,    &FrmMain::MnuProWrite_Click,  &FrmMain::MnuEMg_Click,
        &FrmMain::MnuModelInfo_Click,  &FrmMain::MnuCHBatch_Click,
    };
    // Commands are compared as pointers to member functions. Any command not in the list runs
    // without committing the editor.
    const bool takesEdit = std::find(std::begin(kTakeEditFirst), std::end(kTakeEditFirst), command) !=
                           std::end(kTakeEditFirst);
    if (takesEdit)
        SaveOldData();
    (this->*command)();
}

void FrmMain::mnuFilePrint_Click() { FrmPrintList(this).exec(); }

void FrmMain::mnuFileExit_Click()
{
    // Ends through closeEvent, which makes the save prompt and can refuse the close.
    close();
}

void FrmMain::mnuEditCH_Click()
{
    // The same as a double-click on the channel grid.
    MSFlexGrid1_DblClick(0);
}

void FrmMain::MnuViewSetMode_Click() { FrmOption(this).exec(); }
void FrmMain::MnuViewDTMF_Click() { FrmDTMF(this).exec(); }
void FrmMain::MnuView2Tone_Click() { Frm2Tone(this).exec(); }
void FrmMain::MnuView5Tone_Click() { Frm5Tone(this).exec(); }
void FrmMain::MnuViewScan_Click() { FrmScan(this).exec(); }
void FrmMain::MnuViewAlert_Click() { FrmAlert(this).exec(); }
void FrmMain::MnuCommBook_Click() { FrmCommuBook(this).exec(); }
// Reads from the radio; kTakeEditFirst commits an open edit before this.
void FrmMain::MnuEMg_Click() { ReadRMGDataFromRadio(); }
void FrmMain::MnuCHBatch_Click() { ShowFrmCHBatch(this); }
void FrmMain::MnuSetCom_Click() { FrmComSet(this).exec(); }
void FrmMain::MnuSetLanguage_Click()
{
    // The dialog is given Form_ReLoad, so the main window's texts, tree and grid can be refreshed
    // in the chosen language.
    FrmLanguage dialog(this, [this] { Form_ReLoad(); });
    dialog.exec();
}

// The main window's texts in the current language again, then the tree and the grid.
void FrmMain::Form_ReLoad()
{
    LoadFormLanguage(this);
    LoadShowTree();
    // The tree is rebuilt, so no node stays selected. Grid formats and geometry are left as they
    // are.
    ShowListByData();
}

void FrmMain::mnuProRead_Click() { ReadAllFromRadio(); }
void FrmMain::MnuProWrite_Click() { WriteAllToRadio(); }
void FrmMain::MnuProPassWord_Click() { ShowPassWordDialog(this); }

void FrmMain::MnuViewToolBar_Click()
{
    // Each handler flips its own tick and then sets visibility from it, so a direct call toggles
    // the bar.
    MnuViewToolBar->setChecked(!MnuViewToolBar->isChecked());
    tbToolBar->setVisible(MnuViewToolBar->isChecked());
}

void FrmMain::MnuViewStatusBar_Click()
{
    MnuViewStatusBar->setChecked(!MnuViewStatusBar->isChecked());
    sbStatusBar->setVisible(MnuViewStatusBar->isChecked());
}

void FrmMain::MnuHelpContent_Click() {}

void FrmMain::MnuHelpAbout_Click()
{
    FrmAbout about(this);
    about.exec();
}

void FrmMain::MnuHelpAutoTest_Click() {}

