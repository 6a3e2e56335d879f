// The main window's frame: menu and toolbar inventory, toolbar dispatch, view
// toggles, the setting-group tree, the channel grid's frame, the layout of
// tree and grids, the splitter drag and the stored window geometry.
#include "shell/MainWindow.h"

#include "core/AppPath.h"
#include "core/DataFile.h"
#include "core/Globals.h"
#include "ui/FormLanguage.h"
#include "ui/Grid.h"
#include "ui/Twips.h"
#include "tests/gui/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Per-user settings of the whole test run go to a folder of its own.
class SettingsSandbox : public ::testing::Environment {
public:
    // Runs once before the first test of the run. It points user-scope settings in the native
    // format at a fresh temporary folder, so every window in these tests reads and writes its
    // stored geometry there, and `Stored()` opens the same place.
    void SetUp() override
    {
        // Kept in a member rather than a local, so the folder lives until gtest destroys the
        // environment after the last test. A local would delete the folder as soon as `SetUp`
        // returned.
        dir_ = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_->path());
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};
// Registering at static initialisation makes gtest call `SetUp` before any test, and gtest owns
// and deletes the environment. The pointer is never read again.
[[maybe_unused]] ::testing::Environment* const g_sandbox =
    ::testing::AddGlobalTestEnvironment(new SettingsSandbox);

// Opens the same organisation and application store the window uses, already inside the "Settings"
// group, so callers name keys like MainLeft directly. Each call returns a new object. The inner
// blocks in the tests let it die, which writes pending values before the next window reads them.
std::unique_ptr<QSettings> Stored()
{
    auto s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "VQ68", "VQ68");
    s->beginGroup("Settings");
    return s;
}

// Each test starts from reset globals and an empty channel list already marked as saved. Stored
// geometry is also cleared, so nothing an earlier test's window wrote reaches this one.
struct MainWindowTest : ::testing::Test {
    void SetUp() override
    {
        ResetGlobals();
        UFreDataCount = 0;
        PrepareSaveData();  // nothing to save: closing asks no question
        ModelName = "VQ-68UV";
        // `remove("")` inside a group deletes every key of that group. Every test therefore begins
        // with no MainLeft, MainTop, MainWidth or MainHeight.
        Stored()->remove("");
    }
    TempProgramFolder folder;  // closing the window writes Setting.ini there
};

// Every item of the menu bar in order: name, text id (0 for a separator),
// shortcut, shown, enabled (a hidden item cannot be triggered, not even by a
// shortcut).
struct MenuRow {
    const char* name;
    int textId;
    // Compared with the action's shortcut in `QKeySequence::PortableText` form, so "Ctrl+N"
    // matches on every platform. An empty string means no shortcut.
    const char* shortcut;
    bool shown;
    bool enabled;
};
// Listed in the order `MenuInventory` flattens the bar: each top-level item, then the items of its
// menu, one level deep. A row's position alone ties it to an action, so inserting an item means
// inserting its row at the same place.
const MenuRow kMenus[] = {
    {"mnuFile", 1000, "", true, true},
    {"mnuFileNew", 1001, "Ctrl+N", true, true},
    {"mnuFileOpen", 1002, "Ctrl+O", true, true},
    {"mnuFileSave", 1003, "Ctrl+S", true, true},
    {"mnuFileSaveAs", 1004, "", true, true},
    {"mnuFileBar0", 0, "", true, true},
    {"mnuFilePrint", 1005, "", false, false},
    {"mnuFileBar1", 0, "", true, true},
    {"mnuFileExit", 1006, "", true, true},
    {"MnuModel", 1060, "", true, true},
    {"MnuModelInfo", 1061, "", true, true},
    {"mnuEdit", 1010, "", true, true},
    {"mnuEditCH", 1011, "", true, true},
    {"MnuViewSetMode", 1021, "", true, true},
    {"MnuViewRadio", 1022, "", false, false},
    {"MnuViewDTMF", 1023, "", true, true},
    {"MnuView2Tone", 1024, "", true, true},
    {"MnuView5Tone", 1025, "", true, true},
    {"MnuViewScan", 2401, "", false, false},
    {"MnuViewAlert", 2601, "", true, true},
    {"MnuCommBook", 1804, "", true, true},
    {"MnuEMg", 1028, "", true, true},
    {"mnuTestData", 8001, "", false, false},
    {"mnuEditBar0", 0, "", true, true},
    {"MnuCHBatch", 1029, "", true, true},
    {"MnuSet", 1030, "", true, true},
    {"MnuSetCom", 1031, "", true, true},
    {"MnuSetLanguage", 1032, "", true, true},
    {"MnuSetInit", 1033, "", true, true},
    {"mnuPro", 1040, "", true, true},
    {"mnuProRead", 1041, "", true, true},
    {"MnuProWrite", 1042, "", true, true},
    {"MnuProPassWord", 1043, "", true, true},
    {"MnuView", 1020, "", true, true},
    {"MnuViewToolBar", 1026, "", true, true},
    {"MnuViewStatusBar", 1027, "", true, true},
    {"MnuHelp", 1050, "", true, true},
    {"MnuHelpContent", 1051, "", false, false},
    {"MnuHelpAbout", 1052, "", true, true},
    {"MnuHelpAutoTest", 1053, "", false, false},
};

