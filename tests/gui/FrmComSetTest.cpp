// The serial port dialog: which port it shows chosen, how it follows ports
// that come and go, what OK and Cancel store, and typed device paths.
#include "link/FrmComSet.h"

#include "core/Config.h"
#include "core/FileError.h"
#include "core/Globals.h"
#include "core/SafeWrite.h"
#include "core/MsgBox.h"
#include "link/PortList.h"
#include "ui/FormLanguage.h"
#include "shell/MainWindow.h"
#include "tests/gui/ProgramFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tools/radiosim/PtyRadio.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

using test_env::EnvVar;
using test_env::FolderContent;
using test_env::InFolder;

// Each test gets fresh globals, an empty table of typed port paths, a fresh program folder and a
// port source that reads the fixture's own list, so a test changes the ports the dialog sees just
// by assigning to system.
struct FrmComSetTest : ::testing::Test {
    std::unique_ptr<ProgramFolder> folder;
    // The list starts empty, so a test that never assigns it runs with no system ports at all, as
    // the OK-with-no-port test relies on.
    std::vector<std::string> system;  // what the system lists now

    void SetUp() override
    {
        ResetGlobals();
        ClearPortPaths();
        folder = std::make_unique<ProgramFolder>();
        // The lambda captures this and returns a copy of system on each call, so a change made
        // between re-reads shows up at the next one.
        SetSystemPortSource([this] { return system; });
    }
    void TearDown() override
    {
        // The source is reset before the fixture goes away, so the lambda holding this is never
        // called again.
        SetSystemPortSource({});
        ClearPortPaths();
        folder.reset();
    }
};

// Each case gives the listed ports, the saved comPort, and the row and PortID expected; PortID is
// the row plus one, or 0 when the list is empty.
TEST_F(FrmComSetTest, OpensOnTheSavedPortOrTheFirst)
{
    const struct {
        const char* name;
        std::vector<std::string> ports;
        int comPort;
        int row;
        int portId;
    } cases[] = {
        {"saved port listed", {"/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyS1"}, 3, 2, 3},
        {"saved port missing", {"/dev/ttyS0", "/dev/ttyS1"}, 5, 0, 1},
        {"no port saved", {"/dev/ttyS0"}, 0, 0, 1},
        {"no port at all", {}, 2, -1, 0},
    };
    // With comPort 3 and ports ttyUSB0, ttyS0, ttyS1 the dialog opens on row 2, PortID 3; a saved
    // 5 with two ports, or a 0, falls back to row 0, PortID 1.
    for (const auto& c : cases) {
        system = c.ports;
        comPort = static_cast<int16_t>(c.comPort);
        FrmComSet dialog;
        EXPECT_EQ(dialog.Combo1->count(), static_cast<int>(c.ports.size())) << c.name;
        EXPECT_EQ(dialog.Combo1->currentIndex(), c.row) << c.name;
        EXPECT_EQ(dialog.PortID, c.portId) << c.name;
        // The global keeps the saved value even when the dialog shows another row, so opening
        // never writes back.
        EXPECT_EQ(comPort, c.comPort) << c.name << ": opening changes nothing";
    }
    // The captions are checked against entries of the language table by their numbers.
    FrmComSet dialog;
    EXPECT_EQ(dialog.windowTitle(), QGetLangText(1401));
    EXPECT_EQ(dialog.Label1->text(), QGetLangText(1402));
    EXPECT_EQ(dialog.Label2->text(), QGetLangText(1403));
    EXPECT_EQ(dialog.CommandOK->text(), QGetLangText(101));
    EXPECT_EQ(dialog.CommandCancel->text(), QGetLangText(102));
}

