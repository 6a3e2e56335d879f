// Start-up against a program folder of the test's own, and shut-down through
// the main window.
#include "shell/Startup.h"

#include "core/AppPath.h"
#include "core/BatchFun.h"
#include "core/ChannelList.h"
#include "core/Config.h"
#include "core/DataFile.h"
#include "core/Globals.h"
#include "core/Ini.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "link/FrmComSet.h"
#include "link/PortList.h"
#include "link/SerialLink.h"
#include "link/Transfer.h"
#include "printing/PrintTexts.h"
#include "ui/FormLanguage.h"
#include "ui/Grid.h"
#include "shell/FrmAbout.h"
#include "shell/FrmInit.h"
#include "shell/MainWindow.h"
#include "tests/gui/FakeDev.h"
#include "tests/gui/ProgramFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tools/radiosim/PtyRadio.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

using test_env::EnvVar;

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_ = folder_.Path();
        ResetGlobals();
        BatchFunFlags.fill(0);
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "VQ68", "VQ68").remove("Settings");
    }

    void TearDown() override
    {
        CloseMain();
        SetSystemPortSource({});
        ClearPortPaths();
    }

    static void CloseMain()
    {
        if (FrmMain* form = MainForm())
            form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(program_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(program_ / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::string Setup(const char* key) const
    {
        return GetIniString((program_ / "language/mysetup.ini").string(), "language", key, "<missing>", 512);
    }

    TempProgramFolder folder_;
    fs::path program_;
};

// The serial ports the system lists from now on.
void Ports(std::vector<std::string> devices)
{
    SetSystemPortSource([devices] { return devices; });
}

// Ends this run and starts the next: what a run keeps in memory goes.
void Restart()
{
    if (FrmMain* form = MainForm())
        form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetGlobals();
    ClearPortPaths();
    Main();
}

TEST_F(StartupTest, FirstStartWithASavedPortThatIsGone)
{
    Write("language/mysetup.ini", "[language]\r\nIsFirstRun=1\r\ncomPort=7\r\nHandshaking=1\r\nStopBit=2\r\nFactoryFres=1\r\n");
    Ports({"/dev/ttyS3", "/dev/ttyS5"});
    Main();

    EXPECT_EQ(comPort, 1);
    EXPECT_EQ(comPath, "/dev/ttyS3");
    EXPECT_EQ(Handshaking, 1);
    EXPECT_EQ(StopBit, 2);
    EXPECT_EQ(FactoryFres, 1);
    EXPECT_EQ(Setup("IsFirstRun"), "0");
    EXPECT_EQ(Setup("comPort"), "1");
    EXPECT_EQ(Setup("comPath"), "/dev/ttyS3");
    EXPECT_EQ(Setup("StopBit"), "2");

    FrmMain* form = MainForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->GridReady);
    EXPECT_EQ(LangIndex, 1);
    EXPECT_EQ(ModelName, "VQ_68UV");
    EXPECT_EQ(form->windowTitle(),
              QString::fromStdString("VQ_68UV[VQ_68UV:" + FreBandText + "][") + QGetLangText(2012) + ":new.dat]");
    // The new document was there before the window drew its grid.
    EXPECT_TRUE(IsNewFile);
    ASSERT_GT(UFreDataCount, 0);
    for (int i = 0; i < UFreDataCount; ++i)
        EXPECT_FALSE(form->MSFlexGrid1[0]->TextMatrix(UFreData[i].FreNo, 1).isEmpty()) << UFreData[i].FreNo;
    // Built-in tables.
    EXPECT_EQ(LangMsg(MsgDataFile), "Data File");
    EXPECT_EQ(StrOK[1], "&OK");
    EXPECT_EQ(StrOnOff[2][1], "ON");
    // Numbers use "." in this process whatever the user's locale.
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(QLocale().toString(1.5, 'f', 1), "1.5");
    // After the window: batch flags and Setting.ini.
    EXPECT_EQ(Read("BatchFun.ini"), Bytes({1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}));
    EXPECT_EQ(SettingIniData, (SettingIniType{0, 0, 1, 0}));
    EXPECT_EQ(Read("Setting.ini"), Bytes({0, 0, 0, 0, 1, 0, 0, 0})) << "written at start-up when missing";
    EXPECT_FALSE(FactoryTestMode);

    // Shut-down writes Setting.ini and the window geometry.
    CloseMain();
    EXPECT_EQ(MainForm(), nullptr);
    EXPECT_EQ(Read("Setting.ini"), Bytes({0, 0, 0, 0, 1, 0, 0, 0}));
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "VQ68", "VQ68");
    EXPECT_TRUE(stored.contains("Settings/MainWidth"));
}

