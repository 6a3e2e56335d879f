/*
 * Implements the information-code helpers: reading an entry's digits, storing frame values into an
 * entry, mapping a decode function to its response and name rules, and checking the kill, stun and
 * wake-up codes across all eight entries. CheckKillStunWakeUp compares entries through
 * InfoCodeDigits, so characters beyond CodeLen never make two codes differ.
 */
#include "fivetone/InfoCodes.h"

#include "core/Helpers.h"

#include <algorithm>

namespace {

bool IsKillStunWakeUp(int function)
{
    return function == kDecodeKill || function == kDecodeStun || function == kDecodeWakeUp;
}

}  // namespace

std::string InfoCodeDigits(const Tone5InfoType& info)
{
    const std::string field = info.Code.Raw();
    // Taking the smaller of CodeLen and the field length keeps substr in range; with CodeLen 5 the
    // first 5 characters of the field are returned.
    return field.substr(0, std::min<std::size_t>(info.CodeLen, field.size()));
}

void StoreInfoCode(Tone5InfoType& info, int function, int response, const std::string& digits,
                   const std::string& name)
{
    // Out-of-range positions are clamped into a byte rather than wrapped, so -1 is stored as 0 and
    // 300 as 255.
    info.DecodeFunction = static_cast<uint8_t>(std::clamp(function, 0, 255));
    info.DecodeResponse = static_cast<uint8_t>(std::clamp(response, 0, 255));
    // Digits beyond 12 are dropped and CodeLen records the kept count, so 15 typed digits store 12
    // with CodeLen 12.
    const std::string code = digits.substr(0, 12);
    info.Code = code;
    info.CodeLen = static_cast<uint8_t>(code.size());
    info.Name = TrimFixStr(name);
}

DecodeFunctionRule DecodeFunctionRuleFor(int function)
{
    DecodeFunctionRule rule;
    // Function 1 limits the list to two responses and moves it to the first. Functions 2 and 6 fix
    // response 0 and lock the list. Kill, stun and wake-up fix response 2 and lock it. Any other
    // function keeps the rule's defaults.
    switch (function) {
    case 1:
        rule.twoResponses = true;
        rule.response = 0;
        break;
    case 2:
    case 6:
        rule.response = 0;
        rule.responseEnabled = false;
        break;
    case kDecodeKill:
    case kDecodeStun:
    case kDecodeWakeUp:
        rule.response = 2;
        rule.responseEnabled = false;
        break;
    default:
        break;
    }
    rule.nameEnabled = ShowsInfoName(function);
    return rule;
}

bool ShowsInfoName(int function)
{
    return function != 0 && function != 6;
}

KillStunWakeUpCheck CheckKillStunWakeUp(const std::array<Tone5InfoType, 8>& info)
{
    KillStunWakeUpCheck check;
    bool killOrStun = false;
    bool wakeUp = false;
    for (const Tone5InfoType& e : info) {
        killOrStun = killOrStun || e.DecodeFunction == kDecodeKill || e.DecodeFunction == kDecodeStun;
        wakeUp = wakeUp || e.DecodeFunction == kDecodeWakeUp;
    }
    // The test spans all eight entries, so a kill code in entry 0 and a wake-up code in entry 7
    // together pass.
    check.wakeUpMissing = killOrStun && !wakeUp;
    // Each unordered pair is compared once. Only different functions among 3, 4 and 5 with equal
    // digits set the flag (kill 12345 with wake-up 12345); two entries of the same function may
    // share digits.
    for (std::size_t i = 0; i < info.size(); ++i) {
        for (std::size_t j = i + 1; j < info.size(); ++j) {
            const int fi = info[i].DecodeFunction;
            const int fj = info[j].DecodeFunction;
            if (IsKillStunWakeUp(fi) && IsKillStunWakeUp(fj) && fi != fj &&
                InfoCodeDigits(info[i]) == InfoCodeDigits(info[j]))
                check.sharedDigits = true;
        }
    }
    return check;
}
