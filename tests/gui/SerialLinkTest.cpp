// The serial adapter and the link against the simulated radio on a
// pseudo-terminal: what goes out on the line, how replies come back, and the
// re-send rules with the reply timer.
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "link/PortList.h"
#include "link/SerialLink.h"
#include "link/UucpLock.h"
#include "tests/support/OrdinaryUser.h"
#include "tools/radiosim/PtyRadio.h"

#include <QEventLoop>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <iomanip>
#include <iostream>
#include <memory>
#include <linux/capability.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using radiosim::Fault;
using radiosim::Kind;

const uint8_t kDigits[] = {0x31, 0x32, 0x33, 0x34, 0x35};

Bytes B(std::initializer_list<int> v)
{
    Bytes b;
    for (int x : v)
        b.push_back(static_cast<uint8_t>(x));
    return b;
}

bool Ack(const Bytes& r) { return IsAckReply(r); }
bool Ident(const Bytes& r)
{
    RadioIdent id;
    return ParseIdentReply(r, id);
}

// The simulated radio on its own thread, the program's serial adapter opened
// on it, and a driver that answers replies and timer ticks the way the
// transfer does: a recognised reply ends the wait, 0A and the reply timer send
// the frame again, and a refused re-send (the third sending) fails.
struct PtyExchange {
    explicit PtyExchange(radiosim::Config config = {}, LinkTimings timings = {})
        : radio(std::move(config)), comm(link, timings)
    {
        std::string error;
        opened = radio.Open(error);
        EXPECT_TRUE(opened) << error;
        radio.Start();
        if (opened) {
            EXPECT_TRUE(link.OpenDevice(radio.Path())) << link.LastError();
        }
        link.OnReceive = [this](const Bytes& reply) {
            deliveries.push_back(reply);
            if (comm.ReplyHandled)
                return;
            if (IsRetryReply(reply)) {
                Tick();
            } else if (accept && accept(reply)) {
                comm.SetReplyHandled();
                link.StopReplyTimer();
                ok = true;
            }
        };
        link.OnReplyTimer = [this] { Tick(); };
    }
    ~PtyExchange()
    {
        if (::testing::Test::HasFailure())
            for (const auto& line : radio.With([](radiosim::RadioSim& s) { return s.LogLines(); }))
                std::cerr << "radio: " << line << "\n";
    }

    void Tick()
    {
        comm.SetReplyHandled();
        link.StopReplyTimer();
        if (!comm.ResendCommand())
            failed = true;
    }

    // Sends one frame and waits until it is answered or has failed.
    bool Exchange(const Frame& frame, std::function<bool(const Bytes&)> recogniser, int waitMs = 5000)
    {
        ok = failed = false;
        deliveries.clear();
        accept = std::move(recogniser);
        comm.Send(frame);
        return QTest::qWaitFor([this] { return ok || failed; }, waitMs) && ok;
    }

    int Sendings(Kind k) { return radio.With([k](radiosim::RadioSim& s) { return s.Count(k); }); }
    std::vector<Bytes> Frames()
    {
        return radio.With([](radiosim::RadioSim& s) {
            std::vector<Bytes> out;
            for (const auto& f : s.Frames())
                out.push_back(f.bytes);
            return out;
        });
    }

    radiosim::PtyRadio radio;
    SerialLink link;
    CommLink comm;
    bool opened = false;
    std::function<bool(const Bytes&)> accept;
    bool ok = false;
    bool failed = false;
    std::vector<Bytes> deliveries;
};

}  // namespace

TEST(SerialLink, OpensAt115200N81ByPathAndByNumber)
{
    PtyExchange x;
    ASSERT_TRUE(x.link.IsPortOpen());
    EXPECT_EQ(x.radio.LineSettings(), "115200,N,8,1");
    EXPECT_EQ(x.link.ReceiveThreshold(), 1);

    SerialLink other;
    EXPECT_FALSE(other.OpenDevice("/dev/no-such-serial-device"));
    EXPECT_FALSE(other.IsPortOpen());
    EXPECT_FALSE(other.LastError().empty());

    // By number: the pseudo-terminal is the one typed path, numbered after
    // the system's ports (none here), and no port is chosen.
    x.link.ClosePort();
    ResetGlobals();
    ClearPortPaths();
    SetSystemPortSource([] { return std::vector<std::string>{}; });
    AddPortPath(x.radio.Path());
    EXPECT_FALSE(x.link.OpenPort(2));
    EXPECT_FALSE(x.link.IsPortOpen());
    EXPECT_TRUE(x.link.OpenPort(1)) << x.link.LastError();
    EXPECT_EQ(x.link.Device(), x.radio.Path());
    ASSERT_TRUE(x.Exchange(ProgramFrame(), Ack));
    SetSystemPortSource({});
    ClearPortPaths();
}

TEST(SerialLink, EveryFrameGoesOutAsWritten)
{
    radiosim::Config config;
    config.setPassword = true;
    config.password = {'A', 'B', 'C', 'D'};
    PtyExchange x(config);

    ASSERT_TRUE(x.Exchange(ProgramFrame(), Ack));
    ASSERT_TRUE(x.Exchange(IdentRequestFrame(), Ident));
    ASSERT_TRUE(x.Exchange(ReadBlockFrame(0x0800, 1, 32), [](const Bytes& r) { return IsPassWordData(r); }));
    ASSERT_TRUE(x.Exchange(WriteBlockFrame(0x0400, 3, kDigits), Ack));
    ASSERT_TRUE(x.Exchange(ReadBlockFrame(0x0400, 3, 5), [](const Bytes& r) { return IsReadReplyOK(r, 0x0400, 3, 5); }));
    ASSERT_EQ(x.deliveries.size(), 1u);
    EXPECT_EQ(x.deliveries[0], B({0x57, 0x04, 0x00, 0x05, 0x03, 0x31, 0x32, 0x33, 0x34, 0x35, 0x62}));
    ASSERT_TRUE(x.Exchange(EndFrame(), Ack));

    const std::vector<Bytes> want = {
        B({0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}),
        B({0x02}),
        B({0x52, 0x08, 0x00, 0x20, 0x01}),
        B({0x57, 0x04, 0x00, 0x05, 0x03, 0x31, 0x32, 0x33, 0x34, 0x35, 0x62}),
        B({0x52, 0x04, 0x00, 0x05, 0x03}),
        B({0x45, 0x4E, 0x44}),
    };
    EXPECT_EQ(x.Frames(), want);
}

