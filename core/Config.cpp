/*
 * Reads and writes the program's small settings files: mysetup.ini through an INI reader and
 * writer, Setting.ini as a fixed 8-byte record, and TestData.ini as a read-only head of at most
 * 128 bytes. Every settings write goes through WriteSettings, which records in the shared
 * lastFailure where and why the last write failed. SettingsWriteErrorText must therefore be called
 * after the failing write and before another one. ReadMySetup fills the port and handshake globals
 * that the mysetup writers later store back.
 */
#include "core/Config.h"

#include "core/AppPath.h"
#include "core/CNumber.h"
#include "core/FileError.h"
#include "core/FileRead.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Ini.h"
#include "core/LangText.h"
#include "core/SafeWrite.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace {

constexpr std::string_view kSetupSection = "language";
constexpr std::size_t kSetupValueSize = 512;  // values are cut to 511 characters

// Strips only spaces and tabs from both ends; a carriage return or other whitespace stays and
// makes a word compare fail.
std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Compares ASCII letters without case; any other byte must match exactly, and texts of different
// lengths never match.
bool SameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Where and why the last settings write failed (SettingsWriteErrorText).
SettingsFileFault lastFailure;

// A write of a settings file, file being the name SettingsFile() has just
// given. The empty name means there is no settings file: nothing is written,
// and the failure is the one SettingsFile() met.
// write(file, why) may set why; else the safe-write helper's reason is told.
template <class Write>
bool WriteSettings(const std::string& file, Write&& write)
{
    // The fault SettingsFile() met is kept, so the error text can name the folder that could not
    // be used.
    if (file.empty()) {
        lastFailure = LastSettingsFileFault();
        return false;
    }
    std::string why;
    if (write(file, why))
        return true;
    // A reason set by the write itself wins; the safe-write helper's last error is recorded only
    // when the write gave none.
    lastFailure = {file, why.empty() ? SafeWriteLastError() : why};
    return false;
}

}  // namespace

std::optional<std::string> ReadFileHead(const std::string& path, std::size_t n)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(n, '\0');
    // A file shorter than n sets eof and fail but not bad, so it still counts as read. For
    // example, 8 bytes asked of a 5-byte file give 5 bytes after the gcount resize.
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    if (in.bad())
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool WriteFileHead(const std::string& path, const std::string& bytes)
{
    return SafeWriteFile(path, bytes, SafeWriteMode::KeepTail);
}

bool WriteSettingsFileHead(const std::string& file, const std::string& bytes)
{
    return WriteSettings(file, [&](const std::string& f, std::string&) { return WriteFileHead(f, bytes); });
}

// ---- mysetup.ini -----------------------------------------------------------------

std::string MySetupFile() { return SettingsFile("language/mysetup.ini"); }

std::optional<bool> ParseSetupBool(std::string_view text)
{
    // Trimmed first, so " True " and "\tfalse" match. Only exactly zero is false, so "0.25" is
    // true.
    const std::string_view t = Trimmed(text);
    if (SameWord(t, "True"))
        return true;
    if (SameWord(t, "False"))
        return false;
    if (const auto v = ParseDouble(t))
        return *v != 0.0;
    return std::nullopt;
}

std::optional<int16_t> ParseSetupInt16(std::string_view text)
{
    const auto v = ParseDouble(text);
    if (!v)
        return std::nullopt;
    const double r = RoundHalfEven(*v);
    // The range is tested after rounding: 32767.4 is kept as 32767, while 40000 gives nullopt
    // instead of a wrapped value.
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<int16_t>(r);
}

void ReadMySetup()
{
    IniFile ini;
    ini.Load(MySetupFile());  // a missing file reads as no keys
    auto value = [&](std::string_view key) { return ini.Get(kSetupSection, key, "", kSetupValueSize); };
    auto int16 = [&](std::string_view key) { return ParseSetupInt16(value(key)).value_or(int16_t{0}); };

    IsFirstRun = ParseSetupBool(value("IsFirstRun")).value_or(false);
    // Applied after the read, so the file's value cannot win. WriteMySetupAtStart then does not
    // write the flag, and the file keeps its own value.
    if (SkipInitFile != 0)
        IsFirstRun = false;
    (void)value("Skin");  // the look of earlier versions; nothing uses it
    // A missing or unconvertible key sets its global to 0, not to its earlier value.
    comPort = int16("comPort");
    Handshaking = int16("Handshaking");
    StopBit = int16("StopBit");
    FactoryFres = int16("FactoryFres");
    comPath = value("comPath");
}

