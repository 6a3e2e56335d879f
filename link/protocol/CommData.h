// Runners of the block codecs: before a write every encoder fills its blocks
// of the block list; after a full read every decoder turns the blocks read
// into the live settings.
#pragma once

// True when every encoder of the last SetAllCommData succeeded. SetAllCommData
// sets it before the encoders run; an encoder that fails clears it after
// showing its own message, and the write must then not start.
extern bool WriteDataOK;

// WriteDataOK := true, then the encoders in this order, each appending its
// blocks at level 1 (the order in which a write sends them):
// SetCommDataByFrequency, SetCommDataByOption, SetCommDataByKillStunCode,
// SetCommDataByDTMF, SetCommDataByAlert, SetCommDataByDTMFCommuBook,
// SetCommDataBy2Tone, SetCommDataBy5Tone, SetCommDataByScan,
// SetCommDataByOptionText. A failing encoder does not stop the later ones.
// Lasting changes of the live data: the book is sorted, the DTMF own ID is
// completed to three digits and the two-tone counters are recomputed.
void SetAllCommData();

// The decoders of a full read, in this order: GetCommDataByFrequency,
// GetCommDataByOption, GetCommDataByKillStunCode, GetCommDataByAlert,
// GetCommDataByOptionText, GetCommDataByScan, GetCommDataByDTMF,
// GetCommDataByDTMFCommuBook, GetCommDataBy2Tone, GetCommDataBy5Tone.
// The embedded information decoder is not among them.
void GetAllCommData();