TEST(SerialLink, ReplyInChunksIsDeliveredOnceAndWhole)
{
    const struct {
        const char* name;
        Fault fault;
        Frame frame;
        std::function<bool(const Bytes&)> recogniser;
        std::size_t size;
    } cases[] = {
        {"identification in 4 chunks", {Fault::Split, Kind::Ident, -1, 4, 5}, IdentRequestFrame(), Ident, 16},
        {"password block in 6 chunks", {Fault::Split, Kind::Read, -1, 6, 3}, ReadBlockFrame(0x0800, 1, 32),
         [](const Bytes& r) { return IsPassWordData(r); }, 38},
    };
    for (const auto& c : cases) {
        radiosim::Config config;
        config.faults = {c.fault};
        PtyExchange x(config);
        ASSERT_TRUE(x.Exchange(ProgramFrame(), Ack)) << c.name;
        EXPECT_TRUE(x.Exchange(c.frame, c.recogniser)) << c.name;
        ASSERT_EQ(x.deliveries.size(), 1u) << c.name;
        EXPECT_EQ(x.deliveries[0].size(), c.size) << c.name;
        EXPECT_EQ(x.Sendings(Kind::Any), 2) << c.name;  // handshake and the frame, once each
    }
}

// Runs with the program's own reply timer: 1500 ms after the handshake,
// 300 ms after every other frame.
TEST(SerialLink, StaleBytesAreThrownAwayBeforeTheFrameGoesOutAgain)
{
    const struct {
        const char* name;
        Fault fault;
    } cases[] = {
        {"identification cut after 8 bytes", {Fault::Cut, Kind::Ident, 1, 8}},
        {"0A while 16 bytes are expected", {Fault::Nak, Kind::Ident, 1}},
    };
    for (const auto& c : cases) {
        radiosim::Config config;
        config.faults = {c.fault};
        PtyExchange x(config);
        x.comm.Send(ProgramFrame());
        EXPECT_EQ(x.link.ReplyTimerInterval(), 1500);
        x.accept = Ack;
        ASSERT_TRUE(QTest::qWaitFor([&] { return x.ok; }, 5000)) << c.name;

        x.ok = false;
        x.deliveries.clear();
        x.accept = Ident;
        x.comm.Send(IdentRequestFrame());
        EXPECT_EQ(x.link.ReplyTimerInterval(), 300);
        EXPECT_EQ(x.link.ReceiveThreshold(), 16);
        ASSERT_TRUE(QTest::qWaitFor([&] { return x.ok || x.failed; }, 5000)) << c.name;
        EXPECT_TRUE(x.ok) << c.name;
        EXPECT_EQ(x.Sendings(Kind::Ident), 2) << c.name;
        // The short first answer never reached the handler, neither alone
        // nor joined to the second.
        ASSERT_EQ(x.deliveries.size(), 1u) << c.name;
        EXPECT_EQ(x.deliveries[0].size(), 16u) << c.name;
    }
}

// The handler of one reply may open a modal dialog (the password question);
// the next reply must still come through while it is open.
TEST(SerialLink, ReplyComesThroughWhileTheHandlerOfAnEarlierOneIsBusy)
{
    PtyExchange x;
    bool busy = false, nestedIdent = false, done = false;
    x.link.OnReceive = [&](const Bytes& r) {
        if (IsAckReply(r) && !busy) {
            busy = true;
            x.comm.Send(IdentRequestFrame());
            // Events keep running, as under a modal dialog.
            nestedIdent = QTest::qWaitFor([&] { return nestedIdent; }, 3000);
            done = true;
        } else if (Ident(r)) {
            nestedIdent = true;
        }
    };
    x.comm.Send(ProgramFrame());
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_TRUE(nestedIdent);
}

TEST(SerialLink, ReplyTimerSendsAFrameThreeTimesAtMost)
{
    // With the program's own timer where the frame is answered in the end; a
    // short one where it never is, with replies far later than all three
    // sendings, so a busy machine changes nothing.
    const LinkTimings quick{150, 80};
    const struct {
        const char* name;
        Fault fault;
        bool ok;
        int sendings;
        LinkTimings timings;
    } cases[] = {
        {"one answer missing", {Fault::Silent, Kind::Ident, 1}, true, 2, {}},
        {"two answers missing", {Fault::Silent, Kind::Ident, 2}, true, 3, {}},
        {"no answer", {Fault::Silent, Kind::Ident, -1}, false, 3, quick},
        {"answer later than the timer", {Fault::Late, Kind::Ident, -1, 3000}, false, 3, quick},
    };
    for (const auto& c : cases) {
        radiosim::Config config;
        config.faults = {c.fault};
        PtyExchange x(config, c.timings);
        ASSERT_TRUE(x.Exchange(ProgramFrame(), Ack)) << c.name;
        EXPECT_EQ(x.Exchange(IdentRequestFrame(), Ident), c.ok) << c.name;
        EXPECT_EQ(x.failed, !c.ok) << c.name;
        EXPECT_EQ(x.Sendings(Kind::Ident), c.sendings) << c.name;
        EXPECT_FALSE(x.link.ReplyTimerActive()) << c.name;
    }
}

