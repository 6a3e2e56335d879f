// Frequencies and band limits.
//
// A stored frequency is a fixed-width decimal text: 9 digits in units of
// 10 Hz for channel frequencies and offsets (146.025 MHz is "014602500",
// "FFFFFFFFF" is none), 8 digits in units of 100 Hz for FM memories
// (108.0 MHz is "01080000", "FFFFFFFF" is none). A shown frequency is a text
// in MHz with "." as decimal point: "000.00000" for channels, "0.00000" for a
// stored offset, "#0.0000" for FM memories.
//
// The band limits follow from the document's band text FreBandText, such as
// "UHF(400 - 490 MHz) VHF(136 - 174 MHz)": range 0 is the first bracket,
// range 1 the second. Only ParseBandRanges writes them.
//
// Typed frequencies are tested against the limits: a value inside a range is
// snapped onto the 2.5 kHz raster counted from the range's lower edge unless
// it already lies on the 6.25 kHz raster counted from it; a value outside
// both ranges becomes the nearest band edge, with the out-of-band warning
// (text 2001) when asked for. The channel's step setting never changes the
// raster: every StepVal argument is accepted and ignored.
//
// Every conversion is independent of the user's locale.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Band limits in MHz, index 0 and 1 for the two ranges of FreBandText.
extern std::array<std::string, 2> BandRangeText;    // "400 - 490 MHz"
extern std::array<std::string, 2> TxBandRangeText;  // copy of BandRangeText
extern std::array<double, 2> RxFreLow;
extern std::array<double, 2> RxFreHigh;
extern std::array<double, 2> TxFreLow;   // always equal to RxFreLow
extern std::array<double, 2> TxFreHigh;  // always equal to RxFreHigh

// A frequency (or step) argument that callers pass either as typed text or
// as a number.
class FreValue {
public:
    FreValue(const char* text) : text_(text ? text : "") {}            // NOLINT
    FreValue(std::string_view text) : text_(text) {}                    // NOLINT
    FreValue(const std::string& text) : text_(text) {}                  // NOLINT
    FreValue(double number) : number_(number), isNumber_(true) {}       // NOLINT
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    FreValue(T number) : number_(static_cast<double>(number)), isNumber_(true) {}  // NOLINT

    // Its number; nullopt for a text that is not a number in C notation
    // (blanks around it allowed) and for a number that is not finite.
    std::optional<double> Number() const;

private:
    std::string text_;
    double number_ = 0;
    bool isNumber_ = false;
};

// Sets the band limits from FreBandText. Returns false, and changes none of
// the limits or range texts, when the text is not of the form
// "UHF(<low> - <high> MHz) VHF(<low> - <high> MHz)" with low <= high.
bool ParseBandRanges();

// Stored <-> shown channel frequencies and offsets.
// FreShowToSave: "" -> ""; a number in MHz -> 9 digits in 10 Hz units
// (halves to even); a text that is not a number, or a number that does not
// fit 9 digits (negative, 10000 MHz or more), gives "" (no frequency).
std::string FreShowToSave(const std::string& Text);
// "" / "FFFFFFFFF" -> ""; "014602500" -> "146.02500". A stored text that is
// not a number shows "Not IsNumeric" and gives RxFreLow[0] as plain text ("400").
std::string FreSaveToShow(const std::string& Stored);
// "000060000" -> "0.60000"; "", "FFFFFFFFF" and (after "Not IsNumeric") a
// text that is not a number give "0.00000".
std::string OffsetSaveToShow(const std::string& Stored);

// FM memory frequencies.
// "" -> ""; a number -> 8 digits in 100 Hz units; anything else (or a number
// that does not fit 8 digits) -> "FFFFFFFF".
std::string FMShowToSave(const std::string& Text);
// "" / "FFFFFFFF" -> ""; "01080000" -> "108.0000"; a text holding "." comes
// back as it is; a stored text that is not a number shows "Not IsNumeric"
// and gives FMFreMin in "#0.0000".
std::string FMSaveToShow(const std::string& Stored);

