// The transfer engine against the simulated radio on a simulated line with
// its own clock: the steps of each transfer, the identification and password
// tests, re-sends and time-outs, the save question and the progress.
#include "link/protocol/Engine.h"
#include "tests/link/SimLine.h"
#include "tests/link/TransferSupport.h"

#include "core/MsgBox.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace transfer_test;
using radiosim::Fault;
using radiosim::Kind;

namespace {

// The resources folder that every test's StartDocument loads from.
const std::string kProgramDir = std::string(VQ_SOURCE_DIR) + "/resources";

// The engine on a simulated line, with hooks that record what the user would
// see. The progress hook plays the modal dialog: it sends the handshake and
// runs the line until the exchange has ended.
struct Rig {
    // The members are built in declaration order (line, then comm, then engine), so each is handed
    // an already constructed part.
    explicit Rig(radiosim::Config config = {}) : line(std::move(config)), comm(line), engine(comm)
    {
        // The simulated line delivers replies and timer expiry to the engine; these callbacks are
        // what move an exchange forward.
        line.OnReceive = [this](const Bytes& reply) { engine.OnReceive(reply); };
        line.OnReplyTimer = [this] { engine.OnReplyTimer(); };
        EngineHooks& h = engine.Hooks;
        // Plays the modal progress dialog: it sends the handshake and runs the line until the
        // exchange has ended, so the command that showed it does not return before the transfer is
        // over.
        h.ShowProgress = [this] {
            ++progressShows;
            shown = true;
            engine.SendProgramCommand();
            Run();
        };
        h.ProgressShown = [this] { return shown; };
        h.SetProgressValue = [this](int32_t v) { values.push_back(v); };
        // A close counts only while the dialog is shown, so closing twice counts once.
        h.CloseProgress = [this] {
            if (shown)
                ++progressCloses;
            shown = false;
        };
        // Takes the next scripted answer. A nullopt entry, or an empty queue, stands for Cancel
        // and leaves PassWord and PassWordOK as they were.
        h.ShowPassWord = [this] {
            ++passwordShows;
            const std::optional<std::string> typed = passwords.empty() ? std::nullopt : passwords.front();
            if (!passwords.empty())
                passwords.pop_front();
            if (typed) {
                PassWord = *typed;
                PassWordOK = true;
            }
        };
        h.ShowEmbeddedViewer = [this] {
            ++viewerShows;
            viewed = EmbeddedMessage;
        };
        h.SaveCommand = [this] {
            ++saves;
            return saveSucceeds;
        };
    }

    // Advances the simulated clock by one hour, far beyond any re-send interval, so whatever
    // exchange is pending runs to its end.
    void Run() { line.RunUntil(line.Now + 3600000); }

    // The device goes away: the port closes under the engine and tells it.
    void LoseLine()
    {
        // The port is closed first and the frame count noted before the engine hears of it, so the
        // tests can check that nothing more was sent.
        line.ClosePort();
        framesAtLoss = line.Radio.Frames().size();
        engine.OnLineLost();
    }

    std::vector<Kind> Kinds() const
    {
        std::vector<Kind> k;
        for (const auto& f : line.Radio.Frames())
            k.push_back(f.kind);
        return k;
    }
    // Send times in ms of the frames of one kind, used to measure the gaps between re-sends.
    std::vector<double> Times(Kind kind) const
    {
        std::vector<double> t;
        for (const auto& f : line.Radio.Frames())
            if (f.kind == kind)
                t.push_back(f.atMs);
        return t;
    }

    SimLine line;
    CommLink comm;
    TransferEngine engine;
    int progressShows = 0, progressCloses = 0, passwordShows = 0, viewerShows = 0, saves = 0;
    bool shown = false;
    bool saveSucceeds = true;
    std::vector<int32_t> values;
    std::deque<std::optional<std::string>> passwords;  // nullopt: Cancel
    std::size_t framesAtLoss = 0;
    EmbeddedMessageType viewed;
};

class Engine : public ::testing::Test {
protected:
    // Each test starts from a fresh document on port 1 and counts window redraws; TearDown removes
    // the hook because the hook captures this fixture.
    void SetUp() override
    {
        StartDocument(kProgramDir);
        comPort = 1;
        SetGridRedrawHook([this] { ++redraws; });
    }
    void TearDown() override { SetGridRedrawHook(nullptr); }

    std::vector<std::string> Prompts() const
    {
        std::vector<std::string> p;
        for (const MsgRequest& r : boxes().Asked())
            p.push_back(r.prompt);
        return p;
    }
    // A fresh script of answers (for each case of a table).
    MsgScript& NewScript(std::vector<int> answers = {})
    {
        script_.reset();
        script_ = std::make_unique<MsgScript>(std::move(answers));
        return *script_;
    }
    MsgScript& boxes() const { return *script_; }