TEST(SerialLink, RetryRequestSendsAgainAtOnceAndCountsAsASending)
{
    const struct {
        int naks;
        bool ok;
        int sendings;
    } cases[] = {{1, true, 2}, {2, true, 3}, {-1, false, 3}};
    for (const auto& c : cases) {
        radiosim::Config config;
        config.faults = {{Fault::Nak, Kind::Write, c.naks}};
        // A reply timer far longer than the wait: every re-send here comes from 0A.
        PtyExchange x(config, LinkTimings{60000, 60000});
        ASSERT_TRUE(x.Exchange(ProgramFrame(), Ack)) << c.naks;
        EXPECT_EQ(x.Exchange(WriteBlockFrame(0x0400, 3, kDigits), Ack, 10000), c.ok) << c.naks;
        EXPECT_EQ(x.failed, !c.ok) << c.naks;
        EXPECT_EQ(x.Sendings(Kind::Write), c.sendings) << c.naks;
    }
}

TEST(SerialLink, RadioSimulatorProgramAnswersOnItsTerminal)
{
    QProcess sim;
    sim.start(QString(VQ_BINARY_DIR) + "/tools/radiosim/radiosim", {"--quiet", "--model", "VQ_68_V", "--band", "5"});
    ASSERT_TRUE(sim.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.canReadLine(); }, 5000));
    const std::string path = sim.readLine().trimmed().toStdString();

    SerialLink link;
    ASSERT_TRUE(link.OpenDevice(path)) << path << ": " << link.LastError();
    CommLink comm(link);
    RadioIdent id;
    bool gotAck = false, gotIdent = false;
    link.OnReceive = [&](const Bytes& r) {
        if (IsAckReply(r))
            gotAck = true;
        if (ParseIdentReply(r, id))
            gotIdent = true;
    };
    comm.Send(ProgramFrame());
    EXPECT_TRUE(QTest::qWaitFor([&] { return gotAck; }, 5000));
    comm.Send(IdentRequestFrame());
    EXPECT_TRUE(QTest::qWaitFor([&] { return gotIdent; }, 5000));
    EXPECT_EQ(id.ModelType, "VQ_68SV");
    EXPECT_EQ(id.BandNo, 5);

    link.ClosePort();
    sim.terminate();
    EXPECT_TRUE(sim.waitForFinished(5000));
}

TEST(SerialLink, EachOpenFailureGivesItsCause)
{
    const struct {
        QSerialPort::SerialPortError error;
        int accessErrno;
        OpenFailure cause;
    } cases[] = {
        {QSerialPort::PermissionError, EACCES, OpenFailure::PermissionDenied},
        {QSerialPort::PermissionError, EPERM, OpenFailure::PermissionDenied},
        {QSerialPort::PermissionError, 0, OpenFailure::Busy},  // locked or held exclusively
        {QSerialPort::DeviceNotFoundError, ENOENT, OpenFailure::Gone},
        {QSerialPort::DeviceNotFoundError, 0, OpenFailure::Gone},
        {QSerialPort::PermissionError, ENOENT, OpenFailure::Gone},  // went while we looked
        {QSerialPort::ResourceError, ENXIO, OpenFailure::Gone},
        {QSerialPort::UnsupportedOperationError, 0, OpenFailure::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenFailureOf(c.error, c.accessErrno), c.cause) << c.error << " " << c.accessErrno;
    // Every cause names the device.
    for (OpenFailure f : {OpenFailure::PermissionDenied, OpenFailure::Busy, OpenFailure::Gone, OpenFailure::Other})
        EXPECT_NE(OpenFailureText(f, "/dev/ttyUSB3", "Unsupported operation").find("/dev/ttyUSB3"), std::string::npos);
    EXPECT_NE(OpenFailureText(OpenFailure::Other, "/dev/ttyS0", "Unsupported operation").find("Unsupported operation"),
              std::string::npos);
    EXPECT_EQ(OpenFailureText(OpenFailure::None, "/dev/ttyS0", "x"), "");

    // On real devices.
    radiosim::PtyRadio radio;
    std::string error;
    ASSERT_TRUE(radio.Open(error)) << error;
    SerialLink holder, link;
    ASSERT_TRUE(holder.OpenDevice(radio.Path())) << holder.LastError();
    EXPECT_FALSE(link.OpenDevice(radio.Path()));
    EXPECT_EQ(link.LastFailure(), OpenFailure::Busy) << link.LastError();
    // Held by this program's own lock file, which stays.
    const std::string lockPath = std::string(kUucpLockFolder) + "/" + UucpLockName(radio.Path());
    if (::access(kUucpLockFolder, W_OK) == 0) {
        EXPECT_NE(link.OpenFailureText().find(lockPath), std::string::npos) << link.OpenFailureText();
        EXPECT_NE(link.OpenFailureText().find(std::to_string(::getpid())), std::string::npos) << link.OpenFailureText();
        EXPECT_EQ(UucpLockPid(ReadUucpLock(lockPath).text), ::getpid());
    }
    EXPECT_TRUE(holder.IsPortOpen());
    holder.ClosePort();
    EXPECT_TRUE(link.OpenDevice(radio.Path())) << link.LastError();
    EXPECT_EQ(link.OpenFailureText(), "");
    link.ClosePort();

    EXPECT_FALSE(link.OpenDevice("/dev/vq-no-such-serial-device"));
    EXPECT_EQ(link.LastFailure(), OpenFailure::Gone) << link.LastError();
    SetSystemPortSource([] { return std::vector<std::string>{}; });
    EXPECT_FALSE(link.OpenPort(3));
    EXPECT_EQ(link.LastFailure(), OpenFailure::Gone);
    EXPECT_FALSE(link.OpenPort(0));
    EXPECT_EQ(link.OpenFailureText(), "") << "no port chosen: text 2002 says it all";
    SetSystemPortSource({});

    // Seen by a user the system's permissions hold back.
    ASSERT_EQ(::chmod(radio.Path().c_str(), 0), 0);
    const auto refused = [&] {
        SerialLink denied;
        EXPECT_FALSE(denied.OpenDevice(radio.Path()));
        EXPECT_EQ(denied.LastFailure(), OpenFailure::PermissionDenied) << denied.LastError();
    };
    EXPECT_TRUE(test_env::ChecksHoldAsOrdinaryUser(refused));
    ::chmod(radio.Path().c_str(), 0620);
}

TEST(SerialLink, AsksForLowLatencyOnEveryOpenAndAPseudoTerminalRefusesHarmlessly)
{
    std::vector<std::string> asked;  // the device behind each handle asked
    std::vector<bool> taken;
    SetLowLatencyRequest([&](int handle) {
        char name[256] = {};
        asked.push_back(::ttyname_r(handle, name, sizeof name) == 0 ? name : "?");
        taken.push_back(RequestLowLatency(handle));
        return taken.back();
    });
    MsgScript boxes;
    {
        PtyExchange x;
        ASSERT_TRUE(x.link.IsPortOpen());
        EXPECT_EQ(asked, std::vector<std::string>{x.radio.Path()});
        EXPECT_EQ(taken, std::vector<bool>{false}) << "a pseudo-terminal has no such setting";
        ASSERT_TRUE(x.Exchange(ProgramFrame(), Ack));
        ASSERT_TRUE(x.Exchange(IdentRequestFrame(), Ident));

        ASSERT_TRUE(x.link.OpenDevice(x.radio.Path()));
        EXPECT_EQ(asked.size(), 2u);
        ASSERT_TRUE(x.Exchange(EndFrame(), Ack));
    }
    SerialLink failing;
    EXPECT_FALSE(failing.OpenDevice("/dev/vq-no-such-serial-device"));
    EXPECT_EQ(asked.size(), 2u) << "nothing to ask when the open failed";
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(RequestLowLatency(-1));
    SetLowLatencyRequest({});
}

namespace {

// A pseudo-terminal whose far end the test itself plays, byte by byte.
struct RawLine {
    RawLine()
    {
        std::string error;
        EXPECT_TRUE(pty.Open(error)) << error;
        master = pty.Master();
        path = pty.Path();
    }
    void Hangup()
    {
        pty.CloseMaster();
        master = -1;
    }
    void Put(const Bytes& b) { EXPECT_EQ(::write(master, b.data(), b.size()), static_cast<ssize_t>(b.size())); }
    // What the program wrote, once `n` bytes have come.
    Bytes Take(std::size_t n)
    {
        Bytes got;
        for (int i = 0; i < 2000 && got.size() < n; ++i) {
            uint8_t buf[64];
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 1) == 1) {
                const ssize_t r = ::read(master, buf, sizeof buf);
                if (r > 0)
                    got.insert(got.end(), buf, buf + r);
            }
        }
        return got;
    }
    radiosim::Pty pty;
    int master = -1;
    std::string path;
};

