/*
 * Tests the frequency and band code, which works on shared globals: parsing a band text into
 * receive and transmit limits, converting between shown MHz text and stored digit text, snapping
 * to a raster or a band edge, FM conversions and channel-number names. Each test gets a fixture
 * that parses band 0's text in SetUp and resets the globals in TearDown, so a test that sets
 * limits or band text by hand does not leak into the next. A MsgScript made before a call records
 * every message box asked while it lives, and the helpers check how many boxes were asked and what
 * they said.
 */
#include "core/BandText.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/MsgBox.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

// Declared here so the expected warning prompt is the same language text that the code under test
// looks up.
std::string GetLangText(int id);

namespace {

// The warning box style is the OK button and the exclamation icon added together as flags.
constexpr int kWarnStyle = vbOKOnly + vbExclamation;

// Sets a band text and its limits for one test; the start-up state comes back after.
class FreqCodec : public ::testing::Test {
protected:
    void UseBand(const std::string& text)
    {
        FreBandText = text;
        // A fatal assertion in a helper only leaves the helper, so a test that gets a bad band
        // text keeps running on the previous limits.
        ASSERT_TRUE(ParseBandRanges()) << text;
    }
    void SetUp() override { UseBand(GetBandText(0)); }  // 400-490 and 136-174
    void TearDown() override
    {
        // The limits are derived from the band text, so they are parsed again after the reset to
        // match it.
        ResetGlobals();
        ParseBandRanges();
    }

