// Every text id the program looks up must have an English text. The sources
// are scanned for the literal forms described in core/LangText.h.
#include "core/Ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// One literal text lookup found in a source file; section is "OTHER" for every numeric-id form,
// and key stays a string so that numeric ids and quoted word keys are checked against the ini the
// same way.
struct TextRef {
    std::string section;
    std::string key;
    std::string where;  // file:line
};

// Runs the two patterns over the whole file text in turn, so the result holds all plain-id matches
// before all section matches rather than being in file order.
std::vector<TextRef> ScanText(const std::string& text, const std::string& file)
{
    // Only a bare decimal literal matches, so a call with a variable such as GetLangText(id) is
    // not reported; the leading \b keeps names like MyGetLangText and XTID out. Group 1 holds the
    // number from the call forms, group 2 the number from the setProperty forms.
    static const std::regex other(
        R"((?:\bQ?GetLangText|\bTID)\s*\(\s*(\d+)\s*\)|setProperty\s*\(\s*(?:"textId"|kTextIdProperty)\s*,\s*(\d+)\s*\))");
    // The section name must be a quoted word; the key is either digits (group 2) or a quoted
    // string (group 3), and a comma or closing parenthesis must follow it.
    static const std::regex section(R"re(\bGetLangSectionText\s*\(\s*"(\w+)"\s*,\s*(?:(\d+)|"([^"]*)")\s*[,)])re");
    std::vector<TextRef> refs;
    auto lineOf = [&](std::ptrdiff_t pos) {
        return file + ":" + std::to_string(1 + std::count(text.begin(), text.begin() + pos, '\n'));
    };
    for (std::sregex_iterator it(text.begin(), text.end(), other), end; it != end; ++it)
        refs.push_back({"OTHER", (*it)[1].matched ? (*it)[1].str() : (*it)[2].str(), lineOf(it->position())});
    for (std::sregex_iterator it(text.begin(), text.end(), section), end; it != end; ++it)
        refs.push_back({(*it)[1].str(), (*it)[2].matched ? (*it)[2].str() : (*it)[3].str(), lineOf(it->position())});
    return refs;
}

std::string ReadFile(const fs::path& p)
{
    // Binary mode hands back the bytes unchanged, so CRLF files keep their carriage returns for
    // the callers to deal with.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(TextIds, ScannerFindsEveryForm)
{
    const std::string code = "a = GetLangText(12);\n"
                             "b = QGetLangText( 13 ) + GetLangText(id) + TID(14);\n"
                             "w->setProperty(\"textId\", 15); x->setProperty(kTextIdProperty, 16);\n"
                             "GetLangSectionText(\"MSG\", 17); GetLangSectionText(\"OPTION\", \"Word\");\n"
                             "MyGetLangText(99); XTID(98);\n";
    std::vector<std::string> got;
    for (const TextRef& r : ScanText(code, "f"))
        got.push_back(r.section + "/" + r.key + "@" + r.where);
    // Sorting removes the order in which the two patterns are run, so the expectation depends only
    // on the matches found.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"MSG/17@f:4", "OPTION/Word@f:4", "OTHER/12@f:1", "OTHER/13@f:2",
                                             "OTHER/14@f:2", "OTHER/15@f:3", "OTHER/16@f:3"}));
}

TEST(TextIds, EveryIdInTheSourcesHasAnEnglishText)
{
    const fs::path root = VQ_SOURCE_DIR;
    IniFile english;
    ASSERT_TRUE(english.Load((root / "resources" / "language" / "english.ini").string()));

    std::vector<TextRef> refs;
    // Directories absent from a checkout are skipped instead of making the iterator throw.
    for (const char* dir : {"core", "link", "shell", "channels", "functions", "signalling", "fivetone", "printing"}) {
        if (!fs::is_directory(root / dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".cc"))
                continue;
            // The location is made relative to the source root, so failure messages read the same
            // on every machine.
            auto found = ScanText(ReadFile(entry.path()), fs::relative(entry.path(), root).string());
            refs.insert(refs.end(), found.begin(), found.end());
        }
    }
    // The scan reaches the sources at all: the OK caption is looked up by the dialog helpers.
    ASSERT_TRUE(std::any_of(refs.begin(), refs.end(), [](const TextRef& r) { return r.key == "101"; }));

    std::string missing;
    for (const TextRef& r : refs)
        if (english.Find(r.section, r.key).value_or("").empty())
            missing += "\n  [" + r.section + "] " + r.key + "  (" + r.where + ")";
    EXPECT_TRUE(missing.empty()) << "resources/language/english.ini has no text for:" << missing;
}

// The reader takes the first of two equal keys, so a second text for an id
// would never be shown: each id has one text in each section.
TEST(TextIds, EachIdHasOneTextPerSection)
{
    // The ini is parsed by hand rather than through IniFile so that a repeated key can be seen at
    // all.
    std::istringstream in(ReadFile(fs::path(VQ_SOURCE_DIR) / "resources" / "language" / "english.ini"));
    std::string line, section, twice;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        // Strips the carriage return of CRLF files, which getline leaves on the line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // The whole bracketed line is kept as the section, so a key seen under two different
            // sections is not counted twice.
            section = line;
            continue;
        }
        const auto eq = line.find('=');
        if (line.empty() || line.front() == ';' || eq == std::string::npos)
            continue;
        // The key is the text before '=' without trimming, so "12=" and "12 =" count as different
        // keys.
        if (!seen.insert(section + line.substr(0, eq)).second)
            twice += "\n  " + section + " " + line.substr(0, eq);
    }
    EXPECT_TRUE(twice.empty()) << "ids with more than one text:" << twice;
}
