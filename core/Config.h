// The small configuration files of the program folder:
//
// - language/mysetup.ini, section [language]: IsFirstRun, Skin, comPort,
//   Handshaking, StopBit, FactoryFres, and comPath (the device path of
//   comPort, a key of this program's own). Read once at start-up; IsFirstRun
//   and comPort are written back at every start.
// - Setting.ini: one record of four little-endian 16-bit words (Have5Tone,
//   Have2Tone, HaveDTMF, Extra), read at start-up and written whole when the
//   main window closes.
// - TestData.ini: its first 128 bytes hold the factory-test marker when
//   factory test mode is on. Never written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// ---- fixed-record files ------------------------------------------------------------

// Up to n bytes from the start of a file (fewer when it is shorter); nullopt
// when it cannot be opened or read.
std::optional<std::string> ReadFileHead(const std::string& path, std::size_t n);
// Writes bytes at offset 0 of a file, creating it when missing and keeping
// whatever lies beyond them (the file is never shortened). Safe: a failure
// leaves the file as it was (core/SafeWrite.h).
bool WriteFileHead(const std::string& path, const std::string& bytes);
// WriteFileHead of a settings file, file being the name SettingsFile() has
// just given: with no settings file (the empty name) nothing is written
// anywhere and the result is false.
bool WriteSettingsFileHead(const std::string& file, const std::string& bytes);

// ---- mysetup.ini -----------------------------------------------------------------

// SettingsFile("language/mysetup.ini"): the program folder's, or the user's copy.
std::string MySetupFile();

// "0" false, any other number true (a fraction counts by its value), and the
// words True / False in any letter case; nullopt for anything else.
std::optional<bool> ParseSetupBool(std::string_view text);
// A number that rounds (halves to even) into the 16-bit range; nullopt for
// anything else.
std::optional<int16_t> ParseSetupInt16(std::string_view text);

// Reads the six keys into IsFirstRun, comPort, Handshaking, StopBit and
// FactoryFres ("Skin" is read and dropped), then "comPath" into comPath as
// it stands ("" when missing). A missing file, a missing key or a
// value that does not convert gives false / 0 for that key; start-up goes on.
// With SkipInitFile set, IsFirstRun is false whatever the file says.
void ReadMySetup();

// The saved port when it is among the present ones, else the first present
// port, else 0.
int16_t ChooseComPort(int16_t saved, const std::vector<int>& present);

// Writes "IsFirstRun" = "0" when IsFirstRun is true, and always "comPort" =
// comPort in decimal, in one write of the file. Creates the file (and its
// keys) when missing; every other line stays. False when the file could not
// be written (it then stays as it was).
bool WriteMySetupAtStart();

// What start-up says, once, when WriteMySetupAtStart failed: the settings
// folder (SettingsPath()) on a line of its own, and that changes to the
// settings will not be kept. A fixed English text.
std::string SettingsNotKeptMessage();

// Writes keys of section [language] in one write of the file, keeping every
// other line. False, with the file as it was, when it cannot be written.
// With no settings file (MySetupFile() empty) nothing is written anywhere.
bool WriteMySetupKeys(std::initializer_list<std::pair<std::string_view, std::string_view>> keys);
// Writes "comPath" = path, keeping every other line. False when the file
// could not be written.
bool WriteComPathSetting(const std::string& path);
// Writes "comPort" = port and "comPath" = path in one write, keeping every
// other line: false, with the file as it was, when it cannot be written.
bool WriteComPortChoice(int16_t port, const std::string& path);

// The message of the last settings write that failed: "file error." and, on
// the next line, the file and the reason; when there was no settings file
// to write, the settings folder that could not be used and the reason, or
// that there is no settings folder.
std::string SettingsWriteErrorText();

// ---- Setting.ini -----------------------------------------------------------------

struct SettingIniType {
    int16_t Have5Tone = 0;  // non-zero: the channel dialog offers five-tone signalling
    int16_t Have2Tone = 0;  // non-zero: ... two-tone signalling
    int16_t HaveDTMF = 1;   // always 1 once read
    int16_t Extra = 0;      // kept and written back unchanged
    bool operator==(const SettingIniType&) const = default;
};
inline constexpr std::size_t kSettingIniSize = 8;

extern SettingIniType SettingIniData;

// SettingsFile("Setting.ini").
std::string SettingIniFile();
// Reads record 1: bytes the file does not hold read as 0, HaveDTMF is then
// set to 1. A missing or unreadable file gives 0, 0, 1, 0. No message.
void ReadSettingIni();
// Writes SettingIniData as the first 8 bytes of the file (created when
// missing; bytes after them stay). False on failure; no message.
bool WriteSettingIni();

// ---- TestData.ini ----------------------------------------------------------------

inline constexpr std::string_view kFactoryTestMarker = "ML33_6698_Lamosoa_AdkvxOwtuIgl";

// AppFile("TestData.ini").
std::string TestDataIniFile();
// True when the first 128 bytes of the file (fewer when it is shorter), read
// as TrimFixStr does, equal the marker exactly. A missing or unreadable file
// gives false.
bool ReadFactoryTestMode();
