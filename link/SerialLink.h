// The serial line to the radio on QSerialPort, with the reply timer.
//
// It is the LinkPort of the program's CommLink. Received bytes gather in the
// port until at least the receive threshold has arrived; then every byte
// waiting is taken and handed to the receive handler as one reply, exactly
// once. The hand-over runs from readyRead through a queued call, so a modal
// dialog opened while one reply is handled never holds up the next. Emptying
// the buffers before a send throws away the rest of an earlier reply, so a
// stale chunk never joins the next one.
//
// The reply timer is single-shot: each arming gives at most one tick, handed
// to the timer handler.
//
// The port belongs to the transfer from opening to closing. Qt reports read
// errors built from whatever the system's error number holds at the time; a
// read notice left over from before the buffers were emptied finds nothing
// and can report anything. So an error only closes the port when the device
// itself no longer answers (DeviceAnswers); otherwise the error is cleared
// and reading goes on. Whether Qt reports anything or not (it reports the
// empty reads of a hung-up line before 6.5, not after), the link asks the
// device itself on every read notice and every kDeviceCheckMs while the port
// is open, and closes the port within that time once it no longer answers. A
// device that went away is kept as the reason for the transfer's failure
// (TransferFailureText).
//
// Only a terminal device is opened as a port: a path to anything else (a
// plain file, a folder, /dev/null) fails at once as not a serial port.
//
// An opened port is held exclusively: Qt's lock file and the terminal's
// exclusive mode, and an flock(2) on the device as terminal programs take it.
// A port another program holds any of these ways is busy, and the failure
// says which way and by what process where the system tells. Before Qt's
// lock is taken, the link decides every lock file Qt's check could reach, and
// those under the device node's name (UucpLock.h): one whose process lives
// makes the port busy, and so does one that names no process while it may
// still be being written; one that holds nothing is removed, as the
// lock-file convention has it, and one that cannot be removed is said as
// such. Something that is not a plain file there fails the open at once.
// Nothing but a lock that holds nothing is ever removed or changed; Qt then
// finds no file and makes its own. (Only a file made in the moment between
// the link's reading and Qt's lock reaches Qt's own check.) A lock that
// names this very process is a leftover of an earlier run with the same
// process id, unless it is the lock of a port this program holds open
// itself. The system lets root past exclusive use: the link asks the
// terminal whether another program holds it so before Qt opens it, so root
// is told the port is busy as everybody else is.
//
// On Linux an opened port asks its driver for low latency: the common USB
// serial adapters then hand on what they receive after 1 ms instead of
// holding it for their latency timer (16 ms by default), which would hold up
// every reply of a transfer. A driver or a pseudo-terminal that does not
// take the request is used as it is, without a word.
#pragma once

#include "link/protocol/CommLink.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

struct UucpLock;

// Why a port could not be opened.
enum class OpenFailure {
    None,
    PermissionDenied,  // the user may not use the device
    Busy,              // another program holds it
    Gone,              // no such device (unplugged, or never there)
    Other,             // see the system's text
    NotALockFile,      // something that is not a plain file is at its lock path
    LockUnreadable,    // its lock file cannot be read
    StaleLock,         // a lock file left by an ended program cannot be removed
    NoLockFolder,      // no lock file can be made for it
    NotASerialPort,    // the path is something else (a plain file, a folder, /dev/null)
};

// The cause of a failed open from QSerialPort's error and the result of
// access(path, R_OK | W_OK) on the device (0, or the errno it gave).
// QSerialPort reports a port locked or held exclusively by another program as
// a permission error too; only access() tells the two apart.
OpenFailure OpenFailureOf(QSerialPort::SerialPortError error, int accessErrno);
// The line that tells the user the cause, naming the device; "" for None.
// For the lock file causes `lockFile` is the file (the folder for
// NoLockFolder) and `systemText` what is wrong with it: what it is instead
// of a lock file, or the system's reason; for NotASerialPort `systemText` is
// what the path is ("a plain file"). Busy and PermissionDenied say no more
// here than the cause: BusyText and PermissionDeniedText say what holds the
// port and what would let the user in.
std::string OpenFailureText(OpenFailure cause, const std::string& device, const std::string& systemText,
                            const std::string& lockFile = {});

// What holds a busy port, as far as the link can tell.
struct PortHolder {
    enum Way {
        Unknown,       // nothing tells more (Qt's own check refused it)
        LockFile,      // a lock file that names a running process
        LockLocked,    // a lock file a program holds locked
        LockWriting,   // a lock file that names no process yet
        LockChanging,  // a lock file that changed each time it was read
        Exclusive,     // exclusive use of the terminal (TIOCEXCL)
        Flock,         // an flock(2) on the device
    };
    Way way = Unknown;
    std::string lockFile;  // of the Lock... ways
    // The process holding it, or those that have the device open; none
    // when none was found. Their names: "" where the system does not tell.
    std::vector<pid_t> pids;
    std::vector<std::string> names;
    int retrySeconds = 0;  // LockWriting: when a file still naming no process holds nothing
};
// The line that says that `device` is busy, what holds it, and what to do.
std::string BusyText(const std::string& device, const PortHolder& holder);

