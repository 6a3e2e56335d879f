/*
 * Defines the global settings records and the reference names for FileData's parts. It also
 * implements OptionDataType::Word, which maps a word number to a member through a table of member
 * pointers.
 */
#include "core/Records.h"

// The references below alias members of FileData, so writing through DTMFData or BookData changes
// FileData itself.
FileDataType FileData;
FileDataType FileDataSave;
RadioDataType RadioDataEdit;
OptionDataType OptionDataEdit;
BookFileType BookDataEdit;
ChanRefsType ChanRefs;
ChanRefsType ChanRefsSave;
EmbeddedMessageType EmbeddedMessage;

// Bound at compile time to members of FileData, so they are valid from the
// first instruction of the program whatever the order of start-up.
RadioDataType& RadioData = FileData.RadioData;
DTMFType& DTMFData = FileData.RadioData.DTMFData;
Tone2Type& Tone2Data = FileData.RadioData.Tone2Data;
Tone5Type& Tone5Data = FileData.RadioData.Tone5Data;
OptionDataType& OptionData = FileData.RadioData.OptionData;
ScanDataType& ScanData = FileData.RadioData.ScanData;
AlertDataType& AlertData = FileData.RadioData.AlertData;
std::array<FMEntryType, kFMEntryCount>& FMData = FileData.FMData;
std::array<BookEntryType, kBookEntryCount>& BookData = FileData.BookData;

namespace {
using WordPtr = int16_t OptionDataType::*;
// Entry k must name the member marked "word k" in Records.h. A swap here changes which setting a
// word number reaches, while the file layout stays the same.
constexpr WordPtr kWords[OptionDataType::kWordCount] = {
    &OptionDataType::DisplayMode,     &OptionDataType::DisplayStyle1,
    &OptionDataType::DisplayStyle2,   &OptionDataType::RadioDisplayStyle,
    &OptionDataType::MemChannel1,     &OptionDataType::MemChannel2,
    &OptionDataType::RadioMemChannel, &OptionDataType::SquelchLevel1,
    &OptionDataType::SquelchLevel2,   &OptionDataType::ScanTime,
    &OptionDataType::FunKeyTime,      &OptionDataType::Backlight,
    &OptionDataType::BacklightColor,  &OptionDataType::SubDisplayMode,
    &OptionDataType::MoniKeyFun,      &OptionDataType::TailElim,
    &OptionDataType::FullBand,        &OptionDataType::MainSel,
    &OptionDataType::AlarmOn,         &OptionDataType::VoicePrompt,
    &OptionDataType::KeyLock,         &OptionDataType::TotTime,
    &OptionDataType::AutoPowerOff,    &OptionDataType::BusyLock,
    &OptionDataType::PowerSave,       &OptionDataType::ToneBurst,
    &OptionDataType::VoxLevel,        &OptionDataType::VoxDelay,
    &OptionDataType::TailElimMode,    &OptionDataType::FunOperate,
    &OptionDataType::InnerFunOperate, &OptionDataType::InitKeyOn,
};

// Clamps out-of-range numbers, e.g. -3 gives 0 and 40 gives 31, so the table is never indexed
// outside its 32 entries.
int ClampWord(int k)
{
    return k < 0 ? 0 : (k >= OptionDataType::kWordCount ? OptionDataType::kWordCount - 1 : k);
}
}  // namespace

// The non-const form returns a reference, so Word(9) = 5 sets ScanTime directly.
int16_t& OptionDataType::Word(int k) { return this->*kWords[ClampWord(k)]; }
int16_t OptionDataType::Word(int k) const { return this->*kWords[ClampWord(k)]; }
