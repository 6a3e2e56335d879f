/*
 * Turns DTMF records and keystrokes into what the dialog's controls hold, and turns the controls
 * back into records, with no window involved. Both key filters run CommonKey first and judge only
 * printable characters themselves. ShowDTMFRecord maps each stored field to a list index by a
 * fixed offset and repairs the record in place. StoreDTMFRecord applies the inverse offsets, so a
 * value in range survives the round trip. The composed-code rules recognise codes only by their
 * exact 4- or 7-character shapes.
 */
#include "signalling/DTMFRules.h"

#include "core/Helpers.h"

#include <algorithm>

namespace {

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The part of the key filters that all DTMF boxes share. Returns true when
// the filter has decided; keyAscii then holds its answer.
bool CommonKey(int& keyAscii, bool& sendTab)
{
    sendTab = false;
    // Codes 3, 22 and 24 are Ctrl+C, Ctrl+V and Ctrl+X; they are decided here as discarded, so the
    // caller returns 0.
    if (keyAscii == 3 || keyAscii == 22 || keyAscii == 24) {
        keyAscii = 0;
        return true;
    }
    if (keyAscii == 13) {
        keyAscii = 0;
        sendTab = true;
        return true;
    }
    // Negative codes and codes above 127 are discarded before any character test, so CodeChar and
    // IsDigit only ever see 7-bit characters.
    if (keyAscii < 0 || keyAscii > 127) {
        keyAscii = 0;
        return true;
    }
    // Control codes and Delete pass unchanged.
    return keyAscii < 32 || keyAscii == 127;
}

// A code character as the code boxes take it: upper-case A..D, or 0 when
// the character is refused.
char CodeChar(char c)
{
    // Digits, '*' and '#' pass as typed; lower-case a..d are shifted to upper case by the distance
    // 'a'-'A'.
    if (IsDigit(c) || c == '*' || c == '#')
        return c;
    if (c >= 'a' && c <= 'd')
        return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'D')
        return c;
    return 0;
}

int16_t Index16(int index)
{
    // Clamping to 0..32767 keeps a negative or oversized entry index from wrapping when it is
    // narrowed to int16_t.
    return static_cast<int16_t>(std::clamp(index, 0, 32767));
}

}  // namespace

// ---- key filters ---------------------------------------------------------------------

int DTMFCodeKey(int keyAscii, bool& sendTab)
{
    if (CommonKey(keyAscii, sendTab))
        return keyAscii;
    // The unsigned char cast keeps the result non-negative; CodeChar's 0 for a refused character
    // becomes the discard code, and 'c' (99) comes back as 'C' (67).
    return static_cast<unsigned char>(CodeChar(static_cast<char>(keyAscii)));
}

int DTMFDigitKey(int keyAscii, bool& sendTab)
{
    if (CommonKey(keyAscii, sendTab))
        return keyAscii;
    // Here 'a'..'d', '*' and '#' are refused as well: only '0'..'9' (48..57) pass.
    return IsDigit(static_cast<char>(keyAscii)) ? keyAscii : 0;
}

// ---- own ID ------------------------------------------------------------------------

