// Twips (1/1440 inch) are the unit of the program's stored window geometry and
// of its layout numbers; Qt works in device-independent pixels of 1/96 inch,
// so one pixel is 15 twips.
#pragma once

#include "core/CNumber.h"

inline constexpr int kTwipsPerPixel = 15;

// Nearest whole pixel, halves to even.
inline int TwipsToPx(double twips)
{
    return static_cast<int>(RoundHalfEvenToInt(twips / kTwipsPerPixel));
}

inline int PxToTwips(int px)
{
    return px * kTwipsPerPixel;
}
