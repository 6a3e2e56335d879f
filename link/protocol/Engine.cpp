/*
 * Runs the three transfers with the radio (read into the document, write from it, read the
 * embedded information) as a state machine driven by events. A command sets CommMode, opens the
 * port and builds the block list, and SendProgramCommand starts CommStep 1. OnReceive then sorts
 * each reply into acknowledgement, re-send request, identification, password block, block data or
 * stray, and CommNextStep moves through identification, blocks and "END". Sendings that go
 * unanswered are tallied in stray_ and sendings_ so that a failure can name its cause. Asking
 * counts the engine's open boxes, so a line lost during one is ended by EndedByLostLine once the
 * box is answered, and CommFinish always returns to idle.
 */
#include "link/protocol/Engine.h"

#include "core/BandText.h"
#include "core/CNumber.h"
#include "core/DataFile.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/ToneCodec.h"
#include "core/Version.h"
#include "link/protocol/BlockCodecs.h"
#include "link/protocol/BlockList.h"
#include "link/protocol/CommData.h"

#include <vector>

// PassWordFlow clears this before it shows the dialog, so a dialog closed without OK, or an empty
// hook, reads as Cancel.
bool PassWordOK = false;

namespace {

// The block whose reply carries the radio's password.
constexpr uint16_t kPassWordAddress = kAddrEmbedded;
constexpr uint8_t kPassWordIndex = 1;

// Reply bytes of the password (block bytes 28..31).
constexpr std::size_t kPassWordFirst = 33;
// Reply bytes 33..36 hold block bytes 28..31, so the block data starts at reply byte 5 and the
// password has at most four characters.
constexpr std::size_t kPassWordLast = 36;

// The radio's band variants this program knows.
constexpr int kLastBand = kBandTextCount - 1;

// A negative current index means no block has been taken from the list yet, as during the
// handshake, so the result is then false whatever CurBlock returns.
bool PassWordBlockIsCurrent()
{
    const BlockRec& cur = CommBlocks.CurBlock();
    return CommBlocks.CurBlockIndex() >= 0 && cur.Address == kPassWordAddress && cur.Index == kPassWordIndex;
}

}  // namespace

// ---- causes of a failure ----------------------------------------------------

namespace {

// 1 gives "once", 2 gives "twice", and 3 gives "3 times".
std::string Times(int n)
{
    if (n == 1)
        return "once";
    if (n == 2)
        return "twice";
    return std::to_string(n) + " times";
}

// What the radio did with the sendings of a frame never answered as asked:
// the doing that gives the cause first, then the others, each with how
// often.
std::string SendingsText(FailureCause cause, const SendingOutcomes& s)
{
    struct Doing {
        FailureCause cause;
        int count;
        const char* what;
    };
    const Doing doings[] = {
        {FailureCause::Refused, s.askedAgain, "asked for it again"},
        {FailureCause::LateOrOutOfStep, s.late, "answered late or out of step"},
        {FailureCause::BadChecksum, s.badChecksum, "answered with a wrong checksum"},
        {FailureCause::Garbled, s.garbled, "answered with a wrong length or content"},
        {FailureCause::NoReply, s.silent, "did not answer"},
    };
    // The caller guarantees at least one sending, so done is never empty. The doing that matches
    // the cause is inserted at the front, and the others keep their table order.
    std::vector<Doing> done;
    for (const Doing& d : doings)
        if (d.count > 0)
            done.insert(d.cause == cause ? done.begin() : done.end(), d);
    const int sent = s.Sendings();
    std::string text = "The frame was sent " + Times(sent);
    // Example: cause BadChecksum with late 1 and badChecksum 2 gives "The frame was sent 3 times:
    // the radio answered with a wrong checksum twice and answered late or out of step once."
    if (done.size() == 1) {
        if (done.front().cause == FailureCause::NoReply)
            return text + ", and the radio never answered.";
        // With only one kind of outcome, every sending ended the same way, hence "each time"; 3
        // silent sendings give "The frame was sent 3 times, and the radio never answered."
        return text + ", and each time the radio " + done.front().what + ".";
    }
    text += ": the radio ";
    for (std::size_t i = 0; i < done.size(); ++i) {
        if (i > 0)
            text += i + 1 == done.size() ? " and " : ", ";
        text += done[i].what + std::string(" ") + Times(done[i].count);
    }
    return text + ".";
}

}  // namespace