    std::unique_ptr<MsgScript> script_ = std::make_unique<MsgScript>();
    int redraws = 0;
};

// Mode 1 gets the read confirmation and any other mode the write one; the embedded read asks for
// no confirmation, and the tests leave it out.
std::string Confirm(int mode) { return LangMsg(mode == 1 ? MsgReadConfirm : MsgWriteConfirm); }

// The failure message of a mode with its cause on the second line.
std::string Failed(int mode, const std::string& causeLine)
{
    // Modes 1 and 2 and any other mode pick texts 2006, 2007 and 2008, and the cause is added on a
    // second line.
    return GetLangText(mode == 1 ? 2006 : mode == 2 ? 2007 : 2008) + "\n" + causeLine;
}
std::string Failed(int mode, FailureCause cause) { return Failed(mode, FailureCauseText(cause)); }

void RunCommand(Rig& rig, int mode)
{
    if (mode == 1)
        rig.engine.ReadCommand();
    else if (mode == 2)
        rig.engine.WriteCommand();
    else
        rig.engine.EmbeddedCommand();
    // Drives whatever the command left pending, such as the embedded read, which shows no progress
    // dialog to run the line.
    rig.Run();
}

}  // namespace

TEST_F(Engine, ReadWalksHandshakeIdentPasswordBlocksAndEnd)
{
    // A radio of another model type and band holding three channels.
    SetDocBand(2);
    ModelType = "VQ_68SV";
    UFreDataCount = 0;
    for (int n : {506, 7, 505, 1, 504})
        AddDefaultFreData(n, "435.5");
    for (int i = 0; i < UFreDataCount; ++i)
        BlankNotCarried(UFreData[static_cast<std::size_t>(i)]);
    SettleFiveToneLengths();
    const std::vector<BlockRec> image = EncodeDocument();
    PrepareSaveData();
    const DocPicture sent = DocPicture::Take();

    radiosim::Config config;
    // The radio reports "VQ_68_V"; after the read the document must still carry "VQ_68SV", the
    // model that was encoded.
    config.model = radiosim::TextBytes("VQ_68_V");
    config.band = 2;
    Rig rig(config);
    PutIntoRadio(rig.line.Radio, image);
    // The document is reset before the read so everything checked afterwards has to come from the
    // radio.
    StartDocument(kProgramDir);
    comPort = 1;

    rig.engine.ReadCommand();

    EXPECT_EQ(Prompts(), (std::vector<std::string>{Confirm(1), GetLangText(2004)}));
    // The confirmation is an OK/Cancel question, and the only other box is the success text 2004.
    EXPECT_EQ(boxes().Asked()[0].style, vbOKCancel + vbQuestion);
    EXPECT_EQ(CommMode, 0);
    EXPECT_EQ(rig.engine.CommStep, 0);
    EXPECT_FALSE(rig.line.IsPortOpen());
    EXPECT_FALSE(rig.line.TimerArmed());

    // Frames: handshake, identification, password block, the fixed blocks,
    // the four present channels, end; each sent once.
    const auto& frames = rig.line.Radio.Frames();
    // Handshake and identification, the fixed blocks, three channel-block reads and the end frame.
    ASSERT_EQ(frames.size(), 2u + kReadFixedBlocks + 3u + 1u);
    EXPECT_EQ(frames[0].kind, Kind::Program);
    EXPECT_EQ(frames[1].kind, Kind::Ident);
    // A read frame is 'R', the address high and low bytes, the length and the index: 32 bytes of
    // 0x0800, index 1.
    EXPECT_EQ(frames[2].bytes, (Bytes{'R', 0x08, 0x00, 32, 1}));
    EXPECT_EQ(frames[frames.size() - 2].bytes, (Bytes{'R', 0x00, 0x06, 32, 103}));  // channel 504
    EXPECT_EQ(frames.back().kind, Kind::End);
    EXPECT_EQ(rig.line.Radio.Count(Kind::Write), 0);

    // The document is what the radio holds, with the radio's identity,
    // untitled and not modified, and the window redrawn once.
    EXPECT_EQ(ModelType, "VQ_68SV");
    EXPECT_EQ(ModelName, ModelTypeShow("VQ_68SV"));
    EXPECT_EQ(FreBandNo, 2);
    EXPECT_EQ(FreBandText, GetBandText(2));
    EXPECT_EQ(DataFileName, "new.dat");
    EXPECT_TRUE(IsNewFile);
    EXPECT_FALSE(IsDataModified());
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(UFreDataCount, 5);
    CompareWith(sent);
    EXPECT_TRUE(IsDataSame());

    // Progress: 0 after the handshake, then every whole percentage once,
    // rising to 100 with the last block; the dialog closed once.
    EXPECT_EQ(rig.progressShows, 1);
    EXPECT_EQ(rig.progressCloses, 1);
    ASSERT_GE(rig.values.size(), 3u);
    EXPECT_EQ(rig.values.front(), 0);
    EXPECT_EQ(rig.values.back(), 100);
    // Strictly rising, so no percentage is reported twice.
    for (std::size_t i = 1; i < rig.values.size(); ++i)
        EXPECT_LT(rig.values[i - 1], rig.values[i]);
}