TEST_F(StartupTest, MissingSetupFileAndNoPorts)
{
    Ports({});
    Main();
    EXPECT_FALSE(IsFirstRun);
    EXPECT_EQ(comPort, 0);
    EXPECT_EQ(Setup("comPort"), "0");
    EXPECT_EQ(Setup("IsFirstRun"), "<missing>");
    ASSERT_NE(MainForm(), nullptr);
    EXPECT_TRUE(MainForm()->isVisible());
}

TEST_F(StartupTest, FilesOfAnEarlierRun)
{
    Write("language/mysetup.ini", "[language]\nIsFirstRun=0\nSkin=1\ncomPort=2\nHandshaking=fast\nStopBit=1\nFactoryFres=0\n");
    Write("Setting.ini", Bytes({1, 0, 1, 0, 0, 0, 9, 0}));
    Write("TestData.ini", std::string(kFactoryTestMarker) + std::string(20, ' '));
    std::string flags = Bytes({1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0});
    Write("BatchFun.ini", flags);

    Ports({"/dev/ttyS0", "/dev/ttyS1"});
    Main();
    EXPECT_EQ(comPort, 2);
    EXPECT_EQ(Handshaking, 0) << "a value that does not convert reads as 0";
    EXPECT_EQ(StopBit, 1);
    EXPECT_EQ(Setup("comPort"), "2");
    EXPECT_EQ(SettingIniData, (SettingIniType{1, 1, 1, 9}));
    EXPECT_TRUE(FactoryTestMode);
    EXPECT_EQ(BatchFunFlags[kBatchFunCompander], 0);
    EXPECT_EQ(Read("BatchFun.ini"), flags);
    EXPECT_EQ(Read("Setting.ini"), Bytes({1, 0, 1, 0, 0, 0, 9, 0})) << "an existing file waits for the end";

    CloseMain();
    EXPECT_EQ(Read("Setting.ini"), Bytes({1, 0, 1, 0, 1, 0, 9, 0}));
}

// A missing or unreadable language file or version table: the program starts
// all the same and says once, at start-up, which file it misses and where it
// looks for it. Without the version table a data file of the program's own
// version opens without the hand-over question.
TEST_F(StartupTest, MissingFilesAreNamedOnceAtStartUp)
{
    const std::string langFile = (program_ / "language" / "english.ini").string();
    const std::string versionFile = (program_.parent_path() / "Version.ini").string();
    const std::string langMissing = "The language file is missing:\n" + langFile +
                                    "\nMenus and captions stay empty until it can be read there.";
    const std::string langUnreadable = "The language file cannot be read:\n" + langFile +
                                       "\nMenus and captions stay empty until it can be read there.";
    const std::string versionMissing = "The version table is missing:\n" + versionFile +
                                       "\nData files and radios of other program versions cannot be handed over "
                                       "to the program that handles them.";
    struct MissingCase {
        const char* name;
        bool noLang;
        bool langIsFolder;  // a language file that cannot be read
        bool noVersion;
        std::string message;  // empty: no message
    };
    const std::vector<MissingCase> cases = {
        {"all there", false, false, false, ""},
        {"language file missing", true, false, false, langMissing},
        {"language file unreadable", true, true, false, langUnreadable},
        {"version table missing", false, false, true, versionMissing},
        {"both missing", true, false, true, langMissing + "\n\n" + versionMissing},
    };
    const std::string langCopy = (program_.parent_path() / "english.keep").string();
    fs::copy_file(langFile, langCopy);
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(langFile);
        fs::copy_file(langCopy, langFile);
        if (!fs::exists(versionFile))
            fs::copy_file(fs::path(VQ_PROGRAM_DIR).parent_path() / "Version.ini", versionFile);
        if (c.noLang) {
            fs::remove(langFile);
            if (c.langIsFolder)
                fs::create_directory(langFile);
        }
        if (c.noVersion)
            fs::remove(versionFile);

        ResetGlobals();
        MsgScript boxes;
        Ports({});
        Main();
        ASSERT_NE(MainForm(), nullptr);
        EXPECT_TRUE(MainForm()->isVisible());
        if (c.message.empty()) {
            EXPECT_EQ(boxes.Count(), 0u);
        } else {
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.LastPrompt(), c.message);
            EXPECT_EQ(boxes.Asked()[0].style, vbOKOnly + vbExclamation);
            EXPECT_EQ(boxes.Asked()[0].title, "VQ68");
        }

        // A data file of this program's own version opens without a question.
        boxes.Clear();
        const std::string file = (program_ / "own.dat").string();
        ASSERT_TRUE(SaveFile(file));
        EXPECT_TRUE(OpenFile(file));
        EXPECT_EQ(boxes.Count(), 0u);
        CloseMain();
    }
    fs::remove_all(langFile);
    fs::copy_file(langCopy, langFile);
}

