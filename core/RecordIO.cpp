#include "core/RecordIO.h"

// ---- DTMF ---------------------------------------------------------------------

void WriteDTMFCode(ByteWriter& w, const DTMFCodeType& v)
{
    w.Fix(v.Code);
    w.I16(v.Len);
}

bool ReadDTMFCode(ByteReader& r, DTMFCodeType& v)
{
    r.Fix(v.Code);
    v.Len = r.I16();
    return !r.Failed();
}

void WriteDTMF(ByteWriter& w, const DTMFType& v)
{
    for (const auto& m : v.Memory)
        WriteDTMFCode(w, m);
    WriteDTMFCode(w, v.PttIdBegin);
    WriteDTMFCode(w, v.PttIdEnd);
    WriteDTMFCode(w, v.KillCode);
    WriteDTMFCode(w, v.StunCode);
    w.I16(v.Ani);
    w.I16(v.SendTime);
    w.I16(v.PttIdMode);
    w.Fix(v.OwnID);
    w.I16(v.Separator);
    w.I16(v.GroupCode);
    w.I16(v.DecodeResponse);
    w.I16(v.FirstDigitDelay);
    w.I16(v.PreSendDelay);
    w.I16(v.ResetTime);
    w.I16(v.PostSendDelay);
    w.I16(v.PauseTime);
    w.I16(v.SideTone);
}

bool ReadDTMF(ByteReader& r, DTMFType& v)
{
    for (auto& m : v.Memory)
        ReadDTMFCode(r, m);
    ReadDTMFCode(r, v.PttIdBegin);
    ReadDTMFCode(r, v.PttIdEnd);
    ReadDTMFCode(r, v.KillCode);
    ReadDTMFCode(r, v.StunCode);
    v.Ani = r.I16();
    v.SendTime = r.I16();
    v.PttIdMode = r.I16();
    r.Fix(v.OwnID);
    v.Separator = r.I16();
    v.GroupCode = r.I16();
    v.DecodeResponse = r.I16();
    v.FirstDigitDelay = r.I16();
    v.PreSendDelay = r.I16();
    v.ResetTime = r.I16();
    v.PostSendDelay = r.I16();
    v.PauseTime = r.I16();
    v.SideTone = r.I16();
    return !r.Failed();
}

// ---- Two-tone -------------------------------------------------------------------

void WriteTone2Code(ByteWriter& w, const Tone2CodeType& v)
{
    w.I16(v.Empty);
    w.U8(v.Count1Hi);
    w.U8(v.Count1Lo);
    w.U8(v.Count2Hi);
    w.U8(v.Count2Lo);
    w.U8(v.Tone1Hi);
    w.U8(v.Tone1Lo);
    w.U8(v.Tone2Hi);
    w.U8(v.Tone2Lo);
    w.Fix(v.Name);
}

bool ReadTone2Code(ByteReader& r, Tone2CodeType& v)
{
    v.Empty = r.I16();
    v.Count1Hi = r.U8();
    v.Count1Lo = r.U8();
    v.Count2Hi = r.U8();
    v.Count2Lo = r.U8();
    v.Tone1Hi = r.U8();
    v.Tone1Lo = r.U8();
    v.Tone2Hi = r.U8();
    v.Tone2Lo = r.U8();
    r.Fix(v.Name);
    return !r.Failed();
}

void WriteTone2(ByteWriter& w, const Tone2Type& v)
{
    w.U8(v.Freq1Hi);
    w.U8(v.Freq1Lo);
    w.U8(v.Freq2Hi);
    w.U8(v.Freq2Lo);
    w.U8(v.Sequence);
    w.U8(v.Count1Hi);
    w.U8(v.Count1Lo);
    w.I16(v.Coef1);
    w.I16(v.Coef1Half);
    w.I16(v.Coef1Third);
    w.U8(v.Count2Hi);
    w.U8(v.Count2Lo);
    w.I16(v.Coef2);
    w.I16(v.Coef2Half);
    w.I16(v.Coef2Third);
    w.U8(v.ResetTime);
    w.U8(v.DecodeResponse);
    w.U8(v.SideTone);
    w.U8(v.ToneALo);
    w.U8(v.ToneAHi);
    w.U8(v.ToneBLo);
    w.U8(v.ToneBHi);
    w.U8(v.ToneCLo);
    w.U8(v.ToneCHi);
    w.U8(v.ToneDLo);
    w.U8(v.ToneDHi);
    w.U8(v.Time1);
    w.U8(v.Time2);
    w.U8(v.Time3);
    w.U8(v.Time4);
    w.U8(v.Freq3Hi);
    w.U8(v.Freq3Lo);
    w.U8(v.Freq4Hi);
    w.U8(v.Freq4Lo);
    for (const auto& c : v.Code)
        WriteTone2Code(w, c);
}

