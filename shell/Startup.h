// Start-up of the program: configuration, the new document, the built-in
// tables, the main window, then the batch flags and Setting.ini.
#pragma once

#include <functional>
#include <vector>

// Where start-up learns which serial ports are present (numbers in list order).
using PresentPortsSource = std::function<std::vector<int>()>;

// Sets GridEditRow and GridEditCol to 0.
void ResetGridEditState();

// The start-up sequence. The program folder (SetAppPath) must be set and a
// QApplication must exist. Returns once the main window is shown; the program
// then runs on window events. presentPorts replaces the machine's port list
// (tests); empty means PresentPortNumbers().
void Main(const PresentPortsSource& presentPorts = {});
