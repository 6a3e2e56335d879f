// The DTMF, two-tone and five-tone sections, printed from their dialogs as
// the loads of those dialogs leave them (Prt_DTMF, Prt_2Tone and Prt_5Tone
// in printing/PrintRun.h load the dialog and call these).
#pragma once

class FormReader;
class PagePrinter;
struct Tone5Type;

// One page: the options with their captions, the side tone, then the 16
// code memories, the PTT-ID begin and end codes, the kill and stun codes.
void PrintDTMFSection(PagePrinter& p, const FormReader& dialog);
// One page: the tones and sequence, then the times, then the codes in use
// of the code grid, two to a line.
void Print2ToneSection(PagePrinter& p, const FormReader& dialog);
// The settings, the eight information codes and the PTT-ID codes from the
// dialog; the information codes and the code list (every code with 1 to 40
// digits) from `record`, the five-tone record as it was when the dialog was
// loaded. The code list breaks pages when a page is full.
void Print5ToneSection(PagePrinter& p, const FormReader& dialog, const Tone5Type& record);