TEST_F(MainWindowTest, MenuInventory)
{
    FrmMain form;
    // Only one level is walked. An item holding a further submenu counts as one entry, and its
    // children are not listed.
    std::vector<QAction*> items;
    for (QAction* top : form.menuBar()->actions()) {
        items.push_back(top);
        if (top->menu())
            for (QAction* item : top->menu()->actions())
                items.push_back(item);
    }
    // The counts are checked first, so the indexed loop below cannot read past either the table or
    // the action list.
    ASSERT_EQ(items.size(), std::size(kMenus));
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuRow& row = kMenus[i];
        QAction* item = items[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(item->objectName(), row.name);
        // The text id doubles as the separator marker: an item is a separator exactly when its row
        // has text id 0.
        EXPECT_EQ(item->isSeparator(), row.textId == 0);
        EXPECT_EQ(item->property(kTextIdProperty).toInt(), row.textId);
        EXPECT_EQ(item->isVisible(), row.shown);
        EXPECT_EQ(item->isEnabled(), row.enabled);
        EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), row.shortcut);
        if (row.textId != 0) {
            EXPECT_FALSE(item->text().isEmpty());
            EXPECT_EQ(item->text(), QGetLangText(row.textId));
        }
        // A lookup by object name must find this very action, so no earlier child of the window
        // carries the same name.
        EXPECT_EQ(form.findChild<QAction*>(row.name), item);
    }
    EXPECT_TRUE(form.MnuViewToolBar->isChecked());
    EXPECT_TRUE(form.MnuViewStatusBar->isChecked());
}

TEST_F(MainWindowTest, PrintAndContentsFollowTheirSwitches)
{
    // Both switches are set before the window is built. The Print and Contents items take their
    // visibility from them at construction, while the test-data and auto-test items stay hidden
    // either way.
    PrintAvailable = 1;
    HelpAvailable = 1;
    FrmMain form;
    EXPECT_TRUE(form.mnuFilePrint->isVisible());
    EXPECT_TRUE(form.MnuHelpContent->isVisible());
    EXPECT_FALSE(form.mnuTestData->isVisible());
    EXPECT_FALSE(form.MnuHelpAutoTest->isVisible());
}

TEST_F(MainWindowTest, ToolbarInventory)
{
    FrmMain form;
    struct Button {
        const char* key;  // "" for a separator
        int tipId;
    } buttons[] = {{"TNewFile", 1001}, {"TOpenFile", 1002}, {"TSaveFile", 1003}, {"", 0},       {"TCommRead", 1041},
                   {"TCommPort", 0},   {"TCommWrite", 1042}, {"", 0},          {"TAbout", 1052}};
    const QList<QAction*> actions = form.tbToolBar->actions();
    // The size is cast to `qsizetype` because `QList` counts with that type, not `size_t`.
    ASSERT_EQ(actions.size(), qsizetype(std::size(buttons)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Button& b = buttons[i];
        SCOPED_TRACE(b.key);
        // A key of "" marks a separator, tested through its first character.
        EXPECT_EQ(actions[i]->isSeparator(), *b.key == 0);
        if (*b.key == 0)
            continue;
        EXPECT_EQ(actions[i]->objectName(), b.key);
        EXPECT_EQ(actions[i]->property(kTextIdProperty).toInt(), b.tipId);
        EXPECT_FALSE(actions[i]->icon().isNull());
        EXPECT_EQ(actions[i]->toolTip().isEmpty(), b.tipId == 0) << "only TCommPort has no tooltip";
        if (b.tipId) {
            // The tooltip is the menu text with every "..." and '&' removed. For example,
            // "&Open..." would become "Open".
            EXPECT_EQ(actions[i]->toolTip(), QGetLangText(b.tipId).remove("...").remove('&'));
        }
    }
}

// Runs `open`, closes the modal dialog it shows, and returns that dialog's name.
QString ModalShownBy(const std::function<void()>& open)
{
    // Stays empty when no modal widget is active as the timer fires, which is how an unknown
    // button is detected.
    QString shown;
    // The timer ends with this call: when `open` shows nothing, it cannot
    // fire later inside another test.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            modal->close();
        }
    });
    // A 0 ms single shot fires on the first pass of an event loop. Here that loop is the one the
    // modal dialog runs inside `open()`, so closing the dialog lets `open()` return.
    timer.start(0);
    open();
    return shown;
}

