/*
 * Converts channel and FM frequencies between the text shown to the user and the fixed digit
 * strings stored in the data, and checks them against band limits parsed from the band text.
 * Values pass through exact whole units (10 Hz for channels, 100 Hz for FM) read from the decimal
 * digits, so binary rounding never reaches a stored string. The range tables start with defaults
 * and are replaced together by ParseBandRanges. CheckFre, StepRound and GetBandEdgeFre read those
 * tables, so each check follows the last successful parse. Unreadable or out-of-range values fall
 * back to band edges or low limits, some with a warning box.
 */
#include "core/FreqCodec.h"

#include "core/CNumber.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MsgBox.h"

#include <charconv>
#include <cmath>
#include <limits>

// Text of the language files by id (text service).
std::string GetLangText(int id);

// Until the first ParseBandRanges: the limits of the start-up band text.
std::array<std::string, 2> BandRangeText = {"400 - 480 MHz", "136 - 174 MHz"};
// Index 0 holds the UHF range and index 1 the VHF range, the order ParseBandRanges fills; the Tx
// tables start equal to the Rx ones and ParseBandRanges keeps them equal.
std::array<std::string, 2> TxBandRangeText = {"400 - 480 MHz", "136 - 174 MHz"};
std::array<double, 2> RxFreLow = {400.0, 136.0};
std::array<double, 2> RxFreHigh = {480.0, 174.0};
std::array<double, 2> TxFreLow = {400.0, 136.0};
std::array<double, 2> TxFreHigh = {480.0, 174.0};

namespace {

// A language text id, looked up through GetLangText when a value is out of band.
constexpr int kOutOfBandText = 2001;
constexpr const char* kNotNumeric = "Not IsNumeric";

// Channel frequencies are held in units of 10 Hz: 5 decimals of a MHz.
constexpr int kFreDecimals = 5;
// FM frequencies are stored in units of 100 Hz: 4 decimals of a MHz.
constexpr int kFMDecimals = 4;

void WarnOutOfBand()
{
    MsgBox(GetLangText(kOutOfBandText), vbOKOnly + vbExclamation);
}

void WarnNotNumeric()
{
    MsgBox(kNotNumeric, vbOKOnly);
}

bool IsNumber(std::string_view text)
{
    return ParseDouble(text).has_value();
}

// Upper bound on ScaledUnits' result: rounding up eighteen nines carries to 10^18, which this
// limit then rejects.
constexpr long long kMaxUnits = 999'999'999'999'999'999LL;  // 18 digits

// The exact value of a number text (as ParseDouble accepts it) times
// 10^decimals, rounded to a whole number with halves to even. Works on the
// decimal digits themselves, so 155.0125 is exactly 15501250 units of 10 Hz
// and 146.025005 is exactly the half 14602500.5. nullopt for a text that is
// not a number or a value beyond 18 digits.
std::optional<long long> ScaledUnits(std::string_view text, int decimals)
{
    // ParseDouble alone decides whether the text is a number; the scan below only collects sign,
    // digits, point and exponent from the trimmed text.
    if (!ParseDouble(text))
        return std::nullopt;
    std::string_view s = TrimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::string digits;  // significant digits, leading zeros dropped
    long long exponent = 0;
    bool afterPoint = false;
    size_t i = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            // Leading zeros are dropped, but zeros after the point still lower the exponent:
            // "0.05" gives digits "5" and exponent -2.
            if (!(digits.empty() && c == '0'))
                digits.push_back(c);
            if (afterPoint)
                --exponent;
        } else {
            break;
        }
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        long long e = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            e = std::min(e * 10 + (s[i] - '0'), 100000LL);
        exponent += expNegative ? -e : e;
    }
    // Zero in any spelling, such as "0.000" or "-0", gives 0.
    if (digits.empty())
        return 0;

    const long long shift = exponent + decimals;  // value = digits * 10^shift
    long long whole = 0;
    // Example: "155.0125" at 5 decimals has digits 1550125 and exponent -4, so shift is 1 and
    // whole is 15501250.
    if (shift >= 0) {
        if (static_cast<long long>(digits.size()) + shift > 18)
            return std::nullopt;
        for (char c : digits)
            whole = whole * 10 + (c - '0');
        for (long long k = 0; k < shift; ++k)
            whole *= 10;
    } else {
        // Example: "146.025005" at 5 decimals has nine digits and exponent -6. Shift is -1, so one
        // digit is cut and eight are kept.
        const long long cut = -shift;  // digits below the unit
        const long long keep = static_cast<long long>(digits.size()) - cut;
        if (keep > 18)
            return std::nullopt;
        for (long long k = 0; k < keep; ++k)
            whole = whole * 10 + (digits[k] - '0');
        // Compare the dropped part with one half.
        int vsHalf = -1;  // below half
        // A negative keep means even the first significant digit lies below a tenth of the unit,
        // so the value is under one half and rounds to 0 ("0.0000001" at 5 decimals gives keep
        // -1).
        if (keep >= 0) {
            const char first = digits[keep];
            if (first > '5') {
                vsHalf = 1;
            } else if (first == '5') {
                vsHalf = 0;
                for (size_t k = keep + 1; k < digits.size(); ++k)
                    if (digits[k] != '0') {
                        vsHalf = 1;
                        break;
                    }
            }
        }
        // Halves go to even: for "146.025005" the dropped part is exactly "5" and 14602500 is
        // even, so it stays.
        if (vsHalf > 0 || (vsHalf == 0 && (whole % 2) != 0))
            ++whole;
    }
    if (whole > kMaxUnits)
        return std::nullopt;
    return negative ? -whole : whole;
}

