// The decisions of the DTMF dialog (signalling/FrmDTMF.h) and its special-call
// dialog that do not need a window: the key filters of the code, own-ID and
// callee boxes, how the DTMF record is shown in the controls (with the load's
// repairs of out-of-range fields) and stored back from them, and the rules
// that keep composed codes in step with the own ID and the separator. Plain
// C++; the dialogs wire their controls to these.
//
// Codes are handled here in shown form ("*" and "#"); the record holds them
// in stored form ("E" and "F").
#pragma once

#include "core/Records.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Code boxes of the DTMF dialog: Text2(0)..Text2(15) the memories M1..M16,
// Text2(16) PTT-ID begin, Text2(17) PTT-ID end, Text2(18) kill, Text2(19) stun.
inline constexpr int kDTMFCodeBoxCount = 20;
inline constexpr int kDTMFPttIdBeginBox = 16;
inline constexpr int kDTMFPttIdEndBox = 17;
inline constexpr int kDTMFKillBox = 18;
inline constexpr int kDTMFStunBox = 19;
// The boxes that take composed codes (the memories and the PTT-ID codes).
inline constexpr int kDTMFComposedBoxCount = 18;
// At most this many characters in a code box.
inline constexpr int kDTMFCodeLength = 16;
// At most this many in the kill and stun boxes: the radio holds no longer
// kill or stun code.
inline constexpr int kDTMFKillStunLength = 14;
// Digits of the own ID and of a callee code.
inline constexpr int kDTMFIdLength = 3;

// ---- key filters (classic character codes) ------------------------------------

// Code boxes: Ctrl+C, Ctrl+V, Ctrl+X and every code above 127 are discarded;
// Enter is discarded and sets sendTab (the focus moves on); "0".."9", "*" and
// "#" pass, "a".."d" become "A".."D", "A".."D" pass, every other printable
// character is discarded; control codes below 32 and 127 pass unchanged.
// Returns the code to let through, 0 to discard the key.
int DTMFCodeKey(int keyAscii, bool& sendTab);
// Own-ID and callee boxes: as DTMFCodeKey, but a printable character passes
// only when it is a digit.
int DTMFDigitKey(int keyAscii, bool& sendTab);

// ---- own ID ------------------------------------------------------------------------

// True for a non-empty text of decimal digits only.
bool IsDTMFNumeric(std::string_view text);
// "0" appended until the text has `length` characters; longer texts stay.
std::string PadWithZeros(std::string_view text, std::size_t length = kDTMFIdLength);
// The own ID as shown: the trimmed stored text filled on the right with "0"
// to 3 characters when it is numeric, "000" otherwise.
std::string ShownOwnID(std::string_view stored);
// The own ID as stored from the box: filled with "0" to 3, cut to 3.
std::string StoredOwnID(std::string_view shown);

// ---- composed codes --------------------------------------------------------------

// The separator rule, run when a separator is picked: a call-shape code
// (3 digits, a non-digit, 3 digits equal to ownId) or an ANI-shape code (a
// non-digit, 3 digits equal to ownId) takes the separator `sep`; any other
// text comes back unchanged.
std::string ApplySeparator(std::string_view code, std::string_view sep, std::string_view ownId);
// The own-ID rule, run when the own ID box is left: a call-shape code
// (3 digits, sep, 3 digits) or an ANI-shape code (sep, 3 digits) takes the own
// ID `ownId` in place of its last three digits, whatever they were; any other
// text comes back unchanged.
std::string ApplyOwnID(std::string_view code, std::string_view sep, std::string_view ownId);

// Special-call types: 0 the call shape (callee code, separator, own ID),
// 1 the ANI shape (separator, own ID).
// The composed code; the callee code is filled with "0" to 3 characters.
// Nothing for any other type.
std::optional<std::string> ComposeSpecialCall(int type, std::string_view callee, std::string_view sep,
                                              std::string_view ownId);

// ---- the record in the controls ---------------------------------------------------

// The separator and group code characters, in list order.
inline constexpr std::array<const char*, 6> kDTMFSeparatorTexts = {"A", "B", "C", "D", "*", "#"};
// The stored group code of the list's off entry.
inline constexpr int16_t kDTMFGroupCodeOff = 255;

// What the controls of the DTMF dialog hold, as entry indexes of their lists
// and texts of their boxes.
struct DTMFShown {
    std::array<std::string, kDTMFCodeBoxCount> codes{};  // Text2(0..19), shown form
    int ani = 0;              // Combo1(1)
    int sendTime = 0;         // Combo1(2)
    int pttIdMode = 0;        // Combo1(3)
    std::string ownId;        // Text3
    int separator = 0;        // Combo1(5): value - 10
    int groupCode = 0;        // Combo1(6): 0 off, else value - 9
    int decodeResponse = 0;   // Combo1(7)
    int firstDigitDelay = 0;  // Combo1(8): value
    int preSendDelay = 0;     // Combo1(9): value - 1
    int resetTime = 0;        // Combo1(10): value
    int postSendDelay = 0;    // Combo1(11): value - 1
    int pauseTime = 0;        // Combo1(12): 0 off, else value - 4
    bool sideTone = false;    // Check1
    bool operator==(const DTMFShown&) const = default;
};

// The code a box shows: the first Len characters (Len taken as 0..16) of the
// stored code in shown form.
std::string ShownDTMFCode(const DTMFCodeType& code);
// A box text stored as a code: Len its length, Code its stored form padded
// with spaces.
DTMFCodeType StoredDTMFCode(std::string_view shown);

// The controls for a record. Repairs out-of-range fields in the record itself:
// Ani, PttIdMode, DecodeResponse, FirstDigitDelay and SideTone outside their
// ranges and SendTime above 4 become 0; the own ID becomes its shown form;
// Separator outside 10..15 becomes 14 ("*"); GroupCode outside 10..15 becomes
// 255 (off); PauseTime below 5 becomes 0. PreSendDelay, ResetTime,
// PostSendDelay, a PauseTime above 75 and a negative SendTime stay, shown by
// the first entry.
DTMFShown ShowDTMFRecord(DTMFType& record);
// Stores the controls into the record, every field, then makes the kill and
// stun codes distinct from the own ID and from each other (CheckKillStunCode;
// their Len stays the length of the box text). An entry index below 0 (no
// entry selected) counts as entry 0.
void StoreDTMFRecord(const DTMFShown& shown, DTMFType& record);

// True when OK must be refused: the kill code is not empty and equals the
// stun code, both without trailing blanks.
bool KillEqualsStun(std::string_view kill, std::string_view stun);