// A window that notes when it is closed.
class NotingWindow : public QWidget {
public:
    NotingWindow(const char* name, std::vector<std::string>& closed) : name_(name), closed_(closed) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closed_.push_back(name_);
        QWidget::closeEvent(event);
    }

private:
    std::string name_;
    std::vector<std::string>& closed_;
};

TEST_F(StartupTest, ClosingTheMainWindowClosesTheOthersNewestFirst)
{
    Ports({});
    Main();
    std::vector<std::string> closed;
    NotingWindow first("first", closed);
    NotingWindow second("second", closed);
    NotingWindow third("third", closed);
    first.show();
    second.show();
    third.show();
    second.hide();
    second.show();  // shown again: still the second one loaded
    CloseMain();
    EXPECT_EQ(closed, (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(third.isVisible());
}

// The port chosen in the port dialog is found again at the next start by its
// device: a cable under its stable name whatever node it got, and a typed
// path (a pseudo-terminal here) that the system does not list.
TEST_F(StartupTest, ChosenPortsAreFoundAgainByTheirDevice)
{
    FakeDev dev;
    const std::string uart = dev.Node("ttyS0");
    const std::string cableA = dev.Plug("usb-FTDI_Cable_A1-if00-port0", "ttyUSB0");
    Ports({uart, dev.Node("ttyUSB0")});
    Main();
    {
        FrmComSet dialog;
        dialog.Combo1->setCurrentIndex(dialog.Combo1->findText(QString::fromStdString("COM1 (" + cableA + ")")));
        dialog.CommandOK_Click();
    }
    EXPECT_EQ(Setup("comPath"), cableA);

    // Another cable took the cable's node, the cable came back on another.
    const std::string cableB = dev.Plug("usb-Prolific_Cable_B2-if00-port0", "ttyUSB0");
    dev.Plug("usb-FTDI_Cable_A1-if00-port0", "ttyUSB1");
    Ports({uart, dev.Node("ttyUSB0"), dev.Node("ttyUSB1")});
    Restart();
    EXPECT_EQ(comPath, cableA);
    EXPECT_EQ(PortDevice(comPort), cableA);
    EXPECT_EQ(Setup("comPath"), cableA);
    EXPECT_EQ(Setup("comPort"), std::to_string(comPort));

    // The cable is not there at one start: the run takes the first port's
    // number, but the cable stays the choice (a transfer opens nothing else),
    // and it is found again once it is back.
    dev.Unplug("usb-FTDI_Cable_A1-if00-port0", "ttyUSB1");
    Ports({uart, dev.Node("ttyUSB0")});
    Restart();
    EXPECT_EQ(comPort, 1);
    EXPECT_EQ(comPath, cableA);
    EXPECT_EQ(Setup("comPath"), cableA);
    dev.Plug("usb-FTDI_Cable_A1-if00-port0", "ttyUSB2");
    Ports({uart, dev.Node("ttyUSB0"), dev.Node("ttyUSB2")});
    Restart();
    EXPECT_EQ(comPath, cableA);
    EXPECT_EQ(PortDevice(comPort), cableA);

    // A typed path: offered again after the system's ports, and chosen.
    radiosim::PtyRadio pty;
    std::string error;
    ASSERT_TRUE(pty.Open(error)) << error;
    {
        FrmComSet dialog;
        dialog.Text1->setText(QString::fromStdString(pty.Path()));
        dialog.CommandOK_Click();
    }
    EXPECT_EQ(comPort, 4);
    Restart();
    EXPECT_EQ(comPort, 4);
    EXPECT_EQ(comPath, pty.Path());
    EXPECT_EQ(Setup("comPath"), pty.Path());
    FrmComSet dialog;
    EXPECT_EQ(dialog.Combo1->count(), 4);
    EXPECT_EQ(dialog.Combo1->currentText().toStdString(), "COM4 (" + pty.Path() + ")");
}

// The main window (and every window without an icon of its own) carries the
// program's icon: the installed theme icon, else the built-in copy of the same
// picture.
TEST_F(StartupTest, TheMainWindowCarriesTheProgramsIcon)
{
    Ports({});
    Main();
    ASSERT_NE(MainForm(), nullptr);
    const QIcon own(QString(VQ_SOURCE_DIR) + "/resources/desktop/vq68.svg");
    ASSERT_FALSE(own.pixmap(32, 32).isNull()) << "the SVG icon engine is missing";
    const QIcon shown = MainForm()->windowIcon();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
              own.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32));
    // The About box shows it too.
    FrmAbout about(MainForm());
    EXPECT_EQ(about.picIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              own.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32));
}