int16_t ChooseComPort(int16_t saved, const std::vector<int>& present)
{
    // For example, saved 3 with present {5, 7} gives 5, saved 7 gives 7, and an empty list gives
    // 0.
    if (std::find(present.begin(), present.end(), int(saved)) != present.end())
        return saved;
    if (present.empty())
        return 0;
    const int first = present.front();
    // A first port outside the 16-bit range gives 0 rather than a truncated number.
    return (first >= -32768 && first <= 32767) ? static_cast<int16_t>(first) : int16_t{0};
}

bool WriteMySetupKeys(std::initializer_list<std::pair<std::string_view, std::string_view>> keys)
{
    return WriteSettings(MySetupFile(), [&](const std::string& file, std::string& why) {
        // A file that is there but cannot be read is left as it is (it is
        // never replaced by these keys alone), and its own reason is told.
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            std::vector<uint8_t> head;
            // Reading one byte shows whether the file opens. Its reason becomes why, so
            // WriteSettings reports it instead of the safe-write error.
            why = ReadFileStart(file, head, 1);
            if (!why.empty())
                return false;
        }
        return WriteIniStrings(file, kSetupSection, keys);
    });
}

bool WriteMySetupAtStart()
{
    const std::string port = std::to_string(comPort);
    // On a first run the flag is cleared in the same write as the port, so later starts read
    // IsFirstRun as false.
    if (IsFirstRun)
        return WriteMySetupKeys({{"IsFirstRun", "0"}, {"comPort", port}});
    return WriteMySetupKeys({{"comPort", port}});
}

std::string SettingsNotKeptMessage()
{
    const std::string folder = SettingsPath();
    if (folder.empty())
        return "The settings have no folder to go to: neither XDG_CONFIG_HOME nor HOME is set.\n"
               "Changes to the settings (such as the serial port) will not be kept.";
    return "The settings cannot be saved in the settings folder:\n" + folder +
           "\nChanges to the settings (such as the serial port) will not be kept.";
}

bool WriteComPathSetting(const std::string& path)
{
    return WriteMySetupKeys({{"comPath", path}});
}

bool WriteComPortChoice(int16_t port, const std::string& path)
{
    const std::string number = std::to_string(port);
    return WriteMySetupKeys({{"comPort", number}, {"comPath", path}});
}

std::string SettingsWriteErrorText()
{
    // Only an empty recorded path gives the no-folder text; otherwise the recorded file and reason
    // are shown.
    if (lastFailure.Path.empty())
        return LangMsg(MsgFileError) + "\nno settings folder: neither XDG_CONFIG_HOME nor HOME is set";
    return FileErrorText(lastFailure.Path, lastFailure.Reason);
}

// ---- Setting.ini -----------------------------------------------------------------

SettingIniType SettingIniData;

std::string SettingIniFile() { return SettingsFile("Setting.ini"); }

void ReadSettingIni()
{
    // Reset first, so a missing file leaves the defaults 0, 0, 1, 0 rather than the values of an
    // earlier read.
    SettingIniData = SettingIniType{};
    const auto bytes = ReadFileHead(SettingIniFile(), kSettingIniSize);
    if (!bytes)
        return;
    // The record starts as zeros; a short file fills only its first bytes.
    std::string record = *bytes;
    record.resize(kSettingIniSize, '\0');
    std::array<int16_t, 4> words{};
    for (std::size_t k = 0; k < words.size(); ++k) {
        // Words are little-endian: the bytes 0x34 0x12 give 0x1234, and 0xFF 0xFF give -1 through
        // the unsigned-to-signed cast.
        const auto lo = static_cast<uint8_t>(record[2 * k]);
        const auto hi = static_cast<uint8_t>(record[2 * k + 1]);
        words[k] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    }
    SettingIniData.Have5Tone = words[0];
    SettingIniData.Have2Tone = words[1];
    // The file's third word is ignored, so DTMF is on after any read, and WriteSettingIni writes 1
    // back.
    SettingIniData.HaveDTMF = 1;
    SettingIniData.Extra = words[3];
}

bool WriteSettingIni()
{
    std::string bytes;
    for (int16_t w : {SettingIniData.Have5Tone, SettingIniData.Have2Tone, SettingIniData.HaveDTMF,
                      SettingIniData.Extra}) {
        const auto u = static_cast<uint16_t>(w);
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    // The record is written with KeepTail, so any bytes past the eighth stay as they were.
    return WriteSettingsFileHead(SettingIniFile(), bytes);
}

// ---- TestData.ini ----------------------------------------------------------------

std::string TestDataIniFile() { return AppFile("TestData.ini"); }

bool ReadFactoryTestMode()
{
    const auto bytes = ReadFileHead(TestDataIniFile(), 128);
    // A missing or unreadable file gives false before any compare.
    if (!bytes)
        return false;
    return TrimFixStr(*bytes) == kFactoryTestMarker;
}
