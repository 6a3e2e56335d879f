// The communication book file (*.cb) and the rules of editing a book entry.
//
// A book file holds 1,664 bytes: the 128 entries in order, 13 bytes each
// (index as a little-endian 16-bit number, call ID 5 bytes, name 6 bytes), no
// header. Bytes after them (a longer file) are neither read nor changed.
#pragma once

#include "core/FixStr.h"
#include "core/Records.h"

#include <QString>

#include <string>
#include <string_view>

// Grid columns of the book: 1 call ID, 2 name.
inline constexpr int kBookCallIDCol = 1;
inline constexpr int kBookNameCol = 2;

// The stored form of an edited call ID or name (the text is first read as a
// fixed field, TrimFixStr): empty gives NUL, NUL and blanks (call ID) or NUL
// and blanks (name); a shorter text is followed by a NUL and blanks; a text
// of the full width is stored as it is, a longer one cut.
FixStr<5> BookCallIDField(std::string_view edited);
FixStr<6> BookNameField(std::string_view edited);

// Filters a character typed into the cell editor of column col: Ctrl+C, V, X
// and codes above 127 give 0 (dropped); printable characters pass in the call
// ID column when they are digits, in the name column when they are capital
// letters, digits or the blank, small letters turned into capitals; other
// control codes (Backspace, Enter) pass unchanged.
int BookEditorKey(int col, int keyAscii);

// Reads a book file: its first kBookFileSize bytes, when it holds that many.
// Then book holds its entries, each index set to the entry's position.
// Otherwise (missing, unreadable, shorter) book is left as it was, the
// result is false and reason (when given) says why, in the words of the
// file-error message.
bool ReadBookFileFrom(const QString& path, BookFileType& book, std::string* reason = nullptr);

// Writes the book as the first kBookFileSize bytes of the file (created when
// missing; a longer file keeps its bytes after them), through a temporary
// file renamed over it (core/SafeWrite.h). On failure the result is false,
// SafeWriteLastError() says why, and an existing file is left byte for byte
// as it was.
bool WriteBookFileTo(const QString& path, const BookFileType& book);
