// Port numbering, the mapping between numbers and device paths, and the
// choice the port list shows.
#include "link/PortList.h"

#include "core/Globals.h"
#include "tests/gui/FakeDev.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixture for the port tests. The typed port paths, the system port source, the stable-name folder
// and the globals are shared by the whole process, so each test starts with no typed paths and
// restores all of them afterwards; without this, one test's ports would show up in the next.
class PortListTest : public ::testing::Test {
protected:
    void SetUp() override { ClearPortPaths(); }
    void TearDown() override
    {
        SetSystemPortSource({});
        SetStableNameFolder("");
        ClearPortPaths();
        ResetGlobals();
    }
    // Replaces the system port source with a lambda that returns its own copy of the given list,
    // so every listing during the test sees exactly these ports.
    static void SystemHas(std::vector<std::string> ports)
    {
        SetSystemPortSource([ports] { return ports; });
    }
};

// Builds entries numbered as given, with device "/dev/ttyX<n>" and text "COM<n>", so ChoosePort
// can be tested without any device; for example, {3, 7} gives COM3 and COM7.
std::vector<PortEntry> Entries(std::initializer_list<int> numbers)
{
    std::vector<PortEntry> out;
    for (int n : numbers)
        out.push_back({static_cast<int16_t>(n), "/dev/ttyX" + std::to_string(n), "COM" + std::to_string(n)});
    return out;
}

}  // namespace

TEST_F(PortListTest, SystemPortsInPathOrderThenTypedPaths)
{
    // Six system entries, with a duplicate "/dev/ttyS2" and an empty path, give four numbered
    // ports: "/dev/ttyS2" gets a lower number than "/dev/ttyS10", so names are not compared as
    // plain text. The typed paths follow with numbers 5 and 6, and the typed "/dev/ttyS10" is not
    // listed again because it is already a system port.
    const auto ports = NumberPorts({"/dev/ttyUSB0", "/dev/ttyS10", "/dev/ttyS2", "/dev/ttyACM0", "/dev/ttyS2", ""},
                                   {"/dev/pts/5", "/dev/ttyS10", "/dev/pts/12"});
    const struct {
        int number;
        const char* device;
        const char* label;
    } want[] = {
        {1, "/dev/ttyACM0", "COM1 (/dev/ttyACM0)"}, {2, "/dev/ttyS2", "COM2 (/dev/ttyS2)"},
        {3, "/dev/ttyS10", "COM3 (/dev/ttyS10)"},   {4, "/dev/ttyUSB0", "COM4 (/dev/ttyUSB0)"},
        {5, "/dev/pts/5", "COM5 (/dev/pts/5)"},     {6, "/dev/pts/12", "COM6 (/dev/pts/12)"},
    };
    ASSERT_EQ(ports.size(), std::size(want));
    for (std::size_t i = 0; i < ports.size(); ++i) {
        EXPECT_EQ(ports[i].Number, want[i].number);
        EXPECT_EQ(ports[i].Device, want[i].device);
        EXPECT_EQ(ports[i].Label, want[i].label);
    }
    // The numbering depends on the set of ports, not on the order they are reported in.
    const auto again = NumberPorts({"/dev/ttyS2", "/dev/ttyACM0", "/dev/ttyS10", "/dev/ttyUSB0"}, {});
    // The third number goes to "/dev/ttyS10" here too, even though it is reported third rather
    // than first.
    EXPECT_EQ(again[2].Device, "/dev/ttyS10");
}

// Row is the index in the list and PortID the number chosen. A wanted number that is listed keeps
// its row; a missing wanted number, or 0, falls back to row 0 and the first port; an empty list
// gives row -1 and number 0.
TEST_F(PortListTest, ChoiceKeepsTheWantedPortOrFallsBackToTheFirst)
{
    const struct {
        const char* name;
        std::vector<PortEntry> ports;
        int wanted;
        int row;
        int portId;
    } cases[] = {
        {"configured port listed", Entries({3, 7}), 7, 1, 7},
        {"configured port missing", Entries({3, 7}), 5, 0, 3},
        {"chosen port unplugged", Entries({3}), 7, 0, 3},
        {"new port does not move the choice", Entries({2, 3, 7}), 7, 2, 7},
        {"no port at all", {}, 7, -1, 0},
        {"nothing configured", Entries({3, 7}), 0, 0, 3},
    };
    for (const auto& c : cases) {
        const PortChoice choice = ChoosePort(c.ports, static_cast<int16_t>(c.wanted));
        EXPECT_EQ(choice.Row, c.row) << c.name;
        EXPECT_EQ(choice.PortID, c.portId) << c.name;
    }
}

