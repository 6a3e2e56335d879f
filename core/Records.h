// The settings record of a document and its parts: DTMF, two-tone, five-tone,
// function options, scan, alert, the FM memory table, the communication book,
// the channel references, and the radio's embedded information record.
//
// Integers are int16_t, bytes uint8_t, fixed-width texts FixStr<N>.
// Arrays that the program numbers from 1 (two-tone codes 1..32, five-tone
// information codes 1..8, five-tone list codes 1..100) are held 0-based here:
// entry n lives at index n - 1.
//
// The in-memory layout is free; the data-file layout is produced field by
// field by core/RecordIO.h.
#pragma once

#include "core/FixStr.h"

#include <array>
#include <cstdint>
#include <string>

// ---- DTMF -------------------------------------------------------------------

// One DTMF code: characters 0-9, A-D, "E" for "*", "F" for "#".
struct DTMFCodeType {
    FixStr<16> Code;
    int16_t Len = 0;  // number of characters of Code that belong to the code
    bool operator==(const DTMFCodeType&) const = default;
};

struct DTMFType {
    std::array<DTMFCodeType, 16> Memory{};  // M1..M16
    DTMFCodeType PttIdBegin;
    DTMFCodeType PttIdEnd;
    DTMFCodeType KillCode;
    DTMFCodeType StunCode;
    int16_t Ani = 0;              // 0 off, 1 on
    int16_t SendTime = 0;         // 0..4: "50", "100", "200", "300", "500"
    int16_t PttIdMode = 0;        // 0..3
    FixStr<3> OwnID;              // three digits
    int16_t Separator = 0;        // 10..15 (A, B, C, D, *, #)
    int16_t GroupCode = 0;        // 10..15, or 255 = off
    int16_t DecodeResponse = 0;   // 0..2
    int16_t FirstDigitDelay = 0;  // 0..250, 10 ms
    int16_t PreSendDelay = 0;     // 1..250, 10 ms
    int16_t ResetTime = 0;        // 0..250, 0.1 s
    int16_t PostSendDelay = 0;    // 1..250, 10 ms
    int16_t PauseTime = 0;        // 0 = off or 5..75
    int16_t SideTone = 0;         // 0 off, 1 on
    bool operator==(const DTMFType&) const = default;
};

// ---- Two-tone ---------------------------------------------------------------

// Tones are 0.1 Hz units split into a high and a low byte.
struct Tone2CodeType {
    int16_t Empty = 0;  // 1 = entry free, 0 = in use
    uint8_t Count1Hi = 0;
    uint8_t Count1Lo = 0;
    uint8_t Count2Hi = 0;
    uint8_t Count2Lo = 0;
    uint8_t Tone1Hi = 0;
    uint8_t Tone1Lo = 0;
    uint8_t Tone2Hi = 0;
    uint8_t Tone2Lo = 0;
    FixStr<7> Name;
    bool operator==(const Tone2CodeType&) const = default;
};

struct Tone2Type {
    uint8_t Freq1Hi = 0;
    uint8_t Freq1Lo = 0;
    uint8_t Freq2Hi = 0;
    uint8_t Freq2Lo = 0;
    uint8_t Sequence = 0;  // 0..14: "A-B" .. "D-C", "Long A", "Long B", "Long C"
    uint8_t Count1Hi = 0;
    uint8_t Count1Lo = 0;
    int16_t Coef1 = 0;
    int16_t Coef1Half = 0;
    int16_t Coef1Third = 0;
    uint8_t Count2Hi = 0;
    uint8_t Count2Lo = 0;
    int16_t Coef2 = 0;
    int16_t Coef2Half = 0;
    int16_t Coef2Third = 0;
    uint8_t ResetTime = 0;       // 0..250, 0.1 s
    uint8_t DecodeResponse = 0;  // 0..2
    uint8_t SideTone = 0;        // 0 off, 1 on
    uint8_t ToneALo = 0;         // editor tones A..D are stored low byte first
    uint8_t ToneAHi = 0;
    uint8_t ToneBLo = 0;
    uint8_t ToneBHi = 0;
    uint8_t ToneCLo = 0;
    uint8_t ToneCHi = 0;
    uint8_t ToneDLo = 0;
    uint8_t ToneDHi = 0;
    uint8_t Time1 = 0;  // 5..100, 0.1 s
    uint8_t Time2 = 0;  // 5..100, 0.1 s
    uint8_t Time3 = 0;  // 5..100, 0.1 s
    uint8_t Time4 = 0;  // 0..20, 100 ms
    uint8_t Freq3Hi = 0;
    uint8_t Freq3Lo = 0;
    uint8_t Freq4Hi = 0;
    uint8_t Freq4Lo = 0;
    std::array<Tone2CodeType, 32> Code{};  // codes 1..32 at indexes 0..31
    bool operator==(const Tone2Type&) const = default;
};

// ---- Five-tone --------------------------------------------------------------

