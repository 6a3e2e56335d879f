// The simulated radio's own tools: its command line and its memory file.
#include "tools/radiosim/RadioSim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Wraps ParseArgs for tests that do not look at the help flag.
bool Parse(std::vector<std::string> args, radiosim::Config& config, std::string& error)
{
    bool help = false;
    return radiosim::ParseArgs(args, config, help, error);
}

}  // namespace

TEST(RadioSim, CommandLine)
{
    radiosim::Config c;
    std::string error;
    // The backslash escapes are plain text in these arguments, and ParseArgs turns "\xFF" into one
    // byte. "\x0020" becoming 0x00 then '2','0' shows that an escape takes exactly two hex digits.
    ASSERT_TRUE(Parse({"--model", "VQ_68\\xFF", "--band", "17", "--version", "V\\x0020", "--password", "AB",
                       "--split", "read:3:5:2", "--silent", "ident", "--late", "end:400", "--nak", "write:1",
                       "--fill", "FF", "--pace", "--latency-ms", "16"},
                      c, error))
        << error;
    EXPECT_EQ(c.model, (radiosim::Bytes{'V', 'Q', '_', '6', '8', 0xFF}));
    EXPECT_EQ(c.band, 17);
    EXPECT_EQ(c.version, (radiosim::Bytes{'V', 0x00, '2', '0'}));
    EXPECT_TRUE(c.setPassword);
    EXPECT_EQ(c.fill, 0xFF);
    EXPECT_TRUE(c.pace);
    EXPECT_EQ(c.latencyMs, 16);
    EXPECT_EQ(radiosim::Config{}.latencyMs, 0) << "no latency timer unless asked";
    // The four faults come back in the order given: split, silent, late, nak.
    ASSERT_EQ(c.faults.size(), 4u);
    EXPECT_EQ(c.faults[0].type, radiosim::Fault::Split);
    EXPECT_EQ(c.faults[0].kind, radiosim::Kind::Read);
    EXPECT_EQ(c.faults[0].value, 3);
    EXPECT_EQ(c.faults[0].value2, 5);
    EXPECT_EQ(c.faults[0].count, 2);
    // When no count follows the kind, the count is -1.
    EXPECT_EQ(c.faults[1].count, -1);
    EXPECT_EQ(c.faults[2].value, 400);

    // Refused: a band past 255, a model too long, an unknown kind, missing or non-numeric parts,
    // negative numbers, a bad hex escape, an unknown option and an option without its value.
    const std::vector<std::vector<std::string>> bad = {
        {"--band", "256"},         {"--model", "TOO_LONG_"}, {"--silent", "radio"}, {"--late", "end"},
        {"--split", "read:x:1"},   {"--cut", "read:4:-1"},   {"--model", "\\xZZ"},  {"--frobnicate", "1"},
        {"--band"},                {"--latency-ms", "-1"},   {"--latency-ms", "x"},
    };
    for (const auto& args : bad) {
        radiosim::Config d;
        EXPECT_FALSE(Parse(args, d, error)) << args[0];
    }
}

TEST(RadioSim, MemoryFileKeepsWhatWasWritten)
{
    // The process id keeps concurrent runs from sharing a file, and removing it first starts from
    // no saved memory.
    const auto path = std::filesystem::temp_directory_path() /
                      ("radiosim_mem_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    {
        // The enclosing scope ends this radio before a second one loads the same file.
        radiosim::Config c;
        c.memoryFile = path.string();
        radiosim::RadioSim radio(c);
        const radiosim::Bytes session = {'P', 'R', 'O', 'G', 'R', 'A', 'M',             //
                                         'W', 0x04, 0x00, 0x02, 0x7F, 0xAB, 0xCD, 0x00,  // checksum below
                                         'E', 'N', 'D'};
        radiosim::Bytes frames = session;
        // The checksum byte is the low byte of the sum of the header and data bytes; the zero
        // address byte adds nothing.
        frames[14] = static_cast<uint8_t>('W' + 0x04 + 0x02 + 0x7F + 0xAB + 0xCD);
        radio.Receive(frames, 0);
        EXPECT_EQ(radio.Count(radiosim::Kind::Write), 1);
    }
    radiosim::Config c;
    c.memoryFile = path.string();
    radiosim::RadioSim reloaded(c);
    EXPECT_EQ(reloaded.Block(0x0400, 0x7F, 2), (radiosim::Bytes{0xAB, 0xCD}));
    // An index never written reads back as the default fill, here zero.
    EXPECT_EQ(reloaded.Block(0x0400, 0x7E, 2), (radiosim::Bytes{0x00, 0x00}));  // never written: fill

    std::ofstream(path) << "0400 7F AB C\n";
    std::string error;
    EXPECT_FALSE(reloaded.LoadMemory(path.string(), error));
    EXPECT_NE(error.find(":1:"), std::string::npos) << error;
    std::filesystem::remove(path);
}
