/*
 * Reads the table of installed program versions and their data or radio versions from Version.ini
 * into shared globals. It uses that table to build the version question and to hand over to
 * another installed version. ReadVersionIni must run before IsVersionMatch, GetSoftByFirm and
 * RunSoftVersion, which only scan FirmVersions as program/version pairs. RunSoftVersion builds the
 * other version's path from the base folder, then calls the installed port closer and the
 * installed launcher. The hooks and the program file name are held in function-local statics that
 * the Set functions replace.
 */
#include "core/Version.h"

#include "core/AppPath.h"
#include "core/FixStr.h"
#include "core/Helpers.h"
#include "core/Ini.h"
#include "core/LangText.h"
#include "core/MsgBox.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

std::string CurrentVersion;
int16_t SoftVersionCount = 0;
int16_t FirmVersionCount = 0;
std::vector<std::string> SoftVersions;
std::vector<std::string> FirmVersions;
// Set to 0 on every read and not written anywhere else here.
int16_t VersionFolderFlag = 0;

namespace {
// Values of Version.ini are read through a buffer of 512 bytes.
constexpr std::size_t kVersionBufSize = 512;

#ifdef _WIN32
const char* const kDefaultProgramFileName = "vq68.exe";
#else
const char* const kDefaultProgramFileName = "vq68";
#endif

std::string& ProgramName()
{
    // Holds the platform default until SetProgramFileName replaces it.
    static std::string name = kDefaultProgramFileName;
    return name;
}

SoftVersionLauncher& Launcher()
{
    static SoftVersionLauncher launcher;
    return launcher;
}

PortCloser& Closer()
{
    static PortCloser closer;
    return closer;
}

// Lower-cases ASCII letters only; other bytes pass through unchanged.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The keys of one section, first occurrence of each, by lower-case name, so
// that long lists are read in one pass over the file.
std::unordered_map<std::string, std::string> SectionKeys(const IniFile& ini, std::string_view section)
{
    std::unordered_map<std::string, std::string> keys;
    for (auto& [key, value] : ini.Keys(section)) {
        // Values are cut to 511 characters, one less than kVersionBufSize.
        if (value.size() > kVersionBufSize - 1)
            value.resize(kVersionBufSize - 1);
        // emplace leaves an existing key alone, so a repeated key keeps its first value. Keys that
        // differ only in case count as one key.
        keys.emplace(Lower(key), std::move(value));
    }
    return keys;
}

std::string ValueOf(const std::unordered_map<std::string, std::string>& keys, const std::string& key)
{
    auto it = keys.find(Lower(key));
    // A missing key reads as the empty text, which the callers store as an empty version.
    return it == keys.end() ? std::string() : it->second;
}

// A count of Version.ini: 0 unless a number from 0 to 32767.
int16_t CountOf(const std::string& text)
{
    const int32_t v = GetValByText(text, 0);
    // Anything below 0 or above INT16_MAX becomes 0, so the lists below are always sized from a
    // count in 0..32767.
    return (v < 0 || v > INT16_MAX) ? int16_t{0} : static_cast<int16_t>(v);
}

std::string Left(std::string_view s, size_t n) { return std::string(s.substr(0, n)); }
std::string Right(std::string_view s, size_t n) { return std::string(s.size() <= n ? s : s.substr(s.size() - n)); }
}  // namespace

std::string GetParentFolder(std::string_view path)
{
    // Either separator counts: "C:\R\V200" gives "C:\R". A separator only at position 0, as in
    // "/vq", leaves the path whole.
    const size_t sep = path.find_last_of("/\\");
    if (sep == std::string_view::npos || sep == 0)
        return std::string(path);
    return std::string(path.substr(0, sep));
}

std::string GetBaseFolder(std::string_view path) { return GetParentFolder(path); }

std::string VersionIniFile() { return GetBaseFolder(AppPath()) + "/Version.ini"; }

