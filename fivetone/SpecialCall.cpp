/*
 * Builds the special-call codes and filters the keys typed into the composer. ComposeSpecialCode
 * assembles the raw text for a call type, ComposeListEntry turns that text into the stored
 * code-list form with its CodeLen, and MessageLimit bounds the message so the assembled text fits
 * its target. SpecialTarget holds the target shared between the five-tone dialog and the composer.
 */
#include "fivetone/SpecialCall.h"

#include "core/Helpers.h"

int16_t SpecialTarget = 0;

namespace {

bool IsFilteredAway(int keyAscii)
{
    // Both key filters discard Ctrl+C (3), Ctrl+V (22), Ctrl+X (24) and every code above 127
    // before any other test.
    return keyAscii == 3 || keyAscii == 22 || keyAscii == 24 || keyAscii > 127;
}

bool IsPrintable(int keyAscii)
{
    return keyAscii >= 32 && keyAscii <= 126;
}

bool IsDigit(int keyAscii)
{
    return keyAscii >= '0' && keyAscii <= '9';
}

}  // namespace

std::string MessageHex(std::string_view message)
{
    std::string hex;
    for (char c : message)
        hex += ByteToHex2(static_cast<uint8_t>(c));
    return hex;
}

int MessageLimit(int target)
{
    const int prefix = 8;  // "E1", five callee characters, "E"
    const int room = target == 1 || target == 2 ? kPttIdCodeLength : kListCodeLength;
    // With the 8-character prefix and two hex digits per character, a code-list entry allows (40 -
    // 8) / 2 = 16 and a PTT-ID box (24 - 8) / 2 = 8; any target other than 1 or 2 counts as the
    // list.
    return (room - prefix) / 2;
}

std::string ComposeSpecialCode(int callType, bool forList, std::string_view callee, std::string_view separator,
                               std::string_view ownId, std::string_view message)
{
    // For a list entry the placeholder text goes where the own ID belongs; an unknown call type
    // yields the empty code.
    const std::string id(forList ? kSelfIdPlaceholder : ownId);
    switch (callType) {
    case kCallTextMessage:
        return "E1" + std::string(callee) + "E" + MessageHex(message);
    case kCallAni:
        return std::string(callee) + std::string(separator) + id;
    case kCallPttId:
        return "E6" + id;
    default:
        return std::string();
    }
}

ComposedEntry ComposeListEntry(int callType, const std::string& composed, std::string_view ownId)
{
    if (callType == kCallTextMessage) {
        // The first 8 characters are coded, the message hex from the 9th on is kept.
        const std::size_t messageLen = composed.size() > 8 ? (composed.size() - 8) / 2 : 0;
        return {Set5ToneRepeatEBy(composed, "X"), static_cast<int>(8 + 2 * messageLen)};
    }
    return {Get5ToneCodeE(composed, ownId), static_cast<int>(composed.size())};
}

int SeparatorValue(int position, std::string_view text)
{
    // A position 1..15 whose text is a single hex digit stores that digit's value ("C" gives 12);
    // otherwise the position is stored, and a negative position (no selection) stores 0.
    if (position >= 1 && position <= 15 && text.size() == 1 && HexDigitValue(text[0]) >= 0)
        return HexDigitValue(text[0]);
    return position < 0 ? 0 : position;
}

int CalleeKey(int keyAscii)
{
    if (IsFilteredAway(keyAscii))
        return 0;
    if (!IsPrintable(keyAscii))
        return keyAscii;
    // Only lower-case "a" is raised; every other printable key except digits and "A" is dropped,
    // while control codes such as Backspace pass unchanged.
    if (keyAscii == 'a')
        return 'A';
    return IsDigit(keyAscii) || keyAscii == 'A' ? keyAscii : 0;
}

int MessageKey(int keyAscii)
{
    if (IsFilteredAway(keyAscii))
        return 0;
    if (!IsPrintable(keyAscii))
        return keyAscii;
    if (keyAscii >= 'a' && keyAscii <= 'z')
        return keyAscii - 'a' + 'A';
    return IsDigit(keyAscii) || (keyAscii >= 'A' && keyAscii <= 'Z') ? keyAscii : 0;
}