std::string FailureCauseText(FailureCause cause, const SendingOutcomes& sendings)
{
    // Frame causes fall through to the second switch only when no sending was counted; NoReply
    // then reaches its default.
    switch (cause) {
    case FailureCause::None: return {};
    case FailureCause::NoReply:
    case FailureCause::LateOrOutOfStep:
    case FailureCause::BadChecksum:
    case FailureCause::Garbled:
    case FailureCause::Refused:
        if (sendings.Sendings() > 0)
            return SendingsText(cause, sendings);
        break;
    case FailureCause::ModelNotReadable: return "The radio is of a model this program does not read.";
    case FailureCause::ModelNotDocument: return "The radio is of another model than the document.";
    case FailureCause::VersionRefused: return "The radio's version is not one this program handles.";
    case FailureCause::BandUnknown: return "The radio reports a band this program does not know.";
    case FailureCause::BandNotDocument: return "The radio's band is not the document's band.";
    case FailureCause::PassWordCancelled: return "The radio has a password, and none was entered.";
    case FailureCause::PassWordWrong: return "The password entered is not the radio's password.";
    case FailureCause::NotStarted: return "The transfer could not be started.";
    case FailureCause::LineLost: return "The line to the radio went away during the transfer.";
    }
    // A frame's cause without its sendings (not one the engine gives).
    switch (cause) {
    case FailureCause::LateOrOutOfStep: return "The radio's replies came late or out of step.";
    case FailureCause::BadChecksum: return "The radio's replies came with a wrong checksum.";
    case FailureCause::Garbled: return "The radio's replies had a wrong length or content.";
    case FailureCause::Refused: return "The radio asked for the frame again.";
    default: return "The radio gave no reply.";
    }
}

// ---- identification and password tests ----------------------------------------

bool IsReadableModel(const std::string& /*DataType*/, const std::string& RadioType)
{
    // DataType is ignored: only the normalised radio type is compared against the three accepted
    // types.
    const std::string t = NormalizeModelType(RadioType);
    return t == "VQ_68SV" || t == "VQ_68SU" || t == "VQ_68UV";
}

bool IsSameModel(const std::string& DataType, const std::string& RadioType)
{
    return NormalizeModelType(DataType) == NormalizeModelType(RadioType);
}

bool IsStrEqual(const std::string& Text, const std::string& Field) { return Text == Field; }

std::string RadioPassWordOf(std::span<const uint8_t> Reply)
{
    std::string text;
    // The loop stops at reply byte 36 or at the reply's end, whichever comes first, so a short
    // reply gives a shorter or empty password.
    for (std::size_t i = kPassWordFirst; i <= kPassWordLast && i < Reply.size(); ++i) {
        const uint8_t b = Reply[i];
        if (b == 0x00 || b == 0xFF)
            break;
        text.push_back(static_cast<char>(b));
    }
    return TrimFixStr(text);
}

bool CheckPassWord(std::span<const uint8_t> Reply)
{
    const std::string radio = RadioPassWordOf(Reply);
    // Only the radio's side is trimmed, and PassWord is compared exactly as entered. An empty
    // radio password passes whatever PassWord holds.
    return radio.empty() || radio == PassWord;
}

void AdoptRadioIdent()
{
    ModelType = RadioModelType;
    ModelName = ModelTypeShow(ModelType);
    FreBandText = RadioBandText;
    FreBandNo = RadioBandNo;
    // ParseBandRanges comes last, after FreBandText and FreBandNo hold the adopted band.
    ParseBandRanges();
}

// ---- commands ------------------------------------------------------------------

bool TransferEngine::Busy() const { return CommMode != 0; }

void TransferEngine::ReadCommand()
{
    if (Busy())
        return;
    const std::string question = GetLangSectionText("MSG", 9001, 512);  // read into the larger buffer
    if (IsDataModified()) {
        // No goes on without saving. Yes goes on only if a Save hook exists and reports success.
        const int answer = MsgBox(question, vbYesNoCancel + vbExclamation);
        if (answer == vbCancel)
            return;
        // The read replaces the document: it goes on only once the document
        // is safe in its file.
        if (answer == vbYes && !(Hooks.SaveCommand && Hooks.SaveCommand()))
            return;
    }
    // CommMode must be set before OpenCommPort, which refuses modes outside 1..3. It is reset to 0
    // on failure so that Busy turns false again.
    CommMode = 1;
    if (!OpenCommPort()) {
        CommMode = 0;
        return;
    }
    int answer = 0;
    {
        // While this box is open, a lost line only sets lineLost_; the EndedByLostLine call after
        // OK then ends the exchange.
        Asking asking(*this);
        answer = MsgBox(LangMsg(MsgReadConfirm), vbOKCancel + vbQuestion);
    }
    if (answer != vbOK) {
        // Cancel closes the port directly rather than through CommFinish, so no failure message
        // appears.
        link_.Port().ClosePort();
        CommMode = 0;
        return;
    }
    if (EndedByLostLine())
        return;
    BuildBlockList(1);
    if (Hooks.ShowProgress)
        Hooks.ShowProgress();
    else
        SendProgramCommand();
}

