#include "core/AppPath.h"
#include "ui/QtMsgBox.h"
#include "shell/Startup.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv)
{
    // A write over the file-size limit then fails with EFBIG and is reported
    // like any other failed write, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("VQ68");
    QCoreApplication::setApplicationName("VQ68");
    QGuiApplication::setDesktopFileName(QStringLiteral("vq68"));  // the menu entry, for the window's icon
    // applicationDirPath() resolves links: started through bin/vq68 it is
    // still the installed program folder.
    SetAppPath(QCoreApplication::applicationDirPath().toStdString());
    InstallQtMsgBox();
    Main();
    return app.exec();
}
