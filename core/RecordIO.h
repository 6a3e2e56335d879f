// Data-file layout of the settings records: each record is written and read
// field by field, packed, little-endian, in the order of its members, by one
// field list per record (RecordIO.cpp) that checks the sizes below when it
// compiles.
// Every Read function reads exactly the size its Write function writes; it
// returns false when the input ran short (the fields past the end read as 0).
// Values are stored as read: callers check ranges (band number, counts,
// indexes) before they use a value to index anything.
#pragma once

#include "core/ByteIO.h"
#include "core/Records.h"

#include <cstddef>

inline constexpr std::size_t kDTMFCodeSize = 18;
inline constexpr std::size_t kDTMFSize = 387;
inline constexpr std::size_t kTone2CodeSize = 17;
inline constexpr std::size_t kTone2Size = 584;
inline constexpr std::size_t kTone5InfoSize = 22;
inline constexpr std::size_t kTone5CodeSize = 53;
inline constexpr std::size_t kTone5Size = 5641;
inline constexpr std::size_t kOptionDataSize = 92;
inline constexpr std::size_t kScanDataSize = 14;
inline constexpr std::size_t kAlertDataSize = 12;
inline constexpr std::size_t kRadioDataSize = 6730;
inline constexpr std::size_t kFMEntrySize = 12;
inline constexpr std::size_t kBookEntrySize = 13;
inline constexpr std::size_t kBookFileSize = 1664;
inline constexpr std::size_t kChanRefsSize = 6;
inline constexpr std::size_t kFileDataSize = 9635;

void WriteDTMFCode(ByteWriter& w, const DTMFCodeType& v);
bool ReadDTMFCode(ByteReader& r, DTMFCodeType& v);
void WriteDTMF(ByteWriter& w, const DTMFType& v);
bool ReadDTMF(ByteReader& r, DTMFType& v);

void WriteTone2Code(ByteWriter& w, const Tone2CodeType& v);
bool ReadTone2Code(ByteReader& r, Tone2CodeType& v);
void WriteTone2(ByteWriter& w, const Tone2Type& v);
bool ReadTone2(ByteReader& r, Tone2Type& v);

void WriteTone5Info(ByteWriter& w, const Tone5InfoType& v);
bool ReadTone5Info(ByteReader& r, Tone5InfoType& v);
void WriteTone5Code(ByteWriter& w, const Tone5CodeType& v);
bool ReadTone5Code(ByteReader& r, Tone5CodeType& v);
void WriteTone5(ByteWriter& w, const Tone5Type& v);
bool ReadTone5(ByteReader& r, Tone5Type& v);

void WriteOptionData(ByteWriter& w, const OptionDataType& v);
bool ReadOptionData(ByteReader& r, OptionDataType& v);
void WriteScanData(ByteWriter& w, const ScanDataType& v);
bool ReadScanData(ByteReader& r, ScanDataType& v);
void WriteAlertData(ByteWriter& w, const AlertDataType& v);
bool ReadAlertData(ByteReader& r, AlertDataType& v);

void WriteRadioData(ByteWriter& w, const RadioDataType& v);
bool ReadRadioData(ByteReader& r, RadioDataType& v);

void WriteFMEntry(ByteWriter& w, const FMEntryType& v);
bool ReadFMEntry(ByteReader& r, FMEntryType& v);
void WriteBookEntry(ByteWriter& w, const BookEntryType& v);
bool ReadBookEntry(ByteReader& r, BookEntryType& v);
void WriteBookFile(ByteWriter& w, const BookFileType& v);
bool ReadBookFile(ByteReader& r, BookFileType& v);

void WriteChanRefs(ByteWriter& w, const ChanRefsType& v);
bool ReadChanRefs(ByteReader& r, ChanRefsType& v);

void WriteFileData(ByteWriter& w, const FileDataType& v);
bool ReadFileData(ByteReader& r, FileDataType& v);
