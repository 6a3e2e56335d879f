#include "shell/QtMsgBox.h"
#include "shell/MainWindow.h"
#include "core/AppPath.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("VQ68");
    QCoreApplication::setApplicationName("VQ68");
    SetAppPath(QCoreApplication::applicationDirPath().toStdString());
    InstallQtMsgBox();
    ShowMainForm();
    return app.exec();
}
