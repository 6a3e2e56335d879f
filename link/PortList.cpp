/*
 * Turns the system's serial ports, plus paths the user typed, into entries numbered COM1, COM2 and
 * so on. SystemPorts swaps each port for its stable by-id name where one exists, ListComPorts adds
 * the typed paths that exist and lead to no listed device, and NumberPorts sorts and numbers the
 * result. The lookups by number or by path (PortDevice, PortNumberOf, GetFirstComPort) call
 * ListComPorts afresh each time, so a number always refers to the list as it is now. The typed
 * paths, the port source and the stable-name folder are process-wide statics.
 */
#include "link/PortList.h"

#include "core/Config.h"
#include "core/Globals.h"

#include <QComboBox>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QSerialPortInfo>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

// Function-local static, made on first use; it holds the paths in the order they were first typed,
// without duplicates.
std::vector<std::string>& TypedPaths()
{
    static std::vector<std::string> paths;
    return paths;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Path order with runs of digits compared by value: ttyS2 < ttyS10.
bool PathLess(const std::string& a, const std::string& b)
{
    // Separate indexes are needed because digit runs of different lengths move each string on by a
    // different amount.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && IsDigit(a[ie])) ++ie;
            while (je < b.size() && IsDigit(b[je])) ++je;
            // Compare the runs by value: strip leading zeros, then length, then digits.
            std::size_t is = i, js = j;
            while (is + 1 < ie && a[is] == '0') ++is;
            while (js + 1 < je && b[js] == '0') ++js;
            // Once leading zeros are gone, a longer run is the larger number: "10" has 2 digits
            // and "2" has 1, so ttyS2 sorts first.
            if (ie - is != je - js)
                return ie - is < je - js;
            // Runs of equal length compare by character in the same order as by value.
            const int c = a.compare(is, ie - is, b, js, je - js);
            if (c != 0)
                return c < 0;
            if (ie - i != je - j)  // "07" and "7": fewer leading zeros first
                return ie - i < je - j;
            i = ie;
            j = je;
        } else {
            // The compare is unsigned, so bytes above 0x7F sort after ASCII.
            if (a[i] != b[j])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    // Whichever string has less left sorts first: "ttyS" before "ttyS1". Equal strings give false,
    // as a strict order must.
    return a.size() - i < b.size() - j;
}

SystemPortSource& PortSource()
{
    // Empty by default, which means the system list from QSerialPortInfo is used.
    static SystemPortSource source;
    return source;
}

std::string& StableFolderSet()
{
    static std::string folder;
    return folder;
}

std::string StableNameFolder()
{
    if (!StableFolderSet().empty())
        return StableFolderSet();
    // A port source put in place with no folder named gives "", so SystemPorts gets no stable
    // names.
    return PortSource() ? std::string() : std::string("/dev/serial/by-id");
}

// The stable names in the folder, by the device each leads to; the first name
// in path order where several lead to one device.
std::map<std::string, std::string> StableNames()
{
    std::map<std::string, std::string> names;
    const std::string folder = StableNameFolder();
    if (folder.empty())
        return names;
    std::error_code ec;
    std::vector<std::string> links;
    // The error_code forms end the loop without throwing, so a missing folder yields an empty map.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        links.push_back(it->path().string());
    std::sort(links.begin(), links.end(), PathLess);
    for (const auto& link : links) {
        std::error_code gone;
        // A dangling link fails to resolve and is skipped.
        const auto target = std::filesystem::canonical(link, gone);
        if (!gone)
            names.emplace(target.string(), link);  // keeps the first
    }
    return names;
}

// The system's ports, each under its stable name when it has one.
std::vector<std::string> SystemPorts()
{
    std::vector<std::string> out;
    if (PortSource()) {
        out = PortSource()();
    } else {
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            out.push_back(info.systemLocation().toStdString());
    }
    // A port keeps its own path unless a stable name resolves to the same device; /dev/ttyUSB0
    // then becomes its by-id link.
    const auto names = StableNames();
    if (!names.empty())
        for (auto& port : out)
            if (const auto it = names.find(DeviceOf(port)); it != names.end())
                port = it->second;
    return out;
}

bool PathExists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

}  // namespace

std::vector<PortEntry> NumberPorts(const std::vector<std::string>& systemPorts,
                                   const std::vector<std::string>& typedPaths)
{
    std::vector<std::string> sorted;
    for (const auto& p : systemPorts)
        if (!p.empty())
            sorted.push_back(p);
    std::sort(sorted.begin(), sorted.end(), PathLess);
    // After sorting, equal paths sit next to each other, so unique drops every duplicate.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

    std::vector<std::string> all = sorted;
    for (const auto& p : typedPaths)
        if (!p.empty() && std::find(all.begin(), all.end(), p) == all.end())
            all.push_back(p);

    std::vector<PortEntry> out;
    for (const auto& dev : all) {
        // The cap keeps every number within int16_t.
        if (out.size() >= 32767)
            break;
        PortEntry e;
        // Numbers follow position only. System [/dev/ttyS10, /dev/ttyS2] and typed [/dev/pts/5]
        // give COM1 /dev/ttyS2, COM2 /dev/ttyS10, COM3 /dev/pts/5.
        e.Number = static_cast<int16_t>(out.size() + 1);
        e.Device = dev;
        e.Label = "COM" + std::to_string(e.Number) + " (" + dev + ")";
        out.push_back(std::move(e));
    }
    return out;
}

