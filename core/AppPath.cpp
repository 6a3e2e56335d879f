#include "core/AppPath.h"

namespace {
std::string& Folder()
{
    static std::string folder = ".";
    return folder;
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
