#include "link/PortList.h"

#include <QComboBox>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QSerialPortInfo>

#include <algorithm>

namespace {

std::vector<std::string>& TypedPaths()
{
    static std::vector<std::string> paths;
    return paths;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Path order with runs of digits compared by value: ttyS2 < ttyS10.
bool PathLess(const std::string& a, const std::string& b)
{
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
            if (ie - is != je - js)
                return ie - is < je - js;
            const int c = a.compare(is, ie - is, b, js, je - js);
            if (c != 0)
                return c < 0;
            if (ie - i != je - j)  // "07" and "7": fewer leading zeros first
                return ie - i < je - j;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

SystemPortSource& PortSource()
{
    static SystemPortSource source;
    return source;
}

std::vector<std::string> SystemPorts()
{
    if (PortSource())
        return PortSource()();
    std::vector<std::string> out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        out.push_back(info.systemLocation().toStdString());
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
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

    std::vector<std::string> all = sorted;
    for (const auto& p : typedPaths)
        if (!p.empty() && std::find(all.begin(), all.end(), p) == all.end())
            all.push_back(p);

    std::vector<PortEntry> out;
    for (const auto& dev : all) {
        if (out.size() >= 32767)
            break;
        PortEntry e;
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

std::vector<PortEntry> ListComPorts()
{
    std::vector<std::string> typed;
    for (const auto& p : TypedPaths())
        if (PathExists(p))
            typed.push_back(p);
    return NumberPorts(SystemPorts(), typed);
}

bool IsComPortPresent(int16_t portNo) { return !PortDevice(portNo).empty(); }

int16_t GetFirstComPort()
{
    const auto ports = ListComPorts();
    return ports.empty() ? int16_t{0} : ports.front().Number;
}

int16_t SettleComPort(int16_t savedPort)
{
    return IsComPortPresent(savedPort) ? savedPort : GetFirstComPort();
}

std::string PortDevice(int16_t portNo)
{
    if (portNo < 1)
        return {};
    for (const auto& e : ListComPorts())
        if (e.Number == portNo)
            return e.Device;
    return {};
}

int16_t PortNumberOf(const std::string& device)
{
    for (const auto& e : ListComPorts())
        if (e.Device == device)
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
        if (value > 32767)
            return 0;
    }
    return i == 3 ? int16_t{0} : static_cast<int16_t>(value);
}

PortChoice ChoosePort(const std::vector<PortEntry>& ports, int16_t wanted)
{
    PortChoice c;
    if (ports.empty())
        return c;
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
    const QSignalBlocker quiet(combo);
    combo.clear();
    const auto ports = ListComPorts();
    for (const auto& e : ports)
        combo.addItem(QString::fromStdString(e.Label), QVariant(static_cast<int>(e.Number)));
    combo.setCurrentIndex(-1);
    return ports.empty() ? int16_t{0} : ports.front().Number;
}