TEST_F(MainWindowTest, AboutOpensFromMenuAndToolbar)
{
    FrmMain form;
    form.show();
    EXPECT_EQ(ModalShownBy([&] { form.MnuHelpAbout->trigger(); }), "frmAbout");
    QAction* about = form.findChild<QAction*>("TAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(ModalShownBy([&] { about->trigger(); }), "frmAbout");
    // An unknown button key opens nothing, so the name comes back empty.
    EXPECT_EQ(ModalShownBy([&] { form.tbToolBar_ButtonClick("TUnknown"); }), QString());
}

TEST_F(MainWindowTest, FunctionDialogsOpenFromMenuAndTree)
{
    FrmMain form;
    form.show();
    const struct {
        std::function<void()> open;
        const char* dialog;
    } cases[] = {
        {[&] { form.MnuViewScan_Click(); }, "FrmScan"},
        {[&] { form.tvTreeView_NodeClick("N10"); }, "FrmScan"},
        {[&] { form.MnuViewAlert->trigger(); }, "FrmAlert"},
        {[&] { form.tvTreeView_NodeClick("N11"); }, "FrmAlert"},
        {[&] { form.MnuCommBook->trigger(); }, "FrmCommuBook"},
        {[&] { form.tvTreeView_NodeClick("N8"); }, "FrmCommuBook"},
        {[&] { form.MnuViewDTMF->trigger(); }, "FrmDTMF"},
        {[&] { form.tvTreeView_NodeClick("N5"); }, "FrmDTMF"},
        {[&] { form.mnuFilePrint->trigger(); }, "FrmPrintList"},  // the item itself stays hidden
    };
    // Each dialog is closed by `ModalShownBy` before the next case opens one, so the cases cannot
    // see each other's dialogs.
    for (const auto& c : cases)
        EXPECT_EQ(ModalShownBy(c.open), c.dialog);
}

TEST_F(MainWindowTest, ViewTogglesInvertTheTickAndTheBar)
{
    FrmMain form;
    form.show();
    form.MnuViewToolBar->trigger();
    EXPECT_FALSE(form.MnuViewToolBar->isChecked());
    EXPECT_TRUE(form.tbToolBar->isHidden());
    // Calling the handler directly, without `trigger()`, must flip the tick back too. The handler
    // therefore sets the check state itself as well as the bar.
    form.MnuViewToolBar_Click();
    EXPECT_TRUE(form.MnuViewToolBar->isChecked());
    EXPECT_FALSE(form.tbToolBar->isHidden());

    form.MnuViewStatusBar->trigger();
    EXPECT_FALSE(form.MnuViewStatusBar->isChecked());
    EXPECT_TRUE(form.sbStatusBar->isHidden());
    form.MnuViewStatusBar->trigger();
    EXPECT_TRUE(form.MnuViewStatusBar->isChecked());
    EXPECT_FALSE(form.sbStatusBar->isHidden());
}

TEST_F(MainWindowTest, TreeNodesInOrder)
{
    FrmMain form;
    QTreeWidget* tree = form.tvTreeView;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(FrmMain::NodeKey(root), "N0");
    EXPECT_EQ(root->text(0), "VQ-68UV");
    EXPECT_TRUE(root->isExpanded());
    // After construction no node is current or selected, so a first click on any node is a change.
    EXPECT_EQ(tree->currentItem(), nullptr);
    EXPECT_TRUE(tree->selectedItems().isEmpty());

    struct Node {
        const char* key;
        int textId;  // 0: the fixed text "CH"
    } nodes[] = {{"N1", 0},    {"N4", 5021},  {"N5", 5023}, {"N6", 5024}, {"N7", 5025},
                 {"N10", 2400}, {"N11", 2600}, {"N8", 5804}, {"N9", 5028}};
    // Checking the count first lets the loop index `nodes` without running past it.
    ASSERT_EQ(root->childCount(), int(std::size(nodes)));
    for (int i = 0; i < root->childCount(); ++i) {
        SCOPED_TRACE(nodes[i].key);
        EXPECT_EQ(FrmMain::NodeKey(root->child(i)), nodes[i].key);
        EXPECT_EQ(root->child(i)->text(0), nodes[i].textId ? QGetLangText(nodes[i].textId) : QString("CH"));
        EXPECT_FALSE(root->child(i)->text(0).isEmpty());
        EXPECT_EQ(root->child(i)->childCount(), 0);
    }
    EXPECT_EQ(form.DataFileFilter(), "Data File (*.dat)");

    // A rebuild follows the model name.
    ModelName = "VQ-68SU";
    // Rebuilding reads `ModelName` again for the root text. The child count staying at nine shows
    // the old nodes are replaced, not added to.
    form.LoadShowTree();
    EXPECT_EQ(form.tvTreeView->topLevelItem(0)->text(0), "VQ-68SU");
    EXPECT_EQ(form.tvTreeView->topLevelItem(0)->childCount(), int(std::size(nodes)));
}

TEST_F(MainWindowTest, GridNodesChooseTheShownGrid)
{
    FrmMain form;
    form.show();
    // One character per grid, in `MSFlexGrid1` order, so "100" means only grid 0 is visible.
    auto shown = [&] {
        std::string s;
        for (Grid* g : form.MSFlexGrid1)
            s += g->isVisible() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "100");
    struct Case {
        const char* key;
        const char* grids;
    } cases[] = {{"N2", "010"}, {"N0", "010"}, {"N3", "001"}, {"N1", "100"}, {"N1", "100"}};
    for (const Case& c : cases) {
        // Text1 is made visible before each click, so the check afterwards proves that the click
        // itself hid it.
        form.Text1->setVisible(true);
        form.tvTreeView_NodeClick(c.key);
        EXPECT_EQ(shown(), c.grids) << c.key;
        EXPECT_FALSE(form.Text1->isVisible()) << "every node click hides the auxiliary editors";
    }
}

TEST_F(MainWindowTest, ChannelGridFrame)
{
    FrmMain form;
    Grid* grid = form.MSFlexGrid1[0];
    EXPECT_EQ(grid->objectName(), "MSFlexGrid1_0");
    EXPECT_EQ(grid->Rows(), 507);
    EXPECT_EQ(grid->Cols(), 14);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->TextMatrix(0, 0), QGetLangText(3006));
    EXPECT_EQ(grid->TextMatrix(0, 1), QGetLangText(1101));
    // Two-line headers join their two texts with "\r\n".
    EXPECT_EQ(grid->TextMatrix(0, 9), QGetLangText(1107) + "\r\n" + QGetLangText(1112));
    EXPECT_EQ(grid->TextMatrix(0, 10), QGetLangText(1107) + "\r\n" + QGetLangText(1113));
    EXPECT_EQ(grid->TextMatrix(0, 12), QGetLangText(1118));
    EXPECT_EQ(grid->TextMatrix(0, 13), QString());
    EXPECT_EQ(grid->ColWidth(6), 0) << "column 6 is hidden";
    EXPECT_EQ(grid->ColWidth(0), 40);
    EXPECT_EQ(grid->RowHeight(0), 33);
    EXPECT_EQ(form.MSFlexGrid1[1]->Rows(), 130);
    EXPECT_EQ(form.MSFlexGrid1[2]->Rows(), 102);
    EXPECT_EQ(form.MSFlexGrid1[2]->TextMatrix(0, 0), "ID");
    // `GridReady` is already true once the constructor returns.
    EXPECT_TRUE(form.GridReady);
}