// The shortest text that reads back as the same double.
std::string ShortestText(double v)
{
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc())
        return std::string();
    return std::string(buf, ptr);
}

// A double as whole units of 10^-decimals, taking the double for the decimal
// number it was written as (155.0125, not its binary neighbour).
std::optional<long long> UnitsOf(double v, int decimals)
{
    // Infinity and NaN give nullopt, which sends FormatNumber to its fixed-point fallback.
    if (!std::isfinite(v))
        return std::nullopt;
    return ScaledUnits(ShortestText(v), decimals);
}

long long Pow10(int n)
{
    long long p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Units of 10^-decimals as text with at least intDigits integer digits.
std::string FormatUnits(long long units, int intDigits, int decimals)
{
    const bool negative = units < 0;
    // The magnitude is negated through unsigned arithmetic, so the most negative value does not
    // overflow.
    const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(units)
                                          : static_cast<unsigned long long>(units);
    const unsigned long long scale = static_cast<unsigned long long>(Pow10(decimals));
    // Example: 15501250 units with 3 integer digits and 5 decimals gives "155" and fraction
    // "1250", padded to "155.01250".
    std::string whole = std::to_string(a / scale);
    if (static_cast<int>(whole.size()) < intDigits)
        whole.insert(0, intDigits - whole.size(), '0');
    std::string out = negative ? "-" : "";
    out += whole;
    if (decimals > 0) {
        std::string frac = std::to_string(a % scale);
        // The fraction is left-padded to the full number of decimals: 5 units at 5 decimals read
        // ".00005".
        frac.insert(0, decimals - frac.size(), '0');
        out += "." + frac;
    }
    return out;
}

// A number in a fixed format such as "000.00000" (intDigits 3, decimals 5).
std::string FormatNumber(double v, int intDigits, int decimals)
{
    if (auto units = UnitsOf(v, decimals))
        return FormatUnits(*units, intDigits, decimals);
    // Far beyond any frequency: plain fixed-point text.
    std::string s = FormatFixed(v, decimals);
    const bool negative = !s.empty() && s[0] == '-';
    const size_t start = negative ? 1 : 0;
    const size_t point = s.find('.');
    const size_t whole = (point == std::string::npos ? s.size() : point) - start;
    if (static_cast<int>(whole) < intDigits)
        s.insert(start, intDigits - whole, '0');
    return s;
}

std::string FormatFre(double v) { return FormatNumber(v, 3, kFreDecimals); }       // "000.00000"
std::string FormatFM(double v) { return FormatNumber(v, 1, kFMDecimals); }         // "#0.0000"

// A stored text read as characters 1-4, ".", then the rest, in units of
// 10^-decimals; nullopt when that is not a number.
std::optional<long long> StoredUnits(const std::string& stored, int decimals)
{
    // The first four characters are the whole MHz: stored "015501250" reads as "0155.01250", which
    // is 15501250 units at 5 decimals. Texts of up to four characters are read as whole MHz.
    if (stored.size() <= 4)
        return ScaledUnits(stored, decimals);
    return ScaledUnits(stored.substr(0, 4) + "." + stored.substr(4), decimals);
}

// One range of a band text: "<low> - <high> MHz".
struct RangeLimits {
    std::string text;
    double low = 0;
    double high = 0;
};

std::optional<RangeLimits> ParseRange(const std::string& bandText, std::string_view opener)
{
    // Example: in a band text containing "UHF(400 - 480 MHz)", the opener "UHF(" yields the text
    // "400 - 480 MHz" with limits 400 and 480.
    const size_t p = bandText.find(opener);
    if (p == std::string::npos)
        return std::nullopt;
    const size_t start = p + opener.size();
    const size_t q = bandText.find(')', start);
    if (q == std::string::npos)
        return std::nullopt;
    RangeLimits r;
    r.text = bandText.substr(start, q - start);
    // "<low> - <high> MHz": the number before the first blank, and the one
    // between the blank after "-" and the next blank.
    const size_t s1 = r.text.find(' ');
    if (s1 == std::string::npos)
        return std::nullopt;
    const size_t s2 = r.text.find(' ', s1 + 1);
    // The word between the first two blanks must be exactly "-"; a range whose low limit exceeds
    // its high limit is refused as well.
    if (s2 == std::string::npos || r.text.substr(s1 + 1, s2 - s1 - 1) != "-")
        return std::nullopt;
    const size_t s3 = r.text.find(' ', s2 + 1);
    if (s3 == std::string::npos)
        return std::nullopt;
    const auto low = ParseDouble(std::string_view(r.text).substr(0, s1));
    const auto high = ParseDouble(std::string_view(r.text).substr(s2 + 1, s3 - s2 - 1));
    if (!low || !high || *low > *high)
        return std::nullopt;
    r.low = *low;
    r.high = *high;
    return r;
}

double StepRound(double F, int16_t Index, const std::array<double, 2>& lowEdges)
{
    // An index other than 0 or 1, or a value that cannot be turned into units, returns F
    // unchanged.
    if (Index < 0 || Index > 1)
        return F;
    const auto f = UnitsOf(F, kFreDecimals);
    const auto low = UnitsOf(lowEdges[Index], kFreDecimals);
    if (!f || !low)
        return F;
    const long long x = *f - *low;  // distance from the lower edge, 10 Hz units
    long long result = *f;
    // A distance on the 6.25 kHz (625 units) or 2.5 kHz (250 units) grid is kept, otherwise it
    // drops to the 2.5 kHz grid below. Example: 136.013 from edge 136 gives x 1300, not divisible
    // by either, so 50 is taken off, giving 136.0125.
    if (x % 625 != 0 && x % 250 != 0)
        result = *f - x % 250;
    return static_cast<double>(result) / 100000.0;
}

double CheckFre(double F, int16_t ShowWarn, int16_t tableSet)
{
    // tableSet 0 uses the Rx tables and any other value the Tx tables.
    const auto& low = tableSet == 0 ? RxFreLow : TxFreLow;
    const auto& high = tableSet == 0 ? RxFreHigh : TxFreHigh;
    for (int16_t i = 0; i < 2; ++i) {
        // The first range holding F wins, UHF before VHF, and is stepped from its own low edge.
        if (low[i] <= F && F <= high[i])
            return StepRound(F, i, low);
    }
    return GetBandEdgeFre(F, ShowWarn, tableSet);
}

// A number through its text of at most 15 significant digits, which drops
// binary noise such as 144.39999999999998.
double Round15(double v)
{
    if (!std::isfinite(v))
        return v;
    char buf[64];
    // Fourteen digits after the point in scientific form make 15 significant digits:
    // 144.39999999999998 prints as 1.44400000000000e+02 and reads back as 144.4.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    if (ec != std::errc())
        return v;
    return ParseDouble(std::string_view(buf, ptr - buf)).value_or(v);
}

}  // namespace

