#include "core/AppPath.h"

#include "core/FileError.h"
#include "core/SafeWrite.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string& Folder()
{
    static std::string folder = ".";
    return folder;
}

SettingsFileFault& Fault()
{
    static SettingsFileFault fault;
    return fault;
}

// An absolute path from an environment variable, else empty.
std::string AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}
}  // namespace

void SetAppPath(const std::string& folder)
{
    std::string f = folder;
    while (f.size() > 1 && (f.back() == '/' || f.back() == '\\'))
        f.pop_back();
    Folder() = f.empty() ? std::string(".") : f;
}

const std::string& AppPath() { return Folder(); }

std::string AppFile(const std::string& name) { return Folder() + "/" + name; }

bool ProgramInstalled()
{
    struct stat st {};
    return ::stat(AppFile(kInstalledMarker).c_str(), &st) == 0;
}

bool FolderWritable(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // access() answers for this process (and says EROFS for a read-only
    // mount); the mode bits catch a folder root could write in regardless.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string UserSettingsFolder()
{
    std::string base = AbsoluteEnv("XDG_CONFIG_HOME");
    if (base.empty()) {
        const std::string home = AbsoluteEnv("HOME");
        if (home.empty())
            return {};
        base = home + "/.config";
    }
    return base + "/VQ68";
}

std::string SettingsPath()
{
    const bool installed = ProgramInstalled();
    if (!installed && FolderWritable(AppPath()))
        return AppPath();
    std::string user = UserSettingsFolder();
    if (user.empty() && !installed)
        return AppPath();
    return user;
}

const SettingsFileFault& LastSettingsFileFault() { return Fault(); }

std::string SettingsFile(const std::string& name)
{
    namespace fs = std::filesystem;
    Fault() = {};
    const std::string folder = SettingsPath();
    if (folder.empty())
        return {};
    const std::string file = folder + "/" + name;
    if (folder == AppPath())
        return file;
    std::error_code ec;
    if (fs::exists(file, ec) || ec)
        return file;
    // Failures here leave the file missing: the caller's read gives its
    // defaults and its write reports the error.
    std::error_code made;
    fs::create_directories(fs::path(file).parent_path(), made);
    const fs::path shipped = AppFile(name);
    if (!fs::is_regular_file(shipped, ec))
        return file;
    errno = 0;
    std::ifstream in(shipped, std::ios::binary);
    const int openError = errno;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A new file of the helper's is the user's to write, whatever the
    // shipped file's mode. When the copy fails there is no file to go to:
    // a write of a few keys must not take the place of the shipped file,
    // which the next start copies again.
    if (!in || in.bad()) {
        Fault() = {shipped.string(), FileErrorReason(openError != 0 ? openError : EIO)};
        return {};
    }
    if (!SafeWriteFile(file, bytes, SafeWriteMode::Replace)) {
        Fault() = {folder, made ? FileErrorReason(made.value()) : SafeWriteLastError()};
        return {};
    }
    return file;
}
