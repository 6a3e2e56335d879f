// The eight information codes of the five-tone record: their digits, what
// a decode function does to the response list and the name, and the check
// that keeps the kill, stun and wake-up codes consistent. Plain C++.
#pragma once

#include "core/Records.h"

#include <array>
#include <string>

inline constexpr int kInfoCodeCount = 8;
inline constexpr int kDecodeKill = 3;
inline constexpr int kDecodeStun = 4;
inline constexpr int kDecodeWakeUp = 5;

// The digits of an entry: the first CodeLen characters of Code (the whole
// 12-character field when CodeLen is larger).
std::string InfoCodeDigits(const Tone5InfoType& info);

// The entry stored for the frame's values: function and response positions,
// the digits left-aligned in 12 characters (CodeLen = their length, at most
// 12), the name trimmed (TrimFixStr) in 7 characters.
void StoreInfoCode(Tone5InfoType& info, int function, int response, const std::string& digits,
                   const std::string& name);

// What choosing decode function `function` does to the response list and
// the name box.
struct DecodeFunctionRule {
    bool twoResponses = false;  // the list holds only the first two responses
    int response = -1;          // the position the list moves to; -1: it stays where it was
    bool responseEnabled = true;
    bool nameEnabled = true;    // false: the name box is emptied and disabled
    bool operator==(const DecodeFunctionRule&) const = default;
};
DecodeFunctionRule DecodeFunctionRuleFor(int function);
// Whether a stored name is shown for a function (not for 0 and 6).
bool ShowsInfoName(int function);

// The consistency of the kill (3), stun (4) and wake-up (5) codes.
struct KillStunWakeUpCheck {
    bool wakeUpMissing = false;  // a kill or stun code without any wake-up code
    bool sharedDigits = false;   // two of them with different functions share their digits
    bool Ok() const { return !wakeUpMissing && !sharedDigits; }
};
KillStunWakeUpCheck CheckKillStunWakeUp(const std::array<Tone5InfoType, 8>& info);