// A held number that is infinite or NaN counts as no number; a held text goes through ParseDouble.
std::optional<double> FreValue::Number() const
{
    if (isNumber_)
        return std::isfinite(number_) ? std::optional<double>(number_) : std::nullopt;
    return ParseDouble(text_);
}

// All or nothing: unless both the UHF and the VHF range parse, every table keeps its previous
// values and false is returned.
bool ParseBandRanges()
{
    const auto r0 = ParseRange(FreBandText, "UHF(");
    const auto r1 = ParseRange(FreBandText, "VHF(");
    if (!r0 || !r1)
        return false;
    BandRangeText = {r0->text, r1->text};
    RxFreLow = {r0->low, r1->low};
    RxFreHigh = {r0->high, r1->high};
    TxBandRangeText = BandRangeText;
    TxFreLow = RxFreLow;
    TxFreHigh = RxFreHigh;
    return true;
}

std::string FreShowToSave(const std::string& Text)
{
    if (Text.empty())
        return std::string();
    const auto units = ScaledUnits(Text, kFreDecimals);
    // An empty, unreadable or negative text, or one above nine digits of 10 Hz units, stores as an
    // empty string. Example: "155.0125" becomes 15501250 units, stored as "015501250".
    if (!units || *units < 0 || *units > 999'999'999)
        return std::string();
    return FormatUnits(*units, 9, 0);
}