TEST_F(Engine, IdentificationTests)
{
    const struct {
        const char* name;
        int mode;
        const char* radioModel;
        int radioBand;
        const char* radioVersion;
        // Whatever mode is used, the confirmation box is answered OK by the loop itself, so these
        // answers serve only the boxes after it.
        std::vector<int> answers;               // to the boxes after the confirmation
        std::vector<std::string> (*prompts)();  // after the confirmation
        bool ok;
    } cases[] = {
        {"read accepts each readable model", 1, "VQ_68SU", 9, "V200", {},
         [] { return std::vector<std::string>{GetLangText(2004)}; }, true},
        {"read refuses a model it does not know", 1, "VQ_68U_", 0, "V200", {},
         [] {
             // The model message lists the document's model as "PC" and the radio's reported
             // model.
             return std::vector<std::string>{LangMsg(MsgModelWrong) + "\r\nPC is VQ_68UV\r\nRadio is VQ_68SU",
                                             Failed(1, FailureCause::ModelNotReadable)};
         },
         false},
        {"read refuses a band it does not know", 1, "VQ_68UV", 18, "V200", {},
         [] { return std::vector<std::string>{LangMsg(MsgBandWrong), Failed(1, FailureCause::BandUnknown)}; }, false},
        {"read refuses an unpaired version; No", 1, "VQ_68UV", 0, "V201", {vbNo},
         [] { return std::vector<std::string>{GetVersionMsg("V200", "V201", 0), Failed(1, FailureCause::VersionRefused)}; }, false},
        {"write needs the document's model", 2, "VQ_68SV", 0, "V200", {},
         [] {
             return std::vector<std::string>{LangMsg(MsgModelWrong) + "\r\nPC is VQ_68UV\r\nRadio is VQ_68SV",
                                             Failed(2, FailureCause::ModelNotDocument)};
         },
         false},
        {"write needs the document's band", 2, "VQ_68UV", 3, "V200", {},
         [] { return std::vector<std::string>{LangMsg(MsgBandWrong), Failed(2, FailureCause::BandNotDocument)}; }, false},
        {"write tells both a wrong model and a wrong band", 2, "VQ_68SU", 3, "V200", {},
         [] {
             return std::vector<std::string>{LangMsg(MsgModelWrong) + "\r\nPC is VQ_68UV\r\nRadio is VQ_68SU",
                                             LangMsg(MsgBandWrong), Failed(2, FailureCause::ModelNotDocument)};
         },
         false},
        {"embedded read takes the last band it knows", 3, "VQ_68SV", 17, "V200", {},
         [] { return std::vector<std::string>{}; }, true},
        {"embedded read refuses a band it does not know", 3, "VQ_68SV", 18, "V200", {},
         [] { return std::vector<std::string>{LangMsg(MsgBandWrong), Failed(3, FailureCause::BandUnknown)}; }, false},
        {"embedded read refuses a band far beyond", 3, "VQ_68SV", 40, "V200", {},
         [] { return std::vector<std::string>{LangMsg(MsgBandWrong), Failed(3, FailureCause::BandUnknown)}; }, false},
        {"embedded read refuses an unpaired version", 3, "VQ_68SV", 0, "V2\x00" "0", {vbNo},
         [] { return std::vector<std::string>{GetVersionMsg("V200", "V20", 0), Failed(3, FailureCause::VersionRefused)}; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDocument(kProgramDir);
        comPort = 1;
        NewScript();
        radiosim::Config config;
        config.model = radiosim::TextBytes(c.radioModel);
        config.band = static_cast<uint8_t>(c.radioBand);
        // Exactly four bytes are taken, so a NUL inside the version is kept.
        config.version = Bytes(c.radioVersion, c.radioVersion + 4);
        Rig rig(config);
        const DocPicture before = DocPicture::Take();
        // The embedded read asks for no confirmation, so no OK is queued for it.
        if (c.mode != 3)
            boxes().Push(vbOK);
        for (int a : c.answers)
            boxes().Push(a);

        RunCommand(rig, c.mode);

        std::vector<std::string> expected = c.prompts();
        if (c.mode != 3)
            expected.insert(expected.begin(), Confirm(c.mode));
        EXPECT_EQ(Prompts(), expected);
        EXPECT_EQ(CommMode, 0);
        EXPECT_FALSE(rig.line.IsPortOpen());
        EXPECT_EQ(rig.viewerShows, c.mode == 3 && c.ok ? 1 : 0);
        if (!c.ok) {
            // Nothing after the identification; a refused read or embedded
            // read leaves the document untouched (a write has already run
            // its encoders, whose lasting changes stay).
            EXPECT_EQ(rig.Kinds(), (std::vector<Kind>{Kind::Program, Kind::Ident}));
            // Only handshake and identification went out before the refusal.
            if (c.mode != 2) {
                EXPECT_TRUE(DocPicture::Take() == before);
            }
        }
    }
}

TEST_F(Engine, HandOverToTheProgramVersionOfTheRadio)
{
    // The radio reports V301, and the user answers Yes to the version question. The stubbed
    // launcher records which program would be started and reports failure, so this program must
    // carry on and end the read as a refused version.
    FirmVersions = {"V300", "V301"};
    std::vector<std::string> started;
    const SoftVersionLauncher old = SetSoftVersionLauncher([&](const std::string& exe) {
        started.push_back(exe);
        return false;  // could not start: this program goes on
    });
    radiosim::Config config;
    config.version = radiosim::TextBytes("V301");
    Rig rig(config);
    boxes().Push(vbOK);
    boxes().Push(vbYes);
    RunCommand(rig, 1);
    // The launcher is restored before the ASSERT below, which would otherwise return with the stub
    // still in place.
    SetSoftVersionLauncher(old);

    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("/V300/"), std::string::npos);
    EXPECT_EQ(boxes().LastPrompt(), Failed(1, FailureCause::VersionRefused));
    EXPECT_EQ(rig.Kinds(), (std::vector<Kind>{Kind::Program, Kind::Ident}));
}

// Password rules as the cases show: an all-0xFF or a leading-0 block holds none and anything typed
// passes; a 0 or 0xFF inside ends it, so "AB" is the password; trailing spaces are dropped;
// letters are matched case-sensitively; a byte such as 0xE9 is kept as it is.
TEST(PassWordCheck, AgainstTheRadioBlock)
{
    const struct {
        std::vector<int> bytes;  // block bytes 28..31
        const char* typed;
        bool ok;
        const char* radio;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, "ABCD", true, ""},
        {{0x00, 0x00, 0x00, 0x00}, "", true, ""},
        {{0x00, 'B', 'C', 'D'}, "", true, ""},
        {{'A', 'B', 0x00, 'D'}, "AB", true, "AB"},
        {{'A', 'B', 0xFF, 'D'}, "ABD", false, "AB"},
        {{'A', 'b', '1', '2'}, "Ab12", true, "Ab12"},
        {{'A', 'b', '1', '2'}, "AB12", false, "Ab12"},
        {{'A', 'b', '1', '2'}, "", false, "Ab12"},
        {{'A', ' ', ' ', ' '}, "A", true, "A"},
        {{0xE9, 'x', 0xFF, 0xFF}, "\xE9x", true, "\xE9x"},
    };
    for (const auto& c : cases) {
        // A 5-byte header naming 0x0800, length 32, index 1; then 28 zero bytes, so the four
        // password bytes land at block bytes 28 to 31.
        Bytes reply{0x57, 0x08, 0x00, 0x20, 0x01};
        reply.resize(5 + 28, 0x00);
        for (int b : c.bytes)
            reply.push_back(static_cast<uint8_t>(b));
        reply.push_back(0);  // checksum (not looked at here)
        PassWord = c.typed;
        EXPECT_EQ(RadioPassWordOf(reply), c.radio);
        EXPECT_EQ(CheckPassWord(reply), c.ok) << c.typed;
    }
    // PassWord is global and would otherwise carry over into later tests.
    PassWord.clear();
}