// A widget's place in the window's client area.
QRect InClient(const FrmMain& form, const QWidget* w)
{
    // Mapping the origin to the window gives a place relative to the client area, independent of
    // the frame and of where the window sits on screen.
    return QRect(w->mapTo(&form, QPoint(0, 0)), w->size());
}

// Each grid is 30 twips shorter than the tree, with the same top, whichever
// of toolbar and status bar is shown.
TEST_F(MainWindowTest, GridsAreThirtyTwipsShorterThanTheTree)
{
    FrmMain form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const struct {
        bool toolbar;
        bool statusBar;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "toolbar " << c.toolbar << ", status bar " << c.statusBar);
        // `trigger()` inverts the state, so it is called only when the current state differs from
        // the case's.
        if (form.MnuViewToolBar->isChecked() != c.toolbar)
            form.MnuViewToolBar->trigger();
        if (form.MnuViewStatusBar->isChecked() != c.statusBar)
            form.MnuViewStatusBar->trigger();
        for (int i = 0; i < 3; ++i) {
            form.tvTreeView_NodeClick(QStringLiteral("N%1").arg(i + 1));  // N1..N3 show grid 0..2
            // Lets the layout react to the shown grid and bars before anything is measured.
            QApplication::processEvents();
            ASSERT_TRUE(form.MSFlexGrid1[i]->isVisible());
            const QRect tree = InClient(form, form.tvTreeView);
            const QRect grid = InClient(form, form.MSFlexGrid1[i]);
            EXPECT_EQ(grid.top(), tree.top()) << "grid " << i;
            // For example, if the tree is 500 px tall, the grid must be 500 minus `TwipsToPx(30)`
            // tall.
            EXPECT_EQ(grid.height(), tree.height() - TwipsToPx(30)) << "grid " << i;
        }
    }
}

