// The link test dialog: the reply it accepts, what OK stores and sends, and
// how it ends on the radio's answer or on silence.
#include "link/FrmLink.h"

#include "core/Globals.h"
#include "core/MsgBox.h"
#include "link/PortList.h"
#include "tests/gui/ProgramFolder.h"
#include "tools/radiosim/PtyRadio.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSerialPort>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace {

// Each test starts with first-run set, an empty port list and a system port source that yields
// nothing. Only ports the test adds can appear. A fresh program folder receives any settings the
// dialog writes.
struct FrmLinkTest : ::testing::Test {
    std::unique_ptr<ProgramFolder> folder;

    void SetUp() override
    {
        ResetGlobals();
        IsFirstRun = true;
        ClearPortPaths();
        SetSystemPortSource([] { return std::vector<std::string>{}; });
        folder = std::make_unique<ProgramFolder>();
    }
    void TearDown() override
    {
        // An empty function replaces whatever source this fixture or a test installed, so no
        // test's lambda stays in place afterwards.
        SetSystemPortSource({});
        ClearPortPaths();
        folder.reset();
    }
};

// A bare pseudo-terminal whose far end the test works by hand: it reads what
// the dialog sends and writes the reply it wants.
struct HandPty {
    // The pseudo-terminal pair comes from the radio simulator library. The dialog opens the slave
    // path, and the test drives the master side.
    radiosim::Pty pty;
    int master = -1;
    std::string path;

    HandPty()
    {
        std::string error;
        // If opening fails, master stays -1 and path stays empty. The tests check path before
        // using it.
        if (!pty.Open(error))
            return;
        // The master side is made non-blocking so Received can be polled from inside qWaitFor
        // without stalling the event loop.
        master = pty.Master();
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        path = pty.Path();
    }
    // Each call adds whatever bytes are ready to got and returns everything collected so far. A
    // poll can therefore compare against the whole text even if it arrived in pieces. A read that
    // finds nothing leaves got as it was.
    std::string Received()
    {
        char buf[256];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0)
            got.append(buf, static_cast<std::size_t>(n));
        return got;
    }
    // The write must take all the bytes in one call, or the assertion fails the test.
    void Send(const std::string& bytes) { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    std::string got;
};