TEST(ModelTests, ReadableAndSame)
{
    // An empty first model accepts any radio, "VQ_68_V" is readable but "VQ_68U_" is not, and
    // letter case matters. IsSameModel ignores trailing spaces and takes VQ_68SV and VQ_68_V as
    // the same.
    EXPECT_TRUE(IsReadableModel("", "VQ_68UV"));
    EXPECT_TRUE(IsReadableModel("VQ_68UV", "VQ_68_V"));
    EXPECT_FALSE(IsReadableModel("VQ_68UV", "VQ_68U_"));
    EXPECT_FALSE(IsReadableModel("VQ_68UV", "vq_68uv"));
    EXPECT_TRUE(IsSameModel("VQ_68UV         ", "VQ_68UV"));
    EXPECT_TRUE(IsSameModel("VQ_68SV", "VQ_68_V"));
    EXPECT_FALSE(IsSameModel("VQ_68UV", "VQ_68SV"));
    EXPECT_TRUE(IsStrEqual("V200", "V200"));
    EXPECT_FALSE(IsStrEqual("v200", "V200"));
}

TEST_F(Engine, PasswordDialogOnlyWhenTheRadioHoldsAnotherPassword)
{
    radiosim::Config config;
    config.setPassword = true;
    config.password = radiosim::TextBytes("K9z");
    Rig rig(config);

    // Typed beforehand in this run: no dialog.
    PassWord = "K9z";
    RunCommand(rig, 1);
    EXPECT_EQ(rig.passwordShows, 0);
    EXPECT_EQ(boxes().LastPrompt(), GetLangText(2004));

    // Another one typed before: the dialog; the right entry lets the read on
    // and serves the rest of the run.
    PassWord = "K9Z";
    // The typed "K9Z" differs only in case, so the dialog opens once and the correct entry is
    // stored.
    rig.passwords = {std::string("K9z")};
    RunCommand(rig, 1);
    EXPECT_EQ(rig.passwordShows, 1);
    EXPECT_EQ(boxes().LastPrompt(), GetLangText(2004));
    // An embedded read in the same run uses the stored password and opens no dialog.
    RunCommand(rig, 3);
    EXPECT_EQ(rig.passwordShows, 1);
    EXPECT_EQ(rig.viewerShows, 1);
}

