// Program folders of a test's own, so nothing a test writes reaches the
// staged program folder.
//
// TempProgramFolder: <tmp>/Version.ini and <tmp>/VQ68/{language/english.ini,
// Init/} copied from the staged program, without mysetup.ini and without the
// files a run leaves (Setting.ini, BatchFun.ini).
// ProgramFolder: language/english.ini from the staged program and a
// language/mysetup.ini the test writes.
// Either is AppPath() while the object lives.
#pragma once

#include "core/AppPath.h"
#include "core/Ini.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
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

struct ProgramFolder {
    QTemporaryDir dir;
    QString setupFile;

    explicit ProgramFolder(const QByteArray& setup = "[language]\r\nIsFirstRun=1\r\ncomPort=2\r\nStopBit=0\r\n")
    {
        QDir(dir.path()).mkpath("language");
        QFile::copy(QString(VQ_PROGRAM_DIR) + "/language/english.ini", dir.path() + "/language/english.ini");
        setupFile = dir.path() + "/language/mysetup.ini";
        Write(setup);
        SetAppPath(dir.path().toStdString());
    }
    ~ProgramFolder() { SetAppPath(VQ_PROGRAM_DIR); }

    void Write(const QByteArray& content) const
    {
        QFile f(setupFile);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
    }
    QByteArray Setup() const
    {
        QFile f(setupFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::string Key(const char* key) const
    {
        return GetIniString(setupFile.toStdString(), "language", key, "(none)", 256);
    }
};
