/*
 * Turns edited book cells into their stored fixed fields, filters keys typed into the book grid,
 * and reads and writes the whole book file through the record reader and writer. Reading parses
 * into a local BookFileType, so the caller's book changes only after the full file was read.
 * Writing serializes the whole book first and writes nothing when the byte count differs from
 * kBookFileSize.
 */
#include "functions/BookFile.h"

#include "core/ByteIO.h"
#include "core/FileRead.h"
#include "core/Helpers.h"
#include "core/RecordIO.h"
#include "core/SafeWrite.h"

#include <QFile>

#include <string>
#include <vector>

namespace {

constexpr int kAsciiCtrlC = 3;
constexpr int kAsciiCtrlV = 22;
constexpr int kAsciiCtrlX = 24;

// text, then a NUL when it is shorter than N, then blanks.
template <std::size_t N>
FixStr<N> EntryField(std::string_view edited)
{
    // One NUL is added only when there is room, then FixStr fills the rest: call ID "123" becomes
    // "123", NUL, blank, and a six-character name gets no NUL.
    std::string text = TrimFixStr(edited);
    if (text.size() < N)
        text.push_back('\0');
    return FixStr<N>(text);
}

}  // namespace

FixStr<5> BookCallIDField(std::string_view edited)
{
    // An emptied call ID keeps a second NUL.
    if (TrimFixStr(edited).empty())
        return FixStr<5>(std::string_view("\0\0", 2));
    return EntryField<5>(edited);
}

FixStr<6> BookNameField(std::string_view edited)
{
    return EntryField<6>(edited);
}

int BookEditorKey(int col, int keyAscii)
{
    if (keyAscii == kAsciiCtrlC || keyAscii == kAsciiCtrlV || keyAscii == kAsciiCtrlX)
        return 0;
    // Negative codes are dropped along with codes above 127; control codes below 32 and 127 then
    // pass untouched in every column.
    if (keyAscii > 127 || keyAscii < 0)
        return 0;
    if (keyAscii < 32 || keyAscii == 127)
        return keyAscii;
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    // In any column other than the call ID and name columns every printable key is dropped.
    if (col == kBookCallIDCol)
        return digit ? keyAscii : 0;
    if (col == kBookNameCol) {
        if (keyAscii >= 'a' && keyAscii <= 'z')
            return keyAscii - 'a' + 'A';
        if ((keyAscii >= 'A' && keyAscii <= 'Z') || digit || keyAscii == ' ')
            return keyAscii;
    }
    return 0;
}

bool ReadBookFileFrom(const QString& path, BookFileType& book, std::string* reason)
{
    const auto fail = [&](std::string why) {
        if (reason)
            *reason = std::move(why);
        return false;
    };
    // The first book of the file; bytes after it are not read.
    std::vector<uint8_t> bytes;
    // At most kBookFileSize bytes are read, so a longer file still loads and a shorter one fails
    // the size check below.
    const std::string why = ReadFileStart(QFile::encodeName(path).toStdString(), bytes, kBookFileSize);
    if (!why.empty())
        return fail(why);
    if (bytes.size() != kBookFileSize)
        return fail("too short for a book file");
    ByteReader reader(bytes.data(), bytes.size());
    BookFileType read;
    if (!ReadBookFile(reader, read))
        return fail("too short for a book file");
    // Stored indexes are ignored: each entry's Index is overwritten with its position, 0 to 127.
    for (int k = 0; k < kBookEntryCount; ++k)
        read.Entries[static_cast<std::size_t>(k)].Index = static_cast<int16_t>(k);
    book = read;
    return true;
}

bool WriteBookFileTo(const QString& path, const BookFileType& book)
{
    std::vector<uint8_t> bytes;
    ByteWriter writer(bytes);
    WriteBookFile(writer, book);
    // A serialization of the wrong size is not written, so the file never receives a partial or
    // overlong book.
    if (bytes.size() != kBookFileSize)
        return false;
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // KeepTail keeps the bytes after the book in a longer existing file.
    return SafeWriteFile(QFile::encodeName(path).toStdString(), view, SafeWriteMode::KeepTail);
}
