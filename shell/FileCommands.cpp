// The File menu's document commands (New, Open, Save, Save As) and
// Settings > Init: the questions they ask, the data-file dialog, and the
// calls of the data-file operations. Exit is the window's close.
#include "core/DataFile.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Ini.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "shell/FrmModel.h"
#include "shell/MainWindow.h"
#include "ui/DialogHelpers.h"

#include <QFileDialog>
#include <QStringList>

#include <cstddef>

namespace {

constexpr int kSaveQuestionStyle = vbYesNoCancel + vbExclamation;
constexpr int kClearQuestionStyle = vbOKCancel + vbExclamation;
constexpr int kOverwriteQuestionStyle = vbOKCancel + vbQuestion;
// New reads its save question straight from the language file, into a
// larger buffer than the other texts get.
constexpr std::size_t kSaveQuestionBufSize = 512;

// InitMode is true exactly while Settings > Init runs New.
class InitModeScope {
public:
    InitModeScope() { InitMode = true; }
    ~InitModeScope() { InitMode = false; }
    InitModeScope(const InitModeScope&) = delete;
    InitModeScope& operator=(const InitModeScope&) = delete;
};

std::string ToPath(const QString& path) { return path.toStdString(); }
QString FromPath(const std::string& path) { return QString::fromStdString(path); }

}  // namespace

bool FrmMain::SaveBeforeGoingOn(const std::string& question)
{
    if (!IsDataModified())
        return true;
    switch (MsgBox(question, kSaveQuestionStyle)) {
    case vbYes:
        // Only data that is safe on disk may be discarded.
        return SaveCommand();
    case vbNo:
        return true;
    default:
        return false;
    }
}

void FrmMain::mnuFileNew_Click()
{
    const std::string question = GetLangSectionText("MSG", 9001, kSaveQuestionBufSize);
    if (!SaveBeforeGoingOn(question))
        return;
    if (!InitMode && MsgBox(LangMsg(MsgAllDataCleared), kClearQuestionStyle) != vbOK)
        return;
    CloseGridEditors();
    NewFile();
}

void FrmMain::MnuSetInit_Click()
{
    InitModeScope initMode;
    mnuFileNew_Click();
}

void FrmMain::mnuFileOpen_Click()
{
    if (!SaveBeforeGoingOn(LangMsg(MsgFileModified)))
        return;
    OpenDataFileDialog();
}

bool FrmMain::OpenDataFileDialog()
{
    const QString path = ChooseFile(false, dialogFileName_);
    if (path.isEmpty())
        return false;
    dialogFileName_ = path;
    CloseGridEditors();
    // Only an accepted file becomes the document and gives it its name.
    return OpenFile(ToPath(path));
}

void FrmMain::mnuFileSave_Click()
{
    SaveCommand();
}

bool FrmMain::SaveCommand()
{
    if (IsNewFile)
        return SaveAsCommand();
    std::string question = "\"";
    question += GetFileTitle(DataFileName);
    question += "\"";
    question += LangMsg(MsgFileOverwrite);
    if (MsgBox(question, kOverwriteQuestionStyle) != vbOK)
        return false;
    return SaveDataFile(DataFileName);
}

void FrmMain::mnuFileSaveAs_Click()
{
    SaveAsCommand();
}

bool FrmMain::SaveAsCommand()
{
    dialogFileName_ = FromPath(DataFileName);
    const QString path = ChooseFile(true, dialogFileName_);
    if (path.isEmpty())
        return false;
    dialogFileName_ = path;
    // The file dialog has asked before replacing an existing file.
    return SaveDataFile(ToPath(path));
}

// Saving does not redraw the window: the caption names the new file from the
// next full redraw on.
bool FrmMain::SaveDataFile(const std::string& path)
{
    // A failure has been reported; the document keeps its name and stays modified.
    return SaveFile(path);
}

QString FrmMain::ChooseFile(bool saving, const QString& fileName)
{
    if (ChooseDataFile)
        return ChooseDataFile(saving, fileName);
    return ChooseFileName(this, saving, fileName, DataFileFilter());
}

void FrmMain::MnuModelInfo_Click()
{
    FrmModel model(this);
    model.exec();
}