bool ReadTone2(ByteReader& r, Tone2Type& v)
{
    v.Freq1Hi = r.U8();
    v.Freq1Lo = r.U8();
    v.Freq2Hi = r.U8();
    v.Freq2Lo = r.U8();
    v.Sequence = r.U8();
    v.Count1Hi = r.U8();
    v.Count1Lo = r.U8();
    v.Coef1 = r.I16();
    v.Coef1Half = r.I16();
    v.Coef1Third = r.I16();
    v.Count2Hi = r.U8();
    v.Count2Lo = r.U8();
    v.Coef2 = r.I16();
    v.Coef2Half = r.I16();
    v.Coef2Third = r.I16();
    v.ResetTime = r.U8();
    v.DecodeResponse = r.U8();
    v.SideTone = r.U8();
    v.ToneALo = r.U8();
    v.ToneAHi = r.U8();
    v.ToneBLo = r.U8();
    v.ToneBHi = r.U8();
    v.ToneCLo = r.U8();
    v.ToneCHi = r.U8();
    v.ToneDLo = r.U8();
    v.ToneDHi = r.U8();
    v.Time1 = r.U8();
    v.Time2 = r.U8();
    v.Time3 = r.U8();
    v.Time4 = r.U8();
    v.Freq3Hi = r.U8();
    v.Freq3Lo = r.U8();
    v.Freq4Hi = r.U8();
    v.Freq4Lo = r.U8();
    for (auto& c : v.Code)
        ReadTone2Code(r, c);
    return !r.Failed();
}

// ---- Five-tone ------------------------------------------------------------------

void WriteTone5Info(ByteWriter& w, const Tone5InfoType& v)
{
    w.U8(v.DecodeFunction);
    w.U8(v.DecodeResponse);
    w.U8(v.CodeLen);
    w.Fix(v.Code);
    w.Fix(v.Name);
}

bool ReadTone5Info(ByteReader& r, Tone5InfoType& v)
{
    v.DecodeFunction = r.U8();
    v.DecodeResponse = r.U8();
    v.CodeLen = r.U8();
    r.Fix(v.Code);
    r.Fix(v.Name);
    return !r.Failed();
}

void WriteTone5Code(ByteWriter& w, const Tone5CodeType& v)
{
    w.I16(v.Empty);
    w.U8(v.Spare);
    w.U8(v.Standard);
    w.U8(v.CodeLen);
    w.U8(v.ToneLength);
    w.Fix(v.Code);
    w.Fix(v.Name);
}

bool ReadTone5Code(ByteReader& r, Tone5CodeType& v)
{
    v.Empty = r.I16();
    v.Spare = r.U8();
    v.Standard = r.U8();
    v.CodeLen = r.U8();
    v.ToneLength = r.U8();
    r.Fix(v.Code);
    r.Fix(v.Name);
    return !r.Failed();
}

void WriteTone5(ByteWriter& w, const Tone5Type& v)
{
    w.U8(v.HeaderByte);
    w.U8(v.DecodeResponse);
    w.U8(v.Standard);
    w.U8(v.SelfIDLen);
    w.U8(v.ToneLength);
    w.Fix(v.SelfID);
    w.U8(v.ResetTime);
    w.U8(v.Time1);
    w.U8(v.Time2);
    w.U8(v.Time3);
    w.I16(v.FirstDigitDelay);
    w.I16(v.PauseTime);
    w.I16(v.PauseDigit);
    w.I16(v.SpareWord);
    w.I16(v.SideTone);
    w.I16(v.Separator);
    for (const auto& i : v.Info)
        WriteTone5Info(w, i);
    WriteTone5Code(w, v.PttIdBegin);
    WriteTone5Code(w, v.PttIdEnd);
    for (const auto& c : v.Code)
        WriteTone5Code(w, c);
    for (int16_t t : v.UserTone)
        w.I16(t);
}

