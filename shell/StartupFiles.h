// Files the program reads at start-up without being able to do its work
// well when they are missing: the language file and the version table.
#pragma once

#include <string>

// What start-up tells the user about a missing or unreadable language file
// (LangFile()) or version table (VersionIniFile()): which file and where the
// program expects it, one paragraph per file; the empty text when both can
// be read.
std::string MissingStartupFilesMessage();

// Shows that message once, when there is one. The program starts all the same.
void ReportMissingStartupFiles();