void TransferEngine::WriteCommand()
{
    if (Busy())
        return;
    // Unlike Read, there is no save question, since a write leaves the document unchanged.
    CommMode = 2;
    if (!OpenCommPort()) {
        CommMode = 0;
        return;
    }
    int answer = 0;
    {
        Asking asking(*this);
        answer = MsgBox(LangMsg(MsgWriteConfirm), vbOKCancel + vbQuestion);
    }
    if (answer != vbOK) {
        link_.Port().ClosePort();
        CommMode = 0;
        return;
    }
    {
        // The encoders may show boxes. Counting them here keeps OnLineLost from ending the
        // exchange under an open box.
        Asking asking(*this);  // a failing encoder shows its message
        BuildBlockList(2);
    }
    if (!WriteDataOK) {
        // The failing encoder has shown its own message; nothing goes out.
        link_.Port().ClosePort();
        CommMode = 0;
        return;
    }
    if (EndedByLostLine())
        return;
    if (Hooks.ShowProgress)
        Hooks.ShowProgress();
    else
        SendProgramCommand();
}

void TransferEngine::EmbeddedCommand()
{
    if (Busy())
        return;
    // Mode 3 has no confirmation and no progress dialog: "PROGRAM" goes out at once, and the
    // method returns while replies drive the rest.
    CommMode = 3;
    if (!OpenCommPort()) {
        CommMode = 0;
        return;
    }
    BuildBlockList(3);
    SendProgramCommand();
}

// ---- events --------------------------------------------------------------------

void TransferEngine::OnReceive(std::span<const uint8_t> reply)
{
    // Once a reply to the current sending has been taken, anything else that arrives before the
    // next sending is dropped.
    if (link_.ReplyHandled)
        return;

    if (IsAckReply(reply)) {
        link_.SetReplyHandled();
        CommNextStep();
        return;
    }
    // The radio's re-send request is handled like an expired timer, but it is counted as
    // askedAgain.
    if (IsRetryReply(reply)) {
        SendingEnded(true);
        return;
    }
    RadioIdent ident;
    if (ParseIdentReply(reply, ident)) {
        // The identity is stored before the tests, so their messages and a later AdoptRadioIdent
        // can use it even when a test fails.
        RadioModelType = ident.ModelType;
        RadioBandNo = ident.BandNo;
        RadioBandText = GetBandText(RadioBandNo);
        RadioVersion = ident.Version;
        link_.SetReplyHandled();
        bool passed = false;
        {
            Asking asking(*this);  // the tests' messages
            passed = CheckRadioIdent();
        }
        if (!passed) {
            link_.Port().StopReplyTimer();
            // cause_ was already set by CheckRadioIdent to the first test that failed.
            CommFinish(false);
        } else if (!EndedByLostLine()) {
            CommNextStep();
        }
        return;
    }
    // The password block counts only as the answer to its own read frame: a
    // late copy of it (the radio answering a frame sent again) is neither
    // stored into a later block nor taken for the acknowledgement of a write.
    if (PassWordBlockIsCurrent() && IsPassWordData(reply)) {
        link_.SetReplyHandled();
        // The timer is stopped before the password dialog can open, so the frame is not sent again
        // while the user types.
        link_.Port().StopReplyTimer();
        StoreReadBlock(reply);
        PassWordFlow(reply);
        return;
    }
    const BlockRec& cur = CommBlocks.CurBlock();
    // When no block is current, -1 is passed as the index.
    const int32_t index = CommBlocks.CurBlockIndex() >= 0 ? cur.Index : -1;
    if (IsReadReplyOK(reply, cur.Address, index, cur.Length)) {
        link_.SetReplyHandled();
        StoreReadBlock(reply);
        CommNextStep();
        return;
    }
    // Anything else is not an answer: the reply timer runs on.
    NoteStrayReply(reply);
}

// An expired timer is a sending that ended without the radio asking for the frame again.
void TransferEngine::OnReplyTimer() { SendingEnded(false); }

