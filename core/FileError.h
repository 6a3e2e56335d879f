// The "file error." message with the file and the system's reason on its
// second line, shown wherever a file cannot be written or read.
#pragma once

#include <string>

// "file error." alone when path is empty, else "file error.\n<path>: <reason>"
// (the reason left out when it is empty).
std::string FileErrorText(const std::string& path, const std::string& reason);

// Shows FileErrorText through the message-box service.
void ShowFileError(const std::string& path, const std::string& reason);

// The reason text for a system error number, in the plain lower-case words
// the messages use ("no space left on device", "permission denied", ...).
std::string FileErrorReason(int err);
