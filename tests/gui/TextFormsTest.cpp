/*
 * Checks how language texts reach widgets, which captions buttons get from their object names, the
 * combo-box lookup helpers, the language dialog and the hand-over launcher. The TextForms fixture
 * gives each test its own program folder holding a small english.ini and points the app path at
 * it. Tests rewrite that file with WriteLang between calls to see what a second load changes.
 * TearDown restores the earlier app path and language state and deletes the folder.
 */
#include "core/AppPath.h"
#include "core/LangText.h"
#include "core/Version.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"
#include "shell/FrmLanguage.h"
#include "shell/Handover.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class TextForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name go into the folder name, so parallel runs and separate
        // tests never share a language file.
        dir_ = fs::temp_directory_path() / ("vq68_forms_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "language");
        oldApp_ = AppPath();
        SetAppPath(dir_.string());
        // Called after SetAppPath here, and again in TearDown after the path is restored, so
        // language state follows the current app path.
        InitLanguageState();
        // Ids 20 and 21 hold the font family and point size that LoadFormLanguage applies, checked
        // below as Serif and 13.
        WriteLang("20=Serif\n21=13\n101=OK\n102=Cancel\n1001=File\n1002=Open\n1003=Open a file\n"
                  "1004=Name\n1005=Apply\n1006=Group\n1007=Page\n1008=Page tip\n1009=Window\n"
                  "1501=English\n1502=Chinese S\n1503=Language\n1504=Chinese T\n");
    }
    void TearDown() override
    {
        SetAppPath(oldApp_);
        InitLanguageState();
        fs::remove_all(dir_);
    }
    void WriteLang(const std::string& other)
    {
        // Replaces the whole file on each call, always under an [OTHER] header; binary mode keeps
        // the bare "\n" endings.
        std::ofstream(dir_ / "language" / "english.ini", std::ios::binary) << "[OTHER]\n" << other;
    }

    fs::path dir_;
    std::string oldApp_;
};
}  // namespace

