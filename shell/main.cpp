#include "shell/QtMsgBox.h"
#include "core/AppPath.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("VQ68");
    QCoreApplication::setApplicationName("VQ68");
    SetAppPath(QCoreApplication::applicationDirPath().toStdString());
    InstallQtMsgBox();
    QMainWindow w;
    w.setWindowTitle("VQ68");
    w.resize(900, 600);
    w.show();
    return app.exec();
}
