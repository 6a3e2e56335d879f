#include "shell/StartupFiles.h"

#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/Version.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

enum class FileState { Readable, Missing, Unreadable };

FileState StateOf(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return FileState::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(path, error))
        return FileState::Unreadable;
    in.peek();  // an empty file is readable; a read error is not
    return in.bad() ? FileState::Unreadable : FileState::Readable;
}

// One paragraph for a file that is not readable: what it is, where the
// program looks for it, and what the user misses without it.
void Tell(std::string& message, const std::string& path, const char* what, const char* without)
{
    const FileState state = StateOf(path);
    if (state == FileState::Readable)
        return;
    if (!message.empty())
        message += "\n\n";
    message += std::string("The ") + what + (state == FileState::Missing ? " is missing:\n" : " cannot be read:\n") +
               path + "\n" + without;
}

}  // namespace

std::string MissingStartupFilesMessage()
{
    std::string message;
    Tell(message, LangFile(), "language file", "Menus and captions stay empty until it can be read there.");
    Tell(message, VersionIniFile(), "version table",
         "Data files and radios of other program versions cannot be handed over to the program that handles them.");
    return message;
}

void ReportMissingStartupFiles()
{
    const std::string message = MissingStartupFilesMessage();
    if (!message.empty())
        MsgBox(message, vbOKOnly + vbExclamation);
}
