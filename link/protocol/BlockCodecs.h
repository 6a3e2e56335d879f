// The block codecs of the radio's settings (all but the channel codec).
//
// Each encoder (SetCommDataBy...) reads the live settings and appends its
// blocks at level 1 to the block list with AddBlockWithData; each decoder
// (GetCommDataBy...) looks its blocks up with FindBlock and writes the live
// settings. SetAllCommData and GetAllCommData (CommData.h) run them in the
// radio's order.
//
// Encoders: a value an encoder cannot put into its block refuses the write:
// the encoder shows a message naming itself ("SetCommDataByOptionError" and
// so on) and clears WriteDataOK; blocks it appended before stay in the list.
// No encoder lets an exception escape.
//
// Decoders accept every byte value and store only values in range: a list
// index, a response, a tone standard, a tone length or a code length that lies
// outside its field becomes the field's default (or no code). A block that is
// missing from the list, or shorter than its layout, reads as zero bytes.
#pragma once

#include "core/Records.h"

#include <cstdint>

struct BlockRec;

// ---- Function options: block 0x0100/0 (32 bytes) -------------------------------
// Carries OptionData (all words but RadioDisplayStyle and RadioMemChannel),
// DTMFData.Ani and .SendTime, and FileData.PF1Fun, .PF2Fun, .RadioFMOn and
// .OptionByte30. Encoder error: a field that does not fit its byte or bit.
void SetCommDataByOption();
void GetCommDataByOption();

// ---- Alert 0x0300/0, scan 0x0301/0, option texts 0x0302/0 (16 bytes each) -----
// Alert: AlertData (not AlarmGroupNo; byte 7 is sent as 0) and
// ChanRefs.AlertChannel. Scan: ScanData (not Reserved), ChanRefs.PriorityChannel1
// and .PriorityChannel2. Option texts: OptionData.OptionText8A, .OptionText8B.
void SetCommDataByAlert();
void GetCommDataByAlert();
void SetCommDataByScan();
void GetCommDataByScan();
void SetCommDataByOptionText();
void GetCommDataByOptionText();

// ---- Remote kill 0x0207/0 and stun 0x0208/0 codes (16 bytes each) ---------------
// Up to 14 digits packed two per byte in bytes 0-6, digit count in byte 7.
// Encoder error: a code digit that is not hexadecimal.
void SetCommDataByKillStunCode();
void GetCommDataByKillStunCode();

// ---- Communication book: 0x0400/i call IDs (5 bytes), 0x0401/i names (8) -------
// The encoder sorts the live book first (SortBookData) and sends the 128
// entries in pairs 0x0400/i, 0x0401/i.
void SetCommDataByDTMFCommuBook();
void GetCommDataByDTMFCommuBook();

// ---- DTMF: settings 0x0201/0, PTT-ID 0x0203/0 and 0x0204/0, memories
// 0x0200/0..15 (16 bytes each) --------------------------------------------------
// The encoder writes the completed own ID back into DTMFData.OwnID.
// Encoder error: a field that does not fit its byte, an own ID that is a
// number but not made of digits only.
void SetCommDataByDTMF();
void GetCommDataByDTMF();
// True for the ASCII digits 0-9 and the upper-case letters A-F.
bool IsHexDigitByte(uint8_t b);

// ---- Embedded information: 0x0800/0..6 (32 bytes each) ----------------------------
// Fills EmbeddedMessage (not Version or ModelText). A band index outside the
// 18 band variants reads as 0.
void GetCommDataByEmbeddedMessage();

// ---- Two-tone: settings 0x0501/0 (32), empty bitmap 0x0502/0 (16), codes
// 0x0500/0..31 (16) ----------------------------------------------------------------
// Timer counter of a header tone F (0.1 Hz): 0 for F <= 0, else the nearest
// whole number to 36000000 / (F * 0.2), halves to even.
int32_t Get2ToneCount(int32_t F);
// Timer counter of a code tone F (0.1 Hz): the nearest whole number to
// 36000000 / (F * 1.6), halves to even; 0 for F <= 0.
int32_t Get2ToneCodeCount(int32_t F);
// Decode coefficient byte (0..255) of the tone F (0.1 Hz) taken at 1/Divisor
// of its frequency (Divisor 1, 2 or 3). A tone of 0 gives 128.
int16_t Get2ToneCoef(int32_t F, int Divisor);
// Recomputes the counters of the live Tone2Data: the two header counters and
// those of every entry in use (free entries keep theirs). Throws when a
// counter does not fit two bytes (a nonzero header tone below 274.7 Hz, a
// nonzero code tone below 34.4 Hz); the record is then left unchanged.
void Set2ToneCount();
// Encoder error: a counter that does not fit (see Set2ToneCount), a sequence
// tone of 3276.8 Hz or more.
void SetCommDataBy2Tone();
void GetCommDataBy2Tone();

// ---- Five-tone: settings 0x0601/0 (32), PTT-ID 0x0205/0 and 0x0206/0 (16),
// information codes 0x0603/0..7 (32), empty bitmap 0x0602/0 (16), list codes
// 0x0600/0..99 (32) ------------------------------------------------------------------
// The encoders work on copies; the live Tone5Data is never changed by a write.
// The three SetCommData5Tone... helpers throw std::runtime_error on a value
// they cannot send; SetCommDataBy5Tone reports it under its own name.
// Encoder error: a self-ID position below SelfIDLen that holds no decimal digit,
// one of the five word settings outside 0..255, a code digit that is not
// hexadecimal, a PTT-ID code of more than 24 digits, a list code of more than
// 40, an information code of more than 12.
void SetCommDataBy5Tone();
// Appends the PTT-ID code Entry as block Address/0 (16 bytes). A ToneLength
// outside 3..10 is set to 7 in Entry (the caller's copy). A PTT-ID block has no
// room for a name, so NameFlag sends none.
void SetCommData5TonePttId(Tone5CodeType& Entry, int32_t Address, int16_t NameFlag);
// Appends the eight information-code blocks of Tone5Data.
void SetCommData5ToneInfo();
// Appends the hundred list-code blocks of Tone5Data; names are sent when
// NameFlag is not 0.
void SetCommData5ToneList(int16_t NameFlag);

void GetCommDataBy5Tone();
// Decodes PTT-ID block Address/0 into Entry; the layout starts at byte Base.
// Name and Empty are not carried and stay.
void Get5TonePttId(Tone5CodeType& Entry, int32_t Address, int16_t Base, int16_t NameFlag);
// Decodes one information-code block; Base is the offset of byte 0, NameBase
// the offset the name position counts from.
void Get5ToneInfo(Tone5InfoType& Entry, const BlockRec& Block, int16_t NameBase, int16_t Base);
// Decodes one list-code block (not Empty, which the bitmap carries); the name
// is read when NameFlag is not 0.
void Get5ToneListCode(Tone5CodeType& Entry, const BlockRec& Block, int16_t NameBase, int16_t Base,
                      int16_t NameFlag);