// Only an uppercase "COM" at the very start, followed by digits, gives a number. No digits,
// lowercase letters, a prefix further along, or a number too large for a port number all give 0.
TEST_F(PortListTest, NumberOfAnEntryText)
{
    const struct {
        const char* entry;
        int number;
    } cases[] = {
        {"COM12 (/dev/ttyUSB0)", 12}, {"COM3", 3}, {"COM", 0}, {"COMx", 0},
        {"com3", 0},                  {"XCOM3", 0}, {"COM99999", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortNoFromEntry(c.entry), c.number) << c.entry;
}

TEST_F(PortListTest, NumbersMapToDevicesAndBackWhilePresent)
{
    SystemHas({"/dev/ttyUSB0", "/dev/ttyS0"});
    // A typed path stands for a device node such as a pseudo-terminal; it is
    // offered while it exists.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString node = dir.filePath("ttyTyped0");
    // Opening the file for writing creates it, so the typed path exists when the list is read.
    ASSERT_TRUE(QFile(node).open(QIODevice::WriteOnly));
    const std::string pty = node.toStdString();
    AddPortPath(pty);
    AddPortPath("/dev/no-such-device-here");

    // The two system ports come first as 1 and 2 (ttyS0, then ttyUSB0), and the existing typed
    // path follows as 3.
    const auto ports = ListComPorts();
    ASSERT_EQ(ports.size(), 3u);  // the missing typed path is not offered
    EXPECT_EQ(PortDevice(1), "/dev/ttyS0");
    EXPECT_EQ(PortDevice(3), pty);
    EXPECT_EQ(PortNumberOf(pty), 3);
    EXPECT_EQ(PortNumberOf("/dev/ttyUSB0"), 2);
    EXPECT_EQ(PortNumberOf("/dev/no-such-device-here"), 0);
    EXPECT_EQ(PortDevice(4), "");
    EXPECT_EQ(PortDevice(0), "");
    EXPECT_TRUE(IsComPortPresent(3));
    EXPECT_EQ(SettleSavedPort(3, "").Number, 3);
    // Number 9 is not listed, so settling falls back to the first port, number 1.
    EXPECT_EQ(SettleSavedPort(9, "").Number, 1);
    EXPECT_EQ(ReadPortList(3).Choice.PortID, 3);

    // The device goes away: its number leaves the list, and the re-read list
    // moves the choice to the first port.
    ASSERT_TRUE(QFile::remove(node));
    // Presence is checked again on each call, so removing the file is noticed without clearing
    // anything.
    EXPECT_FALSE(IsComPortPresent(3));
    EXPECT_EQ(ReadPortList(3).Choice.PortID, 1);
    EXPECT_EQ(ReadPortList(3).Ports.size(), 2u);

    // With no system ports and no typed paths, every lookup reports no port: number 0 and row -1.
    SystemHas({});
    ClearPortPaths();
    EXPECT_EQ(GetFirstComPort(), 0);
    EXPECT_EQ(SettleSavedPort(1, "").Number, 0);
    EXPECT_EQ(ReadPortList(1).Choice.Row, -1);
}

TEST_F(PortListTest, FillsAListBoxWithoutSelectingOrSignalling)
{
    SystemHas({"/dev/ttyUSB0", "/dev/ttyS0"});
    QComboBox combo;
    combo.addItem("stale entry");
    QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
    // FillComPortList returns 1, the number of the first listed port, not the item count of 2. It
    // replaces the stale entry, keeps each port's number as item data, and leaves no current item,
    // so currentIndexChanged is never emitted.
    EXPECT_EQ(FillComPortList(combo), 1);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), "COM2 (/dev/ttyUSB0)");
    EXPECT_EQ(combo.itemData(1).toInt(), 2);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(changed.count(), 0);

    SystemHas({});
    // An empty system leaves the list empty and returns 0.
    EXPECT_EQ(FillComPortList(combo), 0);
    EXPECT_EQ(combo.count(), 0);
}

namespace {

// Reduces entries to their device paths so whole listings can be compared with a single
// expectation.
std::vector<std::string> Devices(const std::vector<PortEntry>& ports)
{
    std::vector<std::string> out;
    for (const auto& e : ports)
        out.push_back(e.Device);
    return out;
}

}  // namespace

// Adapters are listed under the paths returned by FakeDev::Plug, and the UART under its node. The
// typed node path and the typed stable name both lead to devices already listed, so the list keeps
// three entries.
TEST_F(PortListTest, AdaptersAreListedAndNumberedByTheirStableNames)
{
    FakeDev dev;
    const std::string cableA = dev.Plug("usb-FTDI_Cable_A1-if00-port0", "ttyUSB0");
    const std::string cableB = dev.Plug("usb-Prolific_Cable_B2-if00-port0", "ttyUSB1");
    const std::string uart = dev.Node("ttyS0");  // no stable name: listed as it is
    SystemHas({dev.Node("ttyUSB1"), uart, dev.Node("ttyUSB0")});
    // Typed paths that lead to listed devices are not listed again.
    AddPortPath(dev.Node("ttyUSB0"));
    AddPortPath(cableB);

    const auto first = ListComPorts();
    EXPECT_EQ(Devices(first), (std::vector<std::string>{cableA, cableB, uart}));
    EXPECT_EQ(first[1].Label, "COM2 (" + cableB + ")");
    // A lookup by node follows the node to its adapter's entry, so ttyUSB1 gives cable B's number,
    // 2.
    EXPECT_EQ(PortNumberOf(dev.Node("ttyUSB1")), 2) << "the node leads to its adapter's entry";
    EXPECT_EQ(PortNumberOf(cableB), 2);

    // Plugged in the other order, the cables keep their entries.
    dev.Plug("usb-FTDI_Cable_A1-if00-port0", "ttyUSB1");
    // The nodes are swapped. The listing stays the same, and ttyUSB1 now leads to cable A, number
    // 1.
    dev.Plug("usb-Prolific_Cable_B2-if00-port0", "ttyUSB0");
    const auto again = ListComPorts();
    EXPECT_EQ(Devices(again), Devices(first));
    EXPECT_EQ(PortNumberOf(dev.Node("ttyUSB1")), 1);
}