void ReadVersionIni()
{
    VersionFolderFlag = 0;
    // TODO(integration): FileData.VersionField = kOwnVersion; (the settings record's own data version)
    IniFile ini;
    ini.Load(VersionIniFile());
    CurrentVersion = FixStr<4>(ini.Get("Version", "CurrentVersion", "", kVersionBufSize)).Raw();
    SoftVersionCount = CountOf(ini.Get("Version", "SoftVersionCount", "", kVersionBufSize));
    FirmVersionCount = CountOf(ini.Get("Version", "FirmVersionCount", "", kVersionBufSize));

    const auto soft = SectionKeys(ini, "Soft");
    // Sized before filling, so a missing VersionN key leaves an empty entry instead of shortening
    // the list.
    SoftVersions.assign(static_cast<size_t>(SoftVersionCount), std::string());
    for (int i = 0; i < SoftVersionCount; ++i)
        SoftVersions[static_cast<size_t>(i)] = ValueOf(soft, "Version" + std::to_string(i));

    const auto firm = SectionKeys(ini, "Firm");
    // Two slots per pair: "V200V210" puts "V200" in [2j] and "V210" in [2j+1]. A value under eight
    // characters has overlapping halves.
    FirmVersions.assign(static_cast<size_t>(FirmVersionCount) * 2, std::string());
    for (int j = 0; j < FirmVersionCount; ++j) {
        const std::string v = ValueOf(firm, "Firm" + std::to_string(j));
        FirmVersions[static_cast<size_t>(2 * j)] = Left(v, 4);
        FirmVersions[static_cast<size_t>(2 * j + 1)] = Right(v, 4);
    }
}

bool IsVersionText(std::string_view text)
{
    // The test runs after TrimFixStr: "V200" passes, "v200" and "V20A" do not.
    const std::string t = TrimFixStr(text);
    if (t.size() != 4 || t[0] != 'V')
        return false;
    for (size_t i = 1; i < 4; ++i)
        if (t[i] < '0' || t[i] > '9')
            return false;
    return true;
}

bool IsVersionMatch(std::string_view softVer, std::string_view firmVer)
{
    // j + 1 < size keeps each pair read inside the vector; pairs are checked in file order.
    for (size_t j = 0; j + 1 < FirmVersions.size(); j += 2)
        if (FirmVersions[j] == softVer && FirmVersions[j + 1] == firmVer)
            return true;
    return false;
}

std::string GetSoftByFirm(std::string_view firmVer)
{
    for (size_t j = 0; j + 1 < FirmVersions.size(); j += 2)
        if (FirmVersions[j + 1] == firmVer)
            return FirmVersions[j];
    return std::string();
}

// Joins the first two and the last two characters; for "V200" that is "V2" and "00".
std::string VersionShow(std::string_view ver) { return Left(ver, 2) + "." + Right(ver, 2); }

std::string GetVersionMsg(std::string_view softVer, std::string_view otherVer, int kind)
{
    std::string msg = GetLangText(9062);
    // Kinds 0 and 1 add a labelled line. Any other kind appends the version straight after text
    // 9062, with no line break or label.
    if (kind == 0)
        msg += "\r\n" + GetLangText(9060) + " " + VersionShow(otherVer);
    else if (kind == 1)
        msg += "\r\n" + GetLangText(9064) + " " + VersionShow(otherVer);
    else
        msg += VersionShow(otherVer);
    // The running program's own version always ends the message, on a line of its own.
    msg += "\r\n" + GetLangText(9061) + " " + VersionShow(softVer);
    return msg;
}

SoftRunResult RunSoftVersion(std::string_view firmVer)
{
    // The size test rejects a padded value that IsVersionText would accept after trimming, so only
    // exactly four characters reach the path.
    const std::string v = GetSoftByFirm(firmVer);
    // The version becomes a folder name of a program that is started: only
    // "V" and three digits, nothing that could lead out of the base folder.
    if (v.size() != 4 || !IsVersionText(v)) {
        MsgBox(GetLangText(9063), vbOKOnly);
        return SoftRunResult::NoVersion;
    }
    // A sibling folder of the running version: the base folder, then for example V210, then the
    // same program file name.
    const std::string exe = GetBaseFolder(AppPath()) + "/" + v + "/" + ProgramFileName();
    // The closer runs before the launch and is skipped when none is installed. A missing launcher
    // reports StartFailed.
    if (Closer())
        Closer()();
    if (!Launcher() || !Launcher()(exe))
        return SoftRunResult::StartFailed;
    return SoftRunResult::Started;
}

// An empty name restores the platform default.
void SetProgramFileName(const std::string& name) { ProgramName() = name.empty() ? kDefaultProgramFileName : name; }

const std::string& ProgramFileName() { return ProgramName(); }

SoftVersionLauncher SetSoftVersionLauncher(SoftVersionLauncher launcher)
{
    return std::exchange(Launcher(), std::move(launcher));
}

PortCloser SetSoftVersionPortCloser(PortCloser closer) { return std::exchange(Closer(), std::move(closer)); }
