/*
 * Case-table tests for the free text helpers: trimming padded fields, storing DTMF keys, marking
 * repeated five-tone digits, detecting own-ID codes, keeping kill and stun codes apart, and
 * parsing hex and decimal texts. Each table streams its input into the failure message, so one bad
 * case names itself and does not stop the rest. The helpers share no state; only the last test
 * changes the process locale, and it puts the locale back.
 */
#include "core/Helpers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace std::string_literals;

TEST(Helpers, TrimFixStrCutsTrailingBlanksThenAtNul)
{
    // Blanks are trimmed before the cut at the first NUL. So AB, blank, NUL keeps its blank: the
    // last byte is the NUL, not a blank, and the cut then leaves AB and the blank.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"AB      ", "AB"},
        {"AB\0\0\0\0"s, "AB"},
        {"AB \0"s, "AB "},
        {"  AB  ", "  AB"},
        {"\0       "s, ""},
        {"A\0B   "s, "A"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimFixStr(c.in), c.out) << '"' << c.in << '"';
    FixStr<8> field;
    field.SetBlank();
    EXPECT_EQ(TrimFixStr(field), "");
    field = "VQ";
    EXPECT_EQ(TrimFixStr(field), "VQ");
}

TEST(Helpers, DtmfKeysAndStoredDigits)
{
    EXPECT_EQ(DTMFShowToSave("*12#"), "E12F");
    EXPECT_EQ(DTMFSaveToShow("E12F"), "*12#");
    EXPECT_EQ(DTMFSaveToShow("0ABCD9 "), "0ABCD9 ");
    EXPECT_EQ(DTMFShowToSave(DTMFSaveToShow("E0F1EF")), "E0F1EF");
}

TEST(Helpers, FiveToneRepeatDigits)
{
    // A digit equal to the character written just before it becomes E, and the prefix stands in
    // before the first one. So 11111 gives 1E1E1, because the third 1 follows an E, and 5123 with
    // prefix 5 starts with E.
    const struct {
        const char* code;
        const char* prefix;
        const char* out;
    } by[] = {
        {"11", "X", "1E"},
        {"111", "X", "1E1"},
        {"1221", "X", "12E1"},
        {"12234", "X", "12E34"},
        {"11111", "X", "1E1E1"},
        {"5123", "5", "E123"},
        {"123", "3", "123"},
        {"", "X", ""},
        {"   ", "X", ""},
        {"122   ", "X", "12E"},                 // read through TrimFixStr
        {"E1222222222", "X", "E12E2E2E222"},    // message part after position 8 kept
        {"1222222222", "X", "12E2E2E2E2"},
    };
    for (const auto& c : by)
        EXPECT_EQ(Set5ToneRepeatEBy(c.code, c.prefix), c.out) << c.code << " / " << c.prefix;

    EXPECT_EQ(Set5ToneRepeatE("11111A11111"), "1E1E1A1E1E1");
    EXPECT_EQ(Set5ToneRepeatE("1111111111"), "1E1E1E1E1E");  // 10 characters: no exception
    EXPECT_EQ(Set5ToneRepeatE("11111AA1111"), "1E1E1AA1E1E");
    EXPECT_EQ(Set5ToneRepeatE(""), "");
    EXPECT_EQ(Set5ToneRepeatE("E1222222222"), "E12E222E222");  // message part after position 8 kept
    EXPECT_EQ(Set5ToneRepeatE("E12222222222"), "E12E2E2E2222");
}

TEST(Helpers, OwnIdCodes)
{
    // The own codes here have 10 or 11 characters and end in the own ID, either right after the
    // first digits or after A, B or C. An empty own ID matches a SelfID tail; a nonempty one needs
    // five characters.
    const struct {
        const char* code;
        const char* selfId;
        bool own;
    } cases[] = {
        {"12345ASelfID", "", true},
        {"12345GSelfID", "", false},
        {"12345aSelfID", "", false},
        {"12345SelfID", "", true},
        {"1234SelfID", "", false},         // 10 characters ending in SelfID
        {"6789B12345", "12345", true},
        {"67890C12345", "12345", true},
        {"67890G12345", "12345", false},
        {"678901234512345", "12345", false},
        {"6789B12345", "1234", false},     // own ID must have 5 characters
        {"6789B1E1E1", "11111", true},     // own ID written with repeat digits
        {"67891E1E1E", "11111", true},     // ...after the same digit just before it
        {"6789B12346", "12345", false},
        {"789B12345", "12345", false},     // shorter than 10
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSelfIDCode(c.code, c.selfId), c.own) << c.code << " / " << c.selfId;

    EXPECT_EQ(Get5ToneCodeE("11111A11111", "11111"), "1E1E1A1E1E1");
    EXPECT_EQ(Get5ToneCodeE("11111G11111", "11111"), "1E1E1G1E1E1");  // not own ID: plain rule
    EXPECT_EQ(Get5ToneCodeE("11111A1111", "22222"), "1E1E1A1E1E");
}

