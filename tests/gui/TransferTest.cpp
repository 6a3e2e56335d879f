// The three transfers end to end: the program's commands, engine, serial
// layer and dialogs against the simulated radio on a pseudo-terminal.
#include "link/FrmPassWord.h"
#include "link/PortList.h"
#include "link/SerialLink.h"
#include "link/Transfer.h"
#include "shell/MainWindow.h"
#include "tests/link/TransferSupport.h"
#include "tools/radiosim/PtyRadio.h"

#include "core/Helpers.h"
#include "core/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <iostream>
#include <memory>
#include <optional>

using namespace transfer_test;
using radiosim::Fault;
using radiosim::Kind;

namespace {

// Runs the event loop, as the program's main loop does, until no transfer
// runs (false when that takes longer than limitMs).
bool WaitIdle(int limitMs = 30000)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (CommMode == 0)
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    if (CommMode != 0)
        loop.exec();
    return CommMode == 0;
}

// Answers the password dialog whenever it is open: types the next entry and
// presses OK, or presses Cancel for an empty one.
class PassWordTyper {
public:
    explicit PassWordTyper(std::deque<std::optional<QString>> entries) : entries_(std::move(entries))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }
    int Shown() const { return shown_; }

private:
    void Poll()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<FrmPassWord*>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            ++shown_;
            const std::optional<QString> entry = entries_.empty() ? std::nullopt : entries_.front();
            if (!entries_.empty())
                entries_.pop_front();
            if (entry) {
                QTest::keyClicks(dialog->Text1, *entry);
                dialog->CommandOK->click();
            } else {
                dialog->CommandCancel->click();
            }
        }
    }

    QTimer timer_;
    std::deque<std::optional<QString>> entries_;
    int shown_ = 0;
};

// Transfers run with the program's own reply timer: one that should succeed
// must not fail because a busy machine answered late. Only a radio that never
// answers is waited for with a shorter one.
const LinkTimings kQuickTimeOut{400, 150};

class Transfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartDocument(VQ_PROGRAM_DIR);
        SetGridRedrawHook([this] { ++redraws; });
        ShowEmbeddedViewer = [this] {
            ++viewerShows;
            viewed = EmbeddedMessage;
        };
        SetSystemPortSource([] { return std::vector<std::string>{}; });
    }
    void TearDown() override
    {
        // The line goes after the port on it is closed.
        ProgramSerialLink().ClosePort();
        SetGridRedrawHook(nullptr);
        ShowEmbeddedViewer = nullptr;
        SetTransferTimings({});
        SetSystemPortSource({});
        ClearPortPaths();
        if (HasFailure() && radio)
            for (const auto& line : radio->With([](radiosim::RadioSim& s) { return s.LogLines(); }))
                std::cerr << "radio: " << line << "\n";
    }

    // The simulated radio on a pseudo-terminal, as the port comPort names.
    void StartRadio(radiosim::Config config = {})
    {
        ProgramSerialLink().ClosePort();
        radio.reset();
        radio = std::make_unique<radiosim::PtyRadio>(std::move(config));
        std::string error;
        ASSERT_TRUE(radio->Open(error)) << error;
        radio->Start();
        ClearPortPaths();
        AddPortPath(radio->Path());
        comPort = PortNumberOf(radio->Path());
        ASSERT_GT(comPort, 0);
    }
    int Frames(Kind k) { return radio->With([k](radiosim::RadioSim& s) { return s.Count(k); }); }
    std::vector<double> Times(Kind k)
    {
        return radio->With([k](radiosim::RadioSim& s) {
            std::vector<double> t;
            for (const auto& f : s.Frames())
                if (f.kind == k)
                    t.push_back(f.atMs);
            return t;
        });
    }
    radiosim::Memory Memory() { return radio->With([](radiosim::RadioSim& s) { return s.Mem(); }); }

    std::vector<std::string> Prompts() const
    {
        std::vector<std::string> p;
        for (const MsgRequest& r : boxes->Asked())
            p.push_back(r.prompt);
        return p;
    }
    void NewScript(std::vector<int> answers)
    {
        boxes.reset();
        boxes = std::make_unique<MsgScript>(std::move(answers));
    }
    // Runs a transfer of the mode; the embedded read returns at once and runs
    // on in the event loop.
    void Run(int mode)
    {
        if (mode == 1)
            ReadAllFromRadio();
        else if (mode == 2)
            WriteAllToRadio();
        else
            ReadRMGDataFromRadio();
        ASSERT_TRUE(WaitIdle());
    }

    std::unique_ptr<radiosim::PtyRadio> radio;
    std::unique_ptr<MsgScript> boxes = std::make_unique<MsgScript>();
    int redraws = 0;
    int viewerShows = 0;
    EmbeddedMessageType viewed;
};

