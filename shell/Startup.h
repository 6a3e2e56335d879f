// Start-up of the program: configuration, the new document, the built-in
// tables, the main window, then the batch flags and Setting.ini.
#pragma once

// Sets GridEditRow and GridEditCol to 0.
void ResetGridEditState();

// The start-up sequence. The program folder (SetAppPath) must be set and a
// QApplication must exist. Returns once the main window is shown; the program
// then runs on window events. The serial ports present are those of
// link/PortList.h (tests put a list of their own there).
void Main();
