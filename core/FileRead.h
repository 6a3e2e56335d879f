// Reading the start of a file the user named, with the reason when it fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads up to maxBytes from the start of the regular file at path into out
// (fewer when the file is shorter). Returns why it could not, in the words of
// the file-error message (FileErrorReason, "not a regular file"); an empty
// text on success. A FIFO or a device is refused, never waited for. A file
// that another is writing in place is read once that write is done (a
// bounded wait, see FileLock.h), never half written.
std::string ReadFileStart(const std::string& path, std::vector<uint8_t>& out, std::size_t maxBytes);