std::string FreSaveToShow(const std::string& Stored)
{
    const std::string s = TrimFixStr(Stored);
    // Blanks or the nine-F marker show as an empty cell.
    if (s.empty() || s == "FFFFFFFFF")
        return std::string();
    std::optional<long long> units;
    if (IsNumber(s))
        units = StoredUnits(s, kFreDecimals);
    // An unreadable stored text warns and shows the UHF low edge in its shortest form, such as
    // "400" with the default tables.
    if (!units) {
        WarnNotNumeric();
        return ShortestText(RxFreLow[0]);
    }
    return FormatUnits(*units, 3, kFreDecimals);
}

std::string OffsetSaveToShow(const std::string& Stored)
{
    const std::string s = TrimFixStr(Stored);
    // A blank offset shows as "0.00000" rather than empty.
    if (s.empty() || s == "FFFFFFFFF")
        return FormatUnits(0, 1, kFreDecimals);
    std::optional<long long> units;
    if (IsNumber(s))
        units = StoredUnits(s, kFreDecimals);
    if (!units) {
        WarnNotNumeric();
        return FormatUnits(0, 1, kFreDecimals);
    }
    return FormatUnits(*units, 1, kFreDecimals);
}

std::string FMShowToSave(const std::string& Text)
{
    if (Text.empty())
        return std::string();
    const auto units = ScaledUnits(Text, kFMDecimals);
    // Anything unusable stores as "FFFFFFFF", the marker FMSaveToShow shows as empty. Example:
    // "98.5" is 985000 units of 100 Hz, stored as "00985000".
    if (!units || *units < 0 || *units > 99'999'999)
        return "FFFFFFFF";
    return FormatUnits(*units, 8, 0);
}

std::string FMSaveToShow(const std::string& Stored)
{
    const std::string s = TrimFixStr(Stored);
    if (s.empty() || s == "FFFFFFFF")
        return std::string();
    const auto number = ParseDouble(s);
    std::optional<long long> units;
    if (number) {
        // A stored text that already holds a point is shown exactly as stored.
        if (s.find('.') != std::string::npos)
            return s;
        // Eight characters read as four whole-MHz digits and four decimals ("00985000" gives
        // 98.5000); other lengths read as a whole number of MHz.
        units = s.size() == 8 ? StoredUnits(s, kFMDecimals) : ScaledUnits(s, kFMDecimals);
    }
    if (!units) {
        WarnNotNumeric();
        // Unreadable text warns and shows the FM lower limit.
        return FormatFM(FMFreMin);
    }
    return FormatUnits(*units, 1, kFMDecimals);
}