TEST_F(TextForms, LoadFormLanguageSetsCaptionsFromIds)
{
    QMainWindow w;
    w.setProperty("textId", 1009);
    // The menu keeps its id in its caption; after loading, that id is found on the menu action's
    // textId property, so a second load still finds it.
    QMenu* file = w.menuBar()->addMenu("1001");  // id held in the menu's caption
    QAction* open = file->addAction("x");
    open->setProperty("textId", 1002);
    QToolBar* bar = w.addToolBar("bar");
    QAction* tool = bar->addAction("t");
    // A tooltip may also hold an id; it is swapped for the text "Open a file".
    tool->setToolTip("1003");

    auto* central = new QWidget(&w);
    auto* layout = new QVBoxLayout(central);
    auto* label = new QLabel("design", central);
    label->setProperty("textId", 1004);
    auto* button = new QPushButton("design", central);
    button->setProperty("textId", 1005);
    button->setToolTip("1003");
    auto* group = new QGroupBox("design", central);
    group->setProperty("textId", 1006);
    auto* edit = new QLineEdit("typed", central);
    // A line edit with a textId keeps its typed text; only captions are replaced.
    edit->setProperty("textId", 1004);
    auto* tabs = new QTabWidget(central);
    auto* page = new QWidget;
    page->setProperty("textId", 1007);
    tabs->addTab(page, "design");
    tabs->setTabToolTip(0, "1008");
    for (QWidget* c : {static_cast<QWidget*>(label), static_cast<QWidget*>(button), static_cast<QWidget*>(group),
                       static_cast<QWidget*>(edit), static_cast<QWidget*>(tabs)})
        layout->addWidget(c);
    w.setCentralWidget(central);
    // A dialog owned by the window is a separate window, so its label keeps "mine".
    QDialog other(&w);  // another window owned by this one: not touched
    auto* otherLabel = new QLabel("mine", &other);
    otherLabel->setProperty("textId", 1004);

    LoadFormLanguage(&w);
    EXPECT_EQ(w.windowTitle(), "Window");
    EXPECT_EQ(file->title(), "File");
    EXPECT_EQ(file->menuAction()->property("textId").toInt(), 1001);
    EXPECT_EQ(open->text(), "Open");
    EXPECT_EQ(tool->toolTip(), "Open a file");
    EXPECT_EQ(label->text(), "Name");
    EXPECT_EQ(button->text(), "Apply");
    EXPECT_EQ(button->toolTip(), "Open a file");
    EXPECT_EQ(group->title(), "Group");
    EXPECT_EQ(edit->text(), "typed");
    EXPECT_EQ(tabs->tabText(0), "Page");
    EXPECT_EQ(tabs->tabToolTip(0), "Page tip");
    EXPECT_EQ(otherLabel->text(), "mine");
    EXPECT_EQ(w.font().family(), "Serif");
    EXPECT_EQ(w.font().pointSize(), 13);
    EXPECT_EQ(label->font().pointSize(), 13);

    // Applied again with new texts: the ids were kept, the replaced tooltips keep their text.
    WriteLang("20=\n21=big\n1001=Data\n1002=Load\n1003=Other tip\n1004=Label\n1009=Main\n");
    LoadFormLanguage(&w);
    EXPECT_EQ(w.windowTitle(), "Main");
    EXPECT_EQ(file->title(), "Data");
    EXPECT_EQ(open->text(), "Load");
    EXPECT_EQ(label->text(), "Label");
    EXPECT_EQ(tool->toolTip(), "Open a file");
    EXPECT_EQ(w.font().family(), "Serif");  // empty name and non-numeric size: font unchanged
    EXPECT_EQ(w.font().pointSize(), 13);

    // With no language file, captions with ids become empty rather than keeping old text.
    fs::remove(dir_ / "language" / "english.ini");
    LoadFormLanguage(&w);
    EXPECT_EQ(file->title(), "");
    EXPECT_EQ(label->text(), "");
}

TEST_F(TextForms, ButtonCaptionsByName)
{
    QDialog d;
    auto* ok = new QPushButton(&d);
    ok->setObjectName("CommandOK");
    auto* close = new QPushButton(&d);
    close->setObjectName("CommandClose");
    auto* help = new QPushButton(&d);
    help->setObjectName("CommandHelp");
    // The dialog has no CommandCancel button; the call must skip it without failing.
    SetCommandOKCancelCaption(&d);  // no CommandCancel: skipped
    SetCommonButtonCaptions(&d);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(close->text(), "&Close");
    EXPECT_EQ(help->text(), "&Help");
    // Language 2 gives the Chinese Close caption; language 3 has no own caption and falls back to
    // the English "&Help".
    SetLangIndex(2);
    SetCommonButtonCaptions(&d);
    EXPECT_EQ(close->text(), QString::fromUtf8("关闭(&C)"));
    SetLangIndex(3);
    SetCommonButtonCaptions(&d);
    EXPECT_EQ(help->text(), "&Help");
}

