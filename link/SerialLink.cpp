#include "link/SerialLink.h"

#include "link/PortList.h"
#include "link/UucpLock.h"

#include <QDir>
#include <QEvent>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/serial.h>
#endif

OpenFailure OpenFailureOf(QSerialPort::SerialPortError error, int accessErrno)
{
    if (accessErrno == ENOENT || accessErrno == ENODEV || accessErrno == ENXIO ||
        error == QSerialPort::DeviceNotFoundError)
        return OpenFailure::Gone;
    if (accessErrno == EACCES || accessErrno == EPERM)
        return OpenFailure::PermissionDenied;
    if (error == QSerialPort::PermissionError)
        return OpenFailure::Busy;  // the device lets us in: someone else holds it
    return error == QSerialPort::NoError ? OpenFailure::None : OpenFailure::Other;
}

std::string OpenFailureText(OpenFailure cause, const std::string& device, const std::string& systemText,
                            const std::string& lockFile)
{
    switch (cause) {
    case OpenFailure::None: return {};
    case OpenFailure::PermissionDenied:
        return "Permission denied on " + device +
               ": your user may not use this port. Add it to the dialout group "
               "(sudo usermod -aG dialout $USER), then log out and back in.";
    case OpenFailure::Busy:
        return "The port " + device + " is busy: another program (a terminal, a modem manager) is using it.";
    case OpenFailure::Gone: return "The device " + device + " is not there: it may have been unplugged.";
    case OpenFailure::Other: break;
    case OpenFailure::NotALockFile:
        return "The port " + device + " cannot be opened: " + lockFile + " is " + systemText +
               ", not a lock file. It is left as it is: remove it, or ask whoever put it there.";
    case OpenFailure::LockUnreadable:
        return "The port " + device + " cannot be opened: its lock file " + lockFile + " cannot be read (" +
               systemText + ").";
    case OpenFailure::StaleLock:
        return "The port " + device + " is held by a lock file left by a program that has ended, " + lockFile +
               ", which could not be removed: " + systemText + ".";
    case OpenFailure::NoLockFolder:
        return "The port " + device + " cannot be opened: its lock file cannot be made in " + lockFile + " (" +
               systemText + ").";
    }
    return device + ": " + systemText;
}

std::string DeviceGoneText(const std::string& device)
{
    return "The device " + device + " went away during the transfer: it may have been unplugged.";
}

std::string NothingAnsweredText(const std::string& device)
{
    return "Nothing answered on " + device + ": is the radio connected to this port and switched on?";
}

bool DeviceAnswers(int handle)
{
    termios settings{};
    if (handle >= 0 && ::tcgetattr(handle, &settings) == 0)
        return true;
    const int err = handle < 0 ? EBADF : errno;
    return err != EIO && err != ENXIO && err != ENODEV && err != EBADF;
}

bool RequestLowLatency(int handle)
{
#ifdef __linux__
    serial_struct serial{};
    if (handle < 0 || ::ioctl(handle, TIOCGSERIAL, &serial) != 0)
        return false;
    if (serial.flags & ASYNC_LOW_LATENCY)
        return true;
    serial.flags |= ASYNC_LOW_LATENCY;
    return ::ioctl(handle, TIOCSSERIAL, &serial) == 0;
#else
    (void)handle;
    return false;
#endif
}

namespace {

std::function<bool(int)>& LowLatencyRequest()
{
    static std::function<bool(int)> request;
    return request;
}

}  // namespace

void SetLowLatencyRequest(std::function<bool(int handle)> request) { LowLatencyRequest() = std::move(request); }

SerialLink::SerialLink(QObject* parent) : QObject(parent), port_(this)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (OnReplyTimer)
            OnReplyTimer();
    });
    deviceCheck_.setInterval(kDeviceCheckMs);
    connect(&deviceCheck_, &QTimer::timeout, this, &SerialLink::CheckDevice);
    connect(&port_, &QSerialPort::readyRead, this, &SerialLink::OnReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialLink::OnPortError);
}

