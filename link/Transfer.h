// The three transfers of the program as the main window starts them: reading
// the radio (Program > Read, toolbar), writing it (Program > Write, toolbar)
// and reading its embedded information (Edit menu, tree).
//
// They run on the program's serial line (link/SerialLink.h) with the port
// numbered comPort (link/PortList.h), the transfer engine
// (link/protocol/Engine.h), the progress and password dialogs, and the hooks
// below for what other parts of the program provide.
#pragma once

#include "link/protocol/CommLink.h"

#include <functional>

class SerialLink;
class TransferEngine;

// Shows the embedded information viewer modally with EmbeddedMessage, at the
// end of a successful embedded-information read. Does nothing until set.
extern std::function<void()> ShowEmbeddedViewer;
// The File menu's Save command, run by the Read command's save question;
// returns whether the document was saved. Until set: the document is written
// to its own file when it has one (SaveFile), and an untitled one is not
// saved (false).
extern std::function<bool()> SaveCommand;

// Program > Read: save question, confirmation, progress dialog; returns once
// the read has ended and its result was shown.
void ReadAllFromRadio();
// Program > Write: confirmation, the encoders, progress dialog; returns once
// the write has ended.
void WriteAllToRadio();
// The embedded information read: returns at once; the exchange runs on in
// the event loop and ends with the viewer (or the failure message).
void ReadRMGDataFromRadio();

// The program's engine and serial line (made on first use).
TransferEngine& ProgramEngine();
SerialLink& ProgramSerialLink();
// Reply timer intervals of the program's link (tests shorten them).
void SetTransferTimings(const LinkTimings& timings);