double StepRoundRx(double F, const FreValue&, int16_t Index)
{
    return StepRound(F, Index, RxFreLow);
}

double StepRoundTx(double F, const FreValue&, int16_t Index)
{
    return StepRound(F, Index, TxFreLow);
}

double CheckRxFre(double F, const FreValue&, int16_t ShowWarn)
{
    return CheckFre(F, ShowWarn, 0);
}

double CheckTxFre(double F, const FreValue&, int16_t ShowWarn)
{
    return CheckFre(F, ShowWarn, 1);
}

double GetBandEdgeFre(double F, int16_t ShowWarn, int16_t TableSet)
{
    // The warning comes first, so it appears even when an invalid TableSet then returns 0.
    if (ShowWarn != 0)
        WarnOutOfBand();
    if (TableSet != 0 && TableSet != 1)
        return 0;
    const auto& low = TableSet == 0 ? RxFreLow : TxFreLow;
    const auto& high = TableSet == 0 ? RxFreHigh : TxFreHigh;
    const double edges[4] = {low[0], high[0], low[1], high[1]};
    double best = edges[0];
    double bestDistance = std::fabs(F - edges[0]);
    // Nearest of the four edges; the strict comparison keeps the earlier edge on a tie. Example
    // with the default tables: 300 is 100 from 400, 180 from 480, 164 from 136 and 126 from 174,
    // so 400 is returned.
    for (int i = 1; i < 4; ++i) {
        const double d = std::fabs(F - edges[i]);
        if (d < bestDistance) {
            best = edges[i];
            bestDistance = d;
        }
    }
    return best;
}

double GetRxFreDefault(int16_t ShowWarn)
{
    if (ShowWarn != 0)
        WarnOutOfBand();
    return RxFreLow[0];
}

double GetTxFreDefault(int16_t ShowWarn)
{
    if (ShowWarn != 0)
        WarnOutOfBand();
    return TxFreLow[0];
}

std::string RoundFreToStep(const FreValue& Fre, const FreValue& StepVal, int16_t ShowWarn)
{
    // A text that is not a number gives the UHF low edge, with a warning when ShowWarn is set.
    if (const auto f = Fre.Number())
        return FormatFre(CheckRxFre(*f, StepVal, ShowWarn));
    return FormatFre(GetRxFreDefault(ShowWarn));
}

std::string RoundTxFreToStep(const FreValue& Fre, const FreValue& StepVal, int16_t ShowWarn)
{
    if (const auto f = Fre.Number())
        return FormatFre(CheckTxFre(*f, StepVal, ShowWarn));
    return FormatFre(GetTxFreDefault(ShowWarn));
}

std::string RoundFreToStepBy(const FreValue& Fre, const FreValue& StepVal, int16_t IsRx, int16_t ShowWarn)
{
    return IsRx != 0 ? RoundFreToStep(Fre, StepVal, ShowWarn) : RoundTxFreToStep(Fre, StepVal, ShowWarn);
}

