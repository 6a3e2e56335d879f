/*
 * Serializes each settings record to and from its packed data-file layout. Every record has one
 * Fields template that names its members once, in file order. The same list runs with a ByteWriter
 * to write and with a ByteReader to read, so the two directions share one layout. Nested records
 * call the Fields of their parts, so FileDataType is built up from RadioDataType and the table
 * entries. Static asserts tie each list to the byte sizes in RecordIO.h, and thin Write/Read
 * wrappers expose every record.
 */
#include "core/RecordIO.h"

// Each record's field list names its fields once, in file order; the Write
// and Read functions below walk it with ByteWriter and ByteReader
// (core/ByteIO.h).

// ---- DTMF ---------------------------------------------------------------------

template <class IO, RecordOf<DTMFCodeType> R>
constexpr void Fields(IO& io, R& v)
{
    // The call order is the byte order in the file: 16 characters, then a 2-byte length, 18 bytes
    // in all. Swapping two calls of equal size still passes the size checks below, but it shifts
    // the data of existing files.
    io.Fix(v.Code);
    io.I16(v.Len);
}

template <class IO, RecordOf<DTMFType> R>
constexpr void Fields(IO& io, R& v)
{
    // The 16 memories come first (16 × 18 = 288 bytes), then the four single codes. OwnID's 3
    // characters start at byte 366, so the words after it sit at odd offsets, which the packed
    // layout allows.
    for (auto& m : v.Memory)
        Fields(io, m);
    Fields(io, v.PttIdBegin);
    Fields(io, v.PttIdEnd);
    Fields(io, v.KillCode);
    Fields(io, v.StunCode);
    io.I16(v.Ani);
    io.I16(v.SendTime);
    io.I16(v.PttIdMode);
    io.Fix(v.OwnID);
    io.I16(v.Separator);
    io.I16(v.GroupCode);
    io.I16(v.DecodeResponse);
    io.I16(v.FirstDigitDelay);
    io.I16(v.PreSendDelay);
    io.I16(v.ResetTime);
    io.I16(v.PostSendDelay);
    io.I16(v.PauseTime);
    io.I16(v.SideTone);
}

// ---- Two-tone -------------------------------------------------------------------

template <class IO, RecordOf<Tone2CodeType> R>
constexpr void Fields(IO& io, R& v)
{
    // Empty leads each entry, then the counts and tones as separate Hi/Lo bytes, then the name: 2
    // + 8 + 7 = 17 bytes.
    io.I16(v.Empty);
    io.U8(v.Count1Hi);
    io.U8(v.Count1Lo);
    io.U8(v.Count2Hi);
    io.U8(v.Count2Lo);
    io.U8(v.Tone1Hi);
    io.U8(v.Tone1Lo);
    io.U8(v.Tone2Hi);
    io.U8(v.Tone2Lo);
    io.Fix(v.Name);
}

template <class IO, RecordOf<Tone2Type> R>
constexpr void Fields(IO& io, R& v)
{
    // Frequencies and counts go high byte first, while tones A..D further down go low byte first;
    // keep each pair in its own order.
    io.U8(v.Freq1Hi);
    io.U8(v.Freq1Lo);
    io.U8(v.Freq2Hi);
    io.U8(v.Freq2Lo);
    io.U8(v.Sequence);
    io.U8(v.Count1Hi);
    io.U8(v.Count1Lo);
    io.I16(v.Coef1);
    io.I16(v.Coef1Half);
    io.I16(v.Coef1Third);
    io.U8(v.Count2Hi);
    io.U8(v.Count2Lo);
    io.I16(v.Coef2);
    io.I16(v.Coef2Half);
    io.I16(v.Coef2Third);
    io.U8(v.ResetTime);
    io.U8(v.DecodeResponse);
    io.U8(v.SideTone);
    io.U8(v.ToneALo);
    io.U8(v.ToneAHi);
    io.U8(v.ToneBLo);
    io.U8(v.ToneBHi);
    io.U8(v.ToneCLo);
    io.U8(v.ToneCHi);
    io.U8(v.ToneDLo);
    io.U8(v.ToneDHi);
    io.U8(v.Time1);
    io.U8(v.Time2);
    io.U8(v.Time3);
    io.U8(v.Time4);
    io.U8(v.Freq3Hi);
    io.U8(v.Freq3Lo);
    io.U8(v.Freq4Hi);
    io.U8(v.Freq4Lo);
    // The 32 codes follow the 40-byte header: 40 + 32 × 17 = 584.
    for (auto& c : v.Code)
        Fields(io, c);
}

