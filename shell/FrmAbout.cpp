/*
 * Builds the About dialog in code, with the icon and texts above two rules and the OK button and a
 * hidden system-info button beside the disclaimer. The constructor creates and lays out the
 * widgets and connects the buttons. It then runs Form_Load, which fills the texts.
 */
#include "shell/FrmAbout.h"

#include "core/MsgBox.h"
#include "ui/ControlEvents.h"
#include "ui/FormLanguage.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

QString AboutVersionLine(const QString& label, int major, int minor, int revision)
{
    // The numbers are printed in decimal without padding, so 2, 10 and 3 give "2.10.3" after the
    // label and a space.
    return label + QLatin1Char(' ') + QString::number(major) + QLatin1Char('.') + QString::number(minor) +
           QLatin1Char('.') + QString::number(revision);
}

FrmAbout::FrmAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setProperty(kTextIdProperty, 5052);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    QIcon icon = QApplication::windowIcon();
    // Without an application icon, a standard computer icon from the style takes its place, so the
    // label still shows a picture.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icon.pixmap(48, 48));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    // The title is bold and 1.6 times the default point size; the disclaimer below is 0.9 times.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    lblDisclaimer = new QLabel(this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);
    QFont smallFont = lblDisclaimer->font();
    smallFont.setPointSizeF(smallFont.pointSizeF() * 0.9);
    lblDisclaimer->setFont(smallFont);

    for (int i = 0; i < 2; ++i) {
        Line1[i] = new QFrame(this);
        NameControl(Line1[i], QStringLiteral("Line1"), i);
        Line1[i]->setFrameShape(QFrame::HLine);
        Line1[i]->setFrameShadow(QFrame::Sunken);
    }

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Text id 101 is the id SetCommandOKCancelCaption uses for OK, but that helper would not find
    // this button, whose name is cmdOK.
    cmdOK->setProperty(kTextIdProperty, 101);
    cmdOK->setMinimumWidth(96);
    cmdSysInfo = new QPushButton(this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setProperty(kTextIdProperty, 1036);
    // Hidden, so cmdSysInfo_Click and StartSysInfo run only when code clicks or calls them.
    cmdSysInfo->setVisible(false);

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addSpacing(8);
    text->addWidget(lblDescription);
    text->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(picIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblDisclaimer, 1);
    bottom->addSpacing(12);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(top, 1);
    layout->addWidget(Line1[0]);
    // setSpacing sets the default gap between all items of this layout, not only from here on, so
    // the two rules sit 2 pixels apart.
    layout->setSpacing(2);
    layout->addWidget(Line1[1]);
    layout->addSpacing(8);
    layout->addLayout(bottom);
    setMinimumWidth(420);

    connect(cmdOK, &QPushButton::clicked, this, &FrmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &FrmAbout::cmdSysInfo_Click);
    // OK answers both Enter and Escape.
    SetDialogKeys(this, cmdOK, cmdOK);

    // Form_Load runs last because it writes into the labels created above.
    Form_Load();
}

void FrmAbout::Form_Load()
{
    LoadFormLanguage(this);
    // The version numbers come from the program constants; only the label, text 2200, is
    // translated.
    lblVersion->setText(AboutVersionLine(QGetLangText(2200), kProgramMajor, kProgramMinor, kProgramRevision));
    // The title is the fixed application title, the same in every language.
    lblTitle->setText(QString::fromUtf8(kAppTitle));
    lblDisclaimer->setText(QGetLangText(2100));
    lblDescription->setText(QGetLangText(2101));
}

void FrmAbout::cmdOK_Click()
{
    accept();
}

void FrmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void FrmAbout::StartSysInfo()
{
    // A fixed notice with only OK, under the application title; nothing is started.
    MsgBox("此时系统信息不可用", vbOKOnly, kAppTitle);
}
