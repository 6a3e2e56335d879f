// The user tone set: one frequency per digit 0..F, stored in 0.1 Hz and
// edited in hertz with one decimal, from 288.5 Hz to 3106.0 Hz. Plain C++.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A stored frequency as shown: value / 10 with one decimal and no digit
// before the point for values below 1 Hz (24000 -> "2400.0", 0 -> ".0").
std::string UserToneText(int value);
// The text a box holds after it loses the focus: "288.5" for a text that is
// not a number or lies below 288.5, "3106.0" above 3106, else the text as
// typed.
std::string ClampUserToneText(std::string_view text);
// The stored value of a box's text: the number x 10 to the nearest whole
// (halves to even), kept within the 16-bit range; nothing for a text that is
// not a number.
std::optional<int16_t> UserToneValue(std::string_view text);
// Key filter of the boxes (classic character codes; 0 discards the key;
// Enter is the caller's): Ctrl+C/V/X and codes above 127 discarded;
// printable characters pass only for digits and ".".
int UserToneKey(int keyAscii);
