// Two runs of an installed program folder: the choices made in the first are
// kept in the user's folder for the second, whether or not this process could
// write in the install. tests/install/installed_program.sh installs the
// program (as laid down, and read-only), points VQ_INSTALLED_PROGRAM at its
// program folder and HOME at a folder of its own, and checks afterwards that
// nothing under the install prefix changed.
#include "channels/FrmCHBatch.h"
#include "core/AppPath.h"
#include "core/BatchFun.h"
#include "core/Config.h"
#include "core/Globals.h"
#include "core/Ini.h"
#include "link/FrmComSet.h"
#include "link/PortList.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Start()
{
    ResetGlobals();
    BatchFunFlags.fill(0);
    Main();
    ASSERT_NE(MainForm(), nullptr);
}

void End()
{
    MainForm()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MainForm(), nullptr);
}

TEST(InstalledProgram, ChoicesAreKeptPerUser)
{
    const char* program = std::getenv("VQ_INSTALLED_PROGRAM");
    if (program == nullptr)
        GTEST_SKIP() << "run by tests/install/installed_program.sh on an installed copy";
    const fs::path user = UserSettingsFolder();
    ASSERT_FALSE(user.empty());
    ASSERT_FALSE(fs::exists(user)) << "the first run starts without settings of its own";
    SetAppPath(program);
    ASSERT_TRUE(ProgramInstalled());
    // Three serial ports, kept by their device paths between the runs.
    const fs::path ports = fs::path(testing::TempDir()) / "installed_ports";
    fs::create_directories(ports);
    std::vector<std::string> devices;
    for (const char* name : {"ttyS0", "ttyS1", "ttyS2"}) {
        std::ofstream(ports / name).put('\0');
        devices.push_back((ports / name).string());
    }
    SetSystemPortSource([devices] { return devices; });

    // First run: the shipped setup, then port 3 and the batch item "step" off.
    Start();
    EXPECT_EQ(comPort, 1);
    {
        FrmComSet dialog(MainForm());
        dialog.Combo1->setCurrentIndex(2);
        dialog.CommandOK->click();
    }
    EXPECT_EQ(comPort, 3);
    {
        FrmCHBatch dialog(MainForm());
        dialog.show();
        dialog.CommandFun->click();
        ASSERT_EQ(dialog.Check2[5]->isChecked(), true);
        dialog.Check2[5]->click();
        dialog.CommandClose->click();
    }
    EXPECT_EQ(BatchFunFlags[5], 0);
    End();

    // Second run: both choices are back.
    Start();
    EXPECT_EQ(comPort, 3);
    EXPECT_EQ(BatchFunFlags[5], 0);
    EXPECT_EQ(BatchFunFlags[4], 1);
    End();

    EXPECT_EQ(GetIniString((user / "language/mysetup.ini").string(), "language", "comPort", "", 64), "3");
    EXPECT_EQ(GetIniString((user / "language/mysetup.ini").string(), "language", "comPath", "", 64), devices[2]);
    EXPECT_EQ(GetIniString((user / "language/mysetup.ini").string(), "language", "IsFirstRun", "", 64), "0");
    const std::string flags = ReadAll(user / "BatchFun.ini");
    ASSERT_EQ(flags.size(), static_cast<std::size_t>(kBatchFunCount));
    EXPECT_EQ(flags[5], 0);
    EXPECT_EQ(ReadAll(user / "Setting.ini"), std::string("\0\0\0\0\1\0\0\0", 8));

    SetSystemPortSource({});
    SetAppPath(VQ_PROGRAM_DIR);
}

}  // namespace