// ---- Five-tone ------------------------------------------------------------------

template <class IO, RecordOf<Tone5InfoType> R>
constexpr void Fields(IO& io, R& v)
{
    // Three bytes, then 12 code characters and 7 name characters, 22 bytes.
    io.U8(v.DecodeFunction);
    io.U8(v.DecodeResponse);
    io.U8(v.CodeLen);
    io.Fix(v.Code);
    io.Fix(v.Name);
}

template <class IO, RecordOf<Tone5CodeType> R>
constexpr void Fields(IO& io, R& v)
{
    // Same shape as a two-tone entry: Empty first, then four bytes, a 40-character code and a
    // 7-character name, 53 bytes.
    io.I16(v.Empty);
    io.U8(v.Spare);
    io.U8(v.Standard);
    io.U8(v.CodeLen);
    io.U8(v.ToneLength);
    io.Fix(v.Code);
    io.Fix(v.Name);
}

template <class IO, RecordOf<Tone5Type> R>
constexpr void Fields(IO& io, R& v)
{
    // The header is 27 bytes before the tables: 5 bytes, SelfID's 6 characters, 4 bytes, then six
    // words.
    io.U8(v.HeaderByte);
    io.U8(v.DecodeResponse);
    io.U8(v.Standard);
    io.U8(v.SelfIDLen);
    io.U8(v.ToneLength);
    io.Fix(v.SelfID);
    io.U8(v.ResetTime);
    io.U8(v.Time1);
    io.U8(v.Time2);
    io.U8(v.Time3);
    io.I16(v.FirstDigitDelay);
    io.I16(v.PauseTime);
    io.I16(v.PauseDigit);
    io.I16(v.SpareWord);
    io.I16(v.SideTone);
    io.I16(v.Separator);
    // Tables in file order: 8 information codes (176 bytes), the two PTT-ID codes (106), the 100
    // list codes (5300) and the 16 user tones (32). With the header, that makes 5641 bytes.
    for (auto& i : v.Info)
        Fields(io, i);
    Fields(io, v.PttIdBegin);
    Fields(io, v.PttIdEnd);
    for (auto& c : v.Code)
        Fields(io, c);
    for (auto& t : v.UserTone)
        io.I16(t);
}

// ---- Options, scan, alert -------------------------------------------------------

// The 32 words in the order of OptionDataType::Word, then the texts.
template <class IO, RecordOf<OptionDataType> R>
constexpr void Fields(IO& io, R& v)
{
    io.I16(v.DisplayMode);
    io.I16(v.DisplayStyle1);
    io.I16(v.DisplayStyle2);
    io.I16(v.RadioDisplayStyle);
    io.I16(v.MemChannel1);
    io.I16(v.MemChannel2);
    io.I16(v.RadioMemChannel);
    io.I16(v.SquelchLevel1);
    io.I16(v.SquelchLevel2);
    io.I16(v.ScanTime);
    io.I16(v.FunKeyTime);
    io.I16(v.Backlight);
    io.I16(v.BacklightColor);
    io.I16(v.SubDisplayMode);
    io.I16(v.MoniKeyFun);
    io.I16(v.TailElim);
    io.I16(v.FullBand);
    io.I16(v.MainSel);
    io.I16(v.AlarmOn);
    io.I16(v.VoicePrompt);
    io.I16(v.KeyLock);
    io.I16(v.TotTime);
    io.I16(v.AutoPowerOff);
    io.I16(v.BusyLock);
    io.I16(v.PowerSave);
    io.I16(v.ToneBurst);
    io.I16(v.VoxLevel);
    io.I16(v.VoxDelay);
    io.I16(v.TailElimMode);
    io.I16(v.FunOperate);
    io.I16(v.InnerFunOperate);
    io.I16(v.InitKeyOn);
    // The three texts follow the 64 bytes of words: 12 + 8 + 8 characters, 92 bytes in all.
    io.Fix(v.OptionText12);
    io.Fix(v.OptionText8A);
    io.Fix(v.OptionText8B);
}

template <class IO, RecordOf<ScanDataType> R>
constexpr void Fields(IO& io, R& v)
{
    // Ten single bytes, then the four Reserved bytes, which are written and read like any other
    // field so the record stays 14 bytes.
    io.U8(v.ScanMode);
    io.U8(v.PriorityMode);
    io.U8(v.RevertChannel);
    io.U8(v.ScanBackTimeA);
    io.U8(v.ScanBackTimeB);
    io.U8(v.RxResumeDelay);
    io.U8(v.TxResumeDelay);
    io.U8(v.ScanType);
    io.U8(v.ScanEntryTone);
    io.U8(v.WaitTime);
    for (auto& b : v.Reserved)
        io.U8(b);
}

