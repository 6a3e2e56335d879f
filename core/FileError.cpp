/*
 * Builds the file-error message from the language text MsgFileError, optionally followed by a
 * second line with the path and a reason. It also maps system error numbers to the plain
 * lower-case reason texts those messages use.
 */
#include "core/FileError.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "core/LangText.h"
#include "core/MsgBox.h"

std::string FileErrorText(const std::string& path, const std::string& reason)
{
    std::string text = LangMsg(MsgFileError);
    // With no path there is no second line, even when a reason is given.
    if (path.empty())
        return text;
    text += "\n" + path;
    if (!reason.empty())
        text += ": " + reason;
    return text;
}

void ShowFileError(const std::string& path, const std::string& reason)
{
    MsgBox(FileErrorText(path, reason), vbOKOnly);
}

std::string FileErrorReason(int err)
{
    switch (err) {
    case ENOSPC: return "no space left on device";
    case EDQUOT: return "disk quota exceeded";
    case EFBIG: return "the file is too large for this system";
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "read-only file system";
    case ENOENT: return "no such file or folder";
    case ENOTDIR: return "a part of the path is not a folder";
    case EISDIR: return "it is a folder";
    case ENAMETOOLONG: return "the name is too long";
    case EIO: return "input/output error";
    // Error number 0 gives an empty reason, which FileErrorText then leaves out.
    case 0: return std::string();
    default: break;
    }
    // Any other number takes the system's own text, with its first letter lowered so that it reads
    // like the fixed texts above.
    std::string s = std::strerror(err);
    if (!s.empty())
        s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}
