// The serial ports the program offers, and their numbers.
//
// A port is chosen and stored (comPort in mysetup.ini) by number, as "COM"
// followed by that number. Linux has no such numbers, so the program gives
// them: the ports the system lists (QSerialPortInfo), sorted by device path
// with the digits in a name compared as numbers (/dev/ttyS2 before
// /dev/ttyS10), are numbered from 1; then every device path typed in this run
// (AddPortPath) that exists and is not already listed follows in the order it
// was typed. An entry reads "COM1 (/dev/ttyUSB0)".
//
// Everything that turns a port number into a device path or back goes through
// this file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;

struct PortEntry {
    int16_t Number = 0;   // 1, 2, ...
    std::string Device;   // "/dev/ttyUSB0"
    std::string Label;    // "COM1 (/dev/ttyUSB0)"
};

// Numbers the system's ports and the typed paths as described above. Paths
// are taken as given (the caller decides which exist); duplicates and empty
// paths are dropped.
std::vector<PortEntry> NumberPorts(const std::vector<std::string>& systemPorts,
                                   const std::vector<std::string>& typedPaths);

// Adds a device path typed by the user (or named by a test), such as a
// pseudo-terminal /dev/pts/5, to the ports of this run. Kept for the run.
void AddPortPath(const std::string& path);
// Forgets every typed path (tests).
void ClearPortPaths();

// Where the system's ports come from: QSerialPortInfo unless a test puts a
// list of its own in place (an empty function puts QSerialPortInfo back).
using SystemPortSource = std::function<std::vector<std::string>()>;
void SetSystemPortSource(SystemPortSource source);

// The ports present now: the system list and the typed paths that exist.
std::vector<PortEntry> ListComPorts();

// True when a port with this number is present.
bool IsComPortPresent(int16_t portNo);
// The number of the first port present, 0 when there is none.
int16_t GetFirstComPort();
// Start-up: the saved port number when that port is present, else the first
// port present (0 when there is none).
int16_t SettleComPort(int16_t savedPort);

// Device path of a port number, "" when no such port is present.
std::string PortDevice(int16_t portNo);
// Number of a device path among the ports present, 0 when not listed.
int16_t PortNumberOf(const std::string& device);

// The number in an entry text "COM<n>..." (the digits right after "COM"), 0
// when the text does not start that way or the number does not fit.
int16_t PortNoFromEntry(const std::string& entry);

// Which entry the port list shows selected.
struct PortChoice {
    int Row = -1;        // row in the list, -1 when nothing is selected
    int16_t PortID = 0;  // number of the selected port, 0 when none
};

// The entry of port `wanted` when listed, else the first entry; nothing for an
// empty list. The port dialog uses it when it opens (wanted = comPort) and at
// each re-read of the list (wanted = the port chosen so far), so a port that
// goes away moves the choice to the first port and a new port changes nothing.
PortChoice ChoosePort(const std::vector<PortEntry>& ports, int16_t wanted);

// The port dialog's list as it is re-read every second: the ports present now
// and the choice among them for the port chosen so far.
struct PortListState {
    std::vector<PortEntry> Ports;
    PortChoice Choice;
};
PortListState ReadPortList(int16_t wanted);

// Fills a port list box with the ports present: cleared, one entry per port
// (Label as text, Number as item data), nothing selected, and no change
// signal while it fills. Returns the first port's number, 0 when there is
// none. The caller then selects ChoosePort's row.
int16_t FillComPortList(QComboBox& combo);