template <class IO, RecordOf<AlertDataType> R>
constexpr void Fields(IO& io, R& v)
{
    // Twelve single bytes in member order, 12 bytes.
    io.U8(v.AlarmMode);
    io.U8(v.IdCodeType);
    io.U8(v.IdCode);
    io.U8(v.AlarmTime);
    io.U8(v.TxTime);
    io.U8(v.RxTime);
    io.U8(v.ChannelSelect);
    io.U8(v.AlarmGroupNo);
    io.U8(v.Cycles);
    io.U8(v.LoneWorkerOn);
    io.U8(v.PreAlertTime);
    io.U8(v.LoneWorkerTime);
}

// ---- Radio settings part --------------------------------------------------------

template <class IO, RecordOf<RadioDataType> R>
constexpr void Fields(IO& io, R& v)
{
    // The parts follow one another with no gap: 387 + 584 + 5641 + 92 + 14 + 12 = 6730 bytes.
    Fields(io, v.DTMFData);
    Fields(io, v.Tone2Data);
    Fields(io, v.Tone5Data);
    Fields(io, v.OptionData);
    Fields(io, v.ScanData);
    Fields(io, v.AlertData);
}

// ---- FM table, book, channel references -----------------------------------------

template <class IO, RecordOf<FMEntryType> R>
constexpr void Fields(IO& io, R& v)
{
    // Two words, then 8 frequency characters, 12 bytes. Number is stored as read and is not
    // checked against the entry's position.
    io.I16(v.Number);
    io.I16(v.Used);
    io.Fix(v.Freq);
}

template <class IO, RecordOf<BookEntryType> R>
constexpr void Fields(IO& io, R& v)
{
    // Index is read back exactly as stored and nothing here renumbers it.
    io.I16(v.Index);
    io.Fix(v.CallID);
    io.Fix(v.Name);
}

template <class IO, RecordOf<BookFileType> R>
constexpr void Fields(IO& io, R& v)
{
    // A book file is just the 128 entries, 128 × 13 = 1664 bytes, with no header. This is the same
    // byte run that BookData takes inside FileDataType.
    for (auto& e : v.Entries)
        Fields(io, e);
}

template <class IO, RecordOf<ChanRefsType> R>
constexpr void Fields(IO& io, R& v)
{
    // ChanRefs is a record of its own, three words; FileDataType's field list does not include it.
    io.I16(v.AlertChannel);
    io.I16(v.PriorityChannel1);
    io.I16(v.PriorityChannel2);
}

// ---- The settings record --------------------------------------------------------

template <class IO, RecordOf<FileDataType> R>
constexpr void Fields(IO& io, R& v)
{
    // BandNo comes before the radio part. After it come the channel-record count, the 101 FM
    // entries (memories plus the FM VFO) and the 128 book entries.
    io.I16(v.BandNo);
    Fields(io, v.RadioData);
    io.I16(v.UFreDataCount);
    for (auto& e : v.FMData)
        Fields(io, e);
    for (auto& e : v.BookData)
        Fields(io, e);
    // The trailing bytes keep the struct's order, so PF2Fun sits after the 16 model and 4 version
    // characters and not next to PF1Fun.
    io.U8(v.Tone5DecodeTime);
    io.U8(v.PF1Fun);
    io.U8(v.RadioFMOn);
    io.Fix(v.ModelTypeField);
    io.Fix(v.VersionField);
    io.U8(v.PF2Fun);
    io.U8(v.OptionByte30);
}

