#include "link/SerialLink.h"

#include "link/PortList.h"
#include "link/UucpLock.h"

#include <QDir>
#include <QEvent>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <set>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

namespace {

// The name of a user or group, or its number where the system has none.
std::string UserName(uid_t uid)
{
    passwd entry{};
    passwd* found = nullptr;
    char buf[1024];
    return ::getpwuid_r(uid, &entry, buf, sizeof buf, &found) == 0 && found ? std::string(found->pw_name)
                                                                             : std::to_string(uid);
}

std::string GroupName(gid_t gid)
{
    group entry{};
    group* found = nullptr;
    char buf[4096];
    return ::getgrgid_r(gid, &entry, buf, sizeof buf, &found) == 0 && found ? std::string(found->gr_name)
                                                                             : std::to_string(gid);
}

// A system's reason, and whose the file it is about is when it is not this
// user's: the one to ask.
std::string WithOwner(int error, uid_t owner)
{
    std::string why = std::strerror(error);
    if (owner != ::geteuid()) {
        const std::string name = UserName(owner);
        why += "; it belongs to the user " + (name == std::to_string(owner) ? "number " + name : name);
    }
    return why;
}

// The system's device list says that a character device is not a terminal
// (/sys/dev/char/<major>:<minor>/subsystem is another class). False where it
// does not say (a pseudo-terminal is not listed).
bool ListedAsNoTerminal(dev_t device)
{
    char path[64];
    std::snprintf(path, sizeof path, "/sys/dev/char/%u:%u/subsystem", ::major(device), ::minor(device));
    char target[256];
    const ssize_t n = ::readlink(path, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    const char* slash = std::strrchr(target, '/');
    return std::strcmp(slash ? slash + 1 : target, "tty") != 0;
}

std::string ModeText(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// "process 4242 (picocom)", "processes 4242 (picocom) and 4250"
std::string ProcessesText(const PortHolder& holder)
{
    std::string text = holder.pids.size() == 1 ? "process " : "processes ";
    for (std::size_t i = 0; i < holder.pids.size(); ++i) {
        if (i > 0)
            text += i + 1 == holder.pids.size() ? " and " : ", ";
        text += std::to_string(holder.pids[i]);
        if (i < holder.names.size() && !holder.names[i].empty())
            text += " (" + holder.names[i] + ")";
    }
    return text;
}

const char* KindOfPath(mode_t mode)
{
    if (S_ISREG(mode))
        return "a plain file";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISBLK(mode))
        return "a block device";
    return "a device that is not a terminal";
}

}  // namespace

std::string OpenFailureText(OpenFailure cause, const std::string& device, const std::string& systemText,
                            const std::string& lockFile)
{
    switch (cause) {
    case OpenFailure::None: return {};
    case OpenFailure::PermissionDenied: return "Permission denied on " + device + ": your user may not use this port.";
    case OpenFailure::Busy: return BusyText(device, {});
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
    case OpenFailure::NotASerialPort:
        return device + " is not a serial port (it is " + systemText +
               "): choose the port of the radio's cable in Settings > COM Port.";
    }
    return device + ": " + systemText;
}

std::string BusyText(const std::string& device, const PortHolder& holder)
{
    const std::string busy = "The port " + device + " is busy: ";
    const std::string closeIt = " Close that program, or wait until it is done, then try again.";
    const bool found = !holder.pids.empty();
    switch (holder.way) {
    case PortHolder::Unknown: break;
    case PortHolder::LockFile:
        if (found)
            return busy + "its lock file " + holder.lockFile + " names " + ProcessesText(holder) +
                   ", which is running." + closeIt;
        break;
    case PortHolder::LockLocked:
        return busy + "its lock file " + holder.lockFile + " is held locked by " +
               (found ? ProcessesText(holder) : "a program this system does not show (in another container, say)") +
               "." + closeIt;
    case PortHolder::LockWriting: {
        const int seconds = std::max(holder.retrySeconds, 1);
        return busy + "its lock file " + holder.lockFile +
               " names no process and may still be being written. Try again in " + std::to_string(seconds) +
               (seconds == 1 ? " second." : " seconds.");
    }
    case PortHolder::LockChanging:
        return busy + "its lock file " + holder.lockFile + " changed each time it was read: a program is using it." +
               closeIt;
    case PortHolder::Exclusive:
        return busy + "another program holds it for its exclusive use" +
               (found ? "; " + ProcessesText(holder) + (holder.pids.size() == 1 ? " has" : " have") + " it open"
                      : std::string()) +
               "." + closeIt;
    case PortHolder::Flock:
        return busy + (found ? ProcessesText(holder) : std::string("another program")) + " holds it locked (flock)." +
               closeIt;
    }
    return busy + "another program (a terminal, a modem manager) is using it." + closeIt;
}

std::string PermissionDeniedText(const std::string& device, uid_t owner, gid_t group, mode_t mode)
{
    const std::string denied = "Permission denied on " + device + ": ";
    const bool groupMay = (mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    if (groupMay && group != 0) {
        const std::string name = GroupName(group);
        return denied + "your user may not use this port. Add it to the device's group " + name +
               " (sudo usermod -aG " + name + " $USER), then log out and back in.";
    }
    // No group to join would let the user in.
    const bool ownerMay = (mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR);
    std::string who;
    if (ownerMay && groupMay)
        who = "only its owner " + UserName(owner) + " and the group root";
    else if (ownerMay)
        who = "only its owner " + UserName(owner);
    else if (groupMay)
        who = "only the group root";
    else
        who = "no one";
    return denied + who + " may read and write this port (mode " + ModeText(mode) +
           "). Ask whoever looks after this computer to let your user use it.";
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

// The lock files of the ports this program holds open (those of a port
// opened twice, twice).
std::multiset<std::string>& LocksHeldHere()
{
    static std::multiset<std::string> held;
    return held;
}

// The lock file Qt's serial port takes for `device`; "" when it can make
// none.
std::string QtLockPath(const std::string& device)
{
    const std::string name = UucpLockName(device);
    const std::string folder = QtLockFolder(name, QtLockFolders(QDir::tempPath().toStdString()));
    return folder.empty() ? std::string() : folder + "/" + name;
}

// Processes named as having a busy device open, at most.
constexpr std::size_t kHoldersNamed = 3;

// A handle of the link's own on a device, to ask it before it is opened for
// use. It stays open until Qt's handle is, so that the device is not closed
// in between (the last close of a serial port hangs its line up).
struct DeviceLook {
    explicit DeviceLook(const std::string& device)
        : handle(::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)), error(handle < 0 ? errno : 0)
    {
    }
    ~DeviceLook()
    {
        if (handle >= 0)
            ::close(handle);
    }
    DeviceLook(const DeviceLook&) = delete;
    DeviceLook& operator=(const DeviceLook&) = delete;

    bool IsTerminal() const
    {
        termios settings{};
        return ::tcgetattr(handle, &settings) == 0 || errno != ENOTTY;
    }
    // Another program holds the terminal for its exclusive use (TIOCEXCL;
    // asked since Linux 3.8). False when the system does not tell.
    bool HeldExclusively() const
    {
#ifdef TIOCGEXCL
        int exclusive = 0;
        return handle >= 0 && ::ioctl(handle, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
#else
        return false;
#endif
    }

    const int handle;
    const int error;  // why it could not be opened
};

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
    holder_ = {};
    access_ = {};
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
    // A serial port is a terminal device; anything else at the path is not
    // opened at all, or (a device the system does not list) only to be asked.
    struct stat node {};
    const int found = ::stat(device.c_str(), &node) == 0 ? 0 : errno;
    if (found == 0 && (!S_ISCHR(node.st_mode) || ListedAsNoTerminal(node.st_rdev))) {
        lastError_ = KindOfPath(node.st_mode);
        failure_ = OpenFailure::NotASerialPort;
        return false;
    }
    // A device that is not there (or a link to one that went) is not there,
    // whatever lock file stands under its name; none is read or made.
    if (found == ENOENT || found == ENOTDIR) {
        lastError_ = std::strerror(found);
        failure_ = OpenFailure::Gone;
        return false;
    }
    const DeviceLook look(device);
    if (look.handle >= 0 && !look.IsTerminal()) {
        lastError_ = KindOfPath(S_IFCHR);
        failure_ = OpenFailure::NotASerialPort;
        return false;
    }
    if (!DecideLockFiles(device))
        return false;
    // The system lets root past another program's exclusive use: the link
    // asks the terminal itself, so that root is told the port is busy too.
    if (look.error == EBUSY || look.HeldExclusively()) {
        lastError_ = "held for exclusive use by another program";
        BusyByDevice(PortHolder::Exclusive, device);
        return false;
    }
    if (!port_.open(QIODevice::ReadWrite)) {
        lastError_ = port_.errorString().toStdString();
        const int accessErrno = ::access(device.c_str(), R_OK | W_OK) == 0 ? 0 : errno;
        failure_ = OpenFailureOf(port_.error(), accessErrno);
        if (failure_ == OpenFailure::None)
            failure_ = OpenFailure::Other;
        if (failure_ == OpenFailure::PermissionDenied && ::stat(device.c_str(), &node) == 0)
            access_ = {true, node.st_uid, node.st_gid, node.st_mode};
        if (failure_ == OpenFailure::Busy) {
            // Held since the link looked: by a lock made in the moment
            // between, or by exclusive use taken meanwhile.
            const UucpLock lock = ReadUucpLock(QtLockPath(device));
            if (lock.state == UucpLock::Held || lock.state == UucpLock::Writing)
                BusyByLock(lock);
            else if (look.HeldExclusively())
                BusyByDevice(PortHolder::Exclusive, device);
        }
        return false;
    }
    const int handle = static_cast<int>(port_.handle());
    // Held the way terminal programs hold a port too; one of them holding it
    // already makes it busy.
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        lastError_ = "locked by another program";
        port_.close();
        BusyByDevice(PortHolder::Flock, device);
        return false;
    }
    heldLock_ = QtLockPath(device);
    if (!heldLock_.empty())
        LocksHeldHere().insert(heldLock_);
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

bool SerialLink::DecideLockFiles(const std::string& device)
{
    // Qt keeps its own lock file in the first of its folders that it may
    // read and that holds one or that it may write, under the name of the
    // path it opens. Every file Qt's check could reach there is decided here,
    // with those of the device node under the system's lock folder; Qt then
    // finds none (a stale one is gone) and makes its own.
    const std::string qtPath = QtLockPath(device);
    if (qtPath.empty()) {
        const int error = ::access(kUucpLockFolder, R_OK | W_OK | X_OK) == 0 ? EACCES : errno;
        lockFile_ = kUucpLockFolder;
        lastError_ = std::strerror(error);
        failure_ = OpenFailure::NoLockFolder;
        return false;
    }
    std::vector<std::string> paths = UucpLockPaths(device);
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
        UucpLock lock = ReadUucpLock(path);
        // A lock that names this process is a leftover of an earlier run
        // (ReadUucpLock), unless it is the lock of a port this program holds
        // open itself.
        if (lock.state == UucpLock::Ended && lock.pid == ::getpid() && LocksHeldHere().count(path) > 0)
            lock.state = UucpLock::Held;
        switch (lock.state) {
        case UucpLock::None: return true;
        case UucpLock::Held:
        case UucpLock::Writing: BusyByLock(lock); return false;
        case UucpLock::NotAFile:
            lockFile_ = path;
            lastError_ = lock.kind;
            failure_ = OpenFailure::NotALockFile;
            return false;
        case UucpLock::Unreadable:
            lockFile_ = path;
            lastError_ = WithOwner(lock.error, lock.owner);
            failure_ = OpenFailure::LockUnreadable;
            return false;
        case UucpLock::Ended: {
            const int removal = RemoveEndedUucpLock(lock);
            if (removal == 0)
                return true;
            if (removal > 0) {
                lockFile_ = path;
                lastError_ = WithOwner(removal, lock.owner);
                failure_ = OpenFailure::StaleLock;
                return false;
            }
            break;
        }
        }
    }
    lastError_ = "a lock file that keeps changing (" + path + ")";
    failure_ = OpenFailure::Busy;
    holder_.way = PortHolder::LockChanging;
    holder_.lockFile = path;
    return false;
}

void SerialLink::BusyByLock(const UucpLock& lock)
{
    failure_ = OpenFailure::Busy;
    holder_.lockFile = lock.path;
    if (lock.state == UucpLock::Writing) {
        lastError_ = "a lock file being written (" + lock.path + ")";
        holder_.way = PortHolder::LockWriting;
        holder_.retrySeconds = static_cast<int>((lock.nsLeft + 999999999) / 1000000000);
        return;
    }
    lastError_ = (lock.pid > 0 ? "locked by process " + std::to_string(lock.pid) : std::string("locked")) + " (" +
                 lock.path + ")";
    if (lock.locked) {
        holder_.way = PortHolder::LockLocked;
        if (const pid_t pid = FlockHolder(lock.dev, lock.ino); pid > 0)
            holder_.pids = {pid};
    } else {
        holder_.way = PortHolder::LockFile;
        holder_.pids = {lock.pid};
    }
    for (const pid_t pid : holder_.pids)
        holder_.names.push_back(ProcessName(pid));
}

void SerialLink::BusyByDevice(PortHolder::Way way, const std::string& device)
{
    failure_ = OpenFailure::Busy;
    holder_.way = way;
    struct stat st {};
    if (way == PortHolder::Flock && ::stat(device.c_str(), &st) == 0)
        if (const pid_t pid = FlockHolder(st.st_dev, st.st_ino); pid > 0)
            holder_.pids = {pid};
    if (holder_.pids.empty())
        holder_.pids = ProcessesWithOpen(device, kHoldersNamed);
    for (const pid_t pid : holder_.pids)
        holder_.names.push_back(ProcessName(pid));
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
    if (failure_ == OpenFailure::Busy)
        return BusyText(device_, holder_);
    if (failure_ == OpenFailure::PermissionDenied && access_.known)
        return PermissionDeniedText(device_, access_.owner, access_.group, access_.mode);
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
    if (!heldLock_.empty()) {
        if (const auto held = LocksHeldHere().find(heldLock_); held != LocksHeldHere().end())
            LocksHeldHere().erase(held);
        heldLock_.clear();
    }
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