void TransferEngine::SendingEnded(bool askedAgain)
{
    link_.SetReplyHandled();
    link_.Port().StopReplyTimer();
    CountSending(askedAgain);
    // ResendCommand does not go through SendFrame, so the tallies keep growing across the sendings
    // of one frame; only a new frame clears them.
    if (link_.ResendCommand())
        return;
    // An unanswered "END" still counts as a successful exchange.
    if (CommStep == 69) {
        CommFinish(true);
        return;
    }
    cause_ = UnansweredCause();
    CommFinish(false);
}

void TransferEngine::OnLineLost()
{
    if (!Busy())
        return;
    // lineLost_ is recorded even while a box is open, so its opener can see the loss after the
    // user answers.
    lineLost_ = true;
    // A box or dialog of the engine is open: whoever opened it ends the
    // exchange once it is answered.
    if (asking_ == 0)
        EndedByLostLine();
}

bool TransferEngine::EndedByLostLine()
{
    // The port is only ever closed under the engine by a device that went away.
    if (!Busy() || (!lineLost_ && link_.Port().IsPortOpen()))
        return false;
    link_.SetReplyHandled();
    link_.Port().StopReplyTimer();
    // Once "END" has gone out, the data exchange is complete, so a lost line counts as success.
    if (CommStep == 69) {
        CommFinish(true);
    } else {
        FailTransfer(FailureCause::LineLost);
    }
    return true;
}

void TransferEngine::NoteStrayReply(std::span<const uint8_t> reply)
{
    const BlockRec& cur = CommBlocks.CurBlock();
    // A damaged copy of the current block's reply counts as a bad checksum, something
    // IsRunOfReplies accepts counts as out of step, and anything else counts as garbled.
    if (CommBlocks.CurBlockIndex() >= 0 && IsReadReplyDamaged(reply, cur.Address, cur.Index, cur.Length))
        ++stray_.badChecksum;
    else if (IsRunOfReplies(reply))
        ++stray_.outOfStep;
    else
        ++stray_.garbled;
}

void TransferEngine::CountSending(bool askedAgain)
{
    // Bytes still waiting when the time ran out are a reply that came late;
    // what comes back after one (the rest of it, joined to the next reply)
    // is late too, whatever it looks like.
    if (link_.Port().PendingBytes() > 0)
        lateSeen_ = true;
    // The first matching class wins. Example: one stray bad checksum gives badChecksum, but if an
    // earlier sending of the same frame ended with bytes pending (lateSeen_), it gives late
    // instead.
    if (askedAgain)
        ++sendings_.askedAgain;
    else if (stray_.outOfStep > 0 || (lateSeen_ && (stray_.badChecksum > 0 || stray_.garbled > 0)) ||
             link_.Port().PendingBytes() > 0)
        ++sendings_.late;
    else if (stray_.badChecksum > 0)
        ++sendings_.badChecksum;
    else if (stray_.garbled > 0)
        ++sendings_.garbled;
    else
        ++sendings_.silent;
    // stray_ covers one sending only, while lateSeen_ lasts for the whole frame.
    stray_ = {};
}

FailureCause TransferEngine::UnansweredCause() const
{
    // Priority is late, then bad checksum, then asked again, then garbled, then no reply. Example:
    // askedAgain 2 with silent 1 gives Refused.
    if (sendings_.late > 0)
        return FailureCause::LateOrOutOfStep;
    if (sendings_.badChecksum > 0)
        return FailureCause::BadChecksum;
    if (sendings_.askedAgain > 0)
        return FailureCause::Refused;
    if (sendings_.garbled > 0)
        return FailureCause::Garbled;
    return FailureCause::NoReply;
}

void TransferEngine::PassWordFlow(std::span<const uint8_t> reply)
{
    // A radio without a password, or with one that equals the current PassWord, passes without the
    // dialog.
    if (CheckPassWord(reply)) {
        CommNextStep();
        return;
    }
    PassWordOK = false;
    if (Hooks.ShowPassWord) {
        Asking asking(*this);
        Hooks.ShowPassWord();
    }
    if (EndedByLostLine())
        return;
    // The entered password is checked again. OK with a mismatch gives PassWordWrong, and any other
    // close gives PassWordCancelled.
    if (PassWordOK && CheckPassWord(reply))
        CommNextStep();
    else
        FailTransfer(PassWordOK ? FailureCause::PassWordWrong : FailureCause::PassWordCancelled);
}

// ---- steps ---------------------------------------------------------------------