std::string Confirm(int mode) { return LangMsg(mode == 1 ? MsgReadConfirm : MsgWriteConfirm); }

}  // namespace

TEST_F(Transfer, FullReadFillsTheDocumentAndSavesAndOpensAlike)
{
    // A radio of band 7 holding all 504 memory channels and both VFOs.
    SetDocBand(7);
    FillFullDocument();
    const std::vector<BlockRec> image = EncodeDocument();
    PrepareSaveData();
    const DocPicture radioDoc = DocPicture::Take();
    radiosim::Config config;
    config.band = 7;
    StartRadio(config);
    radio->With([&](radiosim::RadioSim& s) {
        PutIntoRadio(s, image);
        return 0;
    });
    StartDocument(VQ_PROGRAM_DIR);
    comPort = PortNumberOf(radio->Path());

    // Started from the toolbar of the main window.
    FrmMain window;
    // The window redraws through the hook; count the redraws on the way.
    SetGridRedrawHook([&] {
        ++redraws;
        window.ReShowListByData();
    });
    NewScript({vbOK});
    window.findChild<QAction*>("TCommRead")->trigger();

    EXPECT_EQ(Prompts(), (std::vector<std::string>{Confirm(1), GetLangText(2004)}));
    EXPECT_EQ(CommMode, 0);
    EXPECT_EQ(Frames(Kind::Read), kReadFixedBlocks + 504);
    ASSERT_EQ(UFreDataCount, 506);
    for (int i = 0; i < 506; ++i)
        ASSERT_EQ(UFreData[static_cast<std::size_t>(i)].FreNo, i + 1);
    EXPECT_EQ(FreBandNo, 7);
    EXPECT_EQ(DataFileName, "new.dat");
    EXPECT_TRUE(IsNewFile);
    EXPECT_FALSE(IsDataModified());
    EXPECT_GE(redraws, 1);
    EXPECT_EQ(ChanRefs, radioDoc.refs);
    const DocPicture read = DocPicture::Take();
    CompareWith(radioDoc);
    EXPECT_TRUE(IsDataSame());

    // Saved and opened again, it is the same document.
    CompareWith(read);
    QTemporaryDir dir;
    const std::string path = dir.filePath("radio.dat").toStdString();
    ASSERT_TRUE(SaveFile(path));
    StartDocument(VQ_PROGRAM_DIR);
    ASSERT_TRUE(OpenFile(path));
    EXPECT_EQ(FreBandNo, 7);
    EXPECT_EQ(ChanRefs, read.refs);
    CompareWith(read);
    EXPECT_TRUE(IsDataSame());
    EXPECT_EQ(boxes->Count(), 2u);
}

TEST_F(Transfer, FullWriteLeavesTheEncodedBlocksInTheRadioAndReadsBack)
{
    StartRadio();
    FillFullDocument();
    NewScript({vbOK});
    Run(2);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{Confirm(2), GetLangText(2005)}));
    EXPECT_EQ(Frames(Kind::Read), 1);  // the password block
    PrepareSaveData();
    const DocPicture written = DocPicture::Take();

    // Block by block, the radio holds what the encoders make of the document.
    const std::vector<BlockRec> blocks = EncodeDocument();
    ASSERT_EQ(blocks.size(), 434u - 1u + 504u + 2u - 2u);  // the VFOs have fixed blocks
    EXPECT_EQ(Frames(Kind::Write), static_cast<int>(blocks.size()));
    const radiosim::Memory memory = Memory();
    EXPECT_EQ(memory.size(), blocks.size());
    for (const BlockRec& b : blocks) {
        const auto it = memory.find({b.Address, b.Index});
        ASSERT_NE(it, memory.end()) << std::hex << b.Address << "/" << int(b.Index);
        EXPECT_EQ(it->second, b.Data) << std::hex << b.Address << "/" << int(b.Index);
    }

    // Read back into another document, it is the document written.
    StartDocument(VQ_PROGRAM_DIR);
    comPort = PortNumberOf(radio->Path());
    NewScript({vbOK});
    Run(1);
    EXPECT_EQ(boxes->LastPrompt(), GetLangText(2004));
    EXPECT_EQ(UFreDataCount, 506);
    EXPECT_EQ(ChanRefs, written.refs);
    CompareWith(written);
    EXPECT_TRUE(IsDataSame());
}