    // Every box asked so far is the out-of-band warning.
    static void ExpectWarnings(const MsgScript& script, size_t count, const std::string& what)
    {
        // The count is checked first; if it is wrong, the loop over the boxes is skipped.
        ASSERT_EQ(script.Count(), count) << what;
        for (const auto& box : script.Asked()) {
            EXPECT_EQ(box.prompt, GetLangText(2001)) << what;
            EXPECT_EQ(box.style, kWarnStyle) << what;
        }
    }
    static void ExpectNotNumeric(const MsgScript& script, const std::string& what)
    {
        // Exactly one box is expected, and its prompt is literal text rather than a language text.
        ASSERT_EQ(script.Count(), 1u) << what;
        EXPECT_EQ(script.Asked()[0].prompt, "Not IsNumeric") << what;
        EXPECT_EQ(script.Asked()[0].style, vbOKOnly) << what;
    }
};

TEST_F(FreqCodec, EveryBandTextParsesToItsLimits)
{
    const struct { int band; double low0, high0, low1, high1; } cases[] = {
        {0, 400, 490, 136, 174},  {1, 400, 490, 144, 146},  {2, 430, 440, 136, 174},
        {3, 430, 440, 144, 146},  {4, 430, 440, 144, 148},  {5, 400, 438, 136, 174},
        {6, 420, 450, 144, 148},  {7, 400, 470, 136, 174},  {8, 400, 490, 400, 490},
        {9, 430, 440, 430, 440},  {10, 400, 438, 400, 438}, {11, 420, 450, 420, 450},
        {12, 136, 174, 136, 174}, {13, 144, 146, 144, 146}, {14, 144, 148, 144, 148},
        {15, 400, 490, 136, 174}, {16, 400, 490, 400, 490}, {17, 400, 490, 400, 490},
    };
    // Adding a band text without a row here fails to compile.
    static_assert(std::size(cases) == kBandTextCount);
    for (const auto& c : cases) {
        UseBand(GetBandText(c.band));
        EXPECT_EQ(RxFreLow[0], c.low0) << c.band;
        EXPECT_EQ(RxFreHigh[0], c.high0) << c.band;
        EXPECT_EQ(RxFreLow[1], c.low1) << c.band;
        EXPECT_EQ(RxFreHigh[1], c.high1) << c.band;
        EXPECT_EQ(TxFreLow, RxFreLow) << c.band;
        EXPECT_EQ(TxFreHigh, RxFreHigh) << c.band;
        EXPECT_EQ(TxBandRangeText, BandRangeText) << c.band;
    }
    // Band 0 is parsed again to check the range text format.
    UseBand(GetBandText(0));
    EXPECT_EQ(BandRangeText[0], "400 - 490 MHz");
    EXPECT_EQ(BandRangeText[1], "136 - 174 MHz");
}

TEST_F(FreqCodec, BandNumberOutsideTheTableHasNoText)
{
    // Out-of-range numbers, including both int16_t extremes, give an empty text.
    for (int band : {-1, 18, 19, 255, 32767, -32768})
        EXPECT_EQ(GetBandText(band), "") << band;
}

TEST_F(FreqCodec, MalformedBandTextFailsAndKeepsTheLimits)
{
    // A failed parse must leave these band 3 limits and range texts in place.
    UseBand(GetBandText(3));  // 430-440 and 144-146
    const std::string bad[] = {
        "",
        "UHF(400 - 490 MHz)",
        "VHF(136 - 174 MHz)",
        "UHF(400 - 490 MHz) VHF(136 - 174 MHz",
        "UHF(400-490 MHz) VHF(136 - 174 MHz)",
        "UHF(abc - 490 MHz) VHF(136 - 174 MHz)",
        "UHF(400 - 490MHz) VHF(136 - 174 MHz)",
        "UHF(490 - 400 MHz) VHF(136 - 174 MHz)",
        "European version PMR",
    };
    for (const auto& text : bad) {
        FreBandText = text;
        EXPECT_FALSE(ParseBandRanges()) << text;
        EXPECT_EQ(RxFreLow, (std::array<double, 2>{430, 144})) << text;
        EXPECT_EQ(RxFreHigh, (std::array<double, 2>{440, 146})) << text;
        EXPECT_EQ(TxFreLow, RxFreLow) << text;
        EXPECT_EQ(BandRangeText[0], "430 - 440 MHz") << text;
    }
}

TEST_F(FreqCodec, ShownFrequencyToStored)
{
    // Stored text is nine zero-padded digits in 10 Hz units, e.g. 146.025 MHz is 14602500. Half a
    // unit rounds to even: 146.025015 is 14602501.5, which becomes 14602502. Negative, non-numeric
    // and over-long values such as 10000.5 (ten digits) give an empty text.
    const struct { const char* shown; const char* stored; } cases[] = {
        {"", ""},
        {"0", "000000000"},
        {"146", "014600000"},
        {"146.02500", "014602500"},
        {"146.025", "014602500"},
        {"155.0125", "015501250"},
        {"155.01250", "015501250"},
        {"400.00625", "040000625"},
        {"146.025005", "014602500"},  // half a unit: to the even neighbour
        {"146.025015", "014602502"},
        {"146.0250051", "014602501"},
        {"999.99999", "099999999"},
        {"abc", ""},
        {"-1", ""},
        {"10000.5", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FreShowToSave(c.shown), c.stored) << c.shown;
}

TEST_F(FreqCodec, StoredFrequencyToShown)
{
    MsgScript script;
    // The blank forms (all F, empty, or starting with a NUL) give an empty text without a box.
    // Other values show three integer digits and five decimals, e.g. 009800000 gives 098.00000.
    const struct { std::string stored; const char* shown; } cases[] = {
        {"FFFFFFFFF", ""},
        {"", ""},
        {std::string("\0        ", 9), ""},  // blank field
        {"043912500", "439.12500"},
        {"014602500", "146.02500"},
        {"015501250", "155.01250"},
        {"040000625", "400.00625"},
        {"000000000", "000.00000"},
        {"009800000", "098.00000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FreSaveToShow(c.stored), c.shown) << c.stored;
    EXPECT_EQ(script.Count(), 0u);

    // A shown value survives the round trip through the stored form unchanged.
    for (const char* shown : {"146.02500", "155.01250", "439.12500", "136.00000"})
        EXPECT_EQ(FreSaveToShow(FreShowToSave(shown)), shown);
}

TEST_F(FreqCodec, StoredTextNotANumberShowsMessageAndLowerEdge)
{
    // A dot in a stored text also counts as not numeric. The result is range 0's lower edge as
    // plain text.
    for (const char* stored : {"ABCDEFGHI", "14602500X", "0001.6000"}) {
        MsgScript script;
        EXPECT_EQ(FreSaveToShow(stored), "400") << stored;
        ExpectNotNumeric(script, stored);
    }
    // Under band 12 the fallback becomes that band's lower edge, 136, and FFFFFFFFE is not read as
    // the blank form.
    UseBand(GetBandText(12));
    MsgScript script;
    EXPECT_EQ(FreSaveToShow("FFFFFFFFE"), "136");
    ExpectNotNumeric(script, "band 12");
}

TEST_F(FreqCodec, StoredOffsetToShown)
{
    MsgScript script;
    // Offsets have no integer padding, e.g. 001000000 gives 10.00000, and blank forms give zero.
    const struct { const char* stored; const char* shown; } cases[] = {
        {"", "0.00000"},
        {"FFFFFFFFF", "0.00000"},
        {"000000000", "0.00000"},
        {"000060000", "0.60000"},
        {"001000000", "10.00000"},
        {"000500000", "5.00000"},
        {"000000250", "0.00250"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OffsetSaveToShow(c.stored), c.shown) << c.stored;
    EXPECT_EQ(script.Count(), 0u);

    // The same script as above now holds exactly this one box.
    EXPECT_EQ(OffsetSaveToShow("00006000X"), "0.00000");
    ExpectNotNumeric(script, "offset");
}

TEST_F(FreqCodec, ReceiveFrequencySnapsToRasterOrBandEdge)
{
    // FreValue takes text or a double. Going by these cases, an off-raster value goes down to the
    // 2.5 kHz point below it, counted from the range's low edge (400.0070 gives 400.00500), while
    // a value on the 6.25 kHz raster stays. An out-of-range value clamps to the nearest edge, with
    // one warning only when warn is 1. Non-numeric or empty input gives 400.
    const struct { FreValue fre; int16_t warn; const char* shown; size_t warnings; } cases[] = {
        {"446.00999", 1, "446.00750", 0},
        {"446.00625", 1, "446.00625", 0},  // on the 6.25 kHz raster
        {"446.01250", 1, "446.01250", 0},
        {"400.0070", 1, "400.00500", 0},
        {"400.00999", 1, "400.00750", 0},
        {"400.00250", 1, "400.00250", 0},  // on the 2.5 kHz raster
        {"155.0125", 1, "155.01250", 0},
        {"144.0031", 1, "144.00250", 0},   // raster counted from 136
        {446.00999, 1, "446.00750", 0},
        {"400", 1, "400.00000", 0},        // both edges belong to the range
        {"490", 1, "490.00000", 0},
        {"174", 1, "174.00000", 0},
        {"175", 1, "174.00000", 1},
        {"175", 0, "174.00000", 0},
        {"135.9", 1, "136.00000", 1},
        {"500", 1, "490.00000", 1},
        {"300", 1, "400.00000", 1},
        {"287", 1, "400.00000", 1},        // as far from 400 as from 174: the earlier edge
        {"abc", 0, "400.00000", 0},
        {"abc", 1, "400.00000", 1},
        {"", 1, "400.00000", 1},
    };
    for (const auto& c : cases) {
        MsgScript script;
        EXPECT_EQ(RoundFreToStep(c.fre, 0, c.warn), c.shown);
        ExpectWarnings(script, c.warnings, c.shown);
    }
}

TEST_F(FreqCodec, EqualRangesClampToTheirEdges)
{
    // When both ranges are 430-440, 120 still clamps to 430; the three out-of-range calls each
    // warn once.
    UseBand(GetBandText(9));  // 430-440 twice
    MsgScript script;
    EXPECT_EQ(RoundFreToStep("429.5", 0, 1), "430.00000");
    EXPECT_EQ(RoundFreToStep("120", 0, 1), "430.00000");
    EXPECT_EQ(RoundFreToStep("440.1", 0, 1), "440.00000");
    EXPECT_EQ(RoundFreToStep("435.0031", 0, 1), "435.00250");
    ExpectWarnings(script, 3, "band 9");
}

TEST_F(FreqCodec, TransmitSideUsesTransmitLimits)
{
    // The transmit limits are set directly, apart from the band text; TearDown restores them.
    TxFreLow = {410, 136};
    TxFreHigh = {420, 174};
    MsgScript script;
    EXPECT_EQ(RoundTxFreToStep("430", 0, 0), "420.00000");
    // Going by these calls, a third argument of 0 uses the transmit limits and 1 the receive
    // limits, so 430 stays.
    EXPECT_EQ(RoundFreToStepBy("430", 0, 0, 0), "420.00000");
    EXPECT_EQ(RoundFreToStepBy("430", 0, 1, 0), "430.00000");
    EXPECT_EQ(RoundTxFreToStep("x", 0, 0), "410.00000");
    EXPECT_EQ(RoundTxFreToStep("410.0070", 0, 0), "410.00500");
    // With 425, table 1 gives 420 and table 0 gives 400.
    EXPECT_EQ(GetBandEdgeFre(425, 0, 1), 420);
    EXPECT_EQ(GetBandEdgeFre(425, 0, 0), 400);
    EXPECT_EQ(script.Count(), 0u);
}

TEST_F(FreqCodec, BandEdgeOfAnUnknownTableIsZero)
{
    MsgScript script;
    // An unknown table gives 0 and one warning.
    EXPECT_EQ(GetBandEdgeFre(445, 1, 2), 0);
    ExpectWarnings(script, 1, "table 2");
}

TEST_F(FreqCodec, RasterOfAnUnknownRangeLeavesTheFrequency)
{
    // Range numbers other than 0 and 1, here 2 and -1, return the value as given.
    EXPECT_EQ(StepRoundRx(446.00999, 0, 2), 446.00999);
    EXPECT_EQ(StepRoundTx(446.00999, 0, -1), 446.00999);
    EXPECT_EQ(StepRoundRx(446.00999, 0, 0), 446.0075);
}

TEST_F(FreqCodec, OffsetFollowsTheSnappedTransmitFrequency)
{
    // Direction 2 adds the offset to the receive frequency and direction 1 subtracts it. The
    // transmit frequency is clamped, and the returned offset is measured to the clamped value: 487
    // + 5 = 492 becomes 490, so the offset is 3. The result has three integer digits, and bad
    // input gives zero without a warning.
    const struct { const char* offset; const char* rx; int16_t dir; const char* result; size_t warnings; } cases[] = {
        {"5", "445.00000", 2, "005.00000", 0},
        {"5", "487.00000", 2, "003.00000", 1},  // TX 492 -> 490
        {"0.6", "145.00000", 1, "000.60000", 0},
        {"0.6", "145.00000", 0, "000.60000", 0},
        {"0.00999", "446.00000", 2, "000.00750", 0},
        {"5", "138.00000", 1, "002.00000", 1},  // TX 133 -> 136
        {"abc", "145.00000", 1, "000.00000", 0},
        {"0.6", "", 1, "000.00000", 0},
    };
    for (const auto& c : cases) {
        MsgScript script;
        EXPECT_EQ(GetOffsetByStep(c.offset, c.rx, c.dir, 0, 1), c.result) << c.offset << " on " << c.rx;
        ExpectWarnings(script, c.warnings, c.rx);
    }
}

TEST_F(FreqCodec, FMTexts)
{
    // FM is stored as eight digits in 100 Hz units (98.05 MHz is 980500). Non-numeric text gives
    // all F here, unlike the receive conversion.
    const struct { const char* shown; const char* stored; } toStored[] = {
        {"", ""}, {"88", "00880000"}, {"108.0", "01080000"}, {"98.05", "00980500"},
        {"98.0500", "00980500"}, {"abc", "FFFFFFFF"},
    };
    for (const auto& c : toStored)
        EXPECT_EQ(FMShowToSave(c.shown), c.stored) << c.shown;

    MsgScript script;
    // Text with a dot is returned as is, and 9805 is shown as its own value with four decimals.
    const struct { std::string stored; const char* shown; } toShown[] = {
        {"01080000", "108.0000"}, {"00880000", "88.0000"}, {"00980500", "98.0500"},
        {"FFFFFFFF", ""}, {"", ""}, {std::string("\0       ", 8), ""},
        {"98.05", "98.05"},  // already a shown text
        {"9805", "9805.0000"},
    };
    for (const auto& c : toShown)
        EXPECT_EQ(FMSaveToShow(c.stored), c.shown) << c.stored;
    EXPECT_EQ(script.Count(), 0u);

    // Non-numeric stored FM text gives the message and 88.0000.
    EXPECT_EQ(FMSaveToShow("0098050X"), "88.0000");
    ExpectNotNumeric(script, "FM");
}

TEST_F(FreqCodec, FMFrequencySnapsToFiftyKilohertz)
{
    // The 10 kHz value is rounded to even and then taken to the nearest 50 kHz point: 98.07 gives
    // 98.05 and 98.08 gives 98.10. Values outside 88-108 clamp with a warning, and non-numeric
    // input gives 88 with a warning.
    const struct { FreValue fre; const char* shown; size_t warnings; } cases[] = {
        {98.07, "98.0500", 0},
        {98.08, "98.1000", 0},
        {"98.025", "98.0000", 0},  // 9802.5 tens of kHz, half to even 9802
        {"98.035", "98.0500", 0},  // 9803.5 -> 9804
        {"98.1", "98.1000", 0},
        {88, "88.0000", 0},
        {108, "108.0000", 0},
        {87, "88.0000", 1},
        {109, "108.0000", 1},
        {"abc", "88.0000", 1},
    };
    for (const auto& c : cases) {
        MsgScript script;
        EXPECT_EQ(FormatFMFre(c.fre), c.shown);
        ExpectWarnings(script, c.warnings, c.shown);
    }
    EXPECT_EQ(FMShowToSave(FormatFMFre(98.07)), "00980500");
}

TEST_F(FreqCodec, BandOfAFrequency)
{
    // 1 means range 0 and 2 means range 1, with both edges inclusive; 0 means outside or not
    // numeric. Trailing spaces are ignored.
    const struct { const char* text; int16_t band; } cases[] = {
        {"", 0}, {"abc", 0}, {"400", 1}, {"490", 1}, {"446.00625", 1}, {"136", 2},
        {"174", 2}, {"174.00001", 0}, {"300", 0}, {"446.00000   ", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFreBand(c.text), c.band) << c.text;
    UseBand(GetBandText(9));
    // With equal ranges, the first range is reported.
    EXPECT_EQ(GetFreBand("435"), 1);
}

TEST_F(FreqCodec, ChannelNumberTexts)
{
    // 1-500 are shown as numbers and 501-506 as names; anything else is Unknown.
    const struct { int no; const char* text; } toText[] = {
        {0, "Unknown"}, {1, "1"}, {500, "500"}, {501, "PL1"}, {502, "PH1"}, {503, "PL2"},
        {504, "PH2"}, {505, "VFO1"}, {506, "VFO2"}, {507, "Unknown"}, {-1, "Unknown"},
    };
    for (const auto& c : toText)
        EXPECT_EQ(GetChannelTextByNo(c.no), c.text) << c.no;

    // Names are case-sensitive, and trailing spaces and anything after a NUL are ignored. Numbers
    // round half to even (2.5 gives 2, 3.5 gives 4), and invalid text or 99999 gives 1.
    const struct { std::string text; int16_t no; } toNo[] = {
        {"PL1", 501}, {"PH1", 502}, {"PL2", 503}, {"PH2", 504}, {"VFO1", 505}, {"VFO2", 506},
        {"VFO2   ", 506}, {"12", 12}, {"2.5", 2}, {"3.5", 4}, {"abc", 1}, {"", 1},
        {"vfo2", 1}, {"99999", 1}, {std::string("7\0 ", 3), 7},
    };
    for (const auto& c : toNo)
        EXPECT_EQ(GetChannelNoByText(c.text), c.no) << c.text;
}

TEST_F(FreqCodec, FMCountSkipsTheVFOEntry)
{
    struct Entry { int16_t Used = 0; };
    std::vector<Entry> fm(101);
    // Only Used equal to 1 counts, and index 100 is left out even when used, so 0, 5 and 99 give
    // 3.
    for (int i : {0, 5, 99, 100})
        fm[i].Used = 1;
    fm[6].Used = 2;
    EXPECT_EQ(GetFMCount(fm), 3);
}

TEST_F(FreqCodec, ConversionsIgnoreTheUserLocale)
{
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // Two spellings of the German locale name are tried; German uses a comma as the decimal
    // separator, so a locale-aware conversion would fail here.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale installed";
    MsgScript script;
    EXPECT_EQ(FreShowToSave("146.025"), "014602500");
    EXPECT_EQ(FreShowToSave("146,025"), "");
    EXPECT_EQ(FreSaveToShow("015501250"), "155.01250");
    EXPECT_EQ(RoundFreToStep(446.00999, 0, 0), "446.00750");
    EXPECT_EQ(FormatFMFre("98.07"), "98.0500");
    // EXPECT failures do not stop the test, so the old locale is always restored for later tests.
    std::setlocale(LC_ALL, old.c_str());
}

}  // namespace
