// The splash window frmSplash: a start picture for two seconds (or until it is
// clicked), then the main window. Nothing in the program opens it.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// The start picture of a language: StartE.jpg (1), StartC.jpg (2) in the
// program folder, none (empty) for any other language.
QString SplashPictureFile(int langIndex);

class FrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit FrmSplash(QWidget* parent = nullptr);

    QLabel* picLogo = nullptr;
    QTimer* Timer1 = nullptr;  // 2000 ms

public slots:
    void Timer1_Timer();
    void picLogo_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
};
