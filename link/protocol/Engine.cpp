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

bool PassWordOK = false;

namespace {

// The block whose reply carries the radio's password.
constexpr uint16_t kPassWordAddress = kAddrEmbedded;
constexpr uint8_t kPassWordIndex = 1;

// Reply bytes of the password (block bytes 28..31).
constexpr std::size_t kPassWordFirst = 33;
constexpr std::size_t kPassWordLast = 36;

// The radio's band variants this program knows.
constexpr int kLastBand = kBandTextCount - 1;

bool PassWordBlockIsCurrent()
{
    const BlockRec& cur = CommBlocks.CurBlock();
    return CommBlocks.CurBlockIndex() >= 0 && cur.Address == kPassWordAddress && cur.Index == kPassWordIndex;
}

}  // namespace

// ---- identification and password tests ----------------------------------------

bool IsReadableModel(const std::string& /*DataType*/, const std::string& RadioType)
{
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
    return radio.empty() || radio == PassWord;
}

void AdoptRadioIdent()
{
    ModelType = RadioModelType;
    ModelName = ModelTypeShow(ModelType);
    FreBandText = RadioBandText;
    FreBandNo = RadioBandNo;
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
        const int answer = MsgBox(question, vbYesNoCancel + vbExclamation);
        if (answer == vbCancel)
            return;
        // The read replaces the document: it goes on only once the document
        // is safe in its file.
        if (answer == vbYes && !(Hooks.SaveCommand && Hooks.SaveCommand()))
            return;
    }
    CommMode = 1;
    if (!OpenCommPort()) {
        CommMode = 0;
        return;
    }
    if (MsgBox(LangMsg(MsgReadConfirm), vbOKCancel + vbQuestion) != vbOK) {
        link_.Port().ClosePort();
        CommMode = 0;
        return;
    }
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
    CommMode = 2;
    if (!OpenCommPort()) {
        CommMode = 0;
        return;
    }
    if (MsgBox(LangMsg(MsgWriteConfirm), vbOKCancel + vbQuestion) != vbOK) {
        link_.Port().ClosePort();
        CommMode = 0;
        return;
    }
    BuildBlockList(2);
    if (!WriteDataOK) {
        // The failing encoder has shown its own message; nothing goes out.
        link_.Port().ClosePort();
        CommMode = 0;
        return;
    }
    if (Hooks.ShowProgress)
        Hooks.ShowProgress();
    else
        SendProgramCommand();
}

void TransferEngine::EmbeddedCommand()
{
    if (Busy())
        return;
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
    if (link_.ReplyHandled)
        return;

    if (IsAckReply(reply)) {
        link_.SetReplyHandled();
        CommNextStep();
        return;
    }
    if (IsRetryReply(reply)) {
        OnReplyTimer();
        return;
    }
    RadioIdent ident;
    if (ParseIdentReply(reply, ident)) {
        RadioModelType = ident.ModelType;
        RadioBandNo = ident.BandNo;
        RadioBandText = GetBandText(RadioBandNo);
        RadioVersion = ident.Version;
        link_.SetReplyHandled();
        if (CheckRadioIdent()) {
            CommNextStep();
        } else {
            link_.Port().StopReplyTimer();
            CommFinish(false);
        }
        return;
    }
    // The password block counts only as the answer to its own read frame: a
    // late copy of it (the radio answering a frame sent again) is neither
    // stored into a later block nor taken for the acknowledgement of a write.
    if (PassWordBlockIsCurrent() && IsPassWordData(reply)) {
        link_.SetReplyHandled();
        link_.Port().StopReplyTimer();
        StoreReadBlock(reply);
        PassWordFlow(reply);
        return;
    }
    const BlockRec& cur = CommBlocks.CurBlock();
    const int32_t index = CommBlocks.CurBlockIndex() >= 0 ? cur.Index : -1;
    if (IsReadReplyOK(reply, cur.Address, index, cur.Length)) {
        link_.SetReplyHandled();
        StoreReadBlock(reply);
        CommNextStep();
    }
    // Anything else is not an answer: the reply timer runs on.
}

void TransferEngine::OnReplyTimer()
{
    link_.SetReplyHandled();
    link_.Port().StopReplyTimer();
    if (!link_.ResendCommand())
        CommFinish(CommStep == 69);
}

void TransferEngine::PassWordFlow(std::span<const uint8_t> reply)
{
    if (CheckPassWord(reply)) {
        CommNextStep();
        return;
    }
    PassWordOK = false;
    if (Hooks.ShowPassWord)
        Hooks.ShowPassWord();
    if (PassWordOK && CheckPassWord(reply))
        CommNextStep();
    else
        CommFinish(false);
}

