/*
 * Locale-free number text helpers built on std::from_chars and std::to_chars: parsing trims
 * blanks, tabs and one leading '+' and needs the whole rest consumed, rounding uses nearbyint
 * under to-nearest mode, and formatting writes fixed notation without a negative zero.
 */
#include "core/CNumber.h"

#include <charconv>
#include <cfenv>
#include <cmath>
#include <limits>

double RoundHalfEven(double x)
{
    // nearbyint rounds with the current mode, which is to-nearest-even unless
    // someone changed it; make that explicit for the call.
    const int old = std::fegetround();
    // The mode is changed only when it differs and is put back afterwards, so the caller's
    // rounding mode survives the call.
    if (old != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    double r = std::nearbyint(x);
    if (old != FE_TONEAREST)
        std::fesetround(old);
    return r;
}

long long RoundHalfEvenToInt(double x)
{
    if (std::isnan(x))
        return 0;
    double r = RoundHalfEven(x);
    // The bounds sit just below the long long limits (about 9.22e18), so a huge value clamps
    // instead of overflowing the cast; NaN gives 0.
    if (r >= 9.2e18)
        return std::numeric_limits<long long>::max();
    if (r <= -9.2e18)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(r);
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::optional<double> ParseDouble(std::string_view text)
{
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // Leftover text, an out-of-range value or a non-finite result such as "inf" gives nullopt.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<long long> ParseInt(std::string_view text)
{
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long long v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::string FormatFixed(double value, int decimals)
{
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return std::string();
    std::string s(buf, ptr);
    // Example: -0.00004 with 4 decimals prints "-0.0000", which becomes "0.0000".
    if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos)
        s.erase(0, 1);  // no "-0.000"
    return s;
}