QSocketNotifier* ReadNotice(SerialLink& link)
{
    for (QSocketNotifier* n : link.findChildren<QSocketNotifier*>())
        if (n->type() == QSocketNotifier::Read)
            return n;
    return nullptr;
}

// Bytes waiting in the kernel on the program's end of the line.
int Waiting(int handle)
{
    int n = 0;
    return ::ioctl(handle, FIONREAD, &n) == 0 ? n : -1;
}

Bytes IdentReply()
{
    Bytes r = {'I', 'V', 'Q', '_', '6', '8', 'U', 'V', 0x03, 'V', '2', '0', '0', 0, 0, 0x06};
    return r;
}

}  // namespace

// A late reply and the answer to the frame sent again come back to back. The
// first is taken from the line, and while its hand-over waits in the event
// queue the second lands, so the next poll marks the line readable. The
// hand-over sends the next frame, which empties the buffers and drops the
// second reply; the read notice of the stale poll then finds nothing, and
// the system's error number is the EAGAIN some earlier call left behind.
// The line is still there: the port stays open and the next reply comes in.
TEST(SerialLink, ReadNoticeAfterTheBuffersWereEmptiedKeepsThePortAndTheNextReply)
{
    RawLine line;
    SerialLink link;
    ASSERT_TRUE(link.OpenDevice(line.path)) << link.LastError();
    CommLink comm(link, LinkTimings{60000, 60000});
    QSocketNotifier* notice = ReadNotice(link);
    ASSERT_NE(notice, nullptr);
    const int handle = static_cast<int>(notice->socket());

    std::vector<Bytes> deliveries;
    link.OnReceive = [&](const Bytes& r) {
        deliveries.push_back(r);
        if (deliveries.size() != 1)
            return;
        line.Put({kAckByte});  // the second reply, in the kernel now
        for (int i = 0; i < 2000 && Waiting(handle) < 1; ++i)
            ::usleep(1000);
        ASSERT_EQ(Waiting(handle), 1);
        comm.Send(IdentRequestFrame());
        EXPECT_EQ(Waiting(handle), 0) << "the buffers were emptied";
    };
    comm.Send(ProgramFrame());
    EXPECT_EQ(line.Take(7).size(), 7u);
    line.Put({kAckByte});
    ASSERT_TRUE(QTest::qWaitFor([&] { return deliveries.size() == 1; }, 5000));

    // The read notice of the poll made before the buffers were emptied.
    errno = EAGAIN;
    QEvent act(QEvent::SockAct);
    QCoreApplication::sendEvent(notice, &act);
    EXPECT_TRUE(link.IsPortOpen()) << link.LastError();

    EXPECT_EQ(line.Take(1), Bytes{0x02});
    line.Put(IdentReply());
    EXPECT_TRUE(QTest::qWaitFor([&] { return deliveries.size() == 2; }, 5000));
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_TRUE(Ident(deliveries[1]));
    EXPECT_TRUE(link.IsPortOpen());
    EXPECT_EQ(link.TransferFailureText(), "");
}

