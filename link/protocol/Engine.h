// The transfer engine: reading the radio's whole memory into the document
// (CommMode 1), writing the document into the radio (CommMode 2) and reading
// its embedded information block (CommMode 3).
//
// A command opens the port and sends "PROGRAM"; from then on everything
// happens in two events: OnReceive with each reply the port takes whole, and
// OnReplyTimer when the reply timer runs out. The exchange walks
//
//   CommStep 1  "PROGRAM" sent, acknowledgement awaited
//            2  identification requested
//            3  first block requested (the password block 0800/1 in modes 1
//               and 2; 0800/0 in mode 3, whose second block is 0800/1)
//            4  further blocks read (modes 1, 3) or written (mode 2)
//           69  "END" sent
//
// and ends in CommFinish, which always returns to idle. A frame goes out three
// times at most; an unanswered frame fails the exchange, except "END", whose
// missing acknowledgement still counts as success.
//
// The engine is plain C++: it talks to the line through its CommLink and to
// the user through MsgBox and the hooks below, which the window layer fills
// (link/Transfer.h). Hooks left empty do nothing (see each one).
#pragma once

#include "link/protocol/CommLink.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// The password dialog was closed with OK (set by the dialog; false from its
// opening until OK).
extern bool PassWordOK;

// The radio's model type (normalised) is one of the three this program reads:
// "VQ_68SV", "VQ_68SU", "VQ_68UV". The document's type plays no part.
bool IsReadableModel(const std::string& DataType, const std::string& RadioType);
// The two model types are equal once both are normalised.
bool IsSameModel(const std::string& DataType, const std::string& RadioType);
// Exact, case-sensitive equality.
bool IsStrEqual(const std::string& Text, const std::string& Field);

// The password the radio holds in a password-block reply: reply bytes 33..36
// (block bytes 28..31), up to the first 00 or FF, one character per byte,
// trailing blanks removed. Empty when the radio has none or the reply is too
// short to hold it.
std::string RadioPassWordOf(std::span<const uint8_t> Reply);
// True when the radio has no password or it equals PassWord exactly.
bool CheckPassWord(std::span<const uint8_t> Reply);

// The document takes over the radio's identity: model type and its shown
// name, band text and number, then the band limits of that band.
void AdoptRadioIdent();

// Why an exchange failed, as the engine sees it from its side of the line.
// The line's own causes (the device went away, nothing ever answered) come
// from the port (LinkPort::TransferFailureText) and go first.
enum class FailureCause {
    None,
    NoReply,           // no reply came to the frame
    LateOrOutOfStep,   // replies came, but answers to other frames or too late
    BadChecksum,       // the reply to the frame came with a wrong checksum
    Garbled,           // replies of a wrong length or content
    Refused,           // the radio asked for the frame again at every sending
    ModelNotReadable,  // the radio's model is none this program reads
    ModelNotDocument,  // the radio's model is not the document's (write)
    VersionRefused,    // the radio's version is none this program handles
    BandUnknown,       // the radio reports a band this program does not know
    BandNotDocument,   // the radio's band is not the document's (write)
    PassWordCancelled,
    PassWordWrong,
    NotStarted,        // the exchange could not be started
    LineLost,          // the line went away (the port names the device)
};

// What the radio did with the sendings of a frame that was never answered as
// asked: each sending counted once, by what came back before it ended.
struct SendingOutcomes {
    int askedAgain = 0;   // the radio asked for the frame again (0A)
    int late = 0;         // replies came late (still coming in) or out of step
    int badChecksum = 0;  // the reply came with a wrong checksum
    int garbled = 0;      // replies of a wrong length or content came
    int silent = 0;       // nothing came back
    int Sendings() const { return askedAgain + late + badChecksum + garbled + silent; }
};

// The line that tells the user the cause; for a frame never answered as asked
// (NoReply .. Refused) it says what the radio did with each sending and how
// often. "" for None.
std::string FailureCauseText(FailureCause cause, const SendingOutcomes& sendings = {});

// What the engine needs from the user interface.
struct EngineHooks {
    // Shows the progress dialog modally. Its loading must call
    // SendProgramCommand (in modes 1 and 2), and it must return once
    // CloseProgress has closed it. Empty: the handshake goes out at once and
    // the command returns while the exchange runs on in events.
    std::function<void()> ShowProgress;
    // The progress dialog is shown; SetProgressValue is only used then.
    std::function<bool()> ProgressShown;
    std::function<void(int32_t)> SetProgressValue;
    // Closes the progress dialog if it is open.
    std::function<void()> CloseProgress;
    // Shows the password dialog modally; it sets PassWord and PassWordOK.
    // Empty: counts as Cancel.
    std::function<void()> ShowPassWord;
    // Shows the embedded information viewer modally (end of mode 3).
    std::function<void()> ShowEmbeddedViewer;
    // The Save command, from the Read command's save question; true when the
    // document was saved. Empty: nothing is saved (false).
    std::function<bool()> SaveCommand;
};

