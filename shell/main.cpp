#include "core/AppPath.h"
#include "shell/QtMsgBox.h"
#include "shell/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("VQ68");
    QCoreApplication::setApplicationName("VQ68");
    SetAppPath(QCoreApplication::applicationDirPath().toStdString());
    InstallQtMsgBox();
    Main();
    return app.exec();
}