namespace {

// Processor time this process has used so far, in milliseconds.
double ProcessCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs the event loop as the program runs it (a modal dialog's loop) until
// `done` or `ms` have passed. QTest::qWaitFor sleeps between its rounds,
// which would hide a loop that spins.
bool RunEventsUntil(const std::function<bool()>& done, int ms)
{
    QEventLoop loop;
    QTimer check, limit;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(20);
    limit.start(ms);
    loop.exec();
    return done();
}

}  // namespace

// The far end goes away in the middle of an exchange (an adapter pulled out):
// within a second the port closes and says that the device went away, naming
// it, and nothing spins meanwhile. Qt 6.4 reports the empty read of a hung-up
// line as an error, later versions do not: without Qt's error reports reaching
// the link, it is the same.
TEST(SerialLink, FarEndClosedMidTransferIsReportedAsTheDeviceGone)
{
    for (const bool qtReports : {true, false}) {
        const char* wiring = qtReports ? "Qt's error reports heard" : "Qt's error reports not heard";
        RawLine line;
        SerialLink link;
        ASSERT_TRUE(link.OpenDevice(line.path)) << link.LastError();
        if (!qtReports) {
            // As Qt from 6.5 on: an empty read is no error, and the read
            // notice stays on.
            auto* port = link.findChild<QSerialPort*>();
            ASSERT_NE(port, nullptr);
            ASSERT_TRUE(QObject::disconnect(port, &QSerialPort::errorOccurred, &link, nullptr));
            QObject::connect(port, &QSerialPort::errorOccurred, &link, [port, &link](QSerialPort::SerialPortError e) {
                if (e == QSerialPort::NoError)
                    return;
                port->clearError();
                if (QSocketNotifier* notice = ReadNotice(link))
                    notice->setEnabled(true);
            });
        }
        CommLink comm(link, LinkTimings{60000, 60000});
        bool got = false;
        link.OnReceive = [&](const Bytes&) { got = true; };
        comm.Send(ProgramFrame());
        EXPECT_EQ(line.Take(7).size(), 7u) << wiring;
        line.Put({kAckByte});
        ASSERT_TRUE(QTest::qWaitFor([&] { return got; }, 5000)) << wiring;
        comm.Send(IdentRequestFrame());

        const double cpuBefore = ProcessCpuMs();
        line.Hangup();
        EXPECT_TRUE(RunEventsUntil([&] { return !link.IsPortOpen(); }, 1000)) << wiring;
        EXPECT_LT(ProcessCpuMs() - cpuBefore, 100.0) << wiring << ": the wait must not spin";
        EXPECT_TRUE(link.DeviceGone()) << wiring;
        EXPECT_EQ(link.TransferFailureText(), DeviceGoneText(line.path)) << wiring;
        EXPECT_NE(link.TransferFailureText().find(line.path), std::string::npos) << wiring;
    }
}

// Nothing at all came back on the line: the failure says so, naming the device.
TEST(SerialLink, SilentLineSaysNothingAnswered)
{
    RawLine line;
    SerialLink link;
    ASSERT_TRUE(link.OpenDevice(line.path)) << link.LastError();
    CommLink comm(link, LinkTimings{60000, 60000});
    comm.Send(ProgramFrame());
    EXPECT_EQ(line.Take(7).size(), 7u);
    EXPECT_EQ(link.TransferFailureText(), NothingAnsweredText(line.path));
    EXPECT_NE(link.TransferFailureText().find(line.path), std::string::npos);
    link.ClosePort();
    EXPECT_EQ(link.TransferFailureText(), NothingAnsweredText(line.path)) << "kept until the next opening";
}

namespace {

// Runs f on this thread without the power that lets root open a terminal
// another program holds exclusively (tests may run as root).
template <class F>
void WithoutAdminPower(F f)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2] = {};
    const bool known = ::syscall(SYS_capget, &header, caps) == 0;
    __user_cap_data_struct lowered[2] = {caps[0], caps[1]};
    lowered[CAP_SYS_ADMIN / 32].effective &= ~(1u << (CAP_SYS_ADMIN % 32));
    if (known)
        ::syscall(SYS_capset, &header, lowered);
    f();
    if (known)
        ::syscall(SYS_capset, &header, caps);
}

}  // namespace

// Another program holding the port, by flock (as a terminal program does) or
// by exclusive use of the terminal: the port is busy, and the cause names it.
// The program holds an open port both ways itself.
TEST(SerialLink, PortHeldByAnotherProgramIsBusy)
{
    // The other program lets go as it would: it closes the port, and one
    // that held the terminal exclusively clears that first (the flag stays
    // with the terminal, not with the handle that set it).
    const struct {
        const char* name;
        int (*hold)(int fd);
        int (*letGo)(int fd);
        const char* how;  // what the cause says
    } holders[] = {
        {"flock", [](int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); }, [](int) { return 0; }, "(flock)"},
        {"exclusive terminal", [](int fd) { return ::ioctl(fd, TIOCEXCL); }, [](int fd) { return ::ioctl(fd, TIOCNXCL); },
         "exclusive use"},
    };
    for (const auto& h : holders) {
        RawLine line;
        const int fd = ::open(line.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0) << h.name;
        ASSERT_EQ(h.hold(fd), 0) << h.name;
        SerialLink link;
        bool opened = true;
        WithoutAdminPower([&] { opened = link.OpenDevice(line.path); });
        EXPECT_FALSE(opened) << h.name;
        EXPECT_FALSE(link.IsPortOpen()) << h.name;
        EXPECT_EQ(link.LastFailure(), OpenFailure::Busy) << h.name << ": " << link.LastError();
        EXPECT_NE(link.OpenFailureText().find(line.path), std::string::npos) << h.name;
        EXPECT_NE(link.OpenFailureText().find(h.how), std::string::npos) << link.OpenFailureText();
        EXPECT_EQ(h.letGo(fd), 0) << h.name;
        ::close(fd);
        EXPECT_TRUE(link.OpenDevice(line.path)) << h.name << ": " << link.LastError();
    }

    RawLine line;
    SerialLink link;
    ASSERT_TRUE(link.OpenDevice(line.path)) << link.LastError();
    int other = -1;
    WithoutAdminPower([&] { other = ::open(line.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK); });
    EXPECT_LT(other, 0) << "the terminal is held exclusively";
    if (other >= 0)
        ::close(other);
    // A handle opened before the program's is not kept out, but the lock is.
    EXPECT_NE(::flock(line.pty.Slave(), LOCK_EX | LOCK_NB), 0) << "the port is locked";
    link.ClosePort();
    other = ::open(line.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(other, 0);
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "released with the port";
    ::close(other);
}