std::string GetOffsetByStep(const std::string& Offset, const std::string& RxFre, int16_t Direction,
                            const FreValue& StepVal, int16_t ShowWarn)
{
    const auto offset = ParseDouble(Offset);
    const auto rx = ParseDouble(RxFre);
    if (!offset || !rx)
        return FormatFre(0);
    // Direction 0 or 2 puts Tx above Rx; any other value puts it below.
    const bool up = Direction == 0 || Direction == 2;
    // Round15 removes binary noise from the sum before band checking and step rounding.
    const double tx = Round15(up ? *rx + *offset : *rx - *offset);
    const std::string txText = FormatFre(CheckTxFre(tx, StepVal, ShowWarn));
    const std::string rxText = FormatFre(*rx);
    // Both sides from their shown texts, subtracted exactly.
    const auto txUnits = ScaledUnits(txText, kFreDecimals);
    const auto rxUnits = ScaledUnits(rxText, kFreDecimals);
    // Example: Rx "145.0" with offset "0.6" upward gives Tx 145.6, which lies on the 6.25 kHz grid
    // from 136. The result is 14560000 minus 14500000 units, shown as "000.60000".
    if (txUnits && rxUnits)
        return FormatUnits(up ? *txUnits - *rxUnits : *rxUnits - *txUnits, 3, kFreDecimals);
    const double txShown = ParseDouble(txText).value_or(0);
    const double rxShown = ParseDouble(rxText).value_or(0);
    // Only reached if a shown text fails to scale; the difference of the parsed doubles is
    // formatted instead.
    return FormatFre(up ? txShown - rxShown : rxShown - txShown);
}

std::string FormatFMFre(const FreValue& Fre)
{
    if (const auto f = Fre.Number())
        return FormatFM(CheckFMFre(*f));
    return FormatFM(GetFMFreDefault());
}

double CheckFMFre(double F)
{
    // Values below the minimum or above the maximum warn and clamp to that limit; values in
    // between are rounded to the FM step without a warning.
    if (F < FMFreMin) {
        WarnOutOfBand();
        return FMFreMin;
    }
    if (F <= FMFreMax)
        return RoundFMStep(F);
    WarnOutOfBand();
    return FMFreMax;
}

double RoundFMStep(double F)
{
    const auto units = UnitsOf(F, 2);  // 10 kHz units, halves to even
    if (!units)
        return F;
    long long x = *units;
    // Units of 10 kHz are rounded to the nearest multiple of 5, that is 50 kHz; the double modulo
    // keeps the remainder non-negative for negative values. Example: 98.73 gives 9873, remainder
    // 3, so it moves up to 9875, or 98.75.
    const long long r = ((x % 5) + 5) % 5;
    if (r == 1 || r == 2)
        x -= r;
    else if (r == 3 || r == 4)
        x += 5 - r;
    return static_cast<double>(x) / 100.0;
}

double GetFMFreDefault()
{
    // Always warns, as it is only used when no FM value could be read.
    WarnOutOfBand();
    return FMFreMin;
}

int16_t GetFreBand(const std::string& Text)
{
    // Returns 1 inside the UHF range (index 0) and 2 inside the VHF range (index 1), checking UHF
    // first. Returns 0 for a text that is not a number or lies outside both ranges.
    const auto v = ParseDouble(TrimFixStr(Text));
    if (!v)
        return 0;
    if (RxFreLow[0] <= *v && *v <= RxFreHigh[0])
        return 1;
    if (RxFreLow[1] <= *v && *v <= RxFreHigh[1])
        return 2;
    return 0;
}

namespace {
const char* const kSpecialChannelNames[6] = {"PL1", "PH1", "PL2", "PH2", "VFO1", "VFO2"};
}

std::string GetChannelTextByNo(int ChNo)
{
    // Numbers 1 to 500 show as digits and 501 to 506 take the names above in order; anything else
    // shows "Unknown".
    if (ChNo >= 1 && ChNo <= 500)
        return std::to_string(ChNo);
    if (ChNo >= 501 && ChNo <= 506)
        return kSpecialChannelNames[ChNo - 501];
    return "Unknown";
}

int16_t GetChannelNoByText(const std::string& Text)
{
    const std::string t = TrimFixStr(Text);
    for (int i = 0; i < 6; ++i)
        if (t == kSpecialChannelNames[i])
            return static_cast<int16_t>(501 + i);
    // A number text is rounded to whole units with halves to even, so "2.5" gives 2. A text that
    // is not a number, or one outside the int16 range, gives 1. Other values, such as 0 or 600,
    // are returned without a channel-range check.
    const auto units = ScaledUnits(t, 0);
    if (!units || *units < std::numeric_limits<int16_t>::min() || *units > std::numeric_limits<int16_t>::max())
        return 1;
    return static_cast<int16_t>(*units);
}