struct Tone5InfoType {
    uint8_t DecodeFunction = 0;  // 0..6; 3 kill, 4 stun, 5 wake-up
    uint8_t DecodeResponse = 0;  // 0..2
    uint8_t CodeLen = 0;         // 0..12
    FixStr<12> Code;             // hexadecimal characters
    FixStr<7> Name;
    bool operator==(const Tone5InfoType&) const = default;
};

struct Tone5CodeType {
    int16_t Empty = 0;        // 1 = entry free, 0 = in use
    uint8_t Spare = 0;
    uint8_t Standard = 0;     // 0..13
    uint8_t CodeLen = 0;      // 0..40
    uint8_t ToneLength = 0;   // 3..10 (10 ms); anything else counts as 7
    FixStr<40> Code;          // 0-9, A-F; "E" repeats the digit before it
    FixStr<7> Name;
    bool operator==(const Tone5CodeType&) const = default;
};

struct Tone5Type {
    uint8_t HeaderByte = 0;
    uint8_t DecodeResponse = 0;  // 0..2
    uint8_t Standard = 0;        // 0..13: ZVEI1 .. CCITT
    uint8_t SelfIDLen = 0;
    uint8_t ToneLength = 0;      // 3..10, 10 ms
    FixStr<6> SelfID;
    uint8_t ResetTime = 0;       // 0..250, 0.1 s
    uint8_t Time1 = 0;           // 1..255, 10 ms
    uint8_t Time2 = 0;           // 1..255, 10 ms
    uint8_t Time3 = 0;           // 0 = off or 5..75
    int16_t FirstDigitDelay = 0; // 1..255, 10 ms
    int16_t PauseTime = 0;       // 0..255, 10 ms
    int16_t PauseDigit = 0;      // 0 = off or 11, 12, 13, 15
    int16_t SpareWord = 0;
    int16_t SideTone = 0;        // 0 off, 1 on
    int16_t Separator = 0;       // 0 = none or 10..15
    std::array<Tone5InfoType, 8> Info{};     // information codes 1..8 at 0..7
    Tone5CodeType PttIdBegin;
    Tone5CodeType PttIdEnd;
    std::array<Tone5CodeType, 100> Code{};   // list codes 1..100 at 0..99
    std::array<int16_t, 16> UserTone{};      // digits 0..F, 0.1 Hz
    bool operator==(const Tone5Type&) const = default;
};

// ---- Function options, scan, alert -------------------------------------------

struct OptionDataType {
    int16_t DisplayMode = 0;        // word 0
    int16_t DisplayStyle1 = 0;      // word 1
    int16_t DisplayStyle2 = 0;      // word 2
    int16_t RadioDisplayStyle = 0;  // word 3
    int16_t MemChannel1 = 0;        // word 4, channel number - 1
    int16_t MemChannel2 = 0;        // word 5, channel number - 1
    int16_t RadioMemChannel = 0;    // word 6, FMData index, 100 = FM VFO
    int16_t SquelchLevel1 = 0;      // word 7
    int16_t SquelchLevel2 = 0;      // word 8
    int16_t ScanTime = 0;           // word 9
    int16_t FunKeyTime = 0;         // word 10
    int16_t Backlight = 0;          // word 11
    int16_t BacklightColor = 0;     // word 12
    int16_t SubDisplayMode = 0;     // word 13
    int16_t MoniKeyFun = 0;         // word 14
    int16_t TailElim = 0;           // word 15
    int16_t FullBand = 0;           // word 16
    int16_t MainSel = 0;            // word 17
    int16_t AlarmOn = 0;            // word 18
    int16_t VoicePrompt = 0;        // word 19
    int16_t KeyLock = 0;            // word 20
    int16_t TotTime = 0;            // word 21
    int16_t AutoPowerOff = 0;       // word 22
    int16_t BusyLock = 0;           // word 23
    int16_t PowerSave = 0;          // word 24
    int16_t ToneBurst = 0;          // word 25
    int16_t VoxLevel = 0;           // word 26
    int16_t VoxDelay = 0;           // word 27
    int16_t TailElimMode = 0;       // word 28
    int16_t FunOperate = 0;         // word 29
    int16_t InnerFunOperate = 0;    // word 30
    int16_t InitKeyOn = 0;          // word 31
    FixStr<12> OptionText12;
    FixStr<8> OptionText8A;
    FixStr<8> OptionText8B;

    static constexpr int kWordCount = 32;
    // Word k (0..31) in the order above; k outside 0..31 is a programming error
    // and is clamped to the nearest word.
    int16_t& Word(int k);
    int16_t Word(int k) const;

    bool operator==(const OptionDataType&) const = default;
};

struct ScanDataType {
    uint8_t ScanMode = 0;
    uint8_t PriorityMode = 0;   // 0 none, 1 ch 1, 2 ch 2, 3 both
    uint8_t RevertChannel = 0;
    uint8_t ScanBackTimeA = 0;  // 0.5 s + 0.1 s * value
    uint8_t ScanBackTimeB = 0;
    uint8_t RxResumeDelay = 0;
    uint8_t TxResumeDelay = 0;
    uint8_t ScanType = 0;
    uint8_t ScanEntryTone = 0;
    uint8_t WaitTime = 0;       // value * 25 ms
    std::array<uint8_t, 4> Reserved{};
    bool operator==(const ScanDataType&) const = default;
};