void SerialLink::OnPortError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || !port_.isOpen())
        return;
    if (!DeviceAnswers(static_cast<int>(port_.handle()))) {
        DeviceWentAway(port_.errorString().toStdString());
        return;
    }
    // The device is there: whatever Qt made of the system's error number
    // (a read notice that found the buffers emptied meanwhile, a left-over
    // EAGAIN) is no reason to stop. Qt turns its read notice off on some of
    // these errors; turn it on again, or the next reply would never be read.
    port_.clearError();
    for (QSocketNotifier* notice : port_.findChildren<QSocketNotifier*>())
        if (notice->type() == QSocketNotifier::Read && !notice->isEnabled())
            notice->setEnabled(true);
}

void SerialLink::CheckDevice()
{
    if (!port_.isOpen() || DeviceAnswers(static_cast<int>(port_.handle())))
        return;
    DeviceWentAway(std::string("the device no longer answers: ") + std::strerror(errno));
}

void SerialLink::DeviceWentAway(const std::string& why)
{
    // Gone (adapter unplugged): the port is of no further use, and the
    // transfer is told at once rather than after its re-sends have run out.
    // The failure names the device.
    lastError_ = why;
    gone_ = true;
    ClosePort();
    const unsigned opening = openings_;
    QMetaObject::invokeMethod(
        this,
        [this, opening] {
            if (opening == openings_ && OnDeviceGone)
                OnDeviceGone();
        },
        Qt::QueuedConnection);
}

bool SerialLink::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::SockAct || !port_.isOpen() || DeviceAnswers(static_cast<int>(port_.handle())))
        return false;
    // A hung-up line is readable for ever and every read brings nothing; Qt
    // before 6.5 reports that as an error, later versions read again at once.
    // Stop the notices here, and close the port once this one is done with
    // (closing deletes the notifier).
    if (auto* notice = qobject_cast<QSocketNotifier*>(watched))
        notice->setEnabled(false);
    QMetaObject::invokeMethod(this, &SerialLink::CheckDevice, Qt::QueuedConnection);
    return true;
}

SerialLink::~SerialLink()
{
    timer_.stop();
    ClosePort();
}

bool SerialLink::OpenDevice(const std::string& device)
{
    ClosePort();
    ++openings_;
    lastError_.clear();
    lockFile_.clear();
    failure_ = OpenFailure::None;
    gone_ = false;
    answered_ = false;
    device_ = device;
    threshold_ = 1;
    if (device.empty()) {
        lastError_ = "no such port";
        failure_ = OpenFailure::Gone;
        return false;
    }
    port_.setPortName(QString::fromStdString(device));
    port_.setBaudRate(QSerialPort::Baud115200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!DecideLockFiles(device))
        return false;
    if (!port_.open(QIODevice::ReadWrite)) {
        lastError_ = port_.errorString().toStdString();
        const int accessErrno = ::access(device.c_str(), R_OK | W_OK) == 0 ? 0 : errno;
        failure_ = OpenFailureOf(port_.error(), accessErrno);
        if (failure_ == OpenFailure::None)
            failure_ = OpenFailure::Other;
        return false;
    }
    const int handle = static_cast<int>(port_.handle());
    // Held the way terminal programs hold a port too; one of them holding it
    // already makes it busy.
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        lastError_ = "locked by another program";
        port_.close();
        failure_ = OpenFailure::Busy;
        return false;
    }
    if (LowLatencyRequest())
        LowLatencyRequest()(handle);
    else
        RequestLowLatency(handle);
    // A device that goes away is noticed from the device itself: on every read
    // notice, and by a check now and then should no notice come.
    for (QSocketNotifier* notice : port_.findChildren<QSocketNotifier*>())
        if (notice->type() == QSocketNotifier::Read)
            notice->installEventFilter(this);
    deviceCheck_.start();
    return true;
}

namespace {

// Why a stale lock file could not be removed, and whose it is when it is
// not this user's: the one to ask.
std::string RemovalFailure(int error, uid_t owner)
{
    std::string why = std::strerror(error);
    if (owner != ::geteuid()) {
        passwd entry{};
        passwd* found = nullptr;
        char buf[1024];
        const std::string name = ::getpwuid_r(owner, &entry, buf, sizeof buf, &found) == 0 && found
                                     ? std::string(found->pw_name)
                                     : "number " + std::to_string(owner);
        why += "; it belongs to the user " + name;
    }
    return why;
}

}  // namespace