TEST_F(FrmComSetTest, ReReadFollowsPortsThatComeAndGo)
{
    system = {"/dev/ttyS0", "/dev/ttyS1"};
    comPort = 1;
    FrmComSet dialog;
    // The re-read runs every 1000 ms while the dialog is open; the steps below call its slot
    // directly rather than wait.
    EXPECT_TRUE(dialog.ReShowComPortTimer->isActive());
    EXPECT_EQ(dialog.ReShowComPortTimer->interval(), 1000);
    // Row 1 gives PortID 2, so the re-reads have a choice to keep.
    dialog.Combo1->setCurrentIndex(1);  // the user picks COM2
    EXPECT_EQ(dialog.PortID, 2);

    const struct {
        const char* name;
        std::vector<std::string> ports;
        const char* shown;  // the entry chosen after the re-read, "" for none
        int portId;
    } steps[] = {
        {"a port after it is plugged in", {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"}, "COM2 (/dev/ttyS1)", 2},
        {"nothing changes", {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"}, "COM2 (/dev/ttyS1)", 2},
        {"a port before it renumbers it", {"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"},
         "COM3 (/dev/ttyS1)", 3},
        {"the chosen port is pulled out", {"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB0"}, "COM1 (/dev/ttyACM0)", 1},
        {"every port is pulled out", {}, "", 0},
        {"a port comes back", {"/dev/ttyS1"}, "COM1 (/dev/ttyS1)", 1},
    };
    // The choice follows the device path, not the row: with ttyACM0 put first, ttyS1 moves from
    // row 1 to row 2 and shows as COM3 with PortID 3. When the chosen device goes, row 0 is
    // chosen; with no ports, none is chosen and PortID is 0.
    for (const auto& step : steps) {
        system = step.ports;
        dialog.ReShowComPortTimer_Timer();
        EXPECT_EQ(dialog.Combo1->count(), static_cast<int>(step.ports.size())) << step.name;
        EXPECT_EQ(dialog.Combo1->currentText(), step.shown) << step.name;
        EXPECT_EQ(dialog.PortID, step.portId) << step.name;
    }

    // Cancel stops the timer, so no re-read runs after the dialog is closed.
    dialog.CommandCancel_Click();
    EXPECT_FALSE(dialog.ReShowComPortTimer->isActive());
}

TEST_F(FrmComSetTest, OkStoresTheChosenPortAndCancelNothing)
{
    // The program folder's file holds comPort=2 while the global is 1, so a write to either one
    // can be told apart.
    system = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2"};
    comPort = 1;
    {
        FrmComSet dialog;
        dialog.Combo1->setCurrentIndex(2);
        // Row 2 is chosen and then cancelled: neither the global nor the file changes.
        dialog.CommandCancel_Click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(comPort, 1);
        EXPECT_EQ(folder->Key("comPort"), "2") << "the file is left as it was";
    }
    FrmComSet dialog;
    dialog.Combo1->setCurrentIndex(2);
    // OK on row 2 sets comPort to 3 and comPath to that row's device, and rewrites the whole file
    // with CRLF line ends, both keys included.
    dialog.CommandOK_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(comPort, 3);
    EXPECT_EQ(comPath, "/dev/ttyS2");
    EXPECT_EQ(folder->Setup(), "[language]\r\nIsFirstRun=1\r\ncomPort=3\r\nStopBit=0\r\ncomPath=/dev/ttyS2\r\n");
}

// The kept comPath wins over comPort: comPort is 2, but ttyS1 now sits on row 2, so COM3 is shown;
// once the device is gone, row 0 is shown.
TEST_F(FrmComSetTest, OpensOnTheKeptDeviceWhateverItsNumberNow)
{
    const struct {
        const char* name;
        std::vector<std::string> ports;
        const char* path;
        const char* shown;
    } cases[] = {
        {"a port before it", {"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1"}, "/dev/ttyS1", "COM3 (/dev/ttyS1)"},
        {"its device gone", {"/dev/ttyACM0", "/dev/ttyS0"}, "/dev/ttyS1", "COM1 (/dev/ttyACM0)"},
    };
    for (const auto& c : cases) {
        system = c.ports;
        comPort = 2;
        comPath = c.path;
        FrmComSet dialog;
        EXPECT_EQ(dialog.Combo1->currentText(), c.shown) << c.name;
    }
}

// With no ports listed, OK sets comPort to 0 for this run, while the file keeps its 2.
TEST_F(FrmComSetTest, OkWithNoPortClearsThePortForThisRunOnly)
{
    comPort = 2;
    FrmComSet dialog;
    dialog.CommandOK_Click();
    EXPECT_EQ(comPort, 0);
    EXPECT_EQ(folder->Key("comPort"), "2");
}

TEST_F(FrmComSetTest, TypedDevicePathIsAddedAndChosen)
{
    // The pseudo-terminal gives a device path that really exists, for the typed path to be
    // accepted.
    radiosim::PtyRadio pty;  // only its pseudo-terminal is used
    std::string error;
    ASSERT_TRUE(pty.Open(error)) << error;
    system = {"/dev/ttyS0", "/dev/ttyS1"};
    comPort = 1;
    MsgScript script;

    FrmComSet dialog;
    // A path that does not exist brings up one message naming it; the dialog stays open and
    // nothing is stored.
    dialog.Text1->setText("/dev/vq-no-such-device");
    dialog.CommandOK_Click();
    ASSERT_EQ(script.Count(), 1u);
    EXPECT_NE(script.LastPrompt().find("/dev/vq-no-such-device"), std::string::npos);
    EXPECT_NE(dialog.result(), QDialog::Accepted) << "the dialog stays open";
    EXPECT_EQ(comPort, 1);
    EXPECT_EQ(folder->Key("comPort"), "2");

    // The spaces around the path are trimmed. The path is added after the two system ports as row
    // 2, so it becomes COM3 and is stored as 3.
    dialog.Text1->setText(" " + QString::fromStdString(pty.Path()) + " ");
    dialog.CommandOK_Click();
    // The count is still 1, so the accepted path brought up no new message.
    EXPECT_EQ(script.Count(), 1u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(comPort, 3);
    EXPECT_EQ(PortDevice(comPort), pty.Path());
    EXPECT_EQ(folder->Key("comPort"), "3");
    EXPECT_EQ(dialog.Combo1->currentText().toStdString(), "COM3 (" + pty.Path() + ")");

    // Later openings list the typed path with the system's ports.
    FrmComSet again;
    EXPECT_EQ(again.Combo1->count(), 3);
    EXPECT_EQ(again.PortID, 3);
}

TEST_F(FrmComSetTest, PortCommandOfTheMainWindowOpensIt)
{
    system = {"/dev/ttyS0"};
    FrmMain form;
    QString shown;
    // The zero-delay timer fires only once the dialog's modal loop runs; it records which dialog
    // is modal and closes it. Closing is not OK, so the file keeps 2.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            modal->close();
        }
    });
    form.MnuSetCom_Click();
    EXPECT_EQ(shown, "FrmComSet");
    EXPECT_EQ(folder->Key("comPort"), "2");
}

// A kept device that is not there now is shown as such, so that OK on the
// first port is the user's choice; while it is there nothing is shown.
TEST_F(FrmComSetTest, KeptDeviceThatIsNotThereIsShownAsNotPresent)
{
    // The kept path is not among the ports, so row 0 is shown and Label3 names the missing device.
    system = {"/dev/ttyS0"};
    comPort = 1;
    comPath = "/dev/vq-unplugged-cable";
    FrmComSet dialog;
    EXPECT_EQ(dialog.Combo1->currentText(), "COM1 (/dev/ttyS0)");
    EXPECT_FALSE(dialog.Label3->isHidden());
    EXPECT_NE(dialog.Label3->text().indexOf("/dev/vq-unplugged-cable"), -1);
    EXPECT_NE(dialog.Label3->text().indexOf("not present"), -1);

    // Once the kept path is listed, Label3 is hidden.
    comPath = "/dev/ttyS0";
    FrmComSet present;
    EXPECT_TRUE(present.Label3->isHidden());
}

// OK stores the choice in mysetup.ini; a write that fails says so.
TEST_F(FrmComSetTest, OkTellsWhenTheChoiceCannotBeWritten)
{
    system = {"/dev/ttyS0", "/dev/ttyS1"};
    comPort = 1;
    MsgScript script;
    // The fault injected at the file create step makes the write fail with the no-space reason
    // that the message below expects. It is cleared right after the click, so other writes work.
    SetSafeWriteFault(SafeWriteFault{SafeWriteStep::Create, 1});
    FrmComSet dialog;
    dialog.Combo1->setCurrentIndex(1);
    dialog.CommandOK_Click();
    SetSafeWriteFault(std::nullopt);
    ASSERT_EQ(script.Count(), 1u);
    EXPECT_EQ(script.LastPrompt(), FileErrorText(MySetupFile(), FileErrorReason(ENOSPC)));
    // The failed write still leaves the new choice set for this run.
    EXPECT_EQ(comPort, 2) << "the choice holds for this run";
    EXPECT_EQ(folder->Key("comPort"), "2") << "the file is left as it was";
}

// An installed program with no settings file (no folder for it, or its copy
// from the program folder failing): OK keeps the choice for this run, writes
// nothing, in the current folder neither, and says which folder could not be
// used and why.
TEST_F(FrmComSetTest, OkWithNoSettingsFileSaysWhichFolderAndWhy)
{
    namespace fs = std::filesystem;
    const fs::path program = folder->dir.path().toStdString();
    // The marker file makes the program behave as an installed copy, whose settings live outside
    // the program folder.
    std::ofstream(program / kInstalledMarker) << "installed\n";
    const fs::path home = program / "home";
    const fs::path here = program / "here";
    fs::create_directories(home);
    // The shipped setup is kept to prove at the end that it was not rewritten.
    const QByteArray shipped = folder->Setup();

    const struct {
        const char* name;
        std::optional<std::string> home;
        std::optional<SafeWriteFault> fault;
        std::string told;  // the line after "file error."
    } cases[] = {
        {"no HOME nor XDG_CONFIG_HOME", std::nullopt, std::nullopt,
         "no settings folder: neither XDG_CONFIG_HOME nor HOME is set"},
        {"the copy of the shipped setup fails", home.string(), SafeWriteFault{SafeWriteStep::Create, 1},
         (home / ".config/VQ68").string() + ": no space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the current folder holding other people's files, snapshotted to
        // prove that nothing is written there.
        test_env::MakeFolderOfOthersFiles(here);
        const auto before = FolderContent(here);
        // HOME is either left without a value or set to the test's folder, and XDG_CONFIG_HOME is
        // left without a value; the current folder becomes here.
        EnvVar homeVar("HOME", c.home);
        EnvVar xdgVar("XDG_CONFIG_HOME", std::nullopt);
        InFolder inHere(here);
        system = {"/dev/ttyS0", "/dev/ttyS1"};
        comPort = 1;
        MsgScript script;
        FrmComSet dialog;
        dialog.Combo1->setCurrentIndex(1);
        // The fault is set only around the OK click, so opening the dialog is not affected.
        SetSafeWriteFault(c.fault);
        dialog.CommandOK_Click();
        SetSafeWriteFault(std::nullopt);
        ASSERT_EQ(script.Count(), 1u);
        // The message is "file error." followed by a line naming the folder and the reason.
        EXPECT_EQ(script.LastPrompt(), "file error.\n" + c.told);
        // Unlike a typed path that does not exist, this failure still closes the dialog as
        // accepted.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(comPort, 2) << "the choice holds for this run";
        EXPECT_EQ(FolderContent(here), before);
        EXPECT_EQ(folder->Setup(), shipped);
        EXPECT_FALSE(fs::exists(home / ".config/VQ68/language/mysetup.ini"));
    }
}

}  // namespace
