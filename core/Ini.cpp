/*
 * Parses an INI file's bytes into a vector of lines plus a parallel vector of each line's own
 * ending, so lookups scan the lines in order and a write edits, inserts or appends whole lines
 * while Text() joins everything else back byte for byte. Load or Parse sets up the lines_/ends_
 * pair, and each of Parse and Set keeps the two vectors the same length. Find, Keys and Set all
 * decide what a header or key line is through HeaderName, ParseKeyLine and SameName, so reading
 * and writing agree. The free functions build a fresh IniFile, load it, query or set it, and save
 * it on each call.
 */
#include "core/Ini.h"

#include "core/SafeWrite.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {
// Parse strips this mark and records it in bom_; Text puts it back, so a file keeps or lacks it as
// it was read.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Only spaces and tabs are removed, so a stray CR that Parse leaves inside a line stays part of a
// value.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// ASCII-only folding: bytes outside A–Z, every UTF-8 byte included, compare unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Two empty names match, so a section "" finds a "[]" header.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// A section header "[name]": the trimmed name, else nullopt.
std::optional<std::string_view> HeaderName(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    // The last ']' closes the name, so "[a]b]" gives "a]b". A line "[abc" with no ']' is neither a
    // header nor, since ParseKeyLine refuses a leading '[', a key line.
    const size_t close = line.rfind(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    // Here close is at least 1, because index 0 holds '['; "[]" gives the empty name.
    return Trim(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// A "key=value" line (not a comment, not a header), else nullopt.
std::optional<KeyLine> ParseKeyLine(std::string_view line)
{
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return std::nullopt;
    // Only the first '=' splits, so "a = b=c" yields key "a" and value "b=c"; "=x" has an empty
    // key and is refused.
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    KeyLine k{Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
    if (k.key.empty())
        return std::nullopt;
    return k;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

bool IniFile::Load(const std::string& path)
{
    // Binary mode keeps CR bytes, so Parse sees each line end exactly as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Parsing empty text resets lines, ends, BOM and eol_, so a failed Load leaves no lines of
        // an earlier file behind.
        Parse({});
        return false;
    }
    std::string content;
    try {
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        // Opened but not readable (a folder of that name, a read error): as missing.
        Parse({});
        return false;
    }
    Parse(content);
    return true;
}

void IniFile::Parse(std::string_view content)
{
    lines_.clear();
    ends_.clear();
    bom_ = content.substr(0, kBom.size()) == kBom;
    if (bom_)
        content.remove_prefix(kBom.size());
#ifdef _WIN32
    // The platform's end is kept only when the content has no LF at all, for example an empty file
    // or one unterminated line.
    eol_ = "\r\n";
#else
    eol_.assign(1, '\n');
#endif
    bool eolSeen = false;
    size_t pos = 0;
    // A final LF ends the loop with pos at the end, so "a\n" gives one line and no trailing empty
    // one; empty content gives no lines.
    while (pos < content.size()) {
        const size_t nl = content.find('\n', pos);
        if (nl == std::string_view::npos) {
            lines_.emplace_back(content.substr(pos));
            ends_.emplace_back();
            break;
        }
        // One CR before the LF belongs to the line end; any other CR is
        // part of the line and stays.
        size_t end = nl;
        // The end > pos test stops an empty line from looking back at the previous LF. For
        // example, "a\r\r\n" gives the line "a\r" with the end "\r\n".
        const bool crlf = end > pos && content[end - 1] == '\r';
        if (crlf)
            --end;
        if (!eolSeen) {
            // The first line end decides the end of lines Set adds, so a file of "\n" lines stays
            // that way on Windows too.
            eol_ = crlf ? "\r\n" : "\n";
            eolSeen = true;
        }
        lines_.emplace_back(content.substr(pos, end - pos));
        ends_.emplace_back(content.substr(end, nl + 1 - end));
        pos = nl + 1;
    }
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const
{
    section = Trim(section);
    key = Trim(key);
    bool inSection = false;
    for (const std::string& line : lines_) {
        if (auto name = HeaderName(line)) {
            // A second header after the match ends the search, even one naming the same section
            // again; lines before the first header belong to no section.
            if (inSection)
                return std::nullopt;  // only the first matching section counts
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        // An empty value gives "" rather than nullopt, so Get returns it instead of the default.
        if (auto k = ParseKeyLine(line); k && SameName(k->key, key))
            return std::string(k->value);
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> IniFile::Keys(std::string_view section) const
{
    section = Trim(section);
    std::vector<std::pair<std::string, std::string>> keys;
    bool inSection = false;
    for (const std::string& line : lines_) {
        if (auto name = HeaderName(line)) {
            if (inSection)
                break;
            inSection = SameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        // Repeated keys are collected once per line, in file order.
        if (auto k = ParseKeyLine(line))
            keys.emplace_back(std::string(k->key), std::string(k->value));
    }
    return keys;
}

std::string IniFile::Get(std::string_view section, std::string_view key, std::string_view def,
                         std::size_t bufSize) const
{
    // With no room for a terminator nothing comes back, not even def.
    if (bufSize == 0)
        return std::string();
    std::string v = Find(section, key).value_or(std::string(def));
    // Cut in bytes: with bufSize 255, a 300-byte value or default keeps its first 254 bytes.
    if (v.size() > bufSize - 1)
        v.resize(bufSize - 1);
    return v;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    // Every check runs before any change, so false leaves lines_ untouched; a key holding '='
    // would read back split at that '='.
    if (key.empty() || key.find('=') != std::string_view::npos || HasLineBreak(section) || HasLineBreak(key)
        || HasLineBreak(value) || section.find(']') != std::string_view::npos)
        return false;

    // Lines [first, last) of the first matching section, after its header.
    size_t header = lines_.size();
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (auto name = HeaderName(lines_[i]); name && SameName(*name, section)) {
            header = i;
            break;
        }
    }
    if (header == lines_.size()) {
        // The unterminated last line gets its end first, so the new header starts its own line
        // instead of joining it.
        EndLastLine();
        lines_.push_back(std::string("[").append(section).append("]"));
        ends_.push_back(eol_);
        lines_.push_back(std::string(key) + "=" + std::string(value));
        ends_.push_back(eol_);
        return true;
    }
    // The section's lines are [header + 1, end), with end at the next header or the end of file.
    size_t end = header + 1;
    while (end < lines_.size() && !HeaderName(lines_[end]))
        ++end;
    size_t lastFilled = header;
    for (size_t i = header + 1; i < end; ++i) {
        if (auto k = ParseKeyLine(lines_[i]); k && SameName(k->key, key)) {
            // The key's spelling from the file is kept, but the line is rewritten as key=value
            // without blanks around "="; its ends_ entry is kept.
            lines_[i] = std::string(k->key) + "=" + std::string(value);
            return true;
        }
        // Comment lines count as filled, so a new key goes after a trailing comment but before
        // blank lines that separate the section from the next.
        if (!Trim(lines_[i]).empty())
            lastFilled = i;
    }
    // Only when the section's last non-blank line is also the file's last line can that line lack
    // an end.
    if (lastFilled + 1 == lines_.size())
        EndLastLine();
    // Example: header at 2, "a=1" at 3, blank at 4, next header at 5; lastFilled is 3 and the key
    // is inserted at 4, before the blank. An empty section gets it right after its header.
    const auto at = static_cast<std::ptrdiff_t>(lastFilled + 1);
    lines_.insert(lines_.begin() + at, std::string(key) + "=" + std::string(value));
    ends_.insert(ends_.begin() + at, eol_);
    return true;
}

void IniFile::EndLastLine()
{
    // A line that already ends keeps its own "\r\n" or "\n".
    if (!ends_.empty() && ends_.back().empty())
        ends_.back() = eol_;
}

std::string IniFile::Text() const
{
    std::string out;
    if (bom_)
        out += kBom;
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i];
        out += ends_[i];
    }
    return out;
}

bool IniFile::Save(const std::string& path) const { return SafeWriteFile(path, Text(), SafeWriteMode::Replace); }

std::string GetIniString(const std::string& file, std::string_view section, std::string_view key,
                         std::string_view def, std::size_t bufSize)
{
    IniFile ini;
    // The Load result is ignored: a missing or unreadable file parses as empty, so def comes back,
    // cut to bufSize - 1 bytes.
    ini.Load(file);
    return ini.Get(section, key, def, bufSize);
}

bool WriteIniString(const std::string& file, std::string_view section, std::string_view key,
                    std::string_view value)
{
    return WriteIniStrings(file, section, {{key, value}});
}

bool WriteIniStrings(const std::string& file, std::string_view section,
                     std::initializer_list<std::pair<std::string_view, std::string_view>> keys)
{
    IniFile ini;
    // A missing file starts from empty, so the write creates it.
    if (!ini.Load(file)) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec))
            return false;  // present but unreadable: never replace it with a one-key file
    }
    // A refused key returns before Save, so none of the list reaches the file. A key given twice
    // ends with its last value, because the second Set finds the line the first one added.
    for (const auto& [key, value] : keys)
        if (!ini.Set(section, key, value))
            return false;
    return ini.Save(file);
}