TEST_F(TextForms, ComboListOperations)
{
    QComboBox empty;
    QComboBox list;
    // Three items that differ only by case, to show that lookups are case-sensitive.
    list.addItems({"OFF", "On", "on"});
    EXPECT_EQ(GetComboListText(&empty, "On"), "");
    // An exact match returns that item; "ON" matches nothing and yields item 0, "OFF"; an empty
    // list gives "".
    EXPECT_EQ(GetComboListText(&list, "on"), "on");
    EXPECT_EQ(GetComboListText(&list, "ON"), "OFF");
    EXPECT_EQ(GetComboListByIndex(&empty, 0), "");
    EXPECT_EQ(GetComboListByIndex(&list, 2), "on");
    // An index out of range, 3 or -1, falls back to item 0 rather than "".
    EXPECT_EQ(GetComboListByIndex(&list, 3), "OFF");
    EXPECT_EQ(GetComboListByIndex(&list, -1), "OFF");
    // Traced results: first argument 5 with index 1 gives "On", index 9 gives "", and first
    // argument 0 with index 1 gives "OFF".
    EXPECT_EQ(GetComboTextByIndex(5, &list, 1), "On");
    EXPECT_EQ(GetComboTextByIndex(5, &list, 9), "");
    EXPECT_EQ(GetComboTextByIndex(0, &list, 1), "OFF");
    // Empty text or an empty list returns the given default 2; a match returns its index ("on" is
    // 2); text with no match returns 0, not the default.
    EXPECT_EQ(GetComboIndex(&list, "", 2), 2);
    EXPECT_EQ(GetComboIndex(&empty, "On", 2), 2);
    EXPECT_EQ(GetComboIndex(&list, "on", 0), 2);
    EXPECT_EQ(GetComboIndex(&list, "x", 2), 0);
    // "On" is already there and is not added again, while "ON" differs by case and becomes item 3;
    // the current index stays 0.
    AddComboItem(&list, "On");
    AddComboItem(&list, "ON");
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.itemText(3), "ON");
    EXPECT_EQ(list.currentIndex(), 0);
}

TEST_F(TextForms, LanguageDialogOkReappliesTheShownLanguage)
{
    int reloads = 0;
    {
        // The callback counts reloads; Cancel must run none of them.
        FrmLanguage dlg(nullptr, [&] { ++reloads; });
        EXPECT_EQ(dlg.windowTitle(), "Language");
        EXPECT_EQ(dlg.Label1->text(), "Language");
        EXPECT_EQ(dlg.CommandOK->text(), "OK");
        EXPECT_EQ(dlg.CommandCancel->text(), "Cancel");
        // Ids 1501, 1502 and 1504 fill the three entries; the combo starts at index 0 and is
        // disabled.
        ASSERT_EQ(dlg.Combo1->count(), 3);
        EXPECT_EQ(dlg.Combo1->itemText(2), "Chinese T");
        EXPECT_EQ(dlg.Combo1->currentIndex(), 0);
        EXPECT_FALSE(dlg.Combo1->isEnabled());
        dlg.CommandCancel->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(reloads, 0);
    }
    // A changed path shows that OK writes back the path of the shown language,
    // "/language/english.ini".
    LangFilePath = "/language/changed.ini";  // OK writes the path of the shown language back
    {
        FrmLanguage dlg(nullptr, [&] { ++reloads; });
        dlg.CommandOK->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(LangIndex, 1);
    EXPECT_EQ(LangIndexCopy, 1);
    EXPECT_EQ(LangFilePath, "/language/english.ini");
}

TEST_F(TextForms, HandOverLauncherStartsAProgramAndEnds)
{
    // A shell script that exits 0, with owner read, write and execute, serves as the program to
    // hand over to.
    const fs::path prog = dir_ / "V300" / "vq68";
    fs::create_directories(prog.parent_path());
    std::ofstream(prog) << "#!/bin/sh\nexit 0\n";
    fs::permissions(prog, fs::perms::owner_all);

    int ends = 0;
    // The installed launcher gets a callback that counts ends; SetSoftVersionLauncher({}) hands
    // back the launcher that was set, which the test then calls directly.
    InstallSoftVersionLauncher([&] { ++ends; });
    SoftVersionLauncher launcher = SetSoftVersionLauncher({});
    ASSERT_TRUE(launcher);
    // A missing file and a folder both give false without ending; the runnable script gives true
    // and ends once.
    EXPECT_FALSE(launcher((dir_ / "V300" / "missing").string()));
    EXPECT_FALSE(launcher((dir_ / "V300").string()));  // a folder is not a program
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(launcher(prog.string()));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ProgramFileName().empty());
}
