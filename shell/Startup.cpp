#include "shell/Startup.h"

#include "ui/DialogHelpers.h"

#include "core/BatchFun.h"
#include "core/Config.h"
#include "core/DataFile.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/ToneCodec.h"
#include "core/Version.h"
#include "functions/FrmEMG.h"
#include "link/SerialLink.h"
#include "link/Transfer.h"
#include "printing/PrintTexts.h"
#include "shell/Handover.h"
#include "shell/MainWindow.h"
#include "shell/PortsPresent.h"
#include "shell/StartupFiles.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <clocale>
#include <filesystem>

void ResetGridEditState()
{
    GridEditRow = 0;
    GridEditCol = 0;
}

namespace {

// Numbers are read and written with "." as decimal point for the whole run,
// in this process only; the user's own settings are never touched.
void UseCNumberFormat()
{
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

// What the transfers and the hand-over need of the windows.
void ConnectServices()
{
    ShowEmbeddedViewer = [] { ShowFrmEMG(); };
    SaveCommand = [] {
        FrmMain* form = MainForm();
        return form != nullptr && form->SaveCommand();
    };
    SetSoftVersionPortCloser([] {
        if (ProgramSerialLink().IsPortOpen())
            ProgramSerialLink().ClosePort();
    });
}

void SetStartValues()
{
    EditFreNo = 0;
    PassWord.clear();
    FMFreMin = 88.0;
    FMFreMax = 108.0;
    RadioModelType = "VQ_68UV";
    ModelType = "VQ_68UV";
    ModelName = ModelTypeShow(ModelType);
    FreBandText = "UHF(400 - 480 MHz) VHF(136 - 174 MHz)";
    FreBandNo = 0;
    RadioVersion = kOwnVersion;
    ParseBandRanges();
    ReplyOffset = 0;
}

// The icon of every window that has none of its own: the installed theme
// icon, else the program's built-in copy (a staged program folder).
void UseProgramIcon()
{
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vq68"), QIcon(QStringLiteral(":/program/vq68.svg"))));
}

}  // namespace

void Main()
{
    ReadVersionIni();
    SkipInitFile = 0;
    HelpAvailable = 0;
    PrintAvailable = 0;
    InitMode = false;
    NoEcho = true;
    UseCNumberFormat();
    UseProgramIcon();
    InitLanguageState();
    ResetToneTables();  // the off text of the language just chosen
    SetStartValues();

    ReadMySetup();
    SettleComPortAtStart();
    // The first write of the settings tells whether they can be kept.
    const bool settingsKept = WriteMySetupAtStart();

    ResetGridEditState();
    InitNewData();
    SetEMGDefault();
    InitBuiltInMessages();
    InitCommonButtonTexts();
    InitPrintLanguageText();
    InstallSoftVersionLauncher();
    ConnectServices();
    KeepDialogsOnScreen();

    ShowMainForm();
    ReportMissingStartupFiles();
    if (!settingsKept)
        MsgBox(SettingsNotKeptMessage(), vbOKOnly + vbExclamation);

    LoadBatchFun();
    const bool noSettingIni = !std::filesystem::exists(SettingIniFile());
    ReadSettingIni();
    if (noSettingIni)
        WriteSettingIni();  // as at the end of the run, a failure is not told
}
