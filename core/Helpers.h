// Small shared operations of the codecs and dialogs: the reader of fixed-length
// text fields, the DTMF and five-tone digit conventions, the rule that keeps
// the DTMF own ID, kill code and stun code apart, and hex and number helpers.
// None of them keeps state. All text comparisons are exact (case counts).
#pragma once

#include "core/FixStr.h"

#include <cstdint>
#include <string>
#include <string_view>

// The display text of a fixed-length field: trailing blanks removed, then the
// text cut before its first NUL. Leading blanks stay, and so do blanks before
// a NUL ("AB \0" gives "AB ").
std::string TrimFixStr(std::string_view text);

// Value of a hexadecimal digit character (0-9, A-F, a-f), or -1.
int HexDigitValue(char c);
template <std::size_t N>
std::string TrimFixStr(const FixStr<N>& field) { return TrimFixStr(std::string_view(field.b.data(), N)); }

// DTMF codes are stored with "E" for the key "*" and "F" for "#".
std::string DTMFSaveToShow(std::string_view code);  // E -> *, F -> #
std::string DTMFShowToSave(std::string_view code);  // * -> E, # -> F

// Five-tone repeat digit: a digit equal to the one written just before it is
// sent as "E". prefix is the digit sent just before the code, or "X" for none.
// The code is read through TrimFixStr; in a text that starts with "E1" every
// character after the 8th is kept as it is (the message part).
std::string Set5ToneRepeatEBy(std::string_view code, std::string_view prefix);
// The special-call form: the code as it is (not trimmed, no prefix); in a code
// of exactly 11 characters the 6th and 7th characters are kept as they are,
// and, as above, a code that starts with "E1" keeps every character after the
// 8th.
std::string Set5ToneRepeatE(std::string_view code);
// True when code ends with the caller's own ID (selfId, 5 characters, possibly
// written with repeat digits) or with the placeholder "SelfID", in one of the
// own-ID code forms (10, 11 or 12 characters; a letter A to F as 6th character
// where the form has one).
bool IsSelfIDCode(std::string_view code, std::string_view selfId);
// The stored form of a five-tone code: Set5ToneRepeatE for own-ID codes,
// otherwise Set5ToneRepeatEBy(code, "X").
std::string Get5ToneCodeE(std::string_view code, std::string_view selfId);

// When first and second are non-empty and equal, the last character of second
// (a hex digit) is raised by one, F wrapping to 0, written in upper case.
// A second whose last character is not a hex digit is left as it is.
void IncHexIfSame(const std::string& first, std::string& second);
// Keeps the DTMF own ID, kill code and stun code apart: trims all three, then
// IncHexIfSame(own ID, kill), (own ID, stun), (kill, stun), once each in this
// order; writes the trimmed kill and stun codes back. selfId is not changed.
void CheckKillStunCode(const std::string& selfId, std::string& killCode, std::string& stunCode);

// The value of 1 to 8 hex digits (either case, blanks around allowed) as a
// 32-bit signed number ("FFFFFFFF" is -1); 0 for an empty text, a text that
// is not hex, or more than 8 digits.
int32_t HexToLng(std::string_view text);
// The byte as two upper-case hex digits ("05", "FF").
std::string ByteToHex2(uint8_t value);
// A number text (C notation, "." as decimal point, blanks around allowed) as
// a 32-bit integer, halves to even; defVal for an empty or non-numeric text
// and for a number outside the 32-bit range.
int32_t GetValByText(std::string_view text, int32_t defVal);
// The file name part of a path: what follows its last "\" or "/" (the whole
// path when it holds neither, the empty text when it ends with one).
std::string GetFileTitle(std::string_view path);
