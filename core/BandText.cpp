/*
 * Maps a band variant number to its band text through a fixed table, checking the range before
 * indexing. GetBandName swaps in a channel-plan name for 15..17 and otherwise defers to
 * GetBandText, so both give the empty text for any number outside 0..17.
 */
#include "core/BandText.h"

namespace {
// Some texts repeat (15 equals 0; 16 and 17 equal 8), so a text alone does not tell which variant
// it came from. Only GetBandName tells 15..17 apart.
const char* const kBandTexts[kBandTextCount] = {
    "UHF(400 - 490 MHz) VHF(136 - 174 MHz)",  // 0
    "UHF(400 - 490 MHz) VHF(144 - 146 MHz)",  // 1
    "UHF(430 - 440 MHz) VHF(136 - 174 MHz)",  // 2
    "UHF(430 - 440 MHz) VHF(144 - 146 MHz)",  // 3
    "UHF(430 - 440 MHz) VHF(144 - 148 MHz)",  // 4
    "UHF(400 - 438 MHz) VHF(136 - 174 MHz)",  // 5
    "UHF(420 - 450 MHz) VHF(144 - 148 MHz)",  // 6
    "UHF(400 - 470 MHz) VHF(136 - 174 MHz)",  // 7
    "UHF(400 - 490 MHz) VHF(400 - 490 MHz)",  // 8
    "UHF(430 - 440 MHz) VHF(430 - 440 MHz)",  // 9
    "UHF(400 - 438 MHz) VHF(400 - 438 MHz)",  // 10
    "UHF(420 - 450 MHz) VHF(420 - 450 MHz)",  // 11
    "UHF(136 - 174 MHz) VHF(136 - 174 MHz)",  // 12
    "UHF(144 - 146 MHz) VHF(144 - 146 MHz)",  // 13
    "UHF(144 - 148 MHz) VHF(144 - 148 MHz)",  // 14
    "UHF(400 - 490 MHz) VHF(136 - 174 MHz)",  // 15 PMR
    "UHF(400 - 490 MHz) VHF(400 - 490 MHz)",  // 16 GMRS
    "UHF(400 - 490 MHz) VHF(400 - 490 MHz)",  // 17 UHF CB
};
}  // namespace

std::string GetBandText(int BandNo)
{
    // The range check has to come before indexing: any number from a file or radio reaches here
    // unchecked.
    if (BandNo < 0 || BandNo >= kBandTextCount)
        return std::string();
    return kBandTexts[BandNo];
}

std::string GetBandName(int BandNo)
{
    switch (BandNo) {
    case 15: return "European version PMR";
    case 16: return "US GMRS";
    case 17: return "Australian UHF CB";
    default: return GetBandText(BandNo);
    }
}