// Drags the splitter's grip with the left button to the window's right edge.
void DragSplitterToTheRight(FrmMain& form)
{
    // Handle 0 of a `QSplitter` is never shown. Handle 1 is the grip between the tree and the
    // grids.
    QWidget* grip = form.splitter->handle(1);
    const QPoint from(grip->width() / 2, grip->height() / 2);
    // The target is the window's last client column, at the grip's own height, in global
    // coordinates.
    const QPoint to = form.mapToGlobal(QPoint(form.width() - 1, grip->mapTo(&form, from).y()));
    // Events go straight to the grip instead of through QTest, so button, held buttons and global
    // position are exact. The local position is derived from the global one at each send because
    // the grip moves during the drag.
    auto send = [grip](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, grip->mapFromGlobal(global), global, button, held, Qt::NoModifier);
        QApplication::sendEvent(grip, &e);
    };
    send(QEvent::MouseButtonPress, grip->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton);
    const QPoint start = grip->mapToGlobal(from);
    // Four moves, each a quarter of the way further, give the splitter a drag rather than one
    // jump. The last move lands on the target.
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, start + (to - start) * step / 4, Qt::NoButton, Qt::LeftButton);
    // The release holds no buttons, which ends the drag where the last move left it.
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

// A drag stops at half the window's outer width (the frame's): the tree ends
// there after the drop.
TEST_F(MainWindowTest, SplitterDragStopsAtHalfTheOuterWidth)
{
    FrmMain form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The outer width minus the client width gives the left and right borders together. The cases
    // need this to set an exact outer width.
    const int frame = form.frameGeometry().width() - form.width();
    ASSERT_GT(frame, 0) << "the window has a frame";
    const struct {
        int outerWidth;
        int treeEnd;
    } cases[] = {{800, 400}, {803, 402}};  // 401.5 px: halves go to even
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outerWidth);
        // `resize` sets the client size, so the frame is added back to reach the case's outer
        // width.
        form.resize(c.outerWidth - frame, 600);
        QApplication::processEvents();
        ASSERT_EQ(form.frameGeometry().width(), c.outerWidth);
        DragSplitterToTheRight(form);
        const QRect tree = InClient(form, form.tvTreeView);
        EXPECT_EQ(tree.left(), 0);
        EXPECT_EQ(tree.left() + tree.width(), c.treeEnd);
    }
}

QRect FrameOfStored(const char* left, const char* top, const char* width, const char* height)
{
    {
        auto s = Stored();
        s->setValue("MainLeft", left);
        s->setValue("MainTop", top);
        s->setValue("MainWidth", width);
        s->setValue("MainHeight", height);
    }
    FrmMain form;
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect frame = form.frameGeometry();
    // Closing the window may store its own geometry again. Callers that need other values write
    // them afresh with the next call.
    form.close();
    return frame;
}