// The line that says that the user may not use `device`, from its owner,
// group and mode: the advice to join its group where that would let the user
// in (the group may read and write it, and is not root's), none elsewhere.
std::string PermissionDeniedText(const std::string& device, uid_t owner, gid_t group, mode_t mode);
// The line that tells why a transfer ended: the device went away (it no
// longer answers as a terminal), or nothing at all came back on it.
std::string DeviceGoneText(const std::string& device);
std::string NothingAnsweredText(const std::string& device);

// False when the device behind an open handle is gone: asked for its terminal
// settings it answers EIO, ENXIO, ENODEV or EBADF (an adapter pulled out, the
// far end of a pseudo-terminal closed). Whatever else it answers, it is there.
bool DeviceAnswers(int handle);

// Asks the driver of an open serial port for low latency (the flag
// ASYNC_LOW_LATENCY through TIOCGSERIAL and TIOCSSERIAL). False when the
// driver refuses or has no such setting (a pseudo-terminal); nothing else
// follows from that. Does nothing, false, off Linux.
bool RequestLowLatency(int handle);
// What an opened port calls with its handle: RequestLowLatency unless a test
// puts its own in place (an empty function puts it back).
void SetLowLatencyRequest(std::function<bool(int handle)> request);

class SerialLink : public QObject, public LinkPort {
    Q_OBJECT
public:
    explicit SerialLink(QObject* parent = nullptr);
    ~SerialLink() override;

    // Runs with each reply taken from the port (the program's receive event).
    std::function<void(const Bytes&)> OnReceive;
    // Runs when the reply timer runs out.
    std::function<void()> OnReplyTimer;
    // Runs once the device went away while the port was open (the port is
    // closed by then). Called from the event loop, never from within the
    // port's own signals; not after the port was opened again.
    std::function<void()> OnDeviceGone;

    // Opens a device path ("/dev/ttyUSB0", a pseudo-terminal "/dev/pts/5") at
    // 115200,N,8,1, no handshaking, receive threshold 1, and asks for low
    // latency. An open port is closed first. False, with LastError() and
    // LastFailure() set, when it fails.
    bool OpenDevice(const std::string& device);

    // LinkPort
    bool OpenPort(int16_t portNo) override;  // by number, see TransferDevice in PortList.h
    std::string OpenFailureText() const override;
    std::string TransferFailureText() const override;
    void ClosePort() override;
    bool IsPortOpen() const override;
    void SetReceiveThreshold(int bytes) override;
    void ClearBuffers() override;
    int PendingBytes() const override;
    void WriteBytes(const Bytes& data) override;
    void ArmReplyTimer(int ms) override;
    void StopReplyTimer() override;

    std::string LastError() const { return lastError_; }
    OpenFailure LastFailure() const { return failure_; }
    std::string Device() const { return device_; }
    // The device went away while the port was open (closed since).
    bool DeviceGone() const { return gone_; }
    int ReceiveThreshold() const { return threshold_; }
    bool ReplyTimerActive() const { return timer_.isActive(); }
    int ReplyTimerInterval() const { return timer_.interval(); }

    // How often an open port's device is asked whether it is still there.
    static constexpr int kDeviceCheckMs = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnReadyRead();
    void DeliverIfReady();
    void OnPortError(QSerialPort::SerialPortError error);
    void CheckDevice();
    void DeviceWentAway(const std::string& why);
    // Reads the lock files that may hold the device and removes those that
    // hold nothing; false, with the failure set, when the port may not be
    // opened.
    bool DecideLockFiles(const std::string& device);
    bool DecideLockFile(const std::string& path);
    // Busy, held by a lock file read as Held or Writing.
    void BusyByLock(const UucpLock& lock);
    // Busy, held as `way` (Exclusive, Flock), by the process that holds the
    // lock or those that have the device open.
    void BusyByDevice(PortHolder::Way way, const std::string& device);

    QSerialPort port_;
    QTimer timer_;
    QTimer deviceCheck_;
    int threshold_ = 1;
    bool deliveryQueued_ = false;
    std::string device_;
    std::string lastError_;
    std::string lockFile_;  // the lock file (or folder) of a lock file failure
    PortHolder holder_;     // of a Busy failure
    // The device's owner, group and mode, of a PermissionDenied failure;
    // nothing known while `known` is false.
    struct {
        bool known = false;
        uid_t owner = 0;
        gid_t group = 0;
        mode_t mode = 0;
    } access_;
    std::string heldLock_;  // the lock file of the port while it is open
    OpenFailure failure_ = OpenFailure::None;
    bool gone_ = false;      // since the last opening
    unsigned openings_ = 0;  // ports opened so far
    bool answered_ = false;  // a byte came back since the last opening
};
