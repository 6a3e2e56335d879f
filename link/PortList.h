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
// A USB adapter that the system also names by what it is
// (/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0, a link to
// /dev/ttyUSB0 or whichever node it got this time) is listed, numbered and
// kept under that name, so the same cable keeps its entry whatever order the
// adapters were plugged in. A path that leads to a listed device (a link, a
// by-id name typed in) stands for that device and is not listed twice.
//
// Besides its number, the device path of the chosen port is kept (comPath,
// key "comPath" of mysetup.ini): at start-up the saved path, when present,
// decides the number anew, and a transfer opens that device, so ports that
// come and go never turn the choice to another device.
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

// The folder where the system names USB adapters by what they are:
// /dev/serial/by-id with the system's own port list, none with a list put in
// place by SetSystemPortSource. A test names a folder of links of its own
// here; "" puts the default back.
void SetStableNameFolder(const std::string& folder);

// The device a path leads to: the path with every link resolved, or the path
// itself when it does not exist.
std::string DeviceOf(const std::string& path);

// The ports present now: the system list and the typed paths that exist.
std::vector<PortEntry> ListComPorts();

// True when a port with this number is present.
bool IsComPortPresent(int16_t portNo);
// The number of the first port present, 0 when there is none.
int16_t GetFirstComPort();
// Start-up's port check. A saved path that is present wins: a path the system
// does not list (a typed one) is added to the ports of this run again, and
// the number is that of its entry now. A saved path whose device is not there
// gives the first port present. With no path saved, the saved number stays
// when a port with that number is present, else the first port is taken.
// With no port present: none (0, "").
struct SettledPort {
    int16_t Number = 0;
    std::string Device;          // the entry's device path, "" for none
    bool SavedPathPresent = false;
};
SettledPort SettleSavedPort(int16_t savedPort, const std::string& savedPath);

// The device a transfer opens for port portNo: comPath when portNo is comPort
// and a path is kept, else the device of the port numbered portNo now.
std::string TransferDevice(int16_t portNo);

// Device path of a port number, "" when no such port is present.
std::string PortDevice(int16_t portNo);
// Number of a device path among the ports present, 0 when not listed. A path
// that leads to a listed device (a link to it) gives that device's number.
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
