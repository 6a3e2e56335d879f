// The special calls the composer puts together: a text message ("E1",
// callee, "E", message hex), an ANI code (callee, separator, own ID) and a
// PTT-ID code ("E6", own ID), for a code-list entry or for a PTT-ID code box.
// Plain C++; texts are bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the composer fills: 0 a code-list entry, 1 the PTT-ID begin code,
// 2 the PTT-ID end code. Set by the five-tone dialog's three special-call
// buttons just before the composer opens; 0 at start.
extern int16_t SpecialTarget;

inline constexpr int kCallTextMessage = 0;
inline constexpr int kCallAni = 1;
inline constexpr int kCallPttId = 2;

// The placeholder a code-list entry holds where the own ID belongs, until
// the five-tone dialog stores its values.
inline constexpr std::string_view kSelfIdPlaceholder = "SelfID";

// Characters a PTT-ID code box holds, and a code-list entry.
inline constexpr int kPttIdCodeLength = 24;
inline constexpr int kListCodeLength = 40;

// Each character of the message as two upper-case hex digits.
std::string MessageHex(std::string_view message);

// The longest message a text-message call to `target` (a SpecialTarget) can
// carry: the code ("E1", callee, "E", two digits a character) must fit the
// target, 16 characters for a code-list entry, 8 for a PTT-ID code box.
int MessageLimit(int target);

// The code composed for call type `callType`, before repeat coding. forList:
// the placeholder stands for the own ID (code-list entry); otherwise ownId
// is written (PTT-ID box). separator: the letter, or empty for none.
std::string ComposeSpecialCode(int callType, bool forList, std::string_view callee, std::string_view separator,
                               std::string_view ownId, std::string_view message);

// The stored form of a composed code-list entry and its CodeLen: a text
// message has its first 8 characters repeat-coded and the message hex
// copied; other calls are coded with Get5ToneCodeE and ownId.
struct ComposedEntry {
    std::string code;
    int codeLen = 0;
    bool operator==(const ComposedEntry&) const = default;
};
ComposedEntry ComposeListEntry(int callType, const std::string& composed, std::string_view ownId);

// The separator stored for the separator list's position and text: the
// letter's hex value for positions 1 to 15, else the position itself.
int SeparatorValue(int position, std::string_view text);

// Key filters (classic character codes; 0 discards the key). Enter is the
// caller's.
// Callee boxes: Ctrl+C/V/X and codes above 127 discarded; printable
// characters pass only for digits, "A" and "a" (made "A").
int CalleeKey(int keyAscii);
// Message box: printable characters pass only for digits and letters, lower
// case made upper case.
int MessageKey(int keyAscii);