TEST_F(Engine, LateCopyOfThePasswordBlockIsNeverTakenForAnotherReply)
{
    // The first answer to the password block comes after the reply timer has
    // sent the frame again; the answer to that second frame comes at once.
    // The late copy then arrives while the next block is being read (read) or
    // written (write).
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        StartDocument(kProgramDir);
        comPort = 1;
        NewScript();
        radiosim::Config config;
        config.setPassword = true;
        config.password = radiosim::TextBytes("PW");
        // The 350 ms delay is longer than the 300 ms reply interval, so the frame goes out again
        // before its first answer arrives.
        config.faults.push_back({Fault::Late, Kind::Read, 1, 350});
        config.faults.push_back({Fault::Late, mode == 1 ? Kind::Read : Kind::Write, -1, 100});
        Rig rig(config);
        PassWord = "PW";

        std::vector<BlockRec> image;
        // For a read, a full document is encoded into the radio and then replaced by a fresh one;
        // for a write, the fresh document's own image is what must be written.
        if (mode == 1) {
            FillFullDocument();
            image = EncodeDocument();
            PrepareSaveData();
            PutIntoRadio(rig.line.Radio, image);
        }
        const DocPicture sent = DocPicture::Take();
        StartDocument(kProgramDir);
        comPort = 1;
        PassWord = "PW";
        if (mode == 2)
            image = EncodeDocument();

        boxes().Push(vbOK);
        RunCommand(rig, mode);
        EXPECT_EQ(boxes().LastPrompt(), GetLangText(mode == 1 ? 2004 : 2005));

        if (mode == 1) {
            // The block read after the password block holds what the radio
            // holds, so every channel came through.
            EXPECT_EQ(FindBlock(kAddrChanPresent, 0).Data, rig.line.Radio.Block(kAddrChanPresent, 0, 32));
            // All 506 channels arrive, so the late copy was not taken as the reply to a channel
            // block.
            EXPECT_EQ(UFreDataCount, 506);
            CompareWith(sent);
            EXPECT_TRUE(IsDataSame());
        } else {
            // Each block was written once, each after the acknowledgement of
            // the one before, and the list still holds what the encoders made.
            const std::vector<double> writes = rig.Times(Kind::Write);
            ASSERT_EQ(writes.size(), image.size());
            for (std::size_t i = 1; i < writes.size(); ++i)
                EXPECT_GE(writes[i] - writes[i - 1], 100.0) << i;
            // The list's first entry is not part of the encoded image, so the comparison starts
            // after it.
            EXPECT_EQ(std::vector<BlockRec>(CommBlocks.BlockList().begin() + 1, CommBlocks.BlockList().end()),
                      image);
        }
    }
}

