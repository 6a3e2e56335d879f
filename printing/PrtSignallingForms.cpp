// The DTMF, two-tone and five-tone sections load their dialogs hidden and
// print them; each dialog goes when its section ends, also when it fails.
#include "core/Records.h"
#include "fivetone/Frm5Tone.h"
#include "printing/FormReader.h"
#include "printing/PrintRun.h"
#include "printing/PrtSignalling.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"

void Prt_DTMF(PagePrinter& p)
{
    FrmDTMF form;
    PrintDTMFSection(p, FormReader(&form));
}

void Prt_2Tone(PagePrinter& p)
{
    Frm2Tone form;
    Print2ToneSection(p, FormReader(&form));
}

void Prt_5Tone(PagePrinter& p)
{
    Frm5Tone form;
    // The record as it is right after the load.
    const Tone5Type record = Tone5Data;
    Print5ToneSection(p, FormReader(&form), record);
}
