/*
 * Shows the start picture of the current language in a frameless splash window, then opens the
 * main window. The constructor builds the picture label and its two-second timer and ends in
 * Form_Load, which loads the picture and starts the timer. The timeout and a left click on the
 * picture (caught by eventFilter) both go through Timer1_Timer, which stops the timer, closes the
 * splash and calls ShowMainForm.
 */
#include "shell/FrmSplash.h"

#include "core/AppPath.h"
#include "core/LangText.h"
#include "shell/MainWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

QString SplashPictureFile(int langIndex)
{
    switch (langIndex) {
    case 1: return QString::fromStdString(AppFile("StartE.jpg"));
    case 2: return QString::fromStdString(AppFile("StartC.jpg"));
    default: return {};
    }
}

FrmSplash::FrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    picLogo = new QLabel(this);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setAlignment(Qt::AlignCenter);
    picLogo->setMinimumSize(320, 200);
    picLogo->installEventFilter(this);
    Timer1 = new QTimer(picLogo);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &FrmSplash::Timer1_Timer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picLogo);

    Form_Load();
}

void FrmSplash::Form_Load()
{
    const QString file = SplashPictureFile(LangIndex);
    picLogo->setPixmap(file.isEmpty() ? QPixmap() : QPixmap(file));
    Timer1->start();
}

void FrmSplash::Timer1_Timer()
{
    // Stopped first, so a click followed by a timeout cannot open the main window twice.
    Timer1->stop();
    close();
    ShowMainForm();
}

void FrmSplash::picLogo_Click()
{
    Timer1_Timer();
}

bool FrmSplash::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on the picture counts; it is consumed, and every other event goes
    // to the base class.
    if (watched == picLogo && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        picLogo_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
