#include "link/SerialLink.h"

#include "link/PortList.h"

SerialLink::SerialLink(QObject* parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (OnReplyTimer)
            OnReplyTimer();
    });
    connect(&port_, &QSerialPort::readyRead, this, &SerialLink::OnReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // The device went away (adapter unplugged): the port is of no further
        // use. Frames written from now on are lost, so the reply timer ends
        // the transfer in its usual way.
        if (e == QSerialPort::ResourceError && port_.isOpen()) {
            lastError_ = port_.errorString().toStdString();
            port_.close();
        }
    });
}

SerialLink::~SerialLink()
{
    timer_.stop();
    if (port_.isOpen())
        port_.close();
}

bool SerialLink::OpenDevice(const std::string& device)
{
    ClosePort();
    lastError_.clear();
    device_ = device;
    threshold_ = 1;
    if (device.empty()) {
        lastError_ = "no such port";
        return false;
    }
    port_.setPortName(QString::fromStdString(device));
    port_.setBaudRate(QSerialPort::Baud115200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        lastError_ = port_.errorString().toStdString();
        return false;
    }
    return true;
}

bool SerialLink::OpenPort(int16_t portNo)
{
    const std::string device = PortDevice(portNo);
    if (device.empty()) {
        ClosePort();
        device_.clear();
        lastError_ = "no port numbered " + std::to_string(portNo);
        return false;
    }
    return OpenDevice(device);
}

void SerialLink::ClosePort()
{
    if (port_.isOpen())
        port_.close();
}

bool SerialLink::IsPortOpen() const { return port_.isOpen(); }

void SerialLink::SetReceiveThreshold(int bytes) { threshold_ = bytes; }

void SerialLink::ClearBuffers()
{
    if (port_.isOpen())
        port_.clear(QSerialPort::AllDirections);
}

void SerialLink::WriteBytes(const Bytes& data)
{
    if (!port_.isOpen() || data.empty())
        return;
    port_.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size()));
    // Hand the frame to the line now rather than on the next pass of the
    // event loop; whatever the driver cannot take at once follows from there.
    // This never waits for the bytes to be sent.
    port_.flush();
}

void SerialLink::ArmReplyTimer(int ms) { timer_.start(ms); }

void SerialLink::StopReplyTimer() { timer_.stop(); }

void SerialLink::OnReadyRead()
{
    // The first pieces of a longer reply wait in the port for the rest.
    if (deliveryQueued_ || threshold_ < 1 || port_.bytesAvailable() < threshold_)
        return;
    deliveryQueued_ = true;
    QMetaObject::invokeMethod(this, &SerialLink::DeliverIfReady, Qt::QueuedConnection);
}

void SerialLink::DeliverIfReady()
{
    deliveryQueued_ = false;
    // A threshold of 0 or less raises no receive event, as on the serial control.
    if (!port_.isOpen() || threshold_ < 1)
        return;
    const qint64 waiting = port_.bytesAvailable();
    if (waiting < threshold_)
        return;
    // Read into a buffer of just the size waiting: readAll() would take a
    // large block from the heap for every reply and give it back at once.
    Bytes reply(static_cast<std::size_t>(waiting));
    const qint64 n = port_.read(reinterpret_cast<char*>(reply.data()), waiting);
    if (n <= 0)
        return;
    reply.resize(static_cast<std::size_t>(n));
    if (OnReceive)
        OnReceive(reply);
}
