/*
 * Registers this program's file name and a launcher with core/Version.h. The launcher returns
 * false for a path that is not an executable file or will not start, and otherwise starts it
 * detached in its own folder and ends this process.
 */
#include "shell/Handover.h"

#include "core/Version.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <utility>

void InstallSoftVersionLauncher(std::function<void()> endProcess)
{
    SetProgramFileName(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());
    SetSoftVersionLauncher([end = std::move(endProcess)](const std::string& exePath) {
        const QString program = QString::fromStdString(exePath);
        const QFileInfo info(program);
        if (!info.isFile() || !info.isExecutable())
            return false;
        if (!QProcess::startDetached(program, QStringList(), info.absolutePath()))
            return false;
        if (end)
            end();
        else
            std::_Exit(0);
        return true;
    });
}
