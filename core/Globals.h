// Run-wide state of the program that is not part of a record: the document's
// and the radio's identity, transfer state, grid editing state and the
// configuration switches read at start-up. Each has the start-up value the
// program begins with; start-up (and tests) may reset them with ResetGlobals().
#pragma once

#include <cstdint>
#include <string>

// Document identity.
extern std::string ModelType;   // "VQ_68UV"; after Open the stored 16-character field
extern std::string ModelName;   // ModelTypeShow(ModelType)
extern std::string FreBandText; // band ranges text of the data
extern int16_t FreBandNo;       // band variant 0..17 of the data

// Radio identity, as reported by the last identification.
extern std::string RadioModelType;
extern int16_t RadioBandNo;
extern std::string RadioBandText;
extern std::string RadioVersion;

// Transfer state.
extern int16_t CommMode;        // 0 idle, 1 read, 2 write, 3 embedded information
extern int16_t comPort;         // serial port number, 0 for none
extern std::string comPath;     // device path of comPort as chosen ("/dev/serial/by-id/..."), "" for none
extern std::string PassWord;    // radio password typed in this run, never stored
extern int32_t ReplyOffset;     // start of a reply in the received bytes
extern bool NoEcho;             // the line gives no echo of our own frames

// Grid editing state.
extern int16_t EditFreNo;
extern int16_t GridEditRow;
extern int16_t GridEditCol;

// FM broadcast limits in MHz.
extern double FMFreMin;
extern double FMFreMax;

// Switches.
extern int16_t HelpAvailable;
extern int16_t PrintAvailable;
extern int16_t SkipInitFile;
extern bool InitMode;
extern bool FactoryTestMode;

// mysetup.ini values.
extern bool IsFirstRun;
extern int16_t Handshaking;
extern int16_t StopBit;
extern int16_t FactoryFres;

// The data version this program writes and calls its own.
inline constexpr const char* kOwnVersion = "V200";

// Puts every global above back to its start-up value.
void ResetGlobals();