void AddPortPath(const std::string& path)
{
    auto& paths = TypedPaths();
    if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end())
        paths.push_back(path);
}

void ClearPortPaths() { TypedPaths().clear(); }

void SetSystemPortSource(SystemPortSource source) { PortSource() = std::move(source); }

void SetStableNameFolder(const std::string& folder) { StableFolderSet() = folder; }

std::string DeviceOf(const std::string& path)
{
    std::error_code ec;
    const auto device = std::filesystem::canonical(path, ec);
    return ec ? path : device.string();
}

std::vector<PortEntry> ListComPorts()
{
    const std::vector<std::string> system = SystemPorts();
    std::vector<std::string> devices;
    for (const auto& p : system)
        devices.push_back(DeviceOf(p));
    // A typed path is offered while it exists, once, and not when it leads to
    // a port listed already.
    std::vector<std::string> typed;
    for (const auto& p : TypedPaths()) {
        if (!PathExists(p))
            continue;
        const std::string device = DeviceOf(p);
        if (std::find(devices.begin(), devices.end(), device) != devices.end())
            continue;
        // The device is recorded as well, so two typed paths to the same device yield only one
        // entry.
        devices.push_back(device);
        typed.push_back(p);
    }
    // System ports are passed unresolved, and the typed paths are ones already filtered here.
    return NumberPorts(system, typed);
}

bool IsComPortPresent(int16_t portNo) { return !PortDevice(portNo).empty(); }

int16_t GetFirstComPort()
{
    const auto ports = ListComPorts();
    return ports.empty() ? int16_t{0} : ports.front().Number;
}

SettledPort SettleSavedPort(int16_t savedPort, const std::string& savedPath)
{
    SettledPort settled;
    if (!savedPath.empty() && PathExists(savedPath)) {
        if (PortNumberOf(savedPath) == 0)
            AddPortPath(savedPath);  // typed in an earlier run
        // The number is looked up again after the add, because a newly added typed path is
        // numbered after every system port.
        settled.Number = PortNumberOf(savedPath);
        settled.SavedPathPresent = settled.Number > 0;
    }
    if (!settled.SavedPathPresent) {
        std::vector<int> present;
        for (const auto& e : ListComPorts())
            present.push_back(e.Number);
        // A saved device that is gone leaves the first port, as a saved
        // number that is gone does: never the device that has its number now.
        settled.Number = ChooseComPort(savedPath.empty() ? savedPort : int16_t{0}, present);
    }
    settled.Device = PortDevice(settled.Number);
    return settled;
}

std::string TransferDevice(int16_t portNo)
{
    // The kept path applies only to the chosen port; any other number is resolved against the
    // current list.
    if (portNo > 0 && portNo == comPort && !comPath.empty())
        return comPath;
    return PortDevice(portNo);
}

std::string PortDevice(int16_t portNo)
{
    // Numbering starts at 1, so 0 and negative numbers skip the listing altogether.
    if (portNo < 1)
        return {};
    for (const auto& e : ListComPorts())
        if (e.Number == portNo)
            return e.Device;
    return {};
}

int16_t PortNumberOf(const std::string& device)
{
    if (device.empty())
        return 0;
    const std::string target = DeviceOf(device);
    for (const auto& e : ListComPorts())
        if (e.Device == device || DeviceOf(e.Device) == target)
            return e.Number;
    return 0;
}

int16_t PortNoFromEntry(const std::string& entry)
{
    if (entry.compare(0, 3, "COM") != 0)
        return 0;
    int value = 0;
    std::size_t i = 3;
    for (; i < entry.size() && IsDigit(entry[i]); ++i) {
        value = value * 10 + (entry[i] - '0');
        // The check runs at every digit, so the value never grows past what int16_t holds.
        if (value > 32767)
            return 0;
    }
    // "COM" followed by no digit gives 0. "COM3 (/dev/ttyS2)" gives 3, because reading stops at
    // the space.
    return i == 3 ? int16_t{0} : static_cast<int16_t>(value);
}

PortChoice ChoosePort(const std::vector<PortEntry>& ports, int16_t wanted)
{
    PortChoice c;
    if (ports.empty())
        return c;
    // The first row is the fallback whenever wanted is not listed, including a wanted of 0.
    c.Row = 0;
    for (std::size_t i = 0; i < ports.size(); ++i)
        if (ports[i].Number == wanted) {
            c.Row = static_cast<int>(i);
            break;
        }
    c.PortID = ports[static_cast<std::size_t>(c.Row)].Number;
    return c;
}

PortListState ReadPortList(int16_t wanted)
{
    PortListState s;
    s.Ports = ListComPorts();
    s.Choice = ChoosePort(s.Ports, wanted);
    return s;
}

int16_t FillComPortList(QComboBox& combo)
{
    // The blocker lifts when the function returns, after the list is filled.
    const QSignalBlocker quiet(combo);
    combo.clear();
    const auto ports = ListComPorts();
    for (const auto& e : ports)
        combo.addItem(QString::fromStdString(e.Label), QVariant(static_cast<int>(e.Number)));
    combo.setCurrentIndex(-1);
    return ports.empty() ? int16_t{0} : ports.front().Number;
}
