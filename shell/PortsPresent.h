// Start-up's check of the saved serial port.
#pragma once

// Sets comPort and comPath for this run from the saved ones (ReadMySetup) and
// the ports present (SettleSavedPort in link/PortList.h). The device path is
// written back to mysetup.ini, except when the saved one is not there now: it
// stays comPath for this run and is kept for the next start, so a transfer
// opens that device or nothing (never the port that has the number), and the
// cable is found again once it is plugged in. comPort itself is written by
// WriteMySetupAtStart.
void SettleComPortAtStart();