bool ReadTone5(ByteReader& r, Tone5Type& v)
{
    v.HeaderByte = r.U8();
    v.DecodeResponse = r.U8();
    v.Standard = r.U8();
    v.SelfIDLen = r.U8();
    v.ToneLength = r.U8();
    r.Fix(v.SelfID);
    v.ResetTime = r.U8();
    v.Time1 = r.U8();
    v.Time2 = r.U8();
    v.Time3 = r.U8();
    v.FirstDigitDelay = r.I16();
    v.PauseTime = r.I16();
    v.PauseDigit = r.I16();
    v.SpareWord = r.I16();
    v.SideTone = r.I16();
    v.Separator = r.I16();
    for (auto& i : v.Info)
        ReadTone5Info(r, i);
    ReadTone5Code(r, v.PttIdBegin);
    ReadTone5Code(r, v.PttIdEnd);
    for (auto& c : v.Code)
        ReadTone5Code(r, c);
    for (auto& t : v.UserTone)
        t = r.I16();
    return !r.Failed();
}

// ---- Options, scan, alert -------------------------------------------------------

void WriteOptionData(ByteWriter& w, const OptionDataType& v)
{
    for (int k = 0; k < OptionDataType::kWordCount; ++k)
        w.I16(v.Word(k));
    w.Fix(v.OptionText12);
    w.Fix(v.OptionText8A);
    w.Fix(v.OptionText8B);
}

bool ReadOptionData(ByteReader& r, OptionDataType& v)
{
    for (int k = 0; k < OptionDataType::kWordCount; ++k)
        v.Word(k) = r.I16();
    r.Fix(v.OptionText12);
    r.Fix(v.OptionText8A);
    r.Fix(v.OptionText8B);
    return !r.Failed();
}

void WriteScanData(ByteWriter& w, const ScanDataType& v)
{
    w.U8(v.ScanMode);
    w.U8(v.PriorityMode);
    w.U8(v.RevertChannel);
    w.U8(v.ScanBackTimeA);
    w.U8(v.ScanBackTimeB);
    w.U8(v.RxResumeDelay);
    w.U8(v.TxResumeDelay);
    w.U8(v.ScanType);
    w.U8(v.ScanEntryTone);
    w.U8(v.WaitTime);
    for (uint8_t b : v.Reserved)
        w.U8(b);
}

bool ReadScanData(ByteReader& r, ScanDataType& v)
{
    v.ScanMode = r.U8();
    v.PriorityMode = r.U8();
    v.RevertChannel = r.U8();
    v.ScanBackTimeA = r.U8();
    v.ScanBackTimeB = r.U8();
    v.RxResumeDelay = r.U8();
    v.TxResumeDelay = r.U8();
    v.ScanType = r.U8();
    v.ScanEntryTone = r.U8();
    v.WaitTime = r.U8();
    for (auto& b : v.Reserved)
        b = r.U8();
    return !r.Failed();
}

void WriteAlertData(ByteWriter& w, const AlertDataType& v)
{
    w.U8(v.AlarmMode);
    w.U8(v.IdCodeType);
    w.U8(v.IdCode);
    w.U8(v.AlarmTime);
    w.U8(v.TxTime);
    w.U8(v.RxTime);
    w.U8(v.ChannelSelect);
    w.U8(v.AlarmGroupNo);
    w.U8(v.Cycles);
    w.U8(v.LoneWorkerOn);
    w.U8(v.PreAlertTime);
    w.U8(v.LoneWorkerTime);
}

bool ReadAlertData(ByteReader& r, AlertDataType& v)
{
    v.AlarmMode = r.U8();
    v.IdCodeType = r.U8();
    v.IdCode = r.U8();
    v.AlarmTime = r.U8();
    v.TxTime = r.U8();
    v.RxTime = r.U8();
    v.ChannelSelect = r.U8();
    v.AlarmGroupNo = r.U8();
    v.Cycles = r.U8();
    v.LoneWorkerOn = r.U8();
    v.PreAlertTime = r.U8();
    v.LoneWorkerTime = r.U8();
    return !r.Failed();
}

// ---- Radio settings part --------------------------------------------------------

void WriteRadioData(ByteWriter& w, const RadioDataType& v)
{
    WriteDTMF(w, v.DTMFData);
    WriteTone2(w, v.Tone2Data);
    WriteTone5(w, v.Tone5Data);
    WriteOptionData(w, v.OptionData);
    WriteScanData(w, v.ScanData);
    WriteAlertData(w, v.AlertData);
}