namespace {

// The UUCP lock file of a terminal, named as terminal programs name it: the
// device path after /dev/ with '/' made '_'. Gone at the end.
struct TerminalLock {
    explicit TerminalLock(const std::string& device)
    {
        std::string name = device.substr(std::string("/dev/").size());
        std::replace(name.begin(), name.end(), '/', '_');
        path = "/var/lock/LCK.." + name;
    }
    ~TerminalLock() { ::unlink(path.c_str()); }
    void Write(const std::string& text) const
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << path;
        EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fd);
    }
    std::string Text() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    struct stat Stat() const
    {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st;
    }
    std::string path;
};

// A process of a name of its own (as a terminal program would be), that
// holds a line as `hold` does with a handle of its own, until it is ended.
struct Holder : test_env::Sleeper {
    static constexpr const char* kName = "vqholder";

    explicit Holder(const std::string& line = {}, int (*hold)(int fd) = nullptr)
        : Sleeper([&line, hold] {
              ::prctl(PR_SET_NAME, kName);
              if (!hold)
                  return true;
              const int fd = ::open(line.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
              return fd >= 0 && hold(fd) == 0;
          })
    {
    }
    // How a cause names it.
    std::string Named() const { return std::to_string(pid) + " (" + kName + ")"; }
};

}  // namespace

// A busy port's cause says what holds it: the lock file and its process (by
// id and by the name the system gives it), exclusive use of the terminal or
// an flock on it with the process that has it open, or a lock file that
// names no process yet and when to try again. Root, whom the system lets
// past another program's exclusive use, is told the port is busy too.
TEST(SerialLink, BusyPortSaysWhatHoldsIt)
{
    const bool lockFolder = ::access(kUucpLockFolder, W_OK) == 0;
    const struct {
        const char* name;
        int (*hold)(int fd);
        const char* lockText;  // %d: the holder's process id; nullptr: no lock file
        std::vector<std::string> says;
        bool namesHolder;
    } cases[] = {
        {"lock file of a running process", nullptr, "%10d\n", {"lock file", "which is running"}, true},
        {"lock file that names no process yet", nullptr, "", {"lock file", "may still be being written", "Try again in"},
         false},
        {"exclusive use", [](int fd) { return ::ioctl(fd, TIOCEXCL); }, nullptr, {"exclusive use"}, true},
        {"flock", [](int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); }, nullptr, {"(flock)"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lockText && !lockFolder) {
            std::cerr << c.name << ": skipped, " << kUucpLockFolder << " is not writable for this user\n";
            continue;
        }
        RawLine line;
        Holder holder(line.path, c.hold);
        ASSERT_TRUE(holder.ready);
        TerminalLock lock(line.path);
        if (c.lockText) {
            char text[64];
            std::snprintf(text, sizeof text, c.lockText, static_cast<int>(holder.pid));
            lock.Write(text);
        }

        SerialLink link;
        EXPECT_FALSE(link.OpenDevice(line.path)) << (::geteuid() == 0 ? "as root" : "");
        EXPECT_EQ(link.LastFailure(), OpenFailure::Busy) << link.LastError();
        const std::string cause = link.OpenFailureText();
        EXPECT_NE(cause.find("The port " + line.path + " is busy"), std::string::npos) << cause;
        if (c.lockText) {
            EXPECT_NE(cause.find(lock.path), std::string::npos) << cause;
        }
        for (const std::string& words : c.says)
            EXPECT_NE(cause.find(words), std::string::npos) << cause;
        if (c.namesHolder) {
            EXPECT_NE(cause.find("process " + holder.Named()), std::string::npos) << cause;
        }
        EXPECT_EQ(cause.find("another program (a terminal"), std::string::npos) << cause;

        // Let go: the line is free again.
        ::ioctl(line.pty.Slave(), TIOCNXCL);
        holder.End();
        ::unlink(lock.path.c_str());
        EXPECT_TRUE(link.OpenDevice(line.path)) << link.OpenFailureText();
    }
}

// A lock file that names this very process was left by an earlier run that
// had the same process id (a container started again): it is the program's
// own, and the port opens under the program's own lock. A port this program
// holds open itself stays its own: another open of it is busy, and its lock
// file stays.
TEST(SerialLink, ALockFileNamingThisProcessIsALeftoverOfItsOwn)
{
    if (::access(kUucpLockFolder, W_OK) != 0)
        GTEST_SKIP() << kUucpLockFolder << " is not writable for this user";
    for (const char* form : {"%10d\n", "%10d minicom tester\n"}) {
        SCOPED_TRACE(form);
        RawLine line;
        TerminalLock lock(line.path);
        char text[64];
        std::snprintf(text, sizeof text, form, static_cast<int>(::getpid()));
        lock.Write(text);

        SerialLink link;
        ASSERT_TRUE(link.OpenDevice(line.path)) << link.OpenFailureText();
        const std::string held = lock.Text();
        EXPECT_NE(held, text) << "replaced by the program's own lock";
        EXPECT_EQ(UucpLockPid(held), ::getpid());

        SerialLink second;
        EXPECT_FALSE(second.OpenDevice(line.path));
        EXPECT_EQ(second.LastFailure(), OpenFailure::Busy) << second.LastError();
        EXPECT_TRUE(link.IsPortOpen());
        EXPECT_EQ(lock.Text(), held);

        link.ClosePort();
        EXPECT_NE(::access(lock.path.c_str(), F_OK), 0) << "a lock file is left behind";
    }
}