// Typed frequency -> "000.00000" inside the receive (transmit) ranges. A text
// that is not a number gives the lower edge of range 0 (warning when asked).
std::string RoundFreToStep(const FreValue& Fre, const FreValue& StepVal, int16_t ShowWarn);
std::string RoundTxFreToStep(const FreValue& Fre, const FreValue& StepVal, int16_t ShowWarn);
// RoundFreToStep when IsRx is not 0, else RoundTxFreToStep.
std::string RoundFreToStepBy(const FreValue& Fre, const FreValue& StepVal, int16_t IsRx, int16_t ShowWarn);

// The offset between RxFre and the transmit frequency it gives, after the
// transmit frequency has been tested and snapped: Direction 0 or 2 means
// TX = RX + Offset, any other TX = RX - Offset. "000.00000" format;
// "000.00000" when Offset or RxFre is not a number.
std::string GetOffsetByStep(const std::string& Offset, const std::string& RxFre, int16_t Direction,
                            const FreValue& StepVal, int16_t ShowWarn);

// Band test: F snapped inside the first receive (transmit) range that holds
// it, edges included; outside both, GetBandEdgeFre.
double CheckRxFre(double F, const FreValue& StepVal, int16_t ShowWarn);
double CheckTxFre(double F, const FreValue& StepVal, int16_t ShowWarn);

// Raster of range Index (0 or 1) of the receive (transmit) limits: F stays
// when its distance from the lower edge is a multiple of 6.25 kHz or of
// 2.5 kHz, otherwise it moves down onto the 2.5 kHz raster. Any other Index
// leaves F as it is.
double StepRoundRx(double F, const FreValue& StepVal, int16_t Index);
double StepRoundTx(double F, const FreValue& StepVal, int16_t Index);

// The band edge nearest to F among low 0, high 0, low 1, high 1 (the earlier
// wins a tie) of the receive (TableSet 0) or transmit (TableSet 1) limits;
// 0 for any other TableSet. Warns (text 2001) first when ShowWarn is not 0.
double GetBandEdgeFre(double F, int16_t ShowWarn, int16_t TableSet);

// Lower edge of range 0, after the warning when ShowWarn is not 0.
double GetRxFreDefault(int16_t ShowWarn);
double GetTxFreDefault(int16_t ShowWarn);

// FM memories: 88.0 .. 108.0 MHz (FMFreMin, FMFreMax) on a 50 kHz raster.
// FormatFMFre: a number -> CheckFMFre, anything else -> GetFMFreDefault; "#0.0000".
std::string FormatFMFre(const FreValue& Fre);
// Below the range: warning and FMFreMin; above: warning and FMFreMax;
// inside: RoundFMStep.
double CheckFMFre(double F);
// Nearest 50 kHz step (F is first made whole 10 kHz units, halves to even).
double RoundFMStep(double F);
// Always warns; FMFreMin.
double GetFMFreDefault();

// 1 when the frequency text lies in range 0, else 2 when in range 1, else 0
// (also for an empty text or a text that is not a number).
int16_t GetFreBand(const std::string& Text);

// Channel numbers: 1..500 memories, 501..506 "PL1", "PH1", "PL2", "PH2",
// "VFO1", "VFO2"; any other number is "Unknown".
std::string GetChannelTextByNo(int ChNo);
// The six names give 501..506, a number its value (halves to even); any other
// text, and a number outside the 16-bit range, gives 1.
int16_t GetChannelNoByText(const std::string& Text);

// Number of used FM memories: entries 0 to 99 of the FM table whose Used
// flag is 1 (entry 100, the FM VFO, does not count). A table shorter than
// 100 entries is counted as far as it goes.
template <class FMTable>
int GetFMCount(const FMTable& fm)
{
    int n = 0;
    int i = 0;
    for (const auto& entry : fm) {
        if (i++ >= 100)
            break;
        if (entry.Used == 1)
            ++n;
    }
    return n;
}