// Settings that cannot be kept are told once at start-up, naming where they
// would go; Setting.ini and BatchFun.ini that cannot be written stay silent.
TEST_F(StartupTest, SettingsThatCannotBeKeptAreToldOnce)
{
    {
        // An installed program whose user folder cannot be made: its
        // XDG_CONFIG_HOME is a file.
        std::ofstream(program_ / kInstalledMarker) << "installed\n";
        const fs::path xdg = program_.parent_path() / "xdg";
        std::ofstream(xdg) << "not a folder";
        EnvVar xdgVar("XDG_CONFIG_HOME", xdg.string());
        MsgScript boxes;
        Ports({});
        Main();
        ASSERT_NE(MainForm(), nullptr);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.LastPrompt(), "The settings cannot be saved in the settings folder:\n" + (xdg / "VQ68").string() +
                                          "\nChanges to the settings (such as the serial port) will not be kept.");
        EXPECT_EQ(boxes.Asked()[0].style, vbOKOnly + vbExclamation);
        EXPECT_EQ(boxes.Asked()[0].title, "VQ68");
        CloseMain();
        EXPECT_EQ(boxes.Count(), 1u) << "and not again at shut-down";
        fs::remove(program_ / kInstalledMarker);
    }
    {
        // A writable settings folder where Setting.ini and BatchFun.ini cannot be written.
        fs::create_directory(program_ / "Setting.ini");
        fs::create_directory(program_ / "BatchFun.ini");
        MsgScript boxes;
        Ports({});
        Main();
        ASSERT_NE(MainForm(), nullptr);
        CloseMain();
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(Setup("comPort"), "0");
    }
}

// An installed program run with neither HOME nor XDG_CONFIG_HOME has no
// settings file: start-up says once that the settings will not be kept, and
// no settings write of the run (start-up, the first-run options, shut-down)
// touches the current folder or the program folder.
TEST_F(StartupTest, NoSettingsFileWritesNowhere)
{
    std::ofstream(program_ / kInstalledMarker) << "installed\n";
    Write("language/mysetup.ini", "[language]\r\nIsFirstRun=1\r\ncomPort=1\r\n");
    const fs::path here = program_.parent_path() / "here";
    test_env::MakeFolderOfOthersFiles(here);
    const auto hereBefore = test_env::FolderContent(here);
    const auto programBefore = test_env::FolderContent(program_);
    {
        test_env::InFolder inHere(here);
        EnvVar homeVar("HOME", std::nullopt);
        EnvVar xdgVar("XDG_CONFIG_HOME", std::nullopt);
        MsgScript boxes;
        Ports({"/dev/ttyS0"});
        Main();
        ASSERT_NE(MainForm(), nullptr);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.LastPrompt(), SettingsNotKeptMessage());
        EXPECT_FALSE(WriteFactoryFresSetting(1));
        CloseMain();
        EXPECT_EQ(boxes.Count(), 1u);
    }
    EXPECT_EQ(test_env::FolderContent(here), hereBefore);
    EXPECT_EQ(test_env::FolderContent(program_), programBefore);
}

}  // namespace

// The device chosen is not there at start-up while another port is: Read,
// Write and the embedded read open nothing and say that the chosen device is
// not there.
TEST_F(StartupTest, ChosenDeviceMissingAtStartIsNeverSwappedForAnother)
{
    radiosim::PtyRadio other;  // a port the user did not choose
    std::string error;
    ASSERT_TRUE(other.Open(error)) << error;
    other.Start();
    const std::string chosen = (program_ / "ttyUSB-unplugged").string();
    Write("language/mysetup.ini", "[language]\r\nIsFirstRun=0\r\ncomPort=2\r\ncomPath=" + chosen + "\r\n");
    Ports({other.Path()});
    Main();
    EXPECT_EQ(comPort, 1);
    EXPECT_EQ(Setup("comPort"), "1");
    EXPECT_EQ(Setup("comPath"), chosen);

    MsgScript boxes({vbOK, vbOK, vbOK});
    ReadAllFromRadio();
    WriteAllToRadio();
    ReadRMGDataFromRadio();
    EXPECT_EQ(CommMode, 0);
    const std::string shown = GetLangText(2002) + "\n" + OpenFailureText(OpenFailure::Gone, chosen, "");
    ASSERT_EQ(boxes.Count(), 3u);
    for (const MsgRequest& r : boxes.Asked())
        EXPECT_EQ(r.prompt, shown);
    EXPECT_EQ(other.With([](radiosim::RadioSim& s) { return s.Count(radiosim::Kind::Any); }), 0);
}
