// Number <-> text conversions that never look at the user's locale: "." is
// always the decimal point. Rounding to a whole number sends halves to even.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double x);
// The same, as an integer; values outside the range of long long are clamped.
long long RoundHalfEvenToInt(double x);

// Whole text (blanks around it allowed) as a number in C notation; nullopt
// when it is empty, not a number, or has anything after the number.
std::optional<double> ParseDouble(std::string_view text);
std::optional<long long> ParseInt(std::string_view text);

// The text without blanks and tabs around it.
std::string_view TrimBlanks(std::string_view s);

// Fixed-point text with the given number of decimals, "." as point.
std::string FormatFixed(double value, int decimals);
