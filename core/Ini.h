// The program's own INI reader and writer (language files, mysetup.ini,
// Version.ini). It behaves as the classic Windows profile calls do:
//
// - section and key names match without regard to letter case;
// - the first matching section is the only one searched, and inside it the
//   first matching key wins;
// - blanks (spaces, tabs) around section names, keys and values are trimmed;
// - a value is cut to the caller's buffer size minus one byte;
// - a missing file, section or key gives the caller's default (a key that is
//   present with an empty value gives the empty text);
// - writing a key rewrites only that one line, or adds the key at the end of
//   its section, or adds the section at the end of the file; every other
//   line, comments and blank lines included, stays as it was;
// - there is no quoting and no escaping: a value is the bytes after "=".
//
// Files are read and written as bytes; "\r\n" and "\n" line ends are both
// read, and a write keeps every byte of every line it does not change, each
// line's own line end included (a CR before "\r\n" stays part of its line).
// Lines a write adds end as the file's first line does. A UTF-8 byte-order
// mark at the start of a file is skipped. Lines whose first non-blank
// character is ";" are comments.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One INI file held in memory, line by line, so that several keys can be read
// from one reading of the file and a write keeps every other line.
class IniFile {
public:
    // Reads the file; false (and an empty file in memory) when it cannot be read.
    bool Load(const std::string& path);
    // The text of a whole file, as Load would read it.
    void Parse(std::string_view content);

    // The value of the first matching key of the first matching section,
    // trimmed, not cut; nullopt when the section or key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // Every key of the first matching section, in file order, first
    // occurrences and repeats alike, trimmed and not cut.
    std::vector<std::pair<std::string, std::string>> Keys(std::string_view section) const;
    // As the profile reader: the value (or def) cut to bufSize - 1 bytes.
    std::string Get(std::string_view section, std::string_view key, std::string_view def,
                    std::size_t bufSize) const;

    // Sets key=value in memory. False, with nothing changed, when the section,
    // key or value holds a line break, or the key is empty or holds "=".
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // Writes the file (through a temporary file beside it, then renamed over
    // it, core/SafeWrite.h); false, with the file as it was, on failure.
    bool Save(const std::string& path) const;
    // The whole text as Save would write it.
    std::string Text() const;

private:
    // Gives an unterminated last line the file's line end, before a line is
    // added after it.
    void EndLastLine();

    std::vector<std::string> lines_;
    std::vector<std::string> ends_;  // each line's own end: "\r\n", "\n" or "" (last line)
    std::string eol_ = "\r\n";
    bool bom_ = false;
};

// GetPrivateProfileString: the value of [section] key in file, or def, cut to
// bufSize - 1 bytes. The file is read on every call.
std::string GetIniString(const std::string& file, std::string_view section, std::string_view key,
                         std::string_view def, std::size_t bufSize);

// WritePrivateProfileString: writes [section] key=value into file, creating the
// file, the section or the key when missing. False when the file cannot be
// written or the arguments are refused (see IniFile::Set).
bool WriteIniString(const std::string& file, std::string_view section, std::string_view key,
                    std::string_view value);
// Several keys of one section in one write of the file: all of them or none.
bool WriteIniStrings(const std::string& file, std::string_view section,
                     std::initializer_list<std::pair<std::string_view, std::string_view>> keys);
