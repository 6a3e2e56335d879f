/*
 * Defines the run-wide globals declared in Globals.h and gives them their start-up values through
 * ResetGlobals, which a file-local static object calls during static initialization, so the values
 * are in place before main runs.
 */
#include "core/Globals.h"

std::string ModelType;
std::string ModelName;
std::string FreBandText;
int16_t FreBandNo = 0;

std::string RadioModelType;
int16_t RadioBandNo = 0;
std::string RadioBandText;
std::string RadioVersion;

int16_t CommMode = 0;
int16_t comPort = 0;
std::string comPath;
std::string PassWord;
int32_t ReplyOffset = 0;
bool NoEcho = true;

int16_t EditFreNo = 0;
int16_t GridEditRow = 0;
int16_t GridEditCol = 0;

double FMFreMin = 88.0;
double FMFreMax = 108.0;

int16_t HelpAvailable = 0;
int16_t PrintAvailable = 0;
int16_t SkipInitFile = 0;
bool InitMode = false;
bool FactoryTestMode = false;

bool IsFirstRun = false;
int16_t Handshaking = 0;
int16_t StopBit = 0;
int16_t FactoryFres = 0;

namespace {
// Its definition follows every global above because objects in one translation unit are
// initialized in definition order; defined any earlier, its constructor would assign to strings
// not yet constructed.
struct Init {
    Init() { ResetGlobals(); }
} init;
}  // namespace

void ResetGlobals()
{
    ModelType = "VQ_68UV";
    ModelName = "VQ_68UV";
    FreBandText = "UHF(400 - 480 MHz) VHF(136 - 174 MHz)";
    FreBandNo = 0;
    RadioModelType = "VQ_68UV";
    RadioBandNo = 0;
    RadioBandText.clear();
    RadioVersion = "V200";
    CommMode = 0;
    comPort = 0;
    comPath.clear();
    PassWord.clear();
    ReplyOffset = 0;
    NoEcho = true;
    EditFreNo = GridEditRow = GridEditCol = 0;
    FMFreMin = 88.0;
    FMFreMax = 108.0;
    HelpAvailable = PrintAvailable = SkipInitFile = 0;
    InitMode = false;
    FactoryTestMode = false;
    IsFirstRun = false;
    Handshaking = StopBit = FactoryFres = 0;
}