// A device that is not there is said to be not there, whatever lock file
// stands under its name (another run's lock of the moment, say), and the
// lock file is left as it is.
TEST(SerialLink, AMissingDeviceIsNotThereWhateverItsLockFileSays)
{
    if (::access(kUucpLockFolder, W_OK) != 0)
        GTEST_SKIP() << kUucpLockFolder << " is not writable for this user";
    const std::string device = "/dev/vq-unplugged-" + std::to_string(::getpid());
    TerminalLock lock(device);
    Holder holder;
    ASSERT_TRUE(holder.ready);
    const std::string text = std::to_string(holder.pid) + "\n";
    lock.Write(text);
    SerialLink link;
    EXPECT_FALSE(link.OpenDevice(device));
    EXPECT_EQ(link.LastFailure(), OpenFailure::Gone) << link.OpenFailureText();
    EXPECT_EQ(link.OpenFailureText(), OpenFailureText(OpenFailure::Gone, device, ""));
    EXPECT_EQ(lock.Text(), text);
}

// A path that is not a serial port (a plain file, a folder, a FIFO, a device
// of another kind) is said to be none, and is left as it was; no lock file
// is made for it.
TEST(SerialLink, APathThatIsNotASerialPortSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath("radio.dat").toStdString();
    std::ofstream(file) << "channel data\n";
    const std::string folder = dir.filePath("folder").toStdString();
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string fifo = dir.filePath("fifo").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string path;
        const char* is;
    } cases[] = {{file, "a plain file"}, {folder, "a folder"}, {fifo, "a FIFO"}, {"/dev/null", "not a terminal"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SerialLink link;
        EXPECT_FALSE(link.OpenDevice(c.path));
        EXPECT_FALSE(link.IsPortOpen());
        EXPECT_EQ(link.LastFailure(), OpenFailure::NotASerialPort) << link.LastError();
        const std::string cause = link.OpenFailureText();
        EXPECT_NE(cause.find(c.path + " is not a serial port"), std::string::npos) << cause;
        EXPECT_NE(cause.find(c.is), std::string::npos) << cause;
        EXPECT_EQ(cause.find(std::strerror(ENOTTY)), std::string::npos) << cause;
        EXPECT_NE(::access((std::string(kUucpLockFolder) + "/" + UucpLockName(c.path)).c_str(), F_OK), 0)
            << "a lock file was made";
    }
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "channel data\n");
}