bool IsDTMFNumeric(std::string_view text)
{
    // The empty text is not numeric, which lets ShownOwnID turn a blank stored ID into "000".
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

std::string PadWithZeros(std::string_view text, std::size_t length)
{
    std::string padded(text);
    // Padding goes on the right: "7" becomes "700", not "007".
    if (padded.size() < length)
        padded.append(length - padded.size(), '0');
    return padded;
}

std::string ShownOwnID(std::string_view stored)
{
    // Example: a stored "12" is numeric and shows as "120"; a stored "1A" shows as "000".
    const std::string id = TrimFixStr(stored);
    return IsDTMFNumeric(id) ? PadWithZeros(id) : std::string(kDTMFIdLength, '0');
}

std::string StoredOwnID(std::string_view shown)
{
    // Padding before cutting makes every result exactly three characters: "5" gives "500" and
    // "1234" gives "123".
    return PadWithZeros(shown).substr(0, kDTMFIdLength);
}

// ---- composed codes --------------------------------------------------------------

std::string ApplySeparator(std::string_view code, std::string_view sep, std::string_view ownId)
{
    // Call shape: "123*456" with ownId "456" and sep "#" becomes "123#456". The fourth character
    // must be a non-digit, and the last three must already equal the own ID.
    if (code.size() == 7 && IsDTMFNumeric(code.substr(0, 3)) && IsDTMFNumeric(code.substr(4)) &&
        code.substr(4) == ownId && !IsDTMFNumeric(code.substr(3, 1)))
        return std::string(code.substr(0, 3)) + std::string(sep) + std::string(code.substr(4));
    // ANI shape: "*456" with the same inputs becomes "#456".
    if (code.size() == 4 && IsDTMFNumeric(code.substr(1)) && code.substr(1) == ownId &&
        !IsDTMFNumeric(code.substr(0, 1)))
        return std::string(sep) + std::string(code.substr(1));
    return std::string(code);
}

std::string ApplyOwnID(std::string_view code, std::string_view sep, std::string_view ownId)
{
    // Unlike ApplySeparator, the last three digits need not match anything, but the fourth
    // character must already equal sep: "123#456" with sep "#" and ownId "789" becomes "123#789".
    if (code.size() == 7 && IsDTMFNumeric(code.substr(4)) && IsDTMFNumeric(code.substr(0, 3)) &&
        code.substr(3, 1) == sep)
        return std::string(code.substr(0, 4)) + std::string(ownId);
    // ANI shape: "#456" becomes "#789" with the same inputs.
    if (code.size() == 4 && IsDTMFNumeric(code.substr(1)) && code.substr(0, 1) == sep)
        return std::string(sep) + std::string(ownId);
    return std::string(code);
}

std::optional<std::string> ComposeSpecialCall(int type, std::string_view callee, std::string_view sep,
                                              std::string_view ownId)
{
    // Callee "12", sep "*" and ownId "456" give "120*456"; a callee longer than three characters
    // stays whole.
    if (type == 0)
        return PadWithZeros(callee) + std::string(sep) + std::string(ownId);
    if (type == 1)
        return std::string(sep) + std::string(ownId);
    return std::nullopt;
}

// ---- the record in the controls ---------------------------------------------------

std::string ShownDTMFCode(const DTMFCodeType& code)
{
    // A stored Len outside 0..16 is clamped first, so a negative Len shows the empty text and a
    // larger one shows at most 16 characters.
    const int length = std::clamp<int>(code.Len, 0, kDTMFCodeLength);
    return DTMFSaveToShow(code.Code.Raw()).substr(0, static_cast<std::size_t>(length));
}

DTMFCodeType StoredDTMFCode(std::string_view shown)
{
    DTMFCodeType code;
    // Len counts the box text, capped at 16, whatever DTMFShowToSave does with the characters.
    code.Len = static_cast<int16_t>(std::min<std::size_t>(shown.size(), kDTMFCodeLength));
    code.Code = DTMFShowToSave(shown);
    return code;
}

DTMFShown ShowDTMFRecord(DTMFType& d)
{
    DTMFShown s;
    // Each field is repaired in the record before its shown value is taken, so for these fields
    // the caller's record matches what the controls show.
    if (!InRange(d.Ani, 0, 1))
        d.Ani = 0;
    s.ani = d.Ani;
    if (d.SendTime > 4)
        d.SendTime = 0;
    // After the repair above, only a negative SendTime can fail this test; it is shown as entry 0
    // but left in the record.
    s.sendTime = InRange(d.SendTime, 0, 4) ? d.SendTime : 0;
    if (!InRange(d.PttIdMode, 0, 3))
        d.PttIdMode = 0;
    s.pttIdMode = d.PttIdMode;

    s.ownId = ShownOwnID(d.OwnID.Raw());
    // The record's OwnID is rewritten with the padded shown form; for example, a stored "7"
    // becomes "700".
    d.OwnID = s.ownId;

    if (!InRange(d.Separator, 10, 15))
        d.Separator = 14;
    // Separator 10..15 maps to entries 0..5 of kDTMFSeparatorTexts: 14 gives entry 4, "*".
    s.separator = d.Separator - 10;
    // Off is stored as 255; a value that is no group code is shown as off and
    // repaired to off.
    if (!InRange(d.GroupCode, 10, 15))
        d.GroupCode = kDTMFGroupCodeOff;
    // Group codes 10..15 become entries 1..6, with entry 0 being off: 10 gives 1 and 15 gives 6.
    s.groupCode = d.GroupCode == kDTMFGroupCodeOff ? 0 : d.GroupCode - 9;

    s.codes[kDTMFPttIdBeginBox] = ShownDTMFCode(d.PttIdBegin);
    s.codes[kDTMFPttIdEndBox] = ShownDTMFCode(d.PttIdEnd);
    s.codes[kDTMFKillBox] = ShownDTMFCode(d.KillCode);
    s.codes[kDTMFStunBox] = ShownDTMFCode(d.StunCode);
    // Memory entry i goes to box i, below the four named boxes at 16..19.
    for (std::size_t i = 0; i < d.Memory.size(); ++i)
        s.codes[i] = ShownDTMFCode(d.Memory[i]);

    if (!InRange(d.DecodeResponse, 0, 2))
        d.DecodeResponse = 0;
    s.decodeResponse = d.DecodeResponse;
    if (!InRange(d.FirstDigitDelay, 0, 250))
        d.FirstDigitDelay = 0;
    s.firstDigitDelay = d.FirstDigitDelay;
    // Delays stored as 1..250 show as entries 0..249; 0, or a value above 250, shows entry 0
    // without touching the record.
    s.preSendDelay = InRange(d.PreSendDelay, 1, 250) ? d.PreSendDelay - 1 : 0;
    s.resetTime = InRange(d.ResetTime, 0, 250) ? d.ResetTime : 0;
    s.postSendDelay = InRange(d.PostSendDelay, 1, 250) ? d.PostSendDelay - 1 : 0;
    // PauseTime 5..75 shows as entries 1..71 (20 shows 16). Above 75, entry 0 is shown but the
    // stored value is kept; below 5, both become 0.
    if (d.PauseTime >= 5) {
        s.pauseTime = d.PauseTime <= 75 ? d.PauseTime - 4 : 0;
    } else {
        s.pauseTime = 0;
        d.PauseTime = 0;
    }
    if (!InRange(d.SideTone, 0, 1))
        d.SideTone = 0;
    s.sideTone = d.SideTone == 1;
    return s;
}

void StoreDTMFRecord(const DTMFShown& s, DTMFType& d)
{
    // Index16 first clamps every entry index to 0..32767, so a list with nothing selected (-1)
    // stores as entry 0.
    d.Ani = Index16(s.ani);
    d.SendTime = Index16(s.sendTime);
    d.PttIdMode = Index16(s.pttIdMode);
    d.OwnID = StoredOwnID(s.ownId);
    // The inverse of the show offsets: separator entry 4 stores 14, group entry 0 stores 255 and
    // entry 1 stores 10, pre-send entry 0 stores 1, and pause entry 16 stores 20.
    d.Separator = static_cast<int16_t>(Index16(s.separator) + 10);
    d.GroupCode = s.groupCode <= 0 ? kDTMFGroupCodeOff : static_cast<int16_t>(Index16(s.groupCode) + 9);
    d.DecodeResponse = Index16(s.decodeResponse);
    d.FirstDigitDelay = Index16(s.firstDigitDelay);
    d.PreSendDelay = static_cast<int16_t>(Index16(s.preSendDelay) + 1);
    d.ResetTime = Index16(s.resetTime);
    d.PostSendDelay = static_cast<int16_t>(Index16(s.postSendDelay) + 1);
    d.PauseTime = s.pauseTime <= 0 ? int16_t{0} : static_cast<int16_t>(Index16(s.pauseTime) + 4);
    d.SideTone = s.sideTone ? 1 : 0;

    d.PttIdBegin = StoredDTMFCode(s.codes[kDTMFPttIdBeginBox]);
    d.PttIdEnd = StoredDTMFCode(s.codes[kDTMFPttIdEndBox]);
    d.KillCode = StoredDTMFCode(s.codes[kDTMFKillBox]);
    d.StunCode = StoredDTMFCode(s.codes[kDTMFStunBox]);
    // The codes are trimmed copies, so CheckKillStunCode compares them without trailing blanks.
    // Its results are written back, while Len keeps the length of the box text.
    std::string kill = TrimFixStr(d.KillCode.Code);
    std::string stun = TrimFixStr(d.StunCode.Code);
    CheckKillStunCode(TrimFixStr(d.OwnID), kill, stun);
    d.KillCode.Code = kill;
    d.StunCode.Code = stun;

    // Memories are stored last and take no part in the kill and stun check.
    for (std::size_t i = 0; i < d.Memory.size(); ++i)
        d.Memory[i] = StoredDTMFCode(s.codes[i]);
}

bool KillEqualsStun(std::string_view kill, std::string_view stun)
{
    const std::string k = TrimFixStr(kill);
    // An empty kill code never counts as equal, even when the stun code is empty too.
    return !k.empty() && k == TrimFixStr(stun);
}