// Each case starts from no adapters, plugs the case's adapters, and lists the UART plus their
// nodes. A saved path wins over the saved number whenever that path is present. For example, cable
// B saved as 1 becomes 2 once cable A is also plugged in, and a missing saved cable gives the
// first port rather than its old number.
TEST_F(PortListTest, ASavedPathNeverTurnsToAnotherDevice)
{
    FakeDev dev;
    const std::string uart = dev.Node("ttyS0");
    QTemporaryDir elsewhere;
    const std::string typed = elsewhere.filePath("pts7").toStdString();
    ASSERT_TRUE(QFile(QString::fromStdString(typed)).open(QIODevice::WriteOnly));
    const std::string cableA = dev.ById() + "/usb-FTDI_Cable_A1-if00-port0";
    const std::string cableB = dev.ById() + "/usb-Prolific_Cable_B2-if00-port0";

    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> plugged;  // adapter id, node
        int savedNo;
        std::string savedPath;
        int number;          // comPort of the run
        std::string device;  // its device
        bool savedPresent;
    } cases[] = {
        {"another cable plugged in before it", {{"usb-FTDI_Cable_A1-if00-port0", "ttyUSB1"},
                                                {"usb-Prolific_Cable_B2-if00-port0", "ttyUSB0"}},
         1, cableB, 2, cableB, true},
        {"the cable before it pulled out", {{"usb-Prolific_Cable_B2-if00-port0", "ttyUSB0"}}, 2, cableB, 1, cableB,
         true},
        {"saved under its node, found under its stable name", {{"usb-Prolific_Cable_B2-if00-port0", "ttyUSB3"}}, 2,
         dev.Node("ttyUSB3"), 1, cableB, true},
        {"typed path of an earlier run", {{"usb-FTDI_Cable_A1-if00-port0", "ttyUSB0"}}, 1, typed, 3, typed, true},
        {"the saved cable is not there: the first port, not its old number",
         {{"usb-FTDI_Cable_A1-if00-port0", "ttyUSB0"}}, 2, cableB, 1, cableA, false},
        {"no path saved: by number", {{"usb-FTDI_Cable_A1-if00-port0", "ttyUSB0"}}, 2, "", 2, uart, false},
    };
    for (const auto& c : cases) {
        for (const char* id : {"usb-FTDI_Cable_A1-if00-port0", "usb-Prolific_Cable_B2-if00-port0"})
            for (const char* node : {"ttyUSB0", "ttyUSB1", "ttyUSB3"})
                dev.Unplug(id, node);
        std::vector<std::string> system = {uart};
        for (const auto& [id, node] : c.plugged) {
            dev.Plug(id, node);
            system.push_back(dev.Node(node));
        }
        SystemHas(system);
        // Clearing the typed paths stands for a new run, so a path typed in an earlier case is not
        // still listed.
        ClearPortPaths();  // a new run
        const SettledPort port = SettleSavedPort(static_cast<int16_t>(c.savedNo), c.savedPath);
        EXPECT_EQ(port.Number, c.number) << c.name;
        EXPECT_EQ(port.Device, c.device) << c.name;
        EXPECT_EQ(port.SavedPathPresent, c.savedPresent) << c.name;
        // Settling makes the chosen number resolve to the same device afterwards; for a typed path
        // this means it is added to the list again, as number 3.
        EXPECT_EQ(PortDevice(port.Number), c.device) << c.name;
    }
}

// TransferDevice uses the kept path comPath whenever one is set, whatever number comPort now has.
// It falls back to the port with the given number only when the path is empty.
TEST_F(PortListTest, ATransferOpensTheKeptDeviceWhateverItsNumberNow)
{
    FakeDev dev;
    const std::string cableB = dev.Plug("usb-Prolific_Cable_B2-if00-port0", "ttyUSB0");
    SystemHas({dev.Node("ttyUSB0")});
    comPort = 1;
    comPath = cableB;
    EXPECT_EQ(TransferDevice(1), cableB);

    // Another adapter plugged in meanwhile takes number 1.
    dev.Plug("usb-FTDI_Cable_A1-if00-port0", "ttyUSB1");
    SystemHas({dev.Node("ttyUSB0"), dev.Node("ttyUSB1")});
    // Plugging in cable A gives number 1 to another device, so a lookup by number alone would open
    // the wrong adapter.
    EXPECT_NE(PortDevice(1), cableB);
    EXPECT_EQ(TransferDevice(1), cableB);
    // No path kept: the port of that number.
    comPath.clear();
    EXPECT_EQ(TransferDevice(1), PortDevice(1));
}