bool TransferEngine::OpenCommPort()
{
    if (CommMode < 1 || CommMode > 3)
        return false;
    // CommStep 0 makes CommNextStep do nothing until the first frame. Every tally and the
    // lost-line flag restart for the new exchange.
    CommStep = 0;
    cause_ = FailureCause::None;
    lineLost_ = false;
    stray_ = {};
    sendings_ = {};
    lateSeen_ = false;
    if (!link_.OpenPort(comPort)) {
        // Text 2002, and on a second line why, when the port knows.
        const std::string cause = link_.Port().OpenFailureText();
        // Text 2002 is shown alone when the port gives no reason.
        MsgBox(cause.empty() ? GetLangText(2002) : GetLangText(2002) + "\n" + cause, vbOKOnly);
        return false;
    }
    LastProgress = 0;
    return true;
}

void TransferEngine::BuildBlockList(int32_t Mode)
{
    if (Mode == 2)
        CommBlocks.BuildBlockList(Mode, SetAllCommData);
    else
        CommBlocks.BuildBlockList(Mode);
    // -1 guarantees that the first computed percent, even 0, differs and gets reported.
    LastProgress = -1;
}

void TransferEngine::SendFrame(const Frame& frame)
{
    // A new frame starts with empty tallies, so a failure's cause concerns only the frame that was
    // given up.
    stray_ = {};
    sendings_ = {};
    lateSeen_ = false;
    link_.Send(frame);
}

void TransferEngine::SendProgramCommand()
{
    CommStep = 1;
    SendFrame(ProgramFrame());
}

void TransferEngine::SendIdentRequest() { SendFrame(IdentRequestFrame()); }

void TransferEngine::ReadNextBlock()
{
    if (!CommBlocks.NextBlock()) {
        SendEndCommand();
        return;
    }
    const BlockRec& b = CommBlocks.CurBlock();
    // Mode 3 has no progress dialog, and in the other modes only level-1 blocks move the bar.
    if (CommMode != 3 && b.Level == 1)
        UpdateProgress();
    SendFrame(ReadBlockFrame(b.Address, b.Index, static_cast<uint8_t>(b.Length)));
}

void TransferEngine::WriteNextBlock()
{
    if (!CommBlocks.NextBlock()) {
        SendEndCommand();
        return;
    }
    UpdateProgress();
    const BlockRec& b = CommBlocks.CurBlock();
    SendFrame(WriteBlockFrame(b.Address, b.Index, b.Data));
}

void TransferEngine::SendEndCommand()
{
    CommStep = 69;
    SendEnd();
}

void TransferEngine::SendEnd() { SendFrame(EndFrame()); }

void TransferEngine::StoreReadBlock(std::span<const uint8_t> reply)
{
    const Bytes data = ReadReplyData(reply);
    CommBlocks.StoreCurBlockData(data);
}

void TransferEngine::CommNextStep()
{
    // The timer is stopped before the step changes, so it cannot fire for a frame that was already
    // answered.
    link_.Port().StopReplyTimer();
    switch (CommStep) {
    case 1:
        CommStep = 2;
        // Progress is reset to 0 only when the dialog is actually shown.
        if ((CommMode == 1 || CommMode == 2) && Hooks.SetProgressValue && Hooks.ProgressShown &&
            Hooks.ProgressShown())
            Hooks.SetProgressValue(0);
        SendIdentRequest();
        break;
    case 2:
        CommStep = 3;
        ReadNextBlock();  // a write reads the password block first
        break;
    case 3:
    case 4:
        CommStep = 4;
        if (CommMode == 2)
            WriteNextBlock();
        else
            ReadNextBlock();
        break;
    // The acknowledgement of "END" completes the exchange successfully.
    case 69:
        CommFinish(true);
        break;
    // Step 0, between opening the port and sending "PROGRAM", ignores acknowledgements.
    default:
        break;
    }
}

