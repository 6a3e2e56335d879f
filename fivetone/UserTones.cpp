/*
 * Converts between the stored user-tone values in tenths of a hertz and the box texts, clamps
 * edited texts into the 288.5 to 3106.0 Hz range and filters keys. BoxNumber is the one validity
 * test: ClampUserToneText and UserToneValue both reject what it rejects before using the number.
 */
#include "fivetone/UserTones.h"

#include "core/CNumber.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kLowest = 288.5;
constexpr double kHighest = 3106.0;

// A number as the boxes take it: digits with at most one ".", blanks around
// allowed, a sign in front allowed.
std::optional<double> BoxNumber(std::string_view text)
{
    const std::string_view t = TrimBlanks(text);
    // The leading sign is skipped only for the character check; the whole trimmed text, sign
    // included, goes to ParseDouble. "+", "-." and "." are rejected.
    const std::string_view body = !t.empty() && (t[0] == '-' || t[0] == '+') ? t.substr(1) : t;
    if (body.empty() || body == ".")
        return std::nullopt;
    if (!std::all_of(body.begin(), body.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) ||
        std::count(body.begin(), body.end(), '.') > 1)
        return std::nullopt;
    return ParseDouble(t);
}

}  // namespace

std::string UserToneText(int value)
{
    const int magnitude = value < 0 ? -value : value;
    std::string text = value < 0 ? "-" : "";
    // The integer part is left out when it is zero, so 5 gives ".5" and -5 gives "-.5".
    if (magnitude / 10 != 0)
        text += std::to_string(magnitude / 10);
    return text + "." + std::to_string(magnitude % 10);
}

std::string ClampUserToneText(std::string_view text)
{
    const std::optional<double> v = BoxNumber(text);
    // A non-number is set to the lowest value, like a number below it; an accepted text comes back
    // as typed, so "300" stays "300", not "300.0".
    if (!v || *v < kLowest)
        return "288.5";
    if (*v > kHighest)
        return "3106.0";
    return std::string(text);
}

std::optional<int16_t> UserToneValue(std::string_view text)
{
    const std::optional<double> v = BoxNumber(text);
    if (!v)
        return std::nullopt;
    // Scaled to tenths, then rounded half to even: "1000.25" gives 10002.5, which rounds to 10002.
    const long long tenths = RoundHalfEvenToInt(*v * 10);
    return static_cast<int16_t>(std::clamp<long long>(tenths, std::numeric_limits<int16_t>::min(),
                                                      std::numeric_limits<int16_t>::max()));
}

int UserToneKey(int keyAscii)
{
    if (keyAscii == 3 || keyAscii == 22 || keyAscii == 24 || keyAscii > 127)
        return 0;
    if (keyAscii >= 32 && keyAscii <= 126 && !(keyAscii >= '0' && keyAscii <= '9') && keyAscii != '.')
        return 0;
    return keyAscii;
}