// The stated sizes are those of the field lists.
static_assert(PackedSize<DTMFCodeType>() == kDTMFCodeSize);
// Each size is the sum of its fields. For DTMFType: 20 codes × 18 = 360, plus 12 words = 24, plus
// OwnID's 3, gives 387.
static_assert(PackedSize<DTMFType>() == kDTMFSize);
static_assert(PackedSize<Tone2CodeType>() == kTone2CodeSize);
static_assert(PackedSize<Tone2Type>() == kTone2Size);
static_assert(PackedSize<Tone5InfoType>() == kTone5InfoSize);
static_assert(PackedSize<Tone5CodeType>() == kTone5CodeSize);
static_assert(PackedSize<Tone5Type>() == kTone5Size);
static_assert(PackedSize<OptionDataType>() == kOptionDataSize);
static_assert(PackedSize<ScanDataType>() == kScanDataSize);
static_assert(PackedSize<AlertDataType>() == kAlertDataSize);
static_assert(PackedSize<RadioDataType>() == kRadioDataSize);
static_assert(PackedSize<FMEntryType>() == kFMEntrySize);
static_assert(PackedSize<BookEntryType>() == kBookEntrySize);
static_assert(PackedSize<BookFileType>() == kBookFileSize);
static_assert(PackedSize<ChanRefsType>() == kChanRefsSize);
// 9635 = 2 (BandNo) + 6730 + 2 (count) + 101 × 12 + 128 × 13 + 3 bytes + 16 + 4 + 2 bytes.
static_assert(PackedSize<FileDataType>() == kFileDataSize);

// ---- Write and read by the field lists ------------------------------------------

void WriteDTMFCode(ByteWriter& w, const DTMFCodeType& v) { WriteFields(w, v); }
// Each wrapper runs its record's field list through the shared WriteFields/ReadFields helpers.
// Nested records also get wrappers, so any part can be written or read alone.
bool ReadDTMFCode(ByteReader& r, DTMFCodeType& v) { return ReadFields(r, v); }
void WriteDTMF(ByteWriter& w, const DTMFType& v) { WriteFields(w, v); }
bool ReadDTMF(ByteReader& r, DTMFType& v) { return ReadFields(r, v); }

void WriteTone2Code(ByteWriter& w, const Tone2CodeType& v) { WriteFields(w, v); }
bool ReadTone2Code(ByteReader& r, Tone2CodeType& v) { return ReadFields(r, v); }
void WriteTone2(ByteWriter& w, const Tone2Type& v) { WriteFields(w, v); }
bool ReadTone2(ByteReader& r, Tone2Type& v) { return ReadFields(r, v); }

void WriteTone5Info(ByteWriter& w, const Tone5InfoType& v) { WriteFields(w, v); }
bool ReadTone5Info(ByteReader& r, Tone5InfoType& v) { return ReadFields(r, v); }
void WriteTone5Code(ByteWriter& w, const Tone5CodeType& v) { WriteFields(w, v); }
bool ReadTone5Code(ByteReader& r, Tone5CodeType& v) { return ReadFields(r, v); }
void WriteTone5(ByteWriter& w, const Tone5Type& v) { WriteFields(w, v); }
bool ReadTone5(ByteReader& r, Tone5Type& v) { return ReadFields(r, v); }

void WriteOptionData(ByteWriter& w, const OptionDataType& v) { WriteFields(w, v); }
bool ReadOptionData(ByteReader& r, OptionDataType& v) { return ReadFields(r, v); }
void WriteScanData(ByteWriter& w, const ScanDataType& v) { WriteFields(w, v); }
bool ReadScanData(ByteReader& r, ScanDataType& v) { return ReadFields(r, v); }
void WriteAlertData(ByteWriter& w, const AlertDataType& v) { WriteFields(w, v); }
bool ReadAlertData(ByteReader& r, AlertDataType& v) { return ReadFields(r, v); }

void WriteRadioData(ByteWriter& w, const RadioDataType& v) { WriteFields(w, v); }
bool ReadRadioData(ByteReader& r, RadioDataType& v) { return ReadFields(r, v); }

void WriteFMEntry(ByteWriter& w, const FMEntryType& v) { WriteFields(w, v); }
bool ReadFMEntry(ByteReader& r, FMEntryType& v) { return ReadFields(r, v); }
void WriteBookEntry(ByteWriter& w, const BookEntryType& v) { WriteFields(w, v); }
bool ReadBookEntry(ByteReader& r, BookEntryType& v) { return ReadFields(r, v); }
void WriteBookFile(ByteWriter& w, const BookFileType& v) { WriteFields(w, v); }
bool ReadBookFile(ByteReader& r, BookFileType& v) { return ReadFields(r, v); }

void WriteChanRefs(ByteWriter& w, const ChanRefsType& v) { WriteFields(w, v); }
bool ReadChanRefs(ByteReader& r, ChanRefsType& v) { return ReadFields(r, v); }

// FileData is written and read as one 9635-byte block; ChanRefs and the book file go through their
// own calls.
void WriteFileData(ByteWriter& w, const FileDataType& v) { WriteFields(w, v); }
bool ReadFileData(ByteReader& r, FileDataType& v) { return ReadFields(r, v); }
