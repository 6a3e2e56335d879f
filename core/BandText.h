// The band variants a radio can be set to and their band texts.
#pragma once

#include <string>

// Band variants are numbered 0 .. kBandTextCount - 1.
inline constexpr int kBandTextCount = 18;

// The band text of a band variant, such as
// "UHF(400 - 490 MHz) VHF(136 - 174 MHz)"; the empty text for any number
// outside 0..17 (a band number read from a file or a radio is not trusted).
std::string GetBandText(int BandNo);

// The name a band variant is listed under: its band text for 0..14, the name
// of its fixed channel plan for 15..17 ("European version PMR", "US GMRS",
// "Australian UHF CB"); the empty text for any other number.
std::string GetBandName(int BandNo);