// Each sending of a frame the radio never answers as asked is counted by what
// came back for it, and the failure's second line says what the radio did
// and how often.
TEST_F(Engine, UnansweredFramesGoOutThreeTimes)
{
    const std::string silent = "The frame was sent 3 times, and the radio never answered.";
    const std::string late = "The frame was sent 3 times, and each time the radio answered late or out of step.";
    const struct {
        const char* name;
        int mode;
        std::vector<Fault> faults;
        Kind kind;           // the frame that goes out again
        double gapMs;        // between its sendings
        bool ok;
        FailureCause cause;
        std::string line;    // the failure's second line
    } cases[] = {
        {"silent radio, read", 1, {{Fault::Silent, Kind::Program}}, Kind::Program, 1500, false, FailureCause::NoReply,
         silent},
        {"silent radio, write", 2, {{Fault::Silent, Kind::Program}}, Kind::Program, 1500, false, FailureCause::NoReply,
         silent},
        {"silent radio, embedded", 3, {{Fault::Silent, Kind::Program}}, Kind::Program, 1500, false,
         FailureCause::NoReply, silent},
        {"no identification", 1, {{Fault::Silent, Kind::Ident}}, Kind::Ident, 300, false, FailureCause::NoReply,
         silent},
        {"read reply with a bad checksum", 1, {{Fault::BadChecksum, Kind::Read}}, Kind::Read, 300, false,
         FailureCause::BadChecksum, "The frame was sent 3 times, and each time the radio answered with a wrong checksum."},
        {"read reply naming another index", 3, {{Fault::BadIndex, Kind::Read}}, Kind::Read, 300, false,
         FailureCause::LateOrOutOfStep, late},
        {"read reply still coming in when its time ran out", 1, {{Fault::Late, Kind::Read, -1, 200}, {Fault::Split, Kind::Read, -1, 2, 200}}, Kind::Read,
         300, false, FailureCause::LateOrOutOfStep, late},
        {"read reply with bytes after it", 1, {{Fault::Extra, Kind::Read, -1, 2}}, Kind::Read, 300, false,
         FailureCause::Garbled, "The frame was sent 3 times, and each time the radio answered with a wrong length or content."},
        {"no acknowledgement of a write", 2, {{Fault::Silent, Kind::Write}}, Kind::Write, 300, false,
         FailureCause::NoReply, silent},
        {"re-send requests", 2, {{Fault::Nak, Kind::Write}}, Kind::Write, 0, false, FailureCause::Refused,
         "The frame was sent 3 times, and each time the radio asked for it again."},
        {"re-send requests, then bytes after the acknowledgement", 2,
         {{Fault::Extra, Kind::Write, -1, 2}, {Fault::Nak, Kind::Write, 2}}, Kind::Write, 0, false,
         FailureCause::Refused,
         "The frame was sent 3 times: the radio asked for it again twice and answered with a wrong length or content "
         "once."},
        {"no acknowledgement of the end", 1, {{Fault::Silent, Kind::End}}, Kind::End, 300, true, FailureCause::None,
         ""},
        {"no acknowledgement of the end, write", 2, {{Fault::Silent, Kind::End}}, Kind::End, 300, true,
         FailureCause::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDocument(kProgramDir);
        comPort = 1;
        NewScript();
        radiosim::Config config;
        config.faults = c.faults;
        Rig rig(config);
        const DocPicture before = DocPicture::Take();
        RunCommand(rig, c.mode);

        const std::vector<double> t = rig.Times(c.kind);
        // Exactly three sendings, evenly spaced by the interval of that frame.
        ASSERT_EQ(t.size(), 3u);
        EXPECT_DOUBLE_EQ(t[1] - t[0], c.gapMs);
        EXPECT_DOUBLE_EQ(t[2] - t[1], c.gapMs);
        EXPECT_EQ(rig.Kinds().back(), c.kind);  // nothing after the third sending
        const int success = c.mode == 1 ? 2004 : 2005;
        EXPECT_EQ(boxes().LastPrompt(), c.ok ? GetLangText(success) : Failed(c.mode, c.line));
        EXPECT_EQ(rig.engine.LastFailureCause(), c.cause);
        EXPECT_EQ(CommMode, 0);
        EXPECT_FALSE(rig.line.IsPortOpen());
        // A failed write is not compared, since its encoders have already changed the document.
        if (!c.ok && c.mode != 2) {
            EXPECT_TRUE(DocPicture::Take() == before);
        }
    }
}

// Reading over a modified document first asks whether to save it. Yes saves and reads only if the
// save succeeds, No reads without saving, and Cancel stops everything.
TEST_F(Engine, ReadSaveQuestion)
{
    const struct {
        const char* name;
        bool modified;
        int answer;
        bool saveSucceeds;
        int saves;
        bool reads;
    } cases[] = {
        {"unmodified: no question", false, 0, true, 0, true},
        {"Yes and the save succeeds", true, vbYes, true, 1, true},
        {"Yes and the save fails or is cancelled", true, vbYes, false, 1, false},
        {"No", true, vbNo, true, 0, true},
        {"Cancel", true, vbCancel, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDocument(kProgramDir);
        comPort = 1;
        NewScript();
        if (c.modified)
            OptionData.TotTime = 5;
        Rig rig;
        rig.saveSucceeds = c.saveSucceeds;
        if (c.modified)
            boxes().Push(c.answer);
        boxes().Push(vbOK);
        const DocPicture before = DocPicture::Take();
        RunCommand(rig, 1);

        EXPECT_EQ(rig.saves, c.saves);
        if (c.modified) {
            ASSERT_GE(boxes().Count(), 1u);
            EXPECT_EQ(boxes().Asked()[0].prompt, GetLangSectionText("MSG", 9001));
            EXPECT_EQ(boxes().Asked()[0].style, vbYesNoCancel + vbExclamation);
        }
        EXPECT_EQ(rig.line.Radio.Count(Kind::Program), c.reads ? 1 : 0);
        // When no read happens, the last box is the save question itself.
        EXPECT_EQ(boxes().LastPrompt(), c.reads ? GetLangText(2004) : GetLangSectionText("MSG", 9001));
        if (!c.reads) {
            EXPECT_TRUE(DocPicture::Take() == before);
        }
    }
}

TEST_F(Engine, CommandsThatSendNothing)
{
    const struct {
        const char* name;
        int mode;
        int16_t port;
        int answer;            // to the confirmation
        bool encoderFails;
        std::vector<std::string> (*prompts)();
    } cases[] = {
        {"read, no port", 1, 0, vbOK, false, [] { return std::vector<std::string>{GetLangText(2002)}; }},
        {"write, no port", 2, 0, vbOK, false, [] { return std::vector<std::string>{GetLangText(2002)}; }},
        {"embedded, no port", 3, 0, vbOK, false, [] { return std::vector<std::string>{GetLangText(2002)}; }},
        {"read cancelled", 1, 1, vbCancel, false, [] { return std::vector<std::string>{Confirm(1)}; }},
        {"write cancelled", 2, 1, vbCancel, false, [] { return std::vector<std::string>{Confirm(2)}; }},
        {"encoder fails", 2, 1, vbOK, true,
         [] { return std::vector<std::string>{Confirm(2), "SetCommDataByOptionError"}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDocument(kProgramDir);
        comPort = c.port;
        NewScript();
        boxes().Push(c.answer);
        if (c.encoderFails)
            OptionData.TotTime = 300;
        Rig rig;
        RunCommand(rig, c.mode);

        EXPECT_EQ(Prompts(), c.prompts());
        EXPECT_TRUE(rig.line.Radio.Frames().empty());
        EXPECT_FALSE(rig.line.IsPortOpen());
        EXPECT_EQ(CommMode, 0);
        EXPECT_EQ(rig.progressShows, 0);
    }
}

TEST_F(Engine, EmbeddedReadShowsTheViewerWithTheDecodedRecord)
{
    Rig rig;
    Bytes block0(32, 0);
    const std::string serial = "SN-0042-ABCDEFGH";
    std::copy(serial.begin(), serial.end(), block0.begin() + 16);
    block0[7] = 5;
    rig.line.Radio.SetBlock(kAddrEmbedded, 0, block0);

    // The embedded read asks no confirmation, shows no progress and sends its handshake at once;
    // CommMode is 3 while it runs.
    rig.engine.EmbeddedCommand();
    // The command returns at once; the exchange runs in events.
    EXPECT_EQ(CommMode, 3);
    EXPECT_EQ(rig.line.Radio.Frames().size(), 1u);
    // Another transfer cannot start meanwhile.
    rig.engine.ReadCommand();
    rig.engine.WriteCommand();
    EXPECT_TRUE(boxes().Asked().empty());
    rig.Run();

    EXPECT_EQ(rig.viewerShows, 1);
    EXPECT_EQ(rig.viewed.SerialNo.Raw(), serial);
    EXPECT_EQ(rig.viewed.BandIndex, 5);
    EXPECT_TRUE(boxes().Asked().empty());
    EXPECT_EQ(rig.progressShows, 0);
    EXPECT_TRUE(rig.values.empty());
    // Eight blocks of 0800, the password block second.
    const auto& frames = rig.line.Radio.Frames();
    ASSERT_EQ(frames.size(), 2u + 8u + 1u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(frames[2 + i].bytes, (Bytes{'R', 0x08, 0x00, 32, static_cast<uint8_t>(i)}));
    EXPECT_EQ(CommMode, 0);
}

TEST_F(Engine, RefusedPasswordSaysWhy)
{
    const struct {
        int mode;
        std::optional<std::string> typed;  // nullopt: Cancel
        FailureCause cause;
    } cases[] = {
        {1, std::nullopt, FailureCause::PassWordCancelled},
        {2, std::string("AB1"), FailureCause::PassWordWrong},
        {3, std::string("ab12"), FailureCause::PassWordWrong},
    };
    // Cancelling the dialog and typing a wrong password give different causes; "ab12" fails
    // because the radio holds "AB12" and case counts. Either way no write and no end frame go out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        StartDocument(kProgramDir);
        comPort = 1;
        PassWord.clear();
        // The embedded read asks no confirmation, so its script stays empty.
        NewScript(c.mode == 3 ? std::vector<int>{} : std::vector<int>{vbOK});
        radiosim::Config config;
        config.setPassword = true;
        config.password = radiosim::TextBytes("AB12");
        Rig rig(config);
        rig.passwords = {c.typed};
        RunCommand(rig, c.mode);
        EXPECT_EQ(rig.passwordShows, 1);
        EXPECT_EQ(boxes().LastPrompt(), Failed(c.mode, c.cause));
        EXPECT_EQ(rig.line.Radio.Count(Kind::Write), 0);
        EXPECT_EQ(rig.line.Radio.Count(Kind::End), 0);
    }
    PassWord.clear();
}

// The device goes away at each stage of an exchange. The engine ends the
// exchange there and then, sending nothing more: no re-sends run out first.
// While a box or dialog of the engine is open, it ends once that is answered.
TEST_F(Engine, LostLineEndsTheExchangeAtOnce)
{
    enum Stage { Handshake, Blocks, Confirmation, PassWordDialog, EndSent };
    const struct {
        const char* name;
        int mode;
        Stage stage;
        bool ok;
    } cases[] = {
        {"read, handshake unanswered", 1, Handshake, false},
        {"embedded read, handshake unanswered", 3, Handshake, false},
        {"read, among the blocks", 1, Blocks, false},
        {"write, among the blocks", 2, Blocks, false},
        {"embedded read, among the blocks", 3, Blocks, false},
        {"read, confirmation open", 1, Confirmation, false},
        {"write, confirmation open", 2, Confirmation, false},
        {"read, password dialog open", 1, PassWordDialog, false},
        {"embedded read, password dialog open", 3, PassWordDialog, false},
        {"write, end sent", 2, EndSent, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartDocument(kProgramDir);
        comPort = 1;
        PassWord.clear();
        NewScript();
        radiosim::Config config;
        if (c.stage == Handshake)
            config.faults.push_back({Fault::Silent, Kind::Program});
        if (c.stage == EndSent)
            config.faults.push_back({Fault::Silent, Kind::End});
        if (c.stage == PassWordDialog) {
            config.setPassword = true;
            config.password = radiosim::TextBytes("AB12");
        }
        Rig rig(config);
        const DocPicture before = DocPicture::Take();
        bool lost = false;
        auto loseOnce = [&] {
            if (!lost) {
                lost = true;
                rig.LoseLine();
            }
        };
        // Boxes: the confirmation loses the line while it is open, when asked.
        std::vector<std::string> prompts;
        // Takes over the message boxes so every prompt is recorded and answered OK; the earlier
        // handler is put back after the run.
        const MsgHandler previous = SetMsgHandler([&](const MsgRequest& r) {
            prompts.push_back(r.prompt);
            if (c.stage == Confirmation && r.prompt == Confirm(c.mode))
                loseOnce();
            return vbOK;
        });
        if (c.stage == PassWordDialog)
            rig.engine.Hooks.ShowPassWord = [&] {
                ++rig.passwordShows;
                loseOnce();
                PassWord = "AB12";
                PassWordOK = true;
            };
        // The handshake waits: lost 100 ms after it went out.
        auto runHandshake = [&] {
            rig.line.RunUntil(rig.line.Now + 100);
            ASSERT_EQ(rig.line.Radio.Count(Kind::Program), 1);
            loseOnce();
            rig.Run();
        };
        // For read and write the handshake runs inside the progress hook, so the hook is replaced;
        // the embedded read shows no progress and runs runHandshake directly after its command.
        if (c.stage == Handshake && c.mode != 3)
            rig.engine.Hooks.ShowProgress = [&] {
                rig.shown = true;
                rig.engine.SendProgramCommand();
                runHandshake();
            };
        // Among the blocks: lost as the fifth block goes out.
        if (c.stage == Blocks || c.stage == EndSent) {
            const Kind kind = c.stage == EndSent ? Kind::End : c.mode == 2 ? Kind::Write : Kind::Read;
            // The line is lost once the fifth block frame has gone out, or once the first end
            // frame has.
            const std::size_t at = c.stage == EndSent ? 1 : 5;
            auto watch = [&, kind, at] {
                if (rig.line.Radio.Count(kind) >= static_cast<int>(at))
                    loseOnce();
            };
            // The check runs after each reply has reached the engine, so the loss comes between
            // two steps of the exchange.
            rig.line.OnReceive = [&, watch](const Bytes& reply) {
                rig.engine.OnReceive(reply);
                watch();
            };
        }
        if (c.mode == 3) {
            rig.engine.EmbeddedCommand();
            if (c.stage == Handshake)
                runHandshake();
            else
                rig.Run();
        } else {
            RunCommand(rig, c.mode);
        }
        SetMsgHandler(previous);

        ASSERT_TRUE(lost);
        EXPECT_EQ(CommMode, 0);
        // Equal to the count taken at the loss, so no re-send or further block went out
        // afterwards.
        EXPECT_EQ(rig.line.Radio.Frames().size(), rig.framesAtLoss);  // nothing sent after the loss
        EXPECT_FALSE(rig.line.TimerArmed());
        ASSERT_FALSE(prompts.empty());
        const int success = c.mode == 1 ? 2004 : 2005;
        // A write whose end frame went unacknowledged has already succeeded, so losing the line
        // then still reports success.
        EXPECT_EQ(prompts.back(), c.ok ? GetLangText(success) : Failed(c.mode, FailureCause::LineLost));
        if (!c.ok && c.mode != 2) {
            EXPECT_TRUE(DocPicture::Take() == before);
        }
    }
    PassWord.clear();
}