TEST_F(Transfer, EmbeddedReadFromTheTreeShowsTheViewer)
{
    StartRadio();
    Bytes block0(32, 0);
    const std::string serial = "SN-2024-00000917";
    std::copy(serial.begin(), serial.end(), block0.begin() + 16);
    block0[7] = 12;
    Bytes block1(32, 0);
    const std::string made = "2024-05-06";
    std::copy(made.begin(), made.end(), block1.begin());
    radio->With([&](radiosim::RadioSim& s) {
        s.SetBlock(kAddrEmbedded, 0, block0);
        s.SetBlock(kAddrEmbedded, 1, block1);
        return 0;
    });

    FrmMain window;
    NewScript({});
    window.tvTreeView_NodeClick("N9");
    EXPECT_EQ(CommMode, 3);  // runs on in the event loop
    ASSERT_TRUE(WaitIdle());

    EXPECT_EQ(viewerShows, 1);
    EXPECT_EQ(viewed.SerialNo.Raw(), serial);
    EXPECT_EQ(viewed.BandIndex, 12);
    EXPECT_EQ(TrimFixStr(viewed.ProductDate), made);
    EXPECT_TRUE(boxes->Asked().empty());
    EXPECT_EQ(Frames(Kind::Read), 8);
    EXPECT_EQ(Frames(Kind::End), 1);
}

TEST_F(Transfer, SilentRadioWithTheRealReplyTimer)
{
    SetTransferTimings({});
    radiosim::Config config;
    config.faults.push_back({Fault::Silent, Kind::Program});
    StartRadio(config);
    const DocPicture before = DocPicture::Take();
    NewScript({vbOK});
    Run(1);

    EXPECT_EQ(Prompts(), (std::vector<std::string>{Confirm(1), GetLangText(2006) + "\n" + NothingAnsweredText(radio->Path())}));
    const std::vector<double> t = Times(Kind::Program);
    ASSERT_EQ(t.size(), 3u);
    for (std::size_t i = 1; i < t.size(); ++i) {
        EXPECT_GE(t[i] - t[i - 1], 1450.0);
        EXPECT_LT(t[i] - t[i - 1], 2500.0);
    }
    EXPECT_EQ(Frames(Kind::Any), 3);
    EXPECT_TRUE(DocPicture::Take() == before);
}

