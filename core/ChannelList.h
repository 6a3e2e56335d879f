// The channel record and the document's channel list.
//
// A channel is one FreDataType record. The document's channels are
// UFreData[0 .. UFreDataCount - 1], a compact list in the order the channels
// were added or loaded (not sorted); every channel number occurs at most
// once, and at least one memory channel always remains. Channel numbers
// 1..500 are memories, 501..506 the special channels PL1, PH1, PL2, PH2,
// VFO1, VFO2. The slots past the last channel hold left-over content and are
// not channels.
//
// In a data file a record takes 119 bytes, written field by field in the
// order of its members, by one field list (WriteFreData / ReadFreData).
#pragma once

#include "core/ByteIO.h"
#include "core/FixStr.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The channel steps as shown, by StepIndex.
inline constexpr int kStepCount = 9;
inline constexpr const char* kStepTexts[kStepCount] = {"2.5K", "5K", "6.25K", "10K", "12.5K", "20K", "25K", "30K", "50K"};

struct FreDataType {
    int16_t FreNo = 0;           // channel number 1..506, the key of the list
    int16_t Used = 0;            // 1 = holds a channel
    int16_t ScanSkip = 0;        // 1 = skipped by scan
    FixStr<9> RxFre;             // 9 digits in 10 Hz; "FFFFFFFFF" or empty = none
    FixStr<9> OffsetFre;         // transmit offset, same encoding
    FixStr<8> FreName;
    int16_t StepIndex = 0;       // 0..8: kStepTexts
    int16_t TxInhibit = 0;
    int16_t Reverse = 0;
    int16_t BandWidth = 0;       // 0 wide, 1 narrow
    int16_t En_CDCSSInvert = 0;
    int16_t RadioFlag1 = 0;      // carried from and to the radio, no editor
    int16_t Spare1 = 0;
    int16_t OffsetDir = 0;       // 0 none, 1 "-", 2 "+"
    int16_t TxPower = 0;         // 0..2
    int16_t Talkaround = 0;
    int16_t De_CDCSSInvert = 0;
    int16_t RadioFlag2 = 0;
    int16_t Compander = 0;
    int16_t En_CTC_Type = 0;     // 0 none, 1 CTCSS, 2 DCS
    int16_t De_CTC_Type = 0;
    int16_t Spare2 = 0;
    int16_t En_CTCSS = 0;
    int16_t De_CTCSS = 0;
    FixStr<4> En_CDCSS;          // transmit tone code (core/ToneCodec.h)
    FixStr<4> De_CDCSS;          // receive tone code
    int16_t OptSig = 0;          // 0 none, 1 DTMF, 2 two-tone, 3 five-tone
    int16_t Tone2Code = 0;       // two-tone code number 0..31
    int16_t Tone5Code = 0;       // five-tone code number 0..99
    int16_t Scramble = 0;
    int16_t DTMFPttId = 0;       // 0..3
    int16_t Tone5PttId = 0;      // 0..3
    int16_t SquelchMode = 0;
    int16_t CustomCTCSS = 0;     // user CTCSS in 0.1 Hz (1511 = 151.1 Hz)
    int16_t NoiseReduce = 0;
    int16_t Spare3 = 0;
    int16_t Spare4 = 0;
    int16_t PttIdOn = 0;
    int16_t DTMFCode = 0;        // DTMF memory 0..15 (M1..M16)
    int16_t ExtraDisplay = 0;
    int16_t BusyLock = 0;        // 0 off, 1 "Repeater", 2 "Busy"
    int16_t Spare5 = 0;
    int16_t PttIdDecode = 0;
    FixStr<5> PttIdCode;
    int16_t ScrambleFre = 0;     // user scrambler frequency
    int16_t DCSSet = 0;          // DCS table 0..3; 2 selects the alternative tone table
    bool operator==(const FreDataType&) const = default;
};

inline constexpr std::size_t kFreDataSize = 119;  // bytes of a record in a data file
inline constexpr int kMaxChannels = 506;          // slots of the list, one per channel number
inline constexpr int kFirstSpecialChannel = 501;  // 501..506 are the special channels

void WriteFreData(ByteWriter& w, const FreDataType& v);
bool ReadFreData(ByteReader& r, FreDataType& v);  // false when the input ran short

using FreDataList = std::array<FreDataType, kMaxChannels>;

extern FreDataList UFreData;      // the live channel list
extern int16_t& UFreDataCount;    // is FileData.UFreDataCount
extern FreDataList UFreDataSave;  // as last saved, loaded or read; count FileDataSave.UFreDataCount
extern FreDataType FreDataClip;   // the one-record clipboard; Used = 1 when it holds a channel
extern FreDataType EditFreData;   // the channel dialog's edit buffer

// True when a channel numbered ChNo is in the list.
bool IsFreDataExist(int ChNo);
// List position of the first channel numbered ChNo, or -1.
int GetFreDataIndex(int ChNo);

// The clipboard keys of the channel grid; each does nothing unless GridIndex
// is 0. Copy puts the first channel numbered ChNo whose Used is 1 on the
// clipboard, or marks the clipboard empty (Used 0) when there is none. Cut
// copies and then deletes (a refused deletion keeps the channel). Paste of an
// empty clipboard deletes channel ChNo; otherwise it replaces channel ChNo
// (keeping its number) or, when there is none and the list is not full,
// appends the clipboard record as channel ChNo.
void CopyFreData(int GridIndex, int ChNo);
void CutFreData(int GridIndex, int ChNo);
void PasteFreData(int GridIndex, int ChNo);

// Removes the first channel numbered ChNo; the later channels move down one
// position. Refused with "Must retain the one channels!" when at most one
// memory channel is in the list (whatever ChNo is).
void DelFreData(int ChNo);
// Number of memory channels (numbers below 501) in the list.
int GetChannelCount();

// The blank record the channel dialog starts from for a channel that does
// not exist yet; writes nothing.
FreDataType GetDefaultFreData(int ChNo);
// Appends channel ChNo at the receive frequency FreText (MHz). Does not test
// whether ChNo exists. A full list (506 channels) is left as it is.
void AddDefaultFreData(int ChNo, const std::string& FreText);
// Appends channel ChNo at the middle of the band's first range. Fields the
// grid has no cell for start at 0, the scrambler frequency at its default.
// A full list is left as it is.
void AddMidFreData(int ChNo);
// AddMidFreData, then the receive frequency Fre tested against the band
// (warning when outside) and snapped to the raster. Nothing on a full list.
void AddFreDataWithFre(int ChNo, const std::string& Fre);
// The default channels of a new document: 1, 2, 501..506 at the middles of
// the band's ranges.
void SetFreDataDefault();

// Stores one edited grid value into channel ChNo (columns 1 receive
// frequency, 2 transmit frequency, 3 name, 4 step, 5 bandwidth, 7 power,
// 8 receive tone, 9 transmit tone, 10 optional signalling, 11 user CTCSS).
// Column 2 rewrites Value to the offset shown ("#0.00000"), or to the empty
// text. "No Find Data!" when there is no such channel. A value that must be
// a number and is not one (or lies outside the 16-bit range) leaves its
// field as it is.
void SetFreDataByCol(int ChNo, std::string& Value, int Col, int SubItem);
void SetFreDataByCol(int ChNo, int Value, int Col, int SubItem);

// A tone field of channel ChNo by name ("De_CTC_Type", "De_CTCSS",
// "En_CTC_Type", "En_CTCSS", "De_CDCSS", "En_CDCSS"); 0 for any other name
// or a missing channel.
int GetFreDataTone(int ChNo, const std::string& FieldName);