// ---- steps ---------------------------------------------------------------------

bool TransferEngine::OpenCommPort()
{
    if (CommMode < 1 || CommMode > 3)
        return false;
    CommStep = 0;
    if (!link_.OpenPort(comPort)) {
        // Text 2002, and on a second line why, when the port knows.
        const std::string cause = link_.Port().OpenFailureText();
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
    LastProgress = -1;
}

void TransferEngine::SendProgramCommand()
{
    CommStep = 1;
    link_.Send(ProgramFrame());
}

void TransferEngine::SendIdentRequest() { link_.Send(IdentRequestFrame()); }

void TransferEngine::ReadNextBlock()
{
    if (!CommBlocks.NextBlock()) {
        SendEndCommand();
        return;
    }
    const BlockRec& b = CommBlocks.CurBlock();
    if (CommMode != 3 && b.Level == 1)
        UpdateProgress();
    link_.Send(ReadBlockFrame(b.Address, b.Index, static_cast<uint8_t>(b.Length)));
}

void TransferEngine::WriteNextBlock()
{
    if (!CommBlocks.NextBlock()) {
        SendEndCommand();
        return;
    }
    UpdateProgress();
    const BlockRec& b = CommBlocks.CurBlock();
    link_.Send(WriteBlockFrame(b.Address, b.Index, b.Data));
}

void TransferEngine::SendEndCommand()
{
    CommStep = 69;
    SendEnd();
}

void TransferEngine::SendEnd() { link_.Send(EndFrame()); }

void TransferEngine::StoreReadBlock(std::span<const uint8_t> reply)
{
    const Bytes data = ReadReplyData(reply);
    CommBlocks.StoreCurBlockData(data);
}

void TransferEngine::CommNextStep()
{
    link_.Port().StopReplyTimer();
    switch (CommStep) {
    case 1:
        CommStep = 2;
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
    case 69:
        CommFinish(true);
        break;
    default:
        break;
    }
}

bool TransferEngine::CheckRadioIdent()
{
    link_.Port().StopReplyTimer();
    bool passed = true;

    const bool modelOK = CommMode == 2 ? IsSameModel(ModelType, RadioModelType)
                                       : IsReadableModel(ModelType, RadioModelType);
    if (!modelOK) {
        MsgBox(LangMsg(MsgModelWrong) + "\r\nPC is " + ModelTypeShow(ModelType) + "\r\nRadio is " +
                   ModelTypeShow(RadioModelType),
               vbOKOnly);
        passed = false;
    } else if (!IsStrEqual(RadioVersion, kOwnVersion) && !IsVersionMatch(kOwnVersion, RadioVersion)) {
        if (MsgBox(GetVersionMsg(kOwnVersion, RadioVersion, 0), vbYesNo) == vbYes)
            RunSoftVersion(RadioVersion);
        passed = false;
    }

    // The radio's band must be one this program knows, in every mode (a read
    // takes it over, the embedded information shows it); a write needs the
    // document's band as well.
    const bool knownBand = RadioBandNo >= 0 && RadioBandNo <= kLastBand;
    const bool bandOK = knownBand && (CommMode != 2 || RadioBandNo == FreBandNo);
    if (!bandOK) {
        MsgBox(LangMsg(MsgBandWrong), vbExclamation);
        passed = false;
    }
    return passed;
}

void TransferEngine::UpdateProgress()
{
    const int32_t count = CommBlocks.BlockCount();
    if (count <= 0)
        return;
    const long long percent =
        RoundHalfEvenToInt(static_cast<double>(CommBlocks.CurBlockIndex() + 1) * 100.0 / count);
    if (percent == LastProgress || percent < 0 || percent > 100)
        return;
    LastProgress = static_cast<int16_t>(percent);
    if (Hooks.ProgressShown && Hooks.ProgressShown() && Hooks.SetProgressValue)
        Hooks.SetProgressValue(LastProgress);
}

void TransferEngine::CommFinish(bool OK)
{
    if (Hooks.CloseProgress)
        Hooks.CloseProgress();
    link_.SetReplyHandled();
    link_.Port().StopReplyTimer();
    if (link_.Port().IsPortOpen())
        link_.Port().ClosePort();

    if (!OK) {
        // The mode's text, and on a second line why the line failed, when
        // the port knows (the device went away, nothing ever answered).
        const std::string cause = link_.Port().TransferFailureText();
        auto failed = [&](int textId) {
            MsgBox(cause.empty() ? GetLangText(textId) : GetLangText(textId) + "\n" + cause, vbOKOnly);
        };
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
    CommStep = 0;
    CommMode = 0;
}