bool ReadRadioData(ByteReader& r, RadioDataType& v)
{
    ReadDTMF(r, v.DTMFData);
    ReadTone2(r, v.Tone2Data);
    ReadTone5(r, v.Tone5Data);
    ReadOptionData(r, v.OptionData);
    ReadScanData(r, v.ScanData);
    ReadAlertData(r, v.AlertData);
    return !r.Failed();
}

// ---- FM table, book, channel references -----------------------------------------

void WriteFMEntry(ByteWriter& w, const FMEntryType& v)
{
    w.I16(v.Number);
    w.I16(v.Used);
    w.Fix(v.Freq);
}

bool ReadFMEntry(ByteReader& r, FMEntryType& v)
{
    v.Number = r.I16();
    v.Used = r.I16();
    r.Fix(v.Freq);
    return !r.Failed();
}

void WriteBookEntry(ByteWriter& w, const BookEntryType& v)
{
    w.I16(v.Index);
    w.Fix(v.CallID);
    w.Fix(v.Name);
}

bool ReadBookEntry(ByteReader& r, BookEntryType& v)
{
    v.Index = r.I16();
    r.Fix(v.CallID);
    r.Fix(v.Name);
    return !r.Failed();
}

void WriteBookFile(ByteWriter& w, const BookFileType& v)
{
    for (const auto& e : v.Entries)
        WriteBookEntry(w, e);
}

bool ReadBookFile(ByteReader& r, BookFileType& v)
{
    for (auto& e : v.Entries)
        ReadBookEntry(r, e);
    return !r.Failed();
}

void WriteChanRefs(ByteWriter& w, const ChanRefsType& v)
{
    w.I16(v.AlertChannel);
    w.I16(v.PriorityChannel1);
    w.I16(v.PriorityChannel2);
}

bool ReadChanRefs(ByteReader& r, ChanRefsType& v)
{
    v.AlertChannel = r.I16();
    v.PriorityChannel1 = r.I16();
    v.PriorityChannel2 = r.I16();
    return !r.Failed();
}

// ---- The settings record --------------------------------------------------------

void WriteFileData(ByteWriter& w, const FileDataType& v)
{
    w.I16(v.BandNo);
    WriteRadioData(w, v.RadioData);
    w.I16(v.UFreDataCount);
    for (const auto& e : v.FMData)
        WriteFMEntry(w, e);
    for (const auto& e : v.BookData)
        WriteBookEntry(w, e);
    w.U8(v.Tone5DecodeTime);
    w.U8(v.PF1Fun);
    w.U8(v.RadioFMOn);
    w.Fix(v.ModelTypeField);
    w.Fix(v.VersionField);
    w.U8(v.PF2Fun);
    w.U8(v.OptionByte30);
}

bool ReadFileData(ByteReader& r, FileDataType& v)
{
    v.BandNo = r.I16();
    ReadRadioData(r, v.RadioData);
    v.UFreDataCount = r.I16();
    for (auto& e : v.FMData)
        ReadFMEntry(r, e);
    for (auto& e : v.BookData)
        ReadBookEntry(r, e);
    v.Tone5DecodeTime = r.U8();
    v.PF1Fun = r.U8();
    v.RadioFMOn = r.U8();
    r.Fix(v.ModelTypeField);
    r.Fix(v.VersionField);
    v.PF2Fun = r.U8();
    v.OptionByte30 = r.U8();
    return !r.Failed();
}

// The stated sizes agree with the members that make them up.
static_assert(kDTMFCodeSize == 16 + 2);
static_assert(kDTMFSize == 20 * kDTMFCodeSize + 12 * 2 + 3);
static_assert(kTone2CodeSize == 2 + 8 + 7);
static_assert(kTone2Size == 28 + 6 * 2 + 32 * kTone2CodeSize);
static_assert(kTone5InfoSize == 3 + 12 + 7);
static_assert(kTone5CodeSize == 2 + 4 + 40 + 7);
static_assert(kTone5Size == 9 + 6 + 6 * 2 + 8 * kTone5InfoSize + 102 * kTone5CodeSize + 16 * 2);
static_assert(kOptionDataSize == OptionDataType::kWordCount * 2 + 12 + 8 + 8);
static_assert(kRadioDataSize ==
              kDTMFSize + kTone2Size + kTone5Size + kOptionDataSize + kScanDataSize + kAlertDataSize);
static_assert(kBookFileSize == kBookEntryCount * kBookEntrySize);
static_assert(kFileDataSize ==
              2 + kRadioDataSize + 2 + kFMEntryCount * kFMEntrySize + kBookFileSize + 3 + 16 + 4 + 2);