TEST_F(Transfer, FailuresAndFaultyLines)
{
    const struct {
        const char* name;
        int mode;
        void (*radio)(radiosim::Config&);
        std::deque<std::optional<QString>> typed;  // password entries; nullopt: Cancel
        std::vector<int> answers;                  // after the confirmation
        std::vector<std::string> (*prompts)(const std::string& device);  // after the confirmation
        bool ok;
        void (*frames)(radiosim::RadioSim&);
        LinkTimings timings = {};
    } cases[] = {
        {"silent radio, write", 2, [](radiosim::Config& c) { c.faults.push_back({Fault::Silent, Kind::Program}); },
         {}, {}, [](const std::string& device) { return std::vector<std::string>{GetLangText(2007) + "\n" + NothingAnsweredText(device)}; }, false,
         [](radiosim::RadioSim& s) { EXPECT_EQ(s.Count(Kind::Any), 3); }, kQuickTimeOut},
        {"silent radio, embedded information", 3,
         [](radiosim::Config& c) { c.faults.push_back({Fault::Silent, Kind::Program}); }, {}, {},
         [](const std::string& device) { return std::vector<std::string>{GetLangText(2008) + "\n" + NothingAnsweredText(device)}; }, false,
         [](radiosim::RadioSim& s) { EXPECT_EQ(s.Count(Kind::Any), 3); }, kQuickTimeOut},
        {"identification later than the reply timer", 1,
         [](radiosim::Config& c) { c.faults.push_back({Fault::Late, Kind::Ident, 1, 350}); }, {}, {},
         [](const std::string&) { return std::vector<std::string>{GetLangText(2004)}; }, true,
         [](radiosim::RadioSim& s) {
             // Sent again once the timer ran out; the late reply and the
             // answer to the second frame may come as one, which is no answer.
             EXPECT_GE(s.Count(Kind::Ident), 2);
             EXPECT_LE(s.Count(Kind::Ident), 3);
         }},
        {"replies in chunks", 1,
         [](radiosim::Config& c) {
             c.faults.push_back({Fault::Split, Kind::Ident, -1, 4, 10});
             c.faults.push_back({Fault::Split, Kind::Read, 20, 3, 10});
         },
         {}, {}, [](const std::string&) { return std::vector<std::string>{GetLangText(2004)}; }, true,
         [](radiosim::RadioSim& s) {
             EXPECT_EQ(s.Count(Kind::Ident), 1);
             EXPECT_EQ(s.Count(Kind::Read), kReadFixedBlocks);
         }},
        {"bad checksums twice", 1, [](radiosim::Config& c) { c.faults.push_back({Fault::BadChecksum, Kind::Read, 2}); },
         {}, {}, [](const std::string&) { return std::vector<std::string>{GetLangText(2004)}; }, true,
         [](radiosim::RadioSim& s) { EXPECT_EQ(s.Count(Kind::Read), kReadFixedBlocks + 2); }},
        {"bad checksums always", 1, [](radiosim::Config& c) { c.faults.push_back({Fault::BadChecksum, Kind::Read}); },
         {}, {}, [](const std::string&) { return std::vector<std::string>{GetLangText(2006) + "\n" + "The frame was sent 3 times, and each time the radio answered with a wrong checksum."}; }, false,
         [](radiosim::RadioSim& s) {
             EXPECT_EQ(s.Count(Kind::Read), 3);
             EXPECT_EQ(s.Count(Kind::End), 0);
         }},
        {"write to another model", 2, [](radiosim::Config& c) { c.model = radiosim::TextBytes("VQ_68SV"); }, {}, {},
         [](const std::string&) {
             return std::vector<std::string>{LangMsg(MsgModelWrong) + "\r\nPC is VQ_68UV\r\nRadio is VQ_68SV",
                                             GetLangText(2007) + "\n" + FailureCauseText(FailureCause::ModelNotDocument)};
         },
         false,
         [](radiosim::RadioSim& s) {
             EXPECT_EQ(s.Count(Kind::Write), 0);
             EXPECT_EQ(s.Count(Kind::Read), 0);
         }},
        {"write to another band", 2, [](radiosim::Config& c) { c.band = 5; }, {}, {},
         [](const std::string&) { return std::vector<std::string>{LangMsg(MsgBandWrong), GetLangText(2007) + "\n" + FailureCauseText(FailureCause::BandNotDocument)}; }, false,
         [](radiosim::RadioSim& s) { EXPECT_EQ(s.Count(Kind::Write), 0); }},
        {"read of a version no program handles", 1, [](radiosim::Config& c) { c.version = radiosim::TextBytes("V300"); },
         {}, {vbNo}, [](const std::string&) { return std::vector<std::string>{GetVersionMsg("V200", "V300", 0), GetLangText(2006) + "\n" + FailureCauseText(FailureCause::VersionRefused)}; },
         false, [](radiosim::RadioSim& s) { EXPECT_EQ(s.Count(Kind::Read), 0); }},
        {"password typed right", 1,
         [](radiosim::Config& c) {
             c.setPassword = true;
             c.password = radiosim::TextBytes("AB12");
         },
         {QString("AB12")}, {}, [](const std::string&) { return std::vector<std::string>{GetLangText(2004)}; }, true,
         [](radiosim::RadioSim& s) { EXPECT_EQ(s.Count(Kind::End), 1); }},
        {"password typed wrong", 1,
         [](radiosim::Config& c) {
             c.setPassword = true;
             c.password = radiosim::TextBytes("AB12");
         },
         {QString("ab12")}, {}, [](const std::string&) { return std::vector<std::string>{GetLangText(2006) + "\n" + FailureCauseText(FailureCause::PassWordWrong)}; }, false,
         [](radiosim::RadioSim& s) {
             EXPECT_EQ(s.Count(Kind::Read), 1);
             EXPECT_EQ(s.Count(Kind::End), 0);
         }},
        {"password dialog cancelled", 2,
         [](radiosim::Config& c) {
             c.setPassword = true;
             c.password = radiosim::TextBytes("AB12");
         },
         {std::nullopt}, {}, [](const std::string&) { return std::vector<std::string>{GetLangText(2007) + "\n" + FailureCauseText(FailureCause::PassWordCancelled)}; }, false,
         [](radiosim::RadioSim& s) { EXPECT_EQ(s.Count(Kind::Write), 0); }},
        {"end never acknowledged", 2, [](radiosim::Config& c) { c.faults.push_back({Fault::Silent, Kind::End}); }, {},
         {}, [](const std::string&) { return std::vector<std::string>{GetLangText(2005)}; }, true,
         [](radiosim::RadioSim& s) { EXPECT_EQ(s.Count(Kind::End), 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDocument(VQ_PROGRAM_DIR);
        SetTransferTimings(c.timings);
        radiosim::Config config;
        c.radio(config);
        StartRadio(config);
        const DocPicture before = DocPicture::Take();
        std::vector<int> answers;
        if (c.mode != 3)
            answers.push_back(vbOK);
        answers.insert(answers.end(), c.answers.begin(), c.answers.end());
        NewScript(answers);
        PassWordTyper typer(c.typed);

        Run(c.mode);

        std::vector<std::string> expected = c.prompts(radio->Path());
        if (c.mode != 3)
            expected.insert(expected.begin(), Confirm(c.mode));
        EXPECT_EQ(Prompts(), expected);
        EXPECT_EQ(typer.Shown(), static_cast<int>(c.typed.size()));
        radio->With([&](radiosim::RadioSim& s) {
            c.frames(s);
            return 0;
        });
        if (!c.ok && c.mode != 2) {
            EXPECT_TRUE(DocPicture::Take() == before);
        }
        if (HasFailure())
            break;
    }
}

TEST_F(Transfer, PasswordTypedOnceServesTheRun)
{
    radiosim::Config config;
    config.setPassword = true;
    config.password = radiosim::TextBytes("Q7");
    StartRadio(config);
    PassWordTyper typer({QString("Q7")});

    NewScript({vbOK});
    Run(1);
    EXPECT_EQ(boxes->LastPrompt(), GetLangText(2004));
    EXPECT_EQ(typer.Shown(), 1);
    EXPECT_EQ(PassWord, "Q7");

    NewScript({vbOK});
    Run(2);
    NewScript({});
    Run(3);
    EXPECT_EQ(typer.Shown(), 1);
    EXPECT_EQ(viewerShows, 1);
}

TEST_F(Transfer, CommandsOfTheWindowWithoutAPort)
{
    comPort = 0;
    FrmMain window;
    NewScript({});
    window.findChild<QAction*>("mnuProRead")->trigger();
    window.findChild<QAction*>("MnuProWrite")->trigger();
    window.findChild<QAction*>("MnuEMg")->trigger();
    window.findChild<QAction*>("TCommRead")->trigger();
    window.findChild<QAction*>("TCommWrite")->trigger();
    window.tvTreeView_NodeClick("N9");
    EXPECT_EQ(Prompts(), std::vector<std::string>(6, GetLangText(2002)));
    EXPECT_EQ(CommMode, 0);
}

TEST_F(Transfer, PortThatCannotBeOpenedTellsWhy)
{
    StartRadio();
    SerialLink otherProgram;
    ASSERT_TRUE(otherProgram.OpenDevice(radio->Path()));
    const struct {
        const char* name;
        std::function<void()> arrange;
        OpenFailure cause;
        std::string device;
    } cases[] = {
        {"held by another program", [] {}, OpenFailure::Busy, radio->Path()},
        {"the kept device is gone", [] { comPath = "/dev/vq-unplugged-cable"; }, OpenFailure::Gone,
         "/dev/vq-unplugged-cable"},
    };
    for (const auto& c : cases) {
        c.arrange();
        for (int mode : {1, 2, 3}) {
            NewScript({vbOK});
            Run(mode);
            EXPECT_EQ(ProgramSerialLink().LastFailure(), c.cause) << c.name << ", mode " << mode;
            EXPECT_EQ(boxes->LastPrompt(), GetLangText(2002) + "\n" + ProgramSerialLink().OpenFailureText())
                << c.name << ", mode " << mode;
            EXPECT_NE(ProgramSerialLink().OpenFailureText().find(c.device), std::string::npos) << c.name;
            EXPECT_EQ(Frames(Kind::Any), 0) << c.name;
        }
    }
}

// The radio's end of the line goes away in the middle of a read (the adapter
// pulled out): the read fails and says that the device went away.
TEST_F(Transfer, DeviceGoneMidTransferIsNamedInTheFailure)
{
    StartRadio();
    const std::string device = radio->Path();
    QTimer pull;
    QObject::connect(&pull, &QTimer::timeout, [&] {
        if (Frames(Kind::Read) >= 5) {
            pull.stop();
            radio->Hangup();
        }
    });
    pull.start(1);
    const DocPicture before = DocPicture::Take();
    NewScript({vbOK});
    Run(1);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{Confirm(1), GetLangText(2006) + "\n" + DeviceGoneText(device)}));
    EXPECT_FALSE(ProgramSerialLink().IsPortOpen());
    EXPECT_TRUE(DocPicture::Take() == before);
}

// With the program's own reply timer, the radio's identification comes later
// than the timer: the frame goes out again and the late reply and the answer
// to the second frame come back to back. The read still succeeds.
TEST_F(Transfer, ReadWithALateFirstIdentificationSucceeds)
{
    SetTransferTimings({});
    radiosim::Config config;
    config.faults.push_back({Fault::Late, Kind::Ident, 1, 350});
    StartRadio(config);
    NewScript({vbOK});
    Run(1);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{Confirm(1), GetLangText(2004)}));
    // Taken apart the two replies answer the second frame; read as one they
    // are no answer and the frame goes out a third time.
    EXPECT_GE(Frames(Kind::Ident), 2);
    EXPECT_LE(Frames(Kind::Ident), 3);
    EXPECT_EQ(Frames(Kind::End), 1);
}

