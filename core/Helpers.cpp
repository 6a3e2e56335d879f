/*
 * Implements the stateless text helpers declared in Helpers.h: fixed-field trimming, DTMF key
 * letter swaps, five-tone repeat-digit encoding and own-ID detection, the kill and stun code
 * separation rule, and hex and integer parsing. Get5ToneCodeE sends a code through IsSelfIDCode to
 * pick one of the two repeat encoders. IsSelfIDCode in turn uses Set5ToneRepeatEBy to match an own
 * ID written with repeat digits. CheckKillStunCode applies IncHexIfSame to trimmed copies before
 * writing them back.
 */
#include "core/Helpers.h"

#include "core/CNumber.h"

#include <limits>

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Each character is tested once, so a character made by the first swap is never swapped again by
// the second in the same call.
std::string Replace2(std::string_view code, char a, char toA, char b, char toB)
{
    std::string out(code);
    for (char& c : out) {
        if (c == a)
            c = toA;
        else if (c == b)
            c = toB;
    }
    return out;
}

bool IsHexLetter(char c) { return c >= 'A' && c <= 'F'; }
}  // namespace

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string TrimFixStr(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    return std::string(text);
}

std::string DTMFSaveToShow(std::string_view code) { return Replace2(code, 'E', '*', 'F', '#'); }

std::string DTMFShowToSave(std::string_view code) { return Replace2(code, '*', 'E', '#', 'F'); }

std::string Set5ToneRepeatEBy(std::string_view code, std::string_view prefix)
{
    if (code.empty())
        return std::string();
    const bool noPrefix = prefix == "X";
    // With a prefix, the prefix is put in front so that the first code digit is compared against
    // it. The erase after the loop then drops that first character again. Prefix "3" and code "35"
    // give "335", then "3E5", then "E5".
    const std::string s = noPrefix ? TrimFixStr(code) : std::string(prefix) + TrimFixStr(code);
    if (s.empty())
        return std::string();
    const bool messagePart = s.size() >= 2 && s[0] == 'E' && s[1] == '1';
    std::string out(1, s[0]);
    for (size_t i = 1; i < s.size(); ++i) {  // i is 0-based: position i + 1
        const char c = s[i];
        if (messagePart && i + 1 > 8)
            out += c;
        else
            out += (c == out.back()) ? 'E' : c;
    }
    if (!noPrefix)
        out.erase(0, 1);
    return out;
}

std::string Set5ToneRepeatE(std::string_view code)
{
    if (code.empty())
        return std::string();
    const bool messagePart = code.size() >= 2 && code[0] == 'E' && code[1] == '1';
    std::string out(1, code[0]);
    for (size_t i = 1; i < code.size(); ++i) {  // i is 0-based: position i + 1
        const char c = code[i];
        // These two characters are copied as they are, but each still becomes the character that
        // the next digit is compared with.
        if ((messagePart && i + 1 > 8) || (code.size() == 11 && (i == 5 || i == 6)))
            out += c;
        else
            out += (c == out.back()) ? 'E' : c;
    }
    return out;
}

bool IsSelfIDCode(std::string_view code, std::string_view selfId)
{
    const size_t len = code.size();
    if (len < 10)
        return false;
    constexpr std::string_view kPlaceholder = "SelfID";
    bool checkLetter = false;
    // The placeholder form needs 11 characters, or 12 with a letter A to F as 6th character. A
    // 10-character code ending in "SelfID" is rejected.
    if (code.substr(len - kPlaceholder.size()) == kPlaceholder) {
        if (len == 11)
            return true;
        if (len != 12)
            return false;
        checkLetter = true;
    } else {
        if (selfId.size() != 5)
            return false;
        const std::string_view tail = code.substr(len - 5);
        // The character before the tail is used as prefix, so an own ID whose first digit repeats
        // that character also matches in its E form.
        const std::string before(1, code[len - 6]);
        if (tail != selfId && tail != Set5ToneRepeatEBy(selfId, "X") && tail != Set5ToneRepeatEBy(selfId, before))
            return false;
        if (len == 10)
            return true;
        if (len != 11)
            return false;
        checkLetter = true;
    }
    return checkLetter && IsHexLetter(code[5]);
}

std::string Get5ToneCodeE(std::string_view code, std::string_view selfId)
{
    return IsSelfIDCode(code, selfId) ? Set5ToneRepeatE(code) : Set5ToneRepeatEBy(code, "X");
}

void IncHexIfSame(const std::string& first, std::string& second)
{
    if (first.empty() || second.empty() || first != second)
        return;
    const int v = HexDigitValue(second.back());
    if (v < 0)
        return;
    // kHexDigits is upper case, so a lower-case last digit such as "a" comes back as "B".
    second.back() = kHexDigits[(v + 1) % 16];
}

void CheckKillStunCode(const std::string& selfId, std::string& killCode, std::string& stunCode)
{
    const std::string t0 = TrimFixStr(selfId);
    std::string t1 = TrimFixStr(killCode);
    std::string t2 = TrimFixStr(stunCode);
    IncHexIfSame(t0, t1);
    IncHexIfSame(t0, t2);
    // The order matters because stun is compared with the kill code after it has been raised. Own
    // ID, kill and stun all "12345" give kill "12346". Stun then becomes "12346" and finally
    // "12347".
    IncHexIfSame(t1, t2);
    killCode = t1;
    stunCode = t2;
}

int32_t HexToLng(std::string_view text)
{
    text = TrimBlanks(text);
    if (text.empty() || text.size() > 8)
        return 0;
    uint32_t v = 0;
    for (char c : text) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return 0;
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    // The 32 bits are read as two's complement, so "FFFFFFFF" gives -1 and "80000000" gives the
    // int32 minimum.
    return static_cast<int32_t>(v);
}

std::string ByteToHex2(uint8_t value)
{
    return std::string{kHexDigits[value >> 4], kHexDigits[value & 0x0F]};
}

int32_t GetValByText(std::string_view text, int32_t defVal)
{
    const auto v = ParseDouble(text);
    if (!v)
        return defVal;
    const double r = RoundHalfEven(*v);
    // The range test runs on the rounded value before the cast, because converting an out-of-range
    // double to int32_t is undefined. For example, 2147483647.5 rounds to the even 2147483648 and
    // so returns defVal.
    if (r < static_cast<double>(std::numeric_limits<int32_t>::min())
        || r > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return defVal;
    return static_cast<int32_t>(r);
}

std::string GetFileTitle(std::string_view path)
{
    const size_t sep = path.find_last_of("\\/");
    if (sep == std::string_view::npos)
        return std::string(path);
    return std::string(path.substr(sep + 1));
}