bool SerialLink::DecideLockFiles(const std::string& device)
{
    // Qt keeps its own lock file in the first of its folders that it may
    // read and that holds one or that it may write, under the name of the
    // path it opens. Every file Qt's check could reach there is decided here,
    // with those of the device node under the system's lock folder; Qt then
    // finds none (a stale one is gone) and makes its own.
    const std::string name = UucpLockName(device);
    const std::string qtFolder = QtLockFolder(name, QtLockFolders(QDir::tempPath().toStdString()));
    if (qtFolder.empty()) {
        const int error = ::access(kUucpLockFolder, R_OK | W_OK | X_OK) == 0 ? EACCES : errno;
        lockFile_ = kUucpLockFolder;
        lastError_ = std::strerror(error);
        failure_ = OpenFailure::NoLockFolder;
        return false;
    }
    std::vector<std::string> paths = UucpLockPaths(device);
    const std::string qtPath = qtFolder + "/" + name;
    if (std::find(paths.begin(), paths.end(), qtPath) == paths.end())
        paths.push_back(qtPath);
    for (const std::string& path : paths)
        if (!DecideLockFile(path))
            return false;
    return true;
}

bool SerialLink::DecideLockFile(const std::string& path)
{
    // A file that changes while it is removed is read again, a few times.
    for (int round = 0; round < 3; ++round) {
        const UucpLock lock = ReadUucpLock(path);
        switch (lock.state) {
        case UucpLock::None: return true;
        case UucpLock::Held:
            lastError_ = (lock.pid > 0 ? "locked by process " + std::to_string(lock.pid) : std::string("locked")) +
                         " (" + path + ")";
            failure_ = OpenFailure::Busy;
            return false;
        case UucpLock::Writing:
            lastError_ = "a lock file being written (" + path + ")";
            failure_ = OpenFailure::Busy;
            return false;
        case UucpLock::NotAFile:
            lockFile_ = path;
            lastError_ = lock.kind;
            failure_ = OpenFailure::NotALockFile;
            return false;
        case UucpLock::Unreadable:
            lockFile_ = path;
            lastError_ = std::strerror(lock.error);
            failure_ = OpenFailure::LockUnreadable;
            return false;
        case UucpLock::Ended: {
            const int removal = RemoveEndedUucpLock(lock);
            if (removal == 0)
                return true;
            if (removal > 0) {
                lockFile_ = path;
                lastError_ = RemovalFailure(removal, lock.owner);
                failure_ = OpenFailure::StaleLock;
                return false;
            }
            break;
        }
        }
    }
    lastError_ = "a lock file that keeps changing (" + path + ")";
    failure_ = OpenFailure::Busy;
    return false;
}

bool SerialLink::OpenPort(int16_t portNo)
{
    const std::string device = TransferDevice(portNo);
    if (device.empty()) {
        ClosePort();
        device_.clear();
        lastError_ = "no port numbered " + std::to_string(portNo);
        // No port chosen at all says nothing more than text 2002 does.
        failure_ = portNo > 0 ? OpenFailure::Gone : OpenFailure::None;
        return false;
    }
    return OpenDevice(device);
}

std::string SerialLink::OpenFailureText() const
{
    return ::OpenFailureText(failure_, device_, lastError_, lockFile_);
}

std::string SerialLink::TransferFailureText() const
{
    if (device_.empty())
        return {};
    if (gone_)
        return DeviceGoneText(device_);
    return answered_ ? std::string() : NothingAnsweredText(device_);
}

void SerialLink::ClosePort()
{
    deviceCheck_.stop();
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

int SerialLink::PendingBytes() const
{
    if (!port_.isOpen())
        return 0;
    // What Qt holds, and what the system holds that Qt has not read yet.
    int waiting = 0;
    if (::ioctl(static_cast<int>(port_.handle()), FIONREAD, &waiting) != 0)
        waiting = 0;
    return static_cast<int>(port_.bytesAvailable()) + waiting;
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
    answered_ = true;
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