namespace {

// Records every message box with the moment it was shown; the read and write
// confirmations can run a hook of their own before they are answered (a
// modal box runs the event loop meanwhile). Every box is answered with its
// first button.
class TimedBoxes {
public:
    TimedBoxes()
    {
        clock_.start();
        previous_ = SetMsgHandler([this](const MsgRequest& r) {
            if (OnConfirm && (r.prompt == LangMsg(MsgReadConfirm) || r.prompt == LangMsg(MsgWriteConfirm)))
                OnConfirm();
            prompts.push_back(r.prompt);
            shownAt.push_back(clock_.elapsed());
            return MsgButtonsOf(r.style).front();
        });
    }
    ~TimedBoxes() { SetMsgHandler(previous_); }
    qint64 Now() const { return clock_.elapsed(); }

    std::function<void()> OnConfirm;
    std::vector<std::string> prompts;
    std::vector<qint64> shownAt;

private:
    QElapsedTimer clock_;
    MsgHandler previous_;
};

std::string FailureText(int mode) { return GetLangText(mode == 1 ? 2006 : mode == 2 ? 2007 : 2008); }

}  // namespace

// A radio whose replies are still coming in when the program's reply time
// runs out: each reply starts 200 ms after its frame and ends 200 ms later.
// The transfer fails at its first block (the password block of a read or
// write) and says why.
TEST_F(Transfer, RepliesThatComeLateAreNamedInTheFailure)
{
    SetTransferTimings({});
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        StartDocument(VQ_PROGRAM_DIR);
        radiosim::Config config;
        config.faults.push_back({Fault::Late, Kind::Read, -1, 200});
        config.faults.push_back({Fault::Split, Kind::Read, -1, 2, 200});
        StartRadio(config);
        const DocPicture before = DocPicture::Take();
        NewScript({vbOK});
        Run(mode);

        std::vector<std::string> expected{FailureText(mode) + "\n" +
                                          "The frame was sent 3 times, and each time the radio answered late or out of step."};
        if (mode != 3)
            expected.insert(expected.begin(), Confirm(mode));
        EXPECT_EQ(Prompts(), expected);
        EXPECT_EQ(Frames(Kind::Read), 3);
        EXPECT_EQ(Frames(Kind::Write), 0);
        EXPECT_EQ(viewerShows, 0);
        if (mode != 2) {
            EXPECT_TRUE(DocPicture::Take() == before);
        }
    }
}

