// A program folder of a test's own: <tmp>/Version.ini and
// <tmp>/VQ68/{language/english.ini, Init/} copied from the staged program,
// without mysetup.ini and without the files a run leaves (Setting.ini,
// BatchFun.ini). The program folder is AppPath() while the object lives.
#pragma once

#include "core/AppPath.h"

#include <QTemporaryDir>

#include <filesystem>
#include <string>

class TempProgramFolder {
public:
    TempProgramFolder()
    {
        namespace fs = std::filesystem;
        const fs::path staged = VQ_PROGRAM_DIR;
        const fs::path root = root_.path().toStdString();
        path_ = root / "VQ68";
        fs::create_directories(path_ / "language");
        fs::copy(staged.parent_path() / "Version.ini", root / "Version.ini");
        fs::copy(staged / "language" / "english.ini", path_ / "language" / "english.ini");
        fs::copy(staged / "Init", path_ / "Init", fs::copy_options::recursive);
        SetAppPath(path_.string());
    }
    ~TempProgramFolder() { SetAppPath(VQ_PROGRAM_DIR); }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    QTemporaryDir root_;
    std::filesystem::path path_;
};