// Permission advice names the device's own group, and there is none where no
// group would let the user in. Seen by an ordinary user.
TEST(SerialLink, PermissionTextNamesTheDevicesOwnGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a device to another user and group";
    const group* other = nullptr;
    for (const char* name : {"uucp", "lp", "tty"})
        if ((other = ::getgrnam(name)) != nullptr)
            break;
    ASSERT_NE(other, nullptr) << "no group to give the device to";
    const std::string groupName = other->gr_name;
    const gid_t gid = other->gr_gid;
    const struct {
        mode_t mode;
        bool advice;
    } cases[] = {{0660, true}, {0600, false}, {0640, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        RawLine line;
        ASSERT_EQ(::chown(line.path.c_str(), 0, gid), 0);
        ASSERT_EQ(::chmod(line.path.c_str(), c.mode), 0);
        EXPECT_TRUE(test_env::ChecksHoldAsOrdinaryUser([&] {
            SerialLink link;
            EXPECT_FALSE(link.OpenDevice(line.path));
            EXPECT_EQ(link.LastFailure(), OpenFailure::PermissionDenied) << link.LastError();
            const std::string cause = link.OpenFailureText();
            EXPECT_NE(cause.find(line.path), std::string::npos) << cause;
            EXPECT_EQ(cause.find("dialout"), std::string::npos) << cause;
            if (c.advice) {
                EXPECT_NE(cause.find("sudo usermod -aG " + groupName + " $USER"), std::string::npos) << cause;
            } else {
                EXPECT_EQ(cause.find("usermod"), std::string::npos) << cause;
                EXPECT_EQ(cause.find(groupName), std::string::npos) << cause;
            }
        }));
    }
}

// Terminal programs mark a port in use with a lock file holding their process
// id: "%10d\n", or minicom's "%10d minicom <user>\n". While that process
// lives the port is busy, naming the device, and the file stays exactly as it
// was. Once the process has ended the lock holds nothing: the port opens, and
// no lock file is left for it when it closes. A port opened by a link to the
// device is locked under the device's own name.
TEST(SerialLink, AnotherProgramsLockFileMakesThePortBusyWhileItsProcessLives)
{
    if (::access("/var/lock", W_OK) != 0)
        GTEST_SKIP() << "/var/lock is not writable for this user";
    const struct {
        const char* name;
        const char* form;
        bool byLink;
    } cases[] = {
        {"pid only", "%10d\n", false},
        {"minicom", "%10d minicom tester\n", false},
        {"pid only, opened by a link", "%10d\n", true},
    };
    for (const auto& c : cases) {
        RawLine line;
        QTemporaryDir dir;
        std::string device = line.path;
        if (c.byLink) {
            device = dir.filePath("ttyRadio").toStdString();
            ASSERT_EQ(::symlink(line.path.c_str(), device.c_str()), 0) << c.name;
        }
        TerminalLock lock(line.path);
        Holder owner;
        ASSERT_TRUE(owner.ready);
        char text[64];
        std::snprintf(text, sizeof text, c.form, static_cast<int>(owner.pid));
        lock.Write(text);
        const struct stat before = lock.Stat();

        SerialLink link;
        EXPECT_FALSE(link.OpenDevice(device)) << c.name;
        EXPECT_FALSE(link.IsPortOpen()) << c.name;
        EXPECT_EQ(link.LastFailure(), OpenFailure::Busy) << c.name << ": " << link.LastError();
        // The cause names the device, the lock file and its process.
        const std::string cause = link.OpenFailureText();
        EXPECT_NE(cause.find(device), std::string::npos) << cause;
        EXPECT_NE(cause.find(lock.path), std::string::npos) << cause;
        EXPECT_NE(cause.find(owner.Named()), std::string::npos) << cause;
        const struct stat after = lock.Stat();
        EXPECT_EQ(lock.Text(), text) << c.name;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << c.name;
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << c.name;

        owner.End();
        EXPECT_TRUE(link.OpenDevice(device)) << c.name << ": " << link.LastError();
        link.ClosePort();
        EXPECT_NE(::access(lock.path.c_str(), F_OK), 0) << c.name << ": a lock file is left behind";
    }
}

// Test runs beside each other share /var/lock and the pseudo-terminal numbers.
// A line made for a test never carries a number whose lock file still stands:
// not while the program that had the line before has closed it and not yet
// removed its lock (its line is kept until then), nor when such a lock was
// left behind (another user's, say), which the program would rightly call
// busy. The lock here names this live process.
TEST(SerialLink, ATestsLineNeverCarriesANumberThatIsStillLocked)
{
    if (::access("/var/lock", W_OK) != 0)
        GTEST_SKIP() << "/var/lock is not writable for this user";
    const struct {
        const char* name;
        bool keepTheLine;  // the line's object lives on; else it is gone too
    } cases[] = {
        {"closed by the program, lock not yet removed", true},
        {"lock left behind", false},
    };
    for (const auto& c : cases) {
        auto old = std::make_unique<RawLine>();
        const std::string locked = old->path;
        TerminalLock lock(locked);
        lock.Write(std::to_string(::getpid()) + "\n");
        // The program's handle, closed after the far end went away.
        const int handle = ::open(locked.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(handle, 0) << c.name;
        old->Hangup();
        ::close(handle);
        if (!c.keepTheLine)
            old.reset();

        RawLine next;
        EXPECT_NE(next.path, locked) << c.name;
        SerialLink link;
        EXPECT_TRUE(link.OpenDevice(next.path)) << c.name << ": " << link.LastError();
    }
}

// A lock file names its process on its first line, in the forms terminal
// programs and Qt write, or as 4 bytes in the old binary form; anything else
// names none. A process counts as live whoever's it is: to an ordinary user,
// root's process lives too.
TEST(SerialLink, LockFileNamesItsProcess)
{
    EXPECT_EQ(UucpLockName("/dev/ttyUSB0"), "LCK..ttyUSB0");
    EXPECT_EQ(UucpLockName("/dev/pts/3"), "LCK..pts_3");
    const struct {
        std::string_view text;
        pid_t pid;
    } cases[] = {
        {"      4242\n", 4242},
        {"      4242 minicom tester\n", 4242},
        {"4242\ngui_tests\nhost\n", 4242},  // Qt's
        {"4242", 4242},
        {"", 0},
        {"\n", 0},
        {"   minicom\n", 0},
        {"-4242\n", 0},
        {"0\n", 0},
        {"4242x\n", 0},
        {"99999999999\n", 0},
        {std::string_view("\x92\x10\0\0", 4), 4242},  // the old binary form
        {std::string_view("5\n\0\0", 4), 2613},        // binary too, not text
        {std::string_view("\0\0\0\0", 4), 0},
        {std::string_view("\xff\xff\xff\xff", 4), 0},
        {std::string_view("5\n\0\0\0", 5), 0},  // text holds no NUL
    };
    for (const auto& c : cases)
        EXPECT_EQ(UucpLockPid(c.text), c.pid) << c.text;

    // A file that names none may be being written for exactly 10 seconds
    // after it was last changed, measured to the nanosecond either way.
    const struct {
        timespec changed, now;
        long long left;
    } ages[] = {
        {{100, 900000000}, {110, 100000000}, 800000000},  // 9.2 s old
        {{100, 100000000}, {109, 900000000}, 200000000},  // 9.8 s
        {{100, 500000000}, {110, 499999999}, 1},
        {{100, 500000000}, {110, 500000000}, 0},          // 10 s
        {{100, 0}, {110, 900000000}, 0},                  // 10.9 s
        {{100, 0}, {100, 0}, 10000000000},
        {{110, 100000000}, {100, 900000000}, 800000000},  // a clock set back 9.2 s
        {{200, 0}, {100, 0}, 0},
        {{0, 0}, {1700000000, 0}, 0},
    };
    for (const auto& a : ages)
        EXPECT_EQ(UnnamedLockNsLeft(a.changed, a.now), a.left)
            << a.changed.tv_sec << "." << a.changed.tv_nsec << " at " << a.now.tv_sec << "." << a.now.tv_nsec;

    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can look as another user";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    const std::string path = dir.filePath("LCK..ttyS9").toStdString();
    test_env::Sleeper owner;
    ASSERT_GT(owner.pid, 0);
    std::ofstream(path) << std::setw(10) << owner.pid << "\n";
    // The state an ordinary user reads, as the child's exit status.
    const auto readAsNobody = [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(100);
            ::_exit(static_cast<int>(ReadUucpLock(path).state));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(readAsNobody(), static_cast<int>(UucpLock::Held));
    owner.End();
    EXPECT_EQ(readAsNobody(), static_cast<int>(UucpLock::Ended));
}