// The radio's end of the line goes away at each stage of a transfer, with
// the program's own reply timers. The transfer ends with the device named as
// gone long before its re-sends would have run out (300 ms apart among the
// blocks, 1500 ms for the handshake). While the confirmation or the password
// dialog is open, it ends as soon as that is answered.
TEST_F(Transfer, DeviceGoneEndsTheTransferAtOnce)
{
    SetTransferTimings({});
    enum Stage { Blocks, Handshake, Confirmation, PassWordDialog };
    const struct {
        const char* name;
        int mode;
        Stage stage;
    } cases[] = {
        {"read, among the blocks", 1, Blocks},
        {"write, among the blocks", 2, Blocks},
        {"embedded read, among the blocks", 3, Blocks},
        {"read, handshake unanswered", 1, Handshake},
        {"embedded read, handshake unanswered", 3, Handshake},
        {"read, confirmation open", 1, Confirmation},
        {"write, confirmation open", 2, Confirmation},
        {"read, password dialog open", 1, PassWordDialog},
    };
    // Far below the re-sends' 0.9 s among the blocks and 4.5 s for the
    // handshake, with room for a busy machine.
    constexpr qint64 kBoundMs = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDocument(VQ_PROGRAM_DIR);
        PassWord.clear();
        radiosim::Config config;
        const Kind blockKind = c.mode == 2 ? Kind::Write : Kind::Read;
        if (c.stage == Handshake)
            config.faults.push_back({Fault::Silent, Kind::Program});
        // The blocks come 30 ms apart, so the device goes while they do.
        if (c.stage == Blocks)
            config.faults.push_back({Fault::Late, blockKind, -1, 30});
        if (c.stage == PassWordDialog) {
            config.setPassword = true;
            config.password = radiosim::TextBytes("AB12");
        }
        StartRadio(config);
        const std::string device = radio->Path();
        boxes.reset();
        TimedBoxes shown;
        qint64 lostAt = -1;  // the device went, or the box over it was answered
        auto hangUp = [&] {
            if (lostAt < 0) {
                radio->Hangup();
                lostAt = shown.Now();
            }
        };

        // The user looks at the box for 300 ms, the device goes meanwhile.
        if (c.stage == Confirmation)
            shown.OnConfirm = [&] {
                hangUp();
                QTest::qWait(300);
                EXPECT_FALSE(ProgramSerialLink().IsPortOpen());
                lostAt = shown.Now();
            };
        QTimer watch;
        qint64 dialogSeen = -1;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (c.stage == Blocks && lostAt < 0 && Frames(blockKind) >= 5)
                hangUp();
            if (c.stage == Handshake && lostAt < 0 && Frames(Kind::Program) >= 1)
                hangUp();
            if (c.stage != PassWordDialog)
                return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<FrmPassWord*>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                // Seen: the device goes; 300 ms later the right password is
                // typed and OK pressed.
                if (dialogSeen < 0) {
                    dialogSeen = shown.Now();
                    radio->Hangup();
                } else if (shown.Now() - dialogSeen >= 300 && lostAt < 0) {
                    EXPECT_FALSE(ProgramSerialLink().IsPortOpen());
                    QTest::keyClicks(dialog->Text1, "AB12");
                    lostAt = shown.Now();
                    dialog->CommandOK->click();
                }
            }
        });
        watch.start(1);

        if (c.mode == 1)
            ReadAllFromRadio();
        else if (c.mode == 2)
            WriteAllToRadio();
        else
            ReadRMGDataFromRadio();
        ASSERT_TRUE(WaitIdle());
        watch.stop();

        ASSERT_GE(lostAt, 0);
        ASSERT_FALSE(shown.prompts.empty());
        EXPECT_EQ(shown.prompts.back(), FailureText(c.mode) + "\n" + DeviceGoneText(device));
        EXPECT_LT(shown.shownAt.back() - lostAt, kBoundMs);
        EXPECT_FALSE(ProgramSerialLink().IsPortOpen());
        if (HasFailure())
            break;
    }
    PassWord.clear();
}