class TransferEngine {
public:
    explicit TransferEngine(CommLink& link) : link_(link) {}

    EngineHooks Hooks;

    // ---- commands ----------------------------------------------------------
    // Read: the save question when the document is modified (Yes goes on only
    // when the save succeeded), mode 1, the port, the confirmation, the block
    // list, then the progress dialog runs the exchange.
    void ReadCommand();
    // Write: mode 2, the port, the confirmation, the block list filled by the
    // encoders; the exchange starts only when every encoder succeeded.
    void WriteCommand();
    // Embedded information: mode 3, the port, the block list and "PROGRAM" at
    // once; no question, no progress dialog. Returns while the exchange runs.
    void EmbeddedCommand();
    // Every command does nothing while a transfer is running.

    // ---- events ------------------------------------------------------------
    // A reply taken whole from the port.
    void OnReceive(std::span<const uint8_t> reply);
    // The reply timer ran out (also a re-send request 0A from the radio).
    void OnReplyTimer();
    // The line went away (the device was unplugged) and the port is closed.
    // The exchange ends at once as failed; while the engine waits for the
    // user to answer a box or dialog, it ends as soon as that is answered.
    // After "END" went out the exchange counts as done, as when its
    // acknowledgement never comes.
    void OnLineLost();

    // ---- steps -------------------------------------------------------------
    // Opens comPort for the transfer mode in CommMode (1..3; any other mode:
    // false at once). CommStep := 0 and replies are ignored until the first
    // frame. On failure text 2002 is shown, with the cause the port gives on
    // a second line, and the result is false.
    bool OpenCommPort();
    // Builds the block list of the mode (the encoders fill it for mode 2);
    // LastProgress := -1.
    void BuildBlockList(int32_t Mode);
    void SendProgramCommand();  // CommStep := 1, "PROGRAM"
    void SendIdentRequest();
    // Next block of the list: its read (write) frame, or "END" when the list
    // is exhausted. The progress moves before the read frame of a level-1
    // block (modes 1, 2) and before every write frame.
    void ReadNextBlock();
    void WriteNextBlock();
    void SendEndCommand();  // CommStep := 69, then SendEnd
    void SendEnd();
    // The data bytes of a read reply into the current block and its entry.
    void StoreReadBlock(std::span<const uint8_t> reply);
    void CommNextStep();
    // The identification tests of the mode, with their messages; the first
    // that fails is kept as the cause of the failure.
    bool CheckRadioIdent();
    void UpdateProgress();
    // Ends the exchange: the progress dialog closed, the timer stopped, the
    // port closed; then the failure message of the mode with its cause on a
    // second line (the port's TransferFailureText when it has one, else the
    // engine's FailureCauseText), or on success the
    // read data loaded (mode 1), the success message (modes 1, 2) or the
    // embedded information viewer (mode 3). Back to idle.
    void CommFinish(bool OK);
    // CommFinish(false) for the cause given (the port's cause still goes first).
    void FailTransfer(FailureCause cause);
    // Why the last exchange failed as the engine saw it (None after a success).
    FailureCause LastFailureCause() const { return cause_; }

    // A transfer is running (CommMode is not 0).
    bool Busy() const;

    int16_t CommStep = 0;
    int16_t LastProgress = 0;

    CommLink& Link() { return link_; }

private:
    void PassWordFlow(std::span<const uint8_t> reply);
    // Every new frame goes out here: what came back for the last one is
    // forgotten.
    void SendFrame(const Frame& frame);
    // A reply that answers nothing the engine waits for: kept for the cause
    // of a failure.
    void NoteStrayReply(std::span<const uint8_t> reply);
    // A sending of the frame ended unanswered, by the reply timer or by the
    // radio asking for the frame again: counted, then the frame goes out
    // again, or the exchange ends.
    void SendingEnded(bool askedAgain);
    // Counts the sending that ended by what came back for it.
    void CountSending(bool askedAgain);
    // Why the frame now given up went unanswered.
    FailureCause UnansweredCause() const;
    // After a box or dialog the user answered: true, with the exchange ended,
    // when the line went away meanwhile.
    bool EndedByLostLine();

    // Counts a box or dialog of the engine open while the exchange runs.
    class Asking {
    public:
        explicit Asking(TransferEngine& e) : e_(e) { ++e_.asking_; }
        ~Asking() { --e_.asking_; }
        Asking(const Asking&) = delete;
        Asking& operator=(const Asking&) = delete;

    private:
        TransferEngine& e_;
    };

    CommLink& link_;
    FailureCause cause_ = FailureCause::None;
    int asking_ = 0;         // boxes and dialogs open
    bool lineLost_ = false;  // since the port was opened
    // What came back, not taken as the answer, during the current sending.
    struct {
        int outOfStep = 0;
        int badChecksum = 0;
        int garbled = 0;
    } stray_;
    // The sendings of the current frame that ended unanswered.
    SendingOutcomes sendings_;
    bool lateSeen_ = false;  // one of them ended with a reply still coming in
};
