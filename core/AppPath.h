// The program folder: the folder of the running executable. It holds
// language/, Init/, Setting.ini, BatchFun.ini and TestData.ini; Version.ini
// lies in its parent. Start-up sets it; tests point it at a folder of their own.
//
// The files the program writes (language/mysetup.ini, Setting.ini,
// BatchFun.ini) live in the settings folder. An installed program keeps them
// in the user's own folder <XDG config home>/VQ68/, laid out like the program
// folder, whoever runs it (root too); any other program folder (a staged
// build, an unpacked copy) keeps them in itself when the program may write
// there, else in the user's folder as well. Every other file is read from the
// program folder.
#pragma once

#include <string>

void SetAppPath(const std::string& folder);  // no trailing separator needed
const std::string& AppPath();                // without a trailing separator
// AppPath() + "/" + name
std::string AppFile(const std::string& name);

// The file the install step lays in the program folder; the program counts
// its folder as installed when the file is there, whatever the folder's
// permissions are.
inline constexpr const char* kInstalledMarker = "installed";
// True when AppFile(kInstalledMarker) exists.
bool ProgramInstalled();

// True when files may be created in the folder. A folder whose permission
// bits grant nobody write access counts as read-only even for a process that
// could override them (root), so an installed program folder made read-only
// is never written to.
bool FolderWritable(const std::string& folder);

// The user's own settings folder: $XDG_CONFIG_HOME/VQ68 when that variable
// holds an absolute path, else $HOME/.config/VQ68; empty when neither is known.
std::string UserSettingsFolder();

// The settings folder, decided at each call: UserSettingsFolder() for an
// installed program (empty when there is no user folder: the program then
// writes nowhere); for any other, AppPath() when it is writable, else
// UserSettingsFolder() (AppPath() again when there is no user folder).
std::string SettingsPath();

// SettingsPath() + "/" + name (empty when SettingsPath() is). When that lies
// in the user's folder and the file is missing there, the program folder's
// copy (if any) is copied there first, whole or not at all, and the file's
// folder is created, so the first run starts from the shipped file. A failed
// copy leaves no file and gives the empty name (reads give their defaults,
// writes write nothing), so the next call copies again.
std::string SettingsFile(const std::string& name);

// Why the last SettingsFile() call gave the empty name: the settings folder
// that could not be used (or the program folder's copy that could not be
// read) and the system's reason, in the words of FileErrorReason. Path is
// empty when there is no settings folder at all; both are empty after a
// call that gave a name.
struct SettingsFileFault {
    std::string Path;
    std::string Reason;
};
const SettingsFileFault& LastSettingsFileFault();
