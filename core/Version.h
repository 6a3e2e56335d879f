// Program versions and the hand-over between them.
//
// Several versions of the program can be installed side by side, each in its
// own folder (named by its version, e.g. V200) under one common parent, the
// base folder. Version.ini in the base folder pairs program versions with the
// data-file and radio versions they handle:
//
//   [Version]  CurrentVersion=V200  SoftVersionCount=S  FirmVersionCount=F
//   [Soft]     Version0 .. Version<S-1>   installed program versions
//   [Firm]     Firm0 .. Firm<F-1>         "V200V200": program version (first 4)
//                                          + data or radio version (last 4)
//
// When a data file or a radio reports a version that is not paired with this
// program's own version ("V200"), the caller asks the user (GetVersionMsg) and
// on Yes calls RunSoftVersion, which starts the installed version that handles
// it and ends this program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The version table, read once at start-up by ReadVersionIni.
extern std::string CurrentVersion;              // 4 characters, kept only
extern int16_t SoftVersionCount;                // S, 0 when missing or not a count
extern int16_t FirmVersionCount;                // F, 0 when missing or not a count
extern std::vector<std::string> SoftVersions;   // S entries, kept only
extern std::vector<std::string> FirmVersions;   // 2F entries: [2j] program, [2j+1] data/radio version
extern int16_t VersionFolderFlag;               // always 0

// Reads Version.ini from the base folder of the program folder (AppPath()).
// A missing file, or a count that is missing, not a number, negative or out
// of range, gives empty lists: then no version pairs.
void ReadVersionIni();
// The file ReadVersionIni reads: GetBaseFolder(AppPath()) + "/Version.ini".
std::string VersionIniFile();

// "V" and three digits, after TrimFixStr.
bool IsVersionText(std::string_view text);
// True when a pair of FirmVersions holds exactly (softVer, firmVer).
bool IsVersionMatch(std::string_view softVer, std::string_view firmVer);
// The program version of the first pair whose data/radio version is firmVer;
// the empty text when there is none.
std::string GetSoftByFirm(std::string_view firmVer);
// A version shown with a point after its second character: "V200" -> "V2.00".
std::string VersionShow(std::string_view ver);
// The hand-over question. kind 0: a radio's version, kind 1: a data file's.
std::string GetVersionMsg(std::string_view softVer, std::string_view otherVer, int kind);

// What RunSoftVersion did.
enum class SoftRunResult {
    NoVersion,    // no installed program version handles it (the user was told); go on
    StartFailed,  // that version could not be started; the caller reports it
    Started,      // started; the launcher normally ends this process before this returns
};
// The hand-over: starts the installed program version that handles firmVer,
// <base folder>/<version>/<this program's file name>, after closing the
// serial port. Only a plain version text ("V" and three digits) taken from
// Version.ini is ever put into that path.
SoftRunResult RunSoftVersion(std::string_view firmVer);

// The file name of this program ("vq68"); the window layer sets it at start-up.
void SetProgramFileName(const std::string& name);
const std::string& ProgramFileName();
// Starts the program at exePath and, on success, ends this process; returns
// false when it could not be started. Installed by the window layer.
using SoftVersionLauncher = std::function<bool(const std::string& exePath)>;
SoftVersionLauncher SetSoftVersionLauncher(SoftVersionLauncher launcher);  // returns the previous one
// Closes the serial port before the hand-over. Installed by the link layer.
using PortCloser = std::function<void()>;
PortCloser SetSoftVersionPortCloser(PortCloser closer);  // returns the previous one

// The folder rule: the text before the last "/" or "\" of path; a path whose
// only separator is its first character, or that has none, is returned as it is.
std::string GetParentFolder(std::string_view path);
std::string GetBaseFolder(std::string_view path);  // = GetParentFolder(path)
