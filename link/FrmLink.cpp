/*
 * Implements the first-run link dialog: it lists the ports, keeps the globals comPort and comPath
 * on every selection change, and on OK saves the choice, opens that port at 9600 baud, 8 data
 * bits, no parity, one stop bit, sends the program frame and waits for an acknowledgement.
 * Command1_Click calls initComm2 and then WriteLink2, which starts the 300 ms LinkWaitTimer;
 * readyRead queues DeliverIfReady, which reads once threshold_ bytes are waiting and hands them to
 * MSComm1_OnComm. An acknowledgement stops the wait, clears IsFirstRun and starts EndTimer, which
 * accepts the dialog 100 ms later; no acknowledgement within 300 ms shows "Communication Error!".
 * Form_Unload, run from done and from the destructor, stops the timers and closes the port.
 */
#include "link/FrmLink.h"

#include "core/Globals.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "link/FrmComSet.h"
#include "link/PortList.h"
#include "ui/ControlEvents.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTimer>
#include <QVBoxLayout>

LoadFrmLink::LoadFrmLink(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LoadFrmLink"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("Initial Setup"));

    Label1 = new QLabel(QStringLiteral("Com Port"), this);
    NameControl(Label1, QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    NameControl(Combo1, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(220);
    Text1 = new QPlainTextEdit(this);
    NameControl(Text1, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setMinimumSize(360, 140);
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    NameControl(Command1, QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    NameControl(Command2, QStringLiteral("Command2"));
    for (QPushButton* b : {Command1, Command2})
        b->setMinimumWidth(88);

    // Owned by the dialog; it is configured and opened again on every OK by initComm2.
    MSComm1 = new QSerialPort(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));
    auto timer = [this](const char* name, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        return t;
    };
    ReShowComPortTimer = timer("ReShowComPortTimer", 1000);
    LinkWaitTimer = timer("LinkWaitTimer", 300);
    EndTimer = timer("EndTimer", 100);

    auto* port = new QHBoxLayout;
    port->addWidget(Label1);
    port->addWidget(Combo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(port);
    layout->addWidget(Text1, 1);
    layout->addLayout(buttons);

    OnClick(Combo1, [this] { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, &LoadFrmLink::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &LoadFrmLink::Command2_Click);
    connect(ReShowComPortTimer, &QTimer::timeout, this, &LoadFrmLink::ReShowComPortTimer_Timer);
    connect(LinkWaitTimer, &QTimer::timeout, this, &LoadFrmLink::LinkWaitTimer_Timer);
    connect(EndTimer, &QTimer::timeout, this, &LoadFrmLink::EndTimer_Timer);
    connect(MSComm1, &QSerialPort::readyRead, this, &LoadFrmLink::OnReadyRead);
    SetDialogKeys(this, Command2, Command1);

    Form_Load();
}

LoadFrmLink::~LoadFrmLink()
{
    // Also covers a dialog destroyed without done, so no timer fires and no port stays open after
    // destruction.
    Form_Unload();
}

void LoadFrmLink::Form_Load()
{
    ShowLinkHelpText();
    LinkWaitTimer->stop();
    // The chosen number is not used here; the globals are taken from whatever row ends up
    // selected.
    ShowComPortList(*Combo1, comPath.empty() ? comPort : PortNumberOf(comPath));
    KeepComPort(*Combo1, Combo1->currentIndex());
    ReShowComPortTimer->start();
}

void LoadFrmLink::ShowLinkHelpText()
{
    auto q = [](const std::string& text) { return QString::fromStdString(text); };
    const QString nl = QStringLiteral("\n");
    Text1->setPlainText(q(GetLangSectionText("MSG", 9014)) + nl + nl + q(GetLangSectionText("MSG", 9010)) + nl +
                        q(GetLangSectionText("MSG", 9011)) + nl + q(GetLangSectionText("MSG", 9012)) + nl +
                        q(GetLangSectionText("MSG", 9013)));
}

void LoadFrmLink::Combo1_Click()
{
    KeepComPort(*Combo1, Combo1->currentIndex());
}

void LoadFrmLink::ReShowComPortTimer_Timer()
{
    // comPort is the wanted port because every selection change and re-read copies the selected
    // row into it.
    ShowComPortList(*Combo1, comPort);
    KeepComPort(*Combo1, Combo1->currentIndex());
}

void LoadFrmLink::Command1_Click()
{
    KeepComPort(*Combo1, Combo1->currentIndex());
    // A row without a port number writes nothing to the settings file.
    if (comPort > 0)
        SaveComPortChoice();
    if (initComm2())
        WriteLink2();
}

void LoadFrmLink::Command2_Click()
{
    reject();
}

bool LoadFrmLink::initComm2()
{
    if (MSComm1->isOpen())
        MSComm1->close();
    // A threshold of 1 lets any byte through while nothing has been sent; WriteLink2 raises it to
    // 3, the length IsLink2 needs.
    threshold_ = 1;
    const std::string device = TransferDevice(comPort);
    // An empty device from TransferDevice skips opening, so it is reported as a port that cannot
    // be opened.
    bool opened = false;
    if (!device.empty()) {
        MSComm1->setPortName(QString::fromStdString(device));
        MSComm1->setBaudRate(QSerialPort::Baud9600);
        MSComm1->setDataBits(QSerialPort::Data8);
        MSComm1->setParity(QSerialPort::NoParity);
        MSComm1->setStopBits(QSerialPort::OneStop);
        MSComm1->setFlowControl(QSerialPort::NoFlowControl);
        opened = MSComm1->open(QIODevice::ReadWrite);
    }
    if (!opened) {
        MsgBox("Cannot Open Communication Port.", vbOKOnly | vbCritical);
        return false;
    }
    return true;
}

void LoadFrmLink::WriteLink2()
{
    if (!MSComm1->isOpen())
        return;
    // Discards bytes left from before, so the reply read after the frame starts with the reply.
    MSComm1->clear(QSerialPort::AllDirections);
    threshold_ = 3;
    const Bytes program = ProgramFrame().Data;
    MSComm1->write(reinterpret_cast<const char*>(program.data()), static_cast<qint64>(program.size()));
    // Started after the write; a reply that completes after 300 ms is still read, but the error
    // has already been shown.
    LinkWaitTimer->start();
}

bool LoadFrmLink::IsLink2(const Bytes& rBuffer)
{
    // For example 'Z', 'B', kAckByte matches, a longer buffer with that prefix matches too, and a
    // two-byte buffer never does.
    return rBuffer.size() >= 3 && rBuffer[0] == 'Z' && rBuffer[1] == 'B' && rBuffer[2] == kAckByte;
}

void LoadFrmLink::OnReadyRead()
{
    // Handled through a queued call, so a message box shown while one reply is
    // handled never holds up the next.
    if (deliveryQueued_)
        return;
    // The flag collapses several readyRead signals into one queued call until that call runs.
    deliveryQueued_ = true;
    QMetaObject::invokeMethod(this, &LoadFrmLink::DeliverIfReady, Qt::QueuedConnection);
}

void LoadFrmLink::DeliverIfReady()
{
    // The flag is cleared first, so data arriving during handling queues a new call; with fewer
    // than threshold_ bytes waiting nothing is read and the next readyRead tries again.
    deliveryQueued_ = false;
    if (!MSComm1->isOpen() || threshold_ < 1 || MSComm1->bytesAvailable() < threshold_)
        return;
    // readAll takes every waiting byte, so bytes after the acknowledgement are part of the buffer
    // checked.
    const QByteArray all = MSComm1->readAll();
    MSComm1_OnComm(Bytes(reinterpret_cast<const uint8_t*>(all.constData()),
                         reinterpret_cast<const uint8_t*>(all.constData()) + all.size()));
}

void LoadFrmLink::MSComm1_OnComm(const Bytes& received)
{
    if (!IsLink2(received))
        return;  // the reply wait reports it
    LinkWaitTimer->stop();
    IsFirstRun = false;
    EndTimer->start();
}

void LoadFrmLink::LinkWaitTimer_Timer()
{
    // Stopped before the message box so the error is shown once per frame sent.
    LinkWaitTimer->stop();
    MsgBox("Communication Error!", vbOKOnly);
}

void LoadFrmLink::EndTimer_Timer()
{
    // Stopped first so accept runs only once.
    EndTimer->stop();
    accept();
}

void LoadFrmLink::Form_Unload()
{
    ReShowComPortTimer->stop();
    LinkWaitTimer->stop();
    EndTimer->stop();
    // The isOpen check lets this run from both done and the destructor without closing twice.
    if (MSComm1->isOpen())
        MSComm1->close();
}

void LoadFrmLink::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}
