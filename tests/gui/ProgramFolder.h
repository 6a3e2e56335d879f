// A program folder of a test's own: language/english.ini from the staged
// program and a language/mysetup.ini the test writes, so settings written by
// a dialog never reach the staged folder.
#pragma once

#include "core/AppPath.h"
#include "core/Ini.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <string>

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
