// Defaults of the settings record and of the embedded information record,
// the communication-book sort and the model-type text converters.
#pragma once

#include "core/Records.h"

#include <string>

// Resets the radio settings part and the book of FileData, in this order:
// SetDTMFDefault, Set2ToneDefault, SetToneDefault, SetOptionDefault,
// SetScanDefault, SetAlertDefault, SetBookDefault. Leaves BandNo,
// UFreDataCount, the FM table, ModelTypeField, VersionField, OptionByte30 and
// ChanRefs as they are.
void SetAllDefault();

// Every member of DTMFData.
void SetDTMFDefault();
// The two-tone header of Tone2Data; leaves the decode coefficients, the
// third and fourth tones and the code list alone.
void Set2ToneDefault();
// Two-tone code list (counters, tones, Empty), the five-tone record (header,
// user tones, information codes, list codes) and FileData.Tone5DecodeTime.
// Names and the five-tone PTT-ID codes stay.
void SetToneDefault();
// The 32 option words, OptionText12, and FileData's PF1Fun, PF2Fun, RadioFMOn.
// The two 8-character texts and OptionByte30 stay.
void SetOptionDefault();
// Scan bytes to 0 except the two scan back times (5); WaitTime stays.
void SetScanDefault();
// Alert bytes to 0 except PreAlertTime (1) and LoneWorkerTime (5).
void SetAlertDefault();
// Every book entry: Index = position, CallID and Name blank.
void SetBookDefault();
// FM entries: Number = index + 1, free, "00000000"; entries 0 and 100 in use
// at "01080000" (108.0 MHz).
void SetFMDefault();

// Embedded information defaults from today's local date; the date fields take
// the system's short date format.
void SetEMGDefault();
// The same for a given date and its short date text (used by SetEMGDefault and
// by tests).
void SetEMGDefaultFor(int year, int month, int day, const std::string& shortDate);

// Sorts BookData by call ID (blank IDs last) and renumbers the indexes.
void SortBookData();
// The same for any book.
void SortBookEntries(std::array<BookEntryType, kBookEntryCount>& book);

// Shown model text for a stored model type, and back.
std::string ModelTypeShow(const std::string& modelType);
std::string ModelTypeByShow(const std::string& shown);
