/*
 * Tests for the scripted message box and the number helpers. MsgScript queues answers and records
 * each box's title and style for checking.
 */
#include "core/MsgBox.h"
#include "core/CNumber.h"

#include <gtest/gtest.h>

TEST(MsgBox, ScriptAnswersInOrderThenFirstButton)
{
    // Once the single queued answer is used, the next box returns its style's first button: Yes
    // for Yes-No-Cancel.
    MsgScript script({vbNo});
    EXPECT_EQ(MsgBox("save it now?", vbYesNoCancel + vbExclamation), vbNo);
    EXPECT_EQ(MsgBox("again", vbYesNoCancel), vbYes);
    ASSERT_EQ(script.Count(), 2u);
    EXPECT_EQ(script.Asked()[0].title, "VQ68");
    EXPECT_EQ(script.Asked()[0].style, vbYesNoCancel + vbExclamation);
}

TEST(CNumber, HalvesGoToEven)
{
    const struct { double in; double out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
    };
    for (auto c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(CNumber, ParsesOnlyWholeCNotation)
{
    EXPECT_EQ(ParseDouble(" 155.0125 ").value(), 155.0125);
    EXPECT_FALSE(ParseDouble("155,0125").has_value());
    EXPECT_FALSE(ParseDouble("").has_value());
    EXPECT_FALSE(ParseDouble("12abc").has_value());
    EXPECT_EQ(ParseInt("-42").value(), -42);
    EXPECT_FALSE(ParseInt("99999999999999999999").has_value());
    EXPECT_EQ(FormatFixed(155.0125, 5), "155.01250");
    EXPECT_EQ(FormatFixed(-0.0000001, 3), "0.000");
}