struct AlertDataType {
    uint8_t AlarmMode = 0;
    uint8_t IdCodeType = 0;     // 0 none, 1 DTMF, 2 five-tone
    uint8_t IdCode = 0;
    uint8_t AlarmTime = 0;
    uint8_t TxTime = 0;
    uint8_t RxTime = 0;
    uint8_t ChannelSelect = 0;
    uint8_t AlarmGroupNo = 0;
    uint8_t Cycles = 0;
    uint8_t LoneWorkerOn = 0;
    uint8_t PreAlertTime = 0;   // 1..254 s
    uint8_t LoneWorkerTime = 0; // 5..255 s
    bool operator==(const AlertDataType&) const = default;
};

// ---- Radio settings part ----------------------------------------------------

struct RadioDataType {
    DTMFType DTMFData;
    Tone2Type Tone2Data;
    Tone5Type Tone5Data;
    OptionDataType OptionData;
    ScanDataType ScanData;
    AlertDataType AlertData;
    bool operator==(const RadioDataType&) const = default;
};

// ---- FM table, communication book, channel references ----------------------

struct FMEntryType {
    int16_t Number = 0;  // index + 1
    int16_t Used = 0;    // 1 in use, 0 free
    FixStr<8> Freq;      // 8 digits in 100 Hz ("01080000" = 108.0 MHz)
    bool operator==(const FMEntryType&) const = default;
};

inline constexpr int kFMEntryCount = 101;   // memories 1..100 at 0..99, FM VFO at 100
inline constexpr int kBookEntryCount = 128;

struct BookEntryType {
    int16_t Index = 0;  // always equal to the entry's position
    FixStr<5> CallID;
    FixStr<6> Name;
    bool operator==(const BookEntryType&) const = default;
};

// The whole book; also the whole content of a communication-book file.
struct BookFileType {
    std::array<BookEntryType, kBookEntryCount> Entries{};
    bool operator==(const BookFileType&) const = default;
};

// Channel references, each a channel number minus 1.
struct ChanRefsType {
    int16_t AlertChannel = 0;
    int16_t PriorityChannel1 = 0;
    int16_t PriorityChannel2 = 0;
    bool operator==(const ChanRefsType&) const = default;
};

// ---- The settings record ----------------------------------------------------

struct FileDataType {
    int16_t BandNo = 0;  // band variant 0..17
    RadioDataType RadioData;
    int16_t UFreDataCount = 0;  // number of channel records
    std::array<FMEntryType, kFMEntryCount> FMData{};
    std::array<BookEntryType, kBookEntryCount> BookData{};
    uint8_t Tone5DecodeTime = 0;  // 0..200
    uint8_t PF1Fun = 0;           // 0..4: "Off", "VOLT", "CALL", "ALARM", "SUBPTT"
    uint8_t RadioFMOn = 0;
    FixStr<16> ModelTypeField;
    FixStr<4> VersionField;
    uint8_t PF2Fun = 0;
    uint8_t OptionByte30 = 0;     // 0 "134.4", 1 "55.0"
    bool operator==(const FileDataType&) const = default;
};

// ---- Embedded information of the radio ---------------------------------------

struct EmbeddedMessageType {
    int16_t BandIndex = 0;
    FixStr<16> SerialNo;
    FixStr<16> ProductDate;
    FixStr<16> MaintainDate;
    FixStr<64> Description;
    std::string Version;
    std::string ModelText;
    std::string AreaCode;
    FixStr<8> ManufactureCode;
    FixStr<4> UserCode;
    FixStr<16> DealerCode;
    FixStr<16> StockDate;
    FixStr<16> SellDate;
    FixStr<16> Seller;
    bool operator==(const EmbeddedMessageType&) const = default;
};

// ---- Global instances -------------------------------------------------------

extern FileDataType FileData;       // live settings of the open document
extern FileDataType FileDataSave;   // as last saved, loaded or read
extern RadioDataType RadioDataEdit; // working copy of the two-tone and five-tone dialogs
extern OptionDataType OptionDataEdit; // working copy of the option dialog
extern BookFileType BookDataEdit;   // working copy of the book dialog; book file record
extern ChanRefsType ChanRefs;
extern ChanRefsType ChanRefsSave;
extern EmbeddedMessageType EmbeddedMessage;

// Members of FileData under their own names.
extern RadioDataType& RadioData;
extern DTMFType& DTMFData;
extern Tone2Type& Tone2Data;
extern Tone5Type& Tone5Data;
extern OptionDataType& OptionData;
extern ScanDataType& ScanData;
extern AlertDataType& AlertData;
extern std::array<FMEntryType, kFMEntryCount>& FMData;
extern std::array<BookEntryType, kBookEntryCount>& BookData;
