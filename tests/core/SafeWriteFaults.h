// Runs a save once for every way the file helper can fail (creating the
// temporary file, each single write, the sync, the close, the rename) and
// checks that each failure is reported and leaves the folder exactly as it
// was: the same files, byte for byte, and nothing else.
#pragma once

#include "core/SafeWrite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace safe_write_faults {

// Every entry of a folder with its bytes (a subfolder as an empty text).
inline std::map<std::string, std::string> FolderBytes(const std::filesystem::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (!e.is_regular_file()) {
            files[e.path().filename().string() + "/"] = "";
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// Names the entries in which two folder images differ (no bytes: they are long).
inline std::string FolderDifference(const std::map<std::string, std::string>& a,
                                    const std::map<std::string, std::string>& b)
{
    std::string out;
    for (const auto& [name, bytes] : a) {
        const auto it = b.find(name);
        if (it == b.end())
            out += " gone: " + name;
        else if (it->second != bytes)
            out += " changed: " + name + " (" + std::to_string(bytes.size()) + " -> " +
                   std::to_string(it->second.size()) + " bytes)";
    }
    for (const auto& [name, bytes] : b)
        if (!a.count(name))
            out += " new: " + name;
    return out;
}

inline std::string FaultName(const SafeWriteFault& f)
{
    static const char* const names[] = {"create", "write", "sync", "close", "rename"};
    return std::string(names[static_cast<int>(f.step)]) + " #" + std::to_string(f.nth);
}

// save returns the caller's success; afterFailure checks the caller's own
// state after each failure. Returns the number of write calls a save makes.
inline int ExpectFailuresLeaveFolderAsItWas(const std::filesystem::path& dir, const std::function<bool()>& save,
                                            const std::function<void()>& afterFailure = {})
{
    const auto before = FolderBytes(dir);
    std::vector<SafeWriteFault> faults = {{SafeWriteStep::Create, 1},
                                          {SafeWriteStep::Sync, 1},
                                          {SafeWriteStep::Close, 1},
                                          {SafeWriteStep::Rename, 1}};
    int writes = 0;
    for (std::size_t k = 0; k < faults.size(); ++k) {
        SCOPED_TRACE(FaultName(faults[k]));
        SetSafeWriteFault(faults[k]);
        EXPECT_FALSE(save());
        if (faults[k].step == SafeWriteStep::Sync) {
            // Every write happened before the sync: fail each of them in turn.
            writes = SafeWriteCalls(SafeWriteStep::Write);
            EXPECT_GE(writes, 1);
            for (int n = 1; n <= writes; ++n)
                faults.push_back({SafeWriteStep::Write, n});
        }
        EXPECT_EQ(FolderDifference(before, FolderBytes(dir)), "");
        if (afterFailure)
            afterFailure();
    }
    SetSafeWriteFault(std::nullopt);
    return writes;
}

}  // namespace safe_write_faults
