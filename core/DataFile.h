// The data file (*.dat), the save copy, the modified test and the new
// document.
//
// A document is the settings record FileData plus the channel list UFreData
// and the channel references ChanRefs. Every file operation passes through
// the save copy (FileDataSave, UFreDataSave, ChanRefsSave); the document
// counts as modified while the live data and the save copy differ in the
// fields IsDataSame compares.
//
// File layout (little-endian, packed):
//   0       9635      settings record of FileDataSave
//   9635    119 * n   n channel records (n = the record's channel count)
//   then    6         the channel references (alert, priority 1, priority 2)
//   then    8         "VQRF" and a 32-bit check of the references and of
//                     file offsets 2 to 7
// Files of the older layout end after the channel records and hold the
// channel references over the first six bytes of DTMF memory M1 (file
// offsets 2 to 7), always three channel slots 0..505; M1's own characters
// never read as such. A reader takes the references after the channels when
// the check at the place the channel count fixes matches them and the head of
// M1 (a changed marker byte does not count), or when the marker there carries
// the check of the earlier release (over every byte before the marker). No
// other byte of the file counts, so a file edited elsewhere keeps its
// references and M1. The marker with a check that matches neither means the
// references or the head of M1 changed since: when those six bytes now read
// as three channel slots, an older writer has put references over M1 and the
// file reads as the older layout; otherwise the references are lost. Without
// the marker or a matching check at that place, the file is of the older
// layout only when those six bytes are channel slots: then the references
// come from them and M1 shows blank (its first six bytes are not part of the
// code). Otherwise M1 stays and the references come from after the channels:
// from the marker and a matching check a whole number of channel records
// further on (a lowered count), else from the six bytes right after the
// channels while they are whole and the file ends before a whole check after
// them (a lost tail: nothing is left to check them by). Otherwise they are
// lost: the file opens with references 0 (the first channel) and M1 as the
// file holds it, and Open says so once. A file cut exactly at the end of its
// channels reads as an older file when its first six bytes of M1 are channel
// slots, as such a file is the same bytes.
//
// Saving writes a temporary file beside the old one and renames it over it
// (core/SafeWrite.h): a failed save leaves the old file as it was. A file
// that cannot be replaced so is written in place; its channel count then
// holds a value no file has (-32768) from the first write until every other
// byte is written and synced, and the count is written last, so a save
// stopped half way leaves a file that is refused ("its last save did not
// finish") rather than one that opens as a mix of two saves. Saving
// never shortens a file: over a longer file the old tail follows the new
// content, and readers never look past what they read. Nothing read is
// trusted: a file shorter than its settings record or than the channel
// records its count announces, a count outside 0..506, a band outside 0..17,
// a channel number outside 1..506 or met twice, or a list without a memory
// channel (1..500) is refused as a whole.
#pragma once

#include "core/ChannelList.h"

#include <array>
#include <string>

extern std::string DataFileName;         // the document's data file; "new.dat" when untitled
extern std::string BookFileName;         // the book import/export file; "new.cb" when new
extern bool IsNewFile;                   // the data has no file of its own yet
extern std::array<bool, 3> GridCopyValid;  // per grid of the main window: a row may be pasted

// Number of used FM memories of FileData (entries 0..99).
int GetFMCount();

// True when the live data equals the save copy in every compared field.
bool IsDataSame();
bool IsDataModified();  // !IsDataSame()

// The save copy from the live data (band, model type and "V200" written into
// FileData first). A channel number met twice keeps only its first channel.
void PrepareSaveData();
// The live data from the save copy: references, settings, band (text and
// limits) and channels.
void ApplyFileData();

// Writes the document to DataFileName (SaveFile()) or to Path.
// Only when the file has been written whole does the save copy take the live
// data, IsNewFile become false and (for Path) DataFileName become Path. On
// any failure: "file error.", and the save copy, IsNewFile and DataFileName
// stay as they were (so the document stays modified). Returns success.
bool SaveFile();
bool SaveFile(const std::string& Path);

// Opens a data file as the document (OpenFile() reads DataFileName). The file
// is read into a scratch copy; only a whole, valid file of an accepted model
// type ("VQ_68SV", "VQ_68SU", "VQ_68UV") and a version paired with "V200"
// becomes the document: then ModelType takes the stored model field as it is,
// the file's band becomes the current band, the main window is redrawn,
// IsNewFile becomes false and DataFileName the file; when the file's channel
// references are lost, a message says so. Otherwise "file error." with a
// second line naming the file and why (the system's reason when it cannot be
// read, "not a data file of this program", "too short for its channel
// count", ...), or text 9033 for another model, 9065 for a version text that
// is not "V" and three digits, the hand-over question for an unpaired
// version; and the document, its save copy, its name and its band stay
// exactly as they were. Returns true when the file became the document.
bool OpenFile();
bool OpenFile(const std::string& Path);

// Default data files for a new document; silent. LoadDataFile takes the whole
// file (keeping the current band); LoadSetFile only its settings record, with
// the default channels. A file that cannot be read or is not valid leaves the
// live data as it was and makes the save copy from it. Return success.
bool LoadDataFile(const std::string& Path);
bool LoadSetFile(const std::string& Path);

// The default data file of a model type and band variant:
// <program folder>/Init/<trimmed model type>_<band>.dat, and the fallback
// <program folder>/Init/QX40UV_0.dat (settings only).
std::string InitFileName(const std::string& modelType, int bandNo);
std::string InitFallbackFileName();

// The new-document set-up: untitled "new.dat", defaults, default channels,
// then (unless SkipInitFile is set) LoadInitFile.
void InitNewData();
// The default data file of ModelType and FreBandNo when it exists, otherwise
// the settings of the fallback file.
void LoadInitFile();
// File New: InitNewData, then the main window is redrawn (RedrawGrid).
void NewFile();
