/*
 * Handles five-tone code list entries: trims and pads code texts, resolves the E repeat marker,
 * rewrites codes that carry the radio's own ID, and turns an entry into the row the code list
 * shows. Codes starting with E1, E2 and E6 get special handling, and codes that IsSelfIDCode
 * accepts end in the own ID or in the SelfID placeholder. The row and rewrite functions combine
 * TrimSpaces, TrimFixStr and Mid5ToneNoE. The key filters return 0 to drop a typed key, or else
 * the key, possibly changed, to accept it.
 */
#include "fivetone/FiveToneCodes.h"

#include "core/CNumber.h"
#include "core/Helpers.h"

namespace {

// A self-ID code may end in this text instead of the actual ID; such codes follow any ID change
// without being rewritten.
constexpr std::string_view kPlaceholder = "SelfID";

// ASCII control codes of Ctrl+C, Ctrl+V and Ctrl+X, which the filters below reject.
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kCtrlX = 24;

bool StartsWith(std::string_view text, std::string_view head)
{
    return text.substr(0, head.size()) == head;
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool IsClipboardKey(int keyAscii)
{
    return keyAscii == kCtrlC || keyAscii == kCtrlV || keyAscii == kCtrlX;
}

bool IsPrintable(int keyAscii)
{
    return keyAscii >= 32 && keyAscii <= 126;
}

// The characters a text-message code's hex pairs stand for, from its 9th
// character on; a pair that is not two hex digits stands for nothing.
std::string MessageOf(std::string_view code)
{
    std::string message;
    // Requires at least 8 characters; an odd trailing character is ignored. For example
    // "E1ABCDEF4142" yields "AB".
    const std::size_t pairs = (code.size() - 8) / 2;
    for (std::size_t k = 0; k < pairs; ++k) {
        const int hi = HexDigitValue(code[8 + 2 * k]);
        const int lo = HexDigitValue(code[9 + 2 * k]);
        if (hi >= 0 && lo >= 0)
            message += static_cast<char>(hi * 16 + lo);
    }
    return message;
}

}  // namespace

std::string TrimSpaces(std::string_view text)
{
    // Trims only the space character.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string Mid5ToneNoE(std::string_view text, int start, int count)
{
    std::string out;
    // Positions are 1-based. Positions outside the text are skipped, so the result can be shorter
    // than count.
    for (int p = start; p < start + count; ++p) {
        if (p < 1 || p > static_cast<int>(text.size()))
            continue;
        char c = text[static_cast<std::size_t>(p - 1)];
        // An E repeats the input character before it, so "1E345" gives "11345". An E in position 1
        // stays as it is. "1EE" gives "11E", because only one step back is taken.
        if (c == 'E' && p >= 2)
            c = text[static_cast<std::size_t>(p - 2)];
        out += c;
    }
    return out;
}

std::string FitCodeToLen(std::string_view code, int codeLen)
{
    std::string t = TrimSpaces(code);
    // A negative length counts as 0 and gives the empty text. "123" with length 5 becomes "123EE",
    // and with length 2 becomes "12".
    const std::size_t len = codeLen < 0 ? 0 : static_cast<std::size_t>(codeLen);
    if (t.size() > len)
        t.resize(len);
    else
        t.append(len - t.size(), 'E');
    return t;
}

std::string NormaliseListCode(std::string_view code, std::string_view selfId)
{
    std::string s = TrimFixStr(code);
    // Texts of two characters or fewer are returned trimmed, with no rewriting.
    if (s.size() <= 2)
        return TrimSpaces(s);
    std::string current = s;
    // E2 and E6 codes are replaced whole by their prefix followed by the current own ID.
    if (StartsWith(s, "E2"))
        current = "E2" + std::string(selfId);
    else if (StartsWith(s, "E6"))
        current = "E6" + std::string(selfId);
    s = TrimFixStr(current);
    if (IsSelfIDCode(s, selfId)) {
        // A placeholder ending is cut whole; otherwise the last five characters are taken as the
        // old ID and replaced by selfId.
        const std::size_t cut = EndsWith(s, kPlaceholder) ? kPlaceholder.size() : 5;
        current = s.substr(0, s.size() - cut) + std::string(selfId);
    }
    return TrimSpaces(Get5ToneCodeE(TrimSpaces(current), selfId));
}

std::string RewriteCodeForSelfID(std::string_view code, std::string_view oldId, std::string_view newId)
{
    std::string current(code);
    const std::string c = TrimSpaces(code);
    // Codes of one character or less come back exactly as given, untrimmed.
    if (c.size() <= 1)
        return current;
    if (StartsWith(c, "E2"))
        current = "E2" + std::string(newId);
    else if (StartsWith(c, "E6"))
        current = "E6" + std::string(newId);
    const std::string s = TrimFixStr(current);
    // A placeholder stands for whatever the own ID is; nothing to rewrite.
    if (EndsWith(s, kPlaceholder) || !IsSelfIDCode(s, oldId))
        return current;
    // The shape decides: 11 characters are callee, separator, ID; 10 are
    // callee and ID, however the old ID was repeat-coded at the end.
    std::string rewritten = Mid5ToneNoE(s, 1, 5);
    if (s.size() == 11)
        rewritten += s[5];
    return rewritten + std::string(newId);
}

CodeRowView CodeRowOf(const Tone5CodeType& entry, std::string_view selfId)
{
    CodeRowView view;
    // An empty entry yields a default-constructed view.
    if (entry.Empty != 0)
        return view;
    const std::string raw = entry.Code.Raw();
    const std::string c = TrimSpaces(raw);
    view.kind = CodeRowKind::Plain;
    view.code = FitCodeToLen(raw, entry.CodeLen);
    // The checks run in order, and later ones override earlier ones: E1 text message, then E6 PTT
    // ID, then a self-ID code, which wins over both.
    if (c.size() > 1 && StartsWith(c, "E1") && c.size() >= 8) {
        view.kind = CodeRowKind::TextMessage;
        // The code shown is taken from raw positions 3..7, after the E1 prefix, with E repeats
        // resolved.
        view.code = Mid5ToneNoE(raw, 3, 5);
        view.message = MessageOf(c);
    }
    if (c.size() > 1 && StartsWith(c, "E6") && c.size() >= 6) {
        view.kind = CodeRowKind::PttId;
        view.code.clear();
        view.message.clear();
    }
    const std::string trimmed = TrimFixStr(raw);
    if (c.size() > 1 && IsSelfIDCode(trimmed, selfId)) {
        view.kind = CodeRowKind::Ani;
        view.code = Mid5ToneNoE(raw, 1, 5);
        // With eleven characters, the character at zero-based index 5 is a separator and is kept
        // in the shown code. A placeholder code keeps only the first five.
        if (trimmed.size() == 11 && !EndsWith(trimmed, kPlaceholder))
            view.code += raw[5];
        view.message.clear();
    }
    return view;
}

void RepairCodeEntry(Tone5CodeType& entry)
{
    // Out-of-range fields get defaults: code length 0, standard 0, tone length 7.
    if (entry.CodeLen > 40)
        entry.CodeLen = 0;
    if (entry.Standard > 15)
        entry.Standard = 0;
    if (entry.ToneLength < 3 || entry.ToneLength > 10)
        entry.ToneLength = 7;
}

std::string ToneLengthCellText(int toneLength)
{
    // Tone length is stored in steps of 10 ms, so 7 shows as "70"; an out-of-range length also
    // shows "70".
    return toneLength >= 3 && toneLength <= 10 ? std::to_string(toneLength * 10) : std::string("70");
}

uint8_t ToneLengthFromCell(std::string_view cell)
{
    const std::optional<double> ms = ParseDouble(cell);
    if (!ms)
        return 7;
    // Converts milliseconds back to steps of 10, rounded half to even: "45" gives 4, "55" gives 6,
    // and "120" gives 12, which falls back to 7.
    const long long length = RoundHalfEvenToInt(*ms / 10);
    return length < 3 || length > 10 ? 7 : static_cast<uint8_t>(length);
}

// ---- key filters ------------------------------------------------------------------

int SelfIdKey(int keyAscii)
{
    // Clipboard keys and codes above 127 are dropped. Control keys such as backspace pass, and of
    // the printable keys only digits pass.
    if (IsClipboardKey(keyAscii) || keyAscii > 127)
        return 0;
    if (IsPrintable(keyAscii) && (keyAscii < '0' || keyAscii > '9'))
        return 0;
    return keyAscii;
}

int HexCodeKey(int keyAscii)
{
    if (IsClipboardKey(keyAscii) || keyAscii > 127)
        return 0;
    if (!IsPrintable(keyAscii))
        return keyAscii;
    // Lower-case a-f become upper case, so typed codes are always upper-case hex.
    if (keyAscii >= 'a' && keyAscii <= 'f')
        return keyAscii - 'a' + 'A';
    if ((keyAscii >= '0' && keyAscii <= '9') || (keyAscii >= 'A' && keyAscii <= 'F'))
        return keyAscii;
    return 0;
}

int CodeNameKey(int keyAscii)
{
    // Backslash and tilde are refused, along with clipboard keys and codes above 127.
    if (IsClipboardKey(keyAscii) || keyAscii > 127 || keyAscii == '\\' || keyAscii == '~')
        return 0;
    return keyAscii;
}

int InfoNameKey(int keyAscii)
{
    // Only the 0..127 range is checked, so clipboard keys are accepted here.
    return keyAscii < 0 || keyAscii > 127 ? 0 : keyAscii;
}
