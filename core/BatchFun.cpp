/*
 * Holds the twenty batch-item flags in one global array, zero until LoadBatchFun runs, and moves
 * them between memory and the head of a settings file; GetCheckValue maps a flag to a check state.
 */
#include "core/BatchFun.h"

#include "core/AppPath.h"
#include "core/Config.h"

#include <filesystem>
#include <system_error>

BatchFunFlagsType BatchFunFlags{};

namespace {
constexpr BatchFunFlagsType kBatchFunDefaults = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0};
}

std::string BatchFunFile() { return SettingsFile("BatchFun.ini"); }

void SetBatchFunDefault() { BatchFunFlags = kBatchFunDefaults; }

void LoadBatchFun()
{
    const std::string file = BatchFunFile();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // An error while checking for the file leaves the flags as they were, which is all zero on
        // a first call.
        if (ec)
            return;
        SetBatchFunDefault();
        if (!WriteBatchFun())
            return;  // the defaults stay for the run; the next toggle writes again
    } else {
        const auto bytes = ReadFileHead(file, kBatchFunCount);
        if (!bytes)
            return;
        // Starting from the defaults keeps them for the items that a short file does not hold.
        BatchFunFlagsType flags = kBatchFunDefaults;
        for (std::size_t i = 0; i < bytes->size() && i < flags.size(); ++i)
            flags[i] = static_cast<uint8_t>((*bytes)[i]);
        BatchFunFlags = flags;
    }
    BatchFunFlags[kBatchFunCompander] = 0;
}

bool WriteBatchFun()
{
    return WriteSettingsFileHead(BatchFunFile(), std::string(BatchFunFlags.begin(), BatchFunFlags.end()));
}

int16_t GetCheckValue(uint8_t flag) { return flag != 0 ? 1 : 0; }