bool TransferEngine::CheckRadioIdent()
{
    link_.Port().StopReplyTimer();
    bool passed = true;

    // A write needs the document's exact model, while a read or an embedded read accepts any
    // readable model.
    const bool modelOK = CommMode == 2 ? IsSameModel(ModelType, RadioModelType)
                                       : IsReadableModel(ModelType, RadioModelType);
    auto failed = [&](FailureCause cause) {
        if (passed)
            cause_ = cause;  // the first test that failed
        passed = false;
    };
    // A model failure skips the version test, but the band test below still runs, so two boxes can
    // appear.
    if (!modelOK) {
        failed(CommMode == 2 ? FailureCause::ModelNotDocument : FailureCause::ModelNotReadable);
        MsgBox(LangMsg(MsgModelWrong) + "\r\nPC is " + ModelTypeShow(ModelType) + "\r\nRadio is " +
                   ModelTypeShow(RadioModelType),
               vbOKOnly);
    } else if (!IsStrEqual(RadioVersion, kOwnVersion) && !IsVersionMatch(kOwnVersion, RadioVersion)) {
        failed(FailureCause::VersionRefused);
        // Yes runs RunSoftVersion, but the exchange still fails with VersionRefused.
        if (MsgBox(GetVersionMsg(kOwnVersion, RadioVersion, 0), vbYesNo) == vbYes)
            RunSoftVersion(RadioVersion);
    }

    // The radio's band must be one this program knows, in every mode (a read
    // takes it over, the embedded information shows it); a write needs the
    // document's band as well.
    const bool knownBand = RadioBandNo >= 0 && RadioBandNo <= kLastBand;
    // Example in mode 2: RadioBandNo 3 within 0..kLastBand with FreBandNo 5 gives BandNotDocument,
    // and a negative number gives BandUnknown.
    const bool bandOK = knownBand && (CommMode != 2 || RadioBandNo == FreBandNo);
    if (!bandOK) {
        failed(knownBand ? FailureCause::BandNotDocument : FailureCause::BandUnknown);
        MsgBox(LangMsg(MsgBandWrong), vbExclamation);
    }
    return passed;
}

void TransferEngine::UpdateProgress()
{
    const int32_t count = CommBlocks.BlockCount();
    if (count <= 0)
        return;
    // Example: with 8 blocks and current index 3, (3 + 1) * 100 / 8 gives 50; at index 0 the value
    // 12.5 rounds half-even to 12.
    const long long percent =
        RoundHalfEvenToInt(static_cast<double>(CommBlocks.CurBlockIndex() + 1) * 100.0 / count);
    // Repeats are skipped, as are values outside 0..100, such as those from a negative current
    // index.
    if (percent == LastProgress || percent < 0 || percent > 100)
        return;
    LastProgress = static_cast<int16_t>(percent);
    if (Hooks.ProgressShown && Hooks.ProgressShown() && Hooks.SetProgressValue)
        Hooks.SetProgressValue(LastProgress);
}

void TransferEngine::FailTransfer(FailureCause cause)
{
    cause_ = cause;
    CommFinish(false);
}

void TransferEngine::CommFinish(bool OK)
{
    // The messages and the viewer below belong to the end: a line that goes
    // away meanwhile changes nothing.
    Asking asking(*this);
    if (OK)
        cause_ = FailureCause::None;
    if (Hooks.CloseProgress)
        Hooks.CloseProgress();
    link_.SetReplyHandled();
    link_.Port().StopReplyTimer();
    if (link_.Port().IsPortOpen())
        link_.Port().ClosePort();

    if (!OK) {
        // The mode's text, and on a second line why: first what the port
        // knows of the line (the device went away, nothing ever answered),
        // else what the engine saw.
        std::string cause = cause_ == FailureCause::NotStarted ? std::string() : link_.Port().TransferFailureText();
        if (cause.empty())
            cause = FailureCauseText(cause_, sendings_);
        auto failed = [&](int textId) {
            MsgBox(cause.empty() ? GetLangText(textId) : GetLangText(textId) + "\n" + cause, vbOKOnly);
        };
        // Texts 2006, 2007 and 2008 head the failure message of modes 1, 2 and 3.
        if (CommMode == 1)
            failed(2006);
        else if (CommMode == 2)
            failed(2007);
        else if (CommMode == 3)
            failed(2008);
    } else if (CommMode == 1) {
        const std::string done = GetLangText(2004);
        AdoptRadioIdent();
        GetAllCommData();
        // The read data becomes a new unsaved document named "new.dat".
        IsNewFile = true;
        DataFileName = "new.dat";
        PrepareSaveData();
        RedrawGrid();
        MsgBox(done, vbOKOnly);
    } else if (CommMode == 2) {
        MsgBox(GetLangText(2005), vbOKOnly);
    } else if (CommMode == 3) {
        GetCommDataByEmbeddedMessage();
        if (Hooks.ShowEmbeddedViewer)
            Hooks.ShowEmbeddedViewer();
    }
    // Success or failure, the engine returns to idle, so Busy is false afterwards.
    CommStep = 0;
    CommMode = 0;
}
