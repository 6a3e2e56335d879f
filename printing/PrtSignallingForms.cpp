// The DTMF, two-tone and five-tone sections load their dialogs hidden and
// print them. A dialog that this build does not have prints its section with
// empty captions and values.
#include "core/Records.h"
#include "printing/FormReader.h"
#include "printing/PrintRun.h"
#include "printing/PrtSignalling.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"

#include <QWidget>

#include <memory>

#if __has_include("fivetone/Frm5Tone.h")
#include "fivetone/Frm5Tone.h"
#define VQ_HAVE_5TONE 1
#endif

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
#ifdef VQ_HAVE_5TONE
    Frm5Tone form;
    const Tone5Type record = Tone5Data;
    Print5ToneSection(p, FormReader(&form), record);
#else
    const Tone5Type record = Tone5Data;
    Print5ToneSection(p, FormReader(nullptr), record);
#endif
}
