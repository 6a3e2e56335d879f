// The channel dialog's plain decisions: octal codes, the TX frequency shown
// from RX and offset, the shift worked out from RX and TX, and the scrambler
// frequency's range.
#include "channels/ChannelEditRules.h"

#include <gtest/gtest.h>

TEST(ChannelEditRules, OctalTextsGiveTheirValue)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"777", 511}, {"023", 19}, {"D023", 19}, {"", 0}, {"108", 64},  // 8 counts nothing, keeps its place
        {"77777", 32767},
        {"100000", 32767},  // beyond 16 bits: held at the top, never wrapped
        {"7777777", 32767},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OctToDec(c.text), c.value) << c.text;
}

TEST(ChannelEditRules, TxTextFollowsRxOffsetAndDirection)
{
    const struct {
        const char* rx;
        const char* offset;
        int direction;
        const char* tx;
    } cases[] = {
        {"445.12500", "5.00000", 1, "440.12500"},
        {"445.12500", "5.00000", 2, "450.12500"},
        {"445.12500", "5.00000", 0, "445.12500"},
        {"099.50000", "0.00000", 0, "99.50000"},     // no leading zero
        {"145.61250", "0.60000", 1, "145.01250"},   // exact in 10 Hz steps
        {"", "5.00000", 1, ""},                      // no RX: no TX
    };
    for (const auto& c : cases)
        EXPECT_EQ(TxShownText(c.rx, c.offset, c.direction), c.tx) << c.rx << " " << c.direction;
}

TEST(ChannelEditRules, ShiftBetweenRxAndTx)
{
    const struct {
        const char* rx;
        const char* tx;
        int direction;
        const char* offset;
    } cases[] = {
        {"145.50000", "145.50000", 0, "0.00000"},
        {"145.50000", "145.00000", 1, "0.50000"},
        {"145.50000", "146.10000", 2, "0.60000"},
        {"445.00000", "145.00000", 1, "300.00000"},
    };
    for (const auto& c : cases) {
        const Shift s = ShiftBetween(c.rx, c.tx);
        EXPECT_TRUE(s.ok);
        EXPECT_EQ(s.direction, c.direction) << c.tx;
        EXPECT_EQ(s.offset, c.offset) << c.tx;
    }
    EXPECT_FALSE(ShiftBetween("145.5", "").ok);
}

TEST(ChannelEditRules, ScramblerFrequencyIsHeldToItsRange)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"900", "1300"}, {"5000", "4100"}, {"2000.5", "2000.5"}, {"02000", "2000"}, {"", ""}, {"1.2.3", "1.2.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClampScrambleFreText(c.typed), c.kept) << c.typed;
}

TEST(ChannelEditRules, LegacyDcsCodeReadsTheStoredDigitsAsDecimal)
{
    EXPECT_EQ(LegacyDcsOctal("0023"), "027");
    EXPECT_EQ(LegacyDcsOctal("FFFF"), "000");
    EXPECT_EQ(LegacyDcsOctal("0511"), "777");
    EXPECT_EQ(LegacyDcsOctal("0512"), "");  // four octal digits: the list keeps its entry
    EXPECT_EQ(LegacyDcsOctal("-1  "), "");
}