// The stored geometry is the window's outer frame in twips: restored as it
// was saved, so the window keeps its place and size from start to start.
TEST_F(MainWindowTest, GeometryIsTheOuterFrameInTwips)
{
    // Stored twips are divided by 15: 1500 and 750 place the frame at (100, 50), and 9000 by 6000
    // makes it 600 by 400 px.
    EXPECT_EQ(FrameOfStored("1500", "750", "9000", "6000"), QRect(100, 50, 600, 400));

    QRect saved;
    {
        FrmMain form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_NE(form.frameGeometry(), form.geometry()) << "the window has a frame";
        form.move(30, 45);
        form.resize(500, 300);
        saved = form.frameGeometry();
        // Exit closes the window, and closing stores the frame's geometry.
        form.mnuFileExit_Click();
        EXPECT_FALSE(form.isVisible());
    }
    {
        auto s = Stored();
        // Each value is stored as pixels times 15, written as decimal text. For example, a frame
        // left of 30 px would be stored as "450".
        EXPECT_EQ(s->value("MainLeft").toString(), QString::number(saved.left() * 15));
        EXPECT_EQ(s->value("MainTop").toString(), QString::number(saved.top() * 15));
        EXPECT_EQ(s->value("MainWidth").toString(), QString::number(saved.width() * 15));
        EXPECT_EQ(s->value("MainHeight").toString(), QString::number(saved.height() * 15));
    }
    // Three starts in a row must each restore the same frame, so saving and restoring round-trip
    // without drifting.
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        FrmMain form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_EQ(form.frameGeometry(), saved);
        form.close();
    }
}

// File menu: both separators are drawn, also with the Print item hidden
// between them.
TEST_F(MainWindowTest, FileMenuShowsBothSeparators)
{
    FrmMain form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The menu must pop up to be laid out. `actionGeometry` of a menu that was never shown has
    // nothing to report.
    form.mnuFile->popup(form.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.mnuFile));
    const QRect bar0 = form.mnuFile->actionGeometry(form.mnuFileBar0);
    const QRect bar1 = form.mnuFile->actionGeometry(form.mnuFileBar1);
    // Non-empty rectangles mean both separators take space, even with the hidden Print item
    // between them.
    EXPECT_FALSE(bar0.isEmpty());
    EXPECT_FALSE(bar1.isEmpty());
    EXPECT_LE(bar0.bottom(), bar1.top());
    // Closes the popup so it is not still open when the window is destroyed.
    form.mnuFile->hide();
}

TEST_F(MainWindowTest, MinimisedWindowStoresNothing)
{
    {
        auto s = Stored();
        s->setValue("MainWidth", "12000");
    }
    FrmMain form;
    form.showMinimized();
    form.resize(300, 300);
    form.close();
    auto s = Stored();
    // The earlier value survives and MainLeft is never written, so a close while minimised leaves
    // every stored geometry key as it was.
    EXPECT_EQ(s->value("MainWidth").toString(), "12000");
    EXPECT_FALSE(s->contains("MainLeft"));
}

// No stored geometry, a value that is no number, or a window larger than the
// screen: the frame fits the screen's available area.
TEST_F(MainWindowTest, WithoutAUsableGeometryTheFrameFitsTheScreen)
{
    // The available area leaves out the parts of the screen that panels and task bars reserve.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    {
        FrmMain form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_EQ(form.frameGeometry(), screen);
        form.close();
    }
    // The first window's close stored its geometry, so the keys are cleared again. Each following
    // case then sees only what `FrameOfStored` writes.
    Stored()->remove("");
    EXPECT_EQ(FrameOfStored("0", "0", "wide", "tall"), screen);
    // 60000 twips make a 4000 px frame each way, larger than the available area the test expects
    // it to shrink to.
    EXPECT_EQ(FrameOfStored("-3000", "600", "60000", "60000"), screen);
    // A far-off place with a fitting size: 6000 by 4500 twips is 400 by 300 px. The size is kept
    // while the frame is moved inside the screen.
    const QRect inside = FrameOfStored("60000", "60000", "6000", "4500");
    EXPECT_TRUE(screen.contains(inside));
    EXPECT_EQ(inside.size(), QSize(400, 300));
}

}  // namespace