// IsLink2 accepts a reply only if it begins with 'Z', 'B', 0x06 in that order and case. Extra
// bytes after those three are allowed, but a leading extra byte, a swap, lower case or any other
// third byte is refused.
TEST(IsLink2, AcceptsOnlyZBAndAcknowledge)
{
    const struct {
        Bytes reply;
        bool accepted;
    } cases[] = {
        {{'Z', 'B', 0x06}, true},
        {{'Z', 'B', 0x06, 0x00, 0x41}, true},
        {{}, false},
        {{'Z', 'B'}, false},
        {{0x06}, false},
        {{'z', 'B', 0x06}, false},
        {{'B', 'Z', 0x06}, false},
        {{'Z', 'B', 0x07}, false},
        {{0x00, 'Z', 'B', 0x06}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadFrmLink::IsLink2(c.reply), c.accepted) << ::testing::PrintToString(c.reply);
}

// The help text is built from the [MSG] entries of english.ini in the program folder. Its expected
// form shows the leading blanks of "  one" dropped and the entries laid out with blank lines
// between groups.
TEST_F(FrmLinkTest, HelpTextAndPortChoice)
{
    QFile lang(folder->dir.path() + "/language/english.ini");
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
    lang.write("[MSG]\r\n9010=  one\r\n9011=two\r\n9013=four\r\n9014=head\r\n");
    lang.close();
    HandPty a, b;
    AddPortPath(a.path);
    AddPortPath(b.path);
    // comPort counts from 1, so 2 selects the second listed port, which is list index 1.
    comPort = 2;
    LoadFrmLink dialog;
    EXPECT_EQ(dialog.windowTitle(), "Initial Setup");
    EXPECT_EQ(dialog.Text1->toPlainText(), "head\n\none\ntwo\n\nfour");
    EXPECT_EQ(dialog.Combo1->currentIndex(), 1);
    EXPECT_TRUE(dialog.ReShowComPortTimer->isActive());
    EXPECT_FALSE(dialog.LinkWaitTimer->isActive());

    // The choice goes straight into comPort, also when a port goes away.
    dialog.Combo1->setCurrentIndex(0);
    EXPECT_EQ(comPort, 1);
    ClearPortPaths();
    AddPortPath(b.path);
    // The refresh handler is called directly instead of waiting for the timer. With one port left,
    // comPort stays 1, and with no ports it becomes 0.
    dialog.ReShowComPortTimer_Timer();
    EXPECT_EQ(dialog.Combo1->count(), 1);
    EXPECT_EQ(comPort, 1);
    ClearPortPaths();
    dialog.ReShowComPortTimer_Timer();
    EXPECT_EQ(comPort, 0);
}

// Command1_Click writes comPort to the settings file before it tries to open the port. A port that
// fails to open therefore still leaves "1" stored, and then a critical box is shown.
TEST_F(FrmLinkTest, PortThatCannotBeOpenedIsStoredFirstThenReported)
{
    SetSystemPortSource([] { return std::vector<std::string>{"/dev/vq-no-such-tty"}; });
    // MsgScript records each message box instead of showing it, so the test can count them and
    // read their prompts.
    MsgScript script;
    LoadFrmLink dialog;
    dialog.Command1_Click();
    EXPECT_EQ(comPort, 1);
    EXPECT_EQ(folder->Key("comPort"), "1");
    ASSERT_EQ(script.Count(), 1u);
    EXPECT_EQ(script.LastPrompt(), "Cannot Open Communication Port.");
    EXPECT_EQ(script.Asked()[0].style & vbCritical, vbCritical);
    EXPECT_FALSE(dialog.LinkWaitTimer->isActive()) << "nothing was sent";

    // With no port listed, a second click sets comPort to 0 and shows a second box, but does not
    // rewrite the file.
    SetSystemPortSource([] { return std::vector<std::string>{}; });
    dialog.ReShowComPortTimer_Timer();
    dialog.Command1_Click();
    EXPECT_EQ(comPort, 0);
    EXPECT_EQ(folder->Key("comPort"), "1") << "no port: the file is not written";
    EXPECT_EQ(script.Count(), 2u);
}

// The simulated radio answers the dialog's "PROGRAM" with one byte. The dialog waits for three
// bytes, the length of the accepted reply, so the wait ends in "Communication Error!". The port
// stays open and first-run stays set.
TEST_F(FrmLinkTest, SimulatedRadioGetsProgramAt9600AndItsShortReplyIsAnError)
{
    // The simulator answers "PROGRAM" with 06 alone: too short for this dialog.
    radiosim::PtyRadio radio;
    std::string error;
    ASSERT_TRUE(radio.Open(error)) << error;
    radio.Start();
    AddPortPath(radio.Path());
    MsgScript script;
    LoadFrmLink dialog;
    dialog.Command1_Click();
    EXPECT_TRUE(dialog.MSComm1->isOpen());
    EXPECT_EQ(dialog.ReceiveThreshold(), 3);
    EXPECT_EQ(radio.LineSettings(), "9600,N,8,1");
    // qWaitFor keeps processing events for up to 5000 ms until the condition holds, which gives
    // the dialog's wait time to expire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return script.Count() > 0; }, 5000));
    EXPECT_EQ(script.LastPrompt(), "Communication Error!");
    // With runs the lambda on the simulator's state. The count shows that exactly one program
    // command reached the radio.
    EXPECT_EQ(radio.With([](radiosim::RadioSim& s) { return s.Count(radiosim::Kind::Program); }), 1);
    EXPECT_TRUE(IsFirstRun);
    EXPECT_TRUE(dialog.MSComm1->isOpen()) << "the port stays open for another try";

    // Command2_Click closes the port and stops the port refresh timer.
    dialog.Command2_Click();
    EXPECT_FALSE(dialog.MSComm1->isOpen());
    EXPECT_FALSE(dialog.ReShowComPortTimer->isActive());
}

// The dialog must accept "ZB" plus 0x06 whether it arrives whole or split in two. Two bytes, wrong
// characters and silence must all end in the same error box with the dialog still shown.
TEST_F(FrmLinkTest, RepliesToProgram)
{
    const struct {
        const char* name;
        std::vector<std::string> chunks;
        bool accepted;
    } cases[] = {
        {"ZB and acknowledge", {std::string("ZB\x06", 3)}, true},
        {"in two chunks", {"Z", std::string("B\x06", 2)}, true},
        {"two bytes only", {"ZB"}, false},
        {"other characters", {std::string("AB\x06", 3)}, false},
        {"silence", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IsFirstRun = true;
        // A fresh pseudo-terminal for each case keeps got empty at the start, so the "PROGRAM"
        // check sees only this case's bytes.
        HandPty far;
        ASSERT_FALSE(far.path.empty());
        ClearPortPaths();
        AddPortPath(far.path);
        comPort = 0;
        MsgScript script;
        LoadFrmLink dialog;
        // The dialog is shown so isVisible can tell whether an accepted reply closed it.
        dialog.show();
        dialog.Command1_Click();
        // The command must arrive as exactly these seven bytes, with nothing sent before or after
        // it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return far.Received() == "PROGRAM"; }, 5000)) << far.got;
        for (std::size_t i = 0; i < c.chunks.size(); ++i) {
            far.Send(c.chunks[i]);
            // Waiting until the first chunk is readable on the dialog's port keeps the two chunks
            // from merging. The dialog then has to join a reply that came in two reads.
            if (i + 1 < c.chunks.size()) {  // let this chunk arrive on its own
                EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.MSComm1->bytesAvailable() > 0; }, 5000));
            }
        }
        if (c.accepted) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_FALSE(IsFirstRun);
            EXPECT_EQ(script.Count(), 0u);
            EXPECT_FALSE(dialog.MSComm1->isOpen());
            // The settings file in the program folder still holds 1 after success, while the
            // global was cleared.
            EXPECT_EQ(folder->Key("IsFirstRun"), "1") << "the flag is cleared in memory only";
        } else {
            // In the silence case nothing is sent, so the error box can only come from the
            // dialog's own wait running out.
            EXPECT_TRUE(QTest::qWaitFor([&] { return script.Count() > 0; }, 5000));
            EXPECT_EQ(script.LastPrompt(), "Communication Error!");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(IsFirstRun);
        }
    }
}

}  // namespace
