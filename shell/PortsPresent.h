// Start-up's check of the saved serial port.
#pragma once

// Sets comPort and comPath for this run from the saved ones (ReadMySetup) and
// the ports present (SettleSavedPort in link/PortList.h). The device path is
// written back to mysetup.ini, except when the saved one is not there now: it
// is kept for the next start, so the cable is found again once it is plugged
// in. comPort itself is written by WriteMySetupAtStart.
void SettleComPortAtStart();
