// Five-tone code texts as the five-tone dialog shows, normalises and rewrites
// them: the repeat digit "E" written out, the codes that carry the own ID
// (ANI codes, "E2" and "E6" codes), what a code-list row shows, the repairs of
// out-of-range fields, and the key filters of the dialog's text boxes.
// Plain C++ over the record types; texts are bytes (Latin-1).
#pragma once

#include "core/Records.h"

#include <string>
#include <string_view>

// The text with blanks (spaces only) removed at both ends.
std::string TrimSpaces(std::string_view text);

// The characters of text at the 1-based positions start .. start + count - 1,
// each "E" written as the character before it in text (not in the result);
// positions past the end give nothing. An "E" at position 1 has nothing
// before it and stays "E".
std::string Mid5ToneNoE(std::string_view text, int start, int count);

// The code cut to codeLen characters, or padded with "E" up to codeLen
// (blanks around the code removed first): how a code is shown.
std::string FitCodeToLen(std::string_view code, int codeLen);

// The stored text of a list code when the dialog's values are stored, with
// selfId the text of the self-ID box: "E2" and "E6" codes get the own ID
// after their two letters; an ANI code (IsSelfIDCode) gets the own ID in
// place of the placeholder "SelfID" or of the ID it ends with; then the
// repeat coding (Get5ToneCodeE). Codes of two characters or fewer are only
// trimmed. The result has no blanks around it; its length is the CodeLen.
std::string NormaliseListCode(std::string_view code, std::string_view selfId);

// A code rewritten after the own ID changed from oldId to newId: "E2"/"E6"
// codes get newId; an ANI code of oldId keeps its callee (repeats written out)
// and, in its 11-character form, its separator, followed by newId. Any other
// code, and a code of one character or none, comes back unchanged (the whole
// 40-character field). The returned text is the new field content.
std::string RewriteCodeForSelfID(std::string_view code, std::string_view oldId, std::string_view newId);

// What a row of the code grid shows for an entry.
enum class CodeRowKind {
    Free,         // Empty set: no type, no code
    Plain,        // an ordinary code
    TextMessage,  // "E1" call: callee and message
    PttId,        // "E6" code: no code text shown
    Ani,          // a callee followed by the own ID
};
struct CodeRowView {
    CodeRowKind kind = CodeRowKind::Free;
    std::string code;     // column 2 (for a text message: the callee only)
    std::string message;  // text message: the characters the message hex stands for
    bool operator==(const CodeRowView&) const = default;
};
// The row view of an entry, selfId the text of the self-ID box. Later rules
// win: "E1" call, "E6" code, ANI code.
CodeRowView CodeRowOf(const Tone5CodeType& entry, std::string_view selfId);

// Repairs of a list code's fields before it is shown: CodeLen above 40 -> 0,
// Standard above 15 -> 0, ToneLength outside 3..10 -> 7.
void RepairCodeEntry(Tone5CodeType& entry);
// The tone-length cell text of a stored tone length: "30".."100", else "70".
std::string ToneLengthCellText(int toneLength);
// The tone length stored for a tone-length cell: the number / 10 to the
// nearest whole (halves to even); 7 for an empty or non-numeric cell and for
// a result outside 3..10.
uint8_t ToneLengthFromCell(std::string_view cell);

// ---- key filters (classic character codes; the result is the code to let
// through, 0 to discard it) -----------------------------------------------------

// Self-ID box: Ctrl+C/V/X and codes above 127 discarded; printable characters
// other than digits discarded; Enter is discarded by the caller.
int SelfIdKey(int keyAscii);
// Code boxes (grid code editor, PTT-ID codes, information-code digits):
// Ctrl+C/V/X and codes above 127 discarded; printable characters pass only
// for 0-9, A-F and a-f, lower case turned to upper case.
int HexCodeKey(int keyAscii);
// Name editor of the grid: Ctrl+C/V/X, codes above 127, "\" and "~"
// discarded.
int CodeNameKey(int keyAscii);
// Name of an information code: codes outside 0..127 discarded.
int InfoNameKey(int keyAscii);