TEST(Helpers, KillStunAndOwnIdKeptApart)
{
    // Kill is raised when it equals the own ID, then stun is raised when it equals the kill code
    // as changed, after trailing blanks and any NUL tail are dropped. For example, 45F and 45F
    // plus blanks match, and F wraps to 0 without a carry, giving 450.
    const struct {
        const char* self;
        const char* kill;
        const char* stun;
        const char* killOut;
        const char* stunOut;
    } cases[] = {
        {"123", "123", "456", "124", "456"},
        {"123", "45F", "45F   ", "45F", "450"},
        {"129", "129", "12A", "12A", "12B"},   // kill raised, then equal to stun: stun raised
        {"124", "123", "123", "123", "124"},   // one pass only: stun ends equal to the own ID
        {"", "", "", "", ""},
        {"1", "2  ", "3\0  ", "2", "3"},
    };
    for (const auto& c : cases) {
        std::string kill = c.kill;
        std::string stun = c.stun;
        CheckKillStunCode(c.self, kill, stun);
        EXPECT_EQ(kill, c.killOut) << c.self << "/" << c.kill << "/" << c.stun;
        EXPECT_EQ(stun, c.stunOut) << c.self << "/" << c.kill << "/" << c.stun;
    }
    std::string s = "1f";
    IncHexIfSame("1f", s);
    EXPECT_EQ(s, "10");
    s = "1*";
    IncHexIfSame("1*", s);
    EXPECT_EQ(s, "1*");
}

TEST(Helpers, HexAndNumberTexts)
{
    // Up to eight hex digits fill 32 bits, so FFFFFFFF wraps to -1. Nine digits, a sign or a
    // non-hex character give 0.
    const struct {
        const char* in;
        int32_t out;
    } hex[] = {
        {"1A", 0x1A}, {"ff", 255}, {"7FFFFFFF", 0x7FFFFFFF}, {"FFFFFFFF", -1}, {"80000000", INT32_MIN},
        {"123456789", 0}, {"", 0}, {"G1", 0}, {"-1", 0}, {" 2F ", 0x2F},
    };
    for (const auto& c : hex)
        EXPECT_EQ(HexToLng(c.in), c.out) << c.in;
    EXPECT_EQ(ByteToHex2(5), "05");
    EXPECT_EQ(ByteToHex2(255), "FF");
    EXPECT_EQ(ByteToHex2(0xA0), "A0");

    // Halves round to even. A value out of 32-bit range, trailing text, a comma, nan or inf gives
    // the default.
    const struct {
        const char* in;
        int32_t out;
    } val[] = {
        {"42", 42}, {" -7 ", -7}, {"2.5", 2}, {"3.5", 4}, {"1e3", 1000},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", -99}, {"99999999999999999999", -99}, {"1e300", -99},
        {"", -99}, {"abc", -99}, {"12abc", -99}, {"1,5", -99}, {"nan", -99}, {"inf", -99},
    };
    for (const auto& c : val)
        EXPECT_EQ(GetValByText(c.in, -99), c.out) << c.in;

    EXPECT_EQ(GetFileTitle("C:\\Data\\radio.dat"), "radio.dat");
    EXPECT_EQ(GetFileTitle("/home/u/radio.dat"), "radio.dat");
    EXPECT_EQ(GetFileTitle("radio.dat"), "radio.dat");
    EXPECT_EQ(GetFileTitle("C:\\Data\\"), "");
}

TEST(Helpers, NumbersIgnoreACommaLocale)
{
    // The old locale name is copied because setlocale may overwrite the text it returned on its
    // next call. The locale is put back before the checks, so later tests run in it even when a
    // check here fails.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const int32_t a = GetValByText("2.5", 0);
    const int32_t b = GetValByText("1,5", -1);
    const int32_t c = GetValByText("12.6", 0);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 13);
}
