// The flags of the batch channel dialog's twenty items and their file
// BatchFun.ini in the program folder: one record of 20 bytes, byte i the flag
// of item i (0 off, anything else on). No header; the file holds no text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kBatchFunCount = 20;
inline constexpr int kBatchFunCompander = 15;  // always off after start-up

using BatchFunFlagsType = std::array<uint8_t, kBatchFunCount>;
extern BatchFunFlagsType BatchFunFlags;

// SettingsFile("BatchFun.ini").
std::string BatchFunFile();

// The defaults, in item order: 1,1,1,1,1,1,1,1,0,1,1,0,0,1,1,0,1,1,1,0.
void SetBatchFunDefault();
// Start-up loader. A missing file: the defaults, written as a new file. An
// existing file: its first 20 bytes (a shorter file leaves the items it does
// not hold at their defaults). Then the compander flag is set to 0 in memory
// only. A file that exists but cannot be read leaves the flags as they were
// and the compander flag untouched. Shows nothing.
void LoadBatchFun();
// Writes the 20 flags at the start of the file (created when missing; bytes
// after them stay). False on failure; shows nothing.
bool WriteBatchFun();

// The check-box state that shows a flag: 1 when it is not 0, else 0.
int16_t GetCheckValue(uint8_t flag);
