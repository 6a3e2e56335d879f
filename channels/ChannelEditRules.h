// The decisions of the channel dialog that do not need a window: the fixed
// channel plans of the band variants, the squelch modes a channel can use,
// the keys each text box takes, and the conversions between a channel's
// stored fields and what the dialog's boxes show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- channel plans ------------------------------------------------------------

// What the fixed channel plans of band variants 15, 16, 17 (and 19, treated
// like 17) do to the dialog when a channel is shown without factory test mode.
struct ChannelPlan {
    bool presetLists = false;        // preset frequency lists replace the RX and TX boxes
    bool txPresetEnabled = false;    // the TX preset list can be picked from
    bool freqBoxesDisabled = false;  // RX and TX boxes disabled
    bool bandwidthDisabled = false;
    int powerEnabled = -1;           // TX power list: 1 enabled, 0 disabled, -1 left as it is
    bool signallingHidden = false;   // optional-signalling list hidden
    bool reverseHidden = false;      // reverse and talkaround boxes and the signalling caption hidden
    bool tonesDisabled = false;      // DCS table list and both tone lists disabled
};
ChannelPlan ChannelPlanRules(int band, int chNo);

// Band variant 16: channels 8 to 14 transmit at one fixed low power, so their
// power list is hidden and their bandwidth and TX inhibit are locked.
bool FixedLowPowerChannel(int band, int chNo);

// Preset frequencies ("000.00000", entry 0 the empty text) of the receive and
// transmit preset lists; both are empty outside band variants 15 and 16.
std::vector<std::string> PresetRxList(int band);
std::vector<std::string> PresetTxList(int band, int chNo);

// ---- squelch modes --------------------------------------------------------------

// Positions in the master list of the five squelch modes that a channel may
// use: item 0 always; 1 with a tone only; 2 with optional signalling only;
// 1 to 4 with both.
std::vector<int> SquelchModeItems(bool toneSet, bool signallingSet);

// ---- keys -----------------------------------------------------------------------

enum class KeyBox {
    Frequency,    // RX frequency and offset: digits and "."
    Name,         // one name character: codes 32..125 but "\"
    AnyText,      // TX frequency: every printable character
    Digits,       // PTT-ID code
    DecimalText,  // user scrambler and user CTCSS frequency: digits and "."
};
enum class KeyVerdict {
    Pass,          // the key types its character
    Drop,          // the key is discarded
    NextControl,   // the key is discarded and the focus moves on (Enter)
    PassThenNext,  // the character is typed, then the focus moves on
};
// The filter of the dialog's text boxes for one character code.
KeyVerdict FilterBoxKey(KeyBox box, int keyAscii);

// ---- field conversions ------------------------------------------------------------

// The TX box's text for an RX text, an offset text (MHz) and a shift
// direction (0 none, 1 minus, 2 plus), in the form "#.00000"; the empty text
// when the RX text is empty or not a number.
std::string TxShownText(const std::string& rx, const std::string& offset, int direction);

// The shift direction (0 equal, 1 TX below RX, 2 TX above RX) and the
// "0.00000" offset that lead from an RX to a TX frequency text; ok is false
// when either text is not a number.
struct Shift {
    bool ok = false;
    int direction = 0;
    std::string offset;
};
Shift ShiftBetween(const std::string& rx, const std::string& tx);

// Extra display: the stored value 3 is not offered; list position p stands
// for value p below 3 and p + 1 from 3 on.
int ExtraDisplayListIndex(int value);
int16_t ExtraDisplayValue(int listIndex);

// The PTT-ID code filled on the right with "0" to 5 characters.
std::string CompletePttIdCode(std::string code);

// The user CTCSS of a record (tenths of Hz) as the box shows it: "#.0".
std::string CustomCTCSSText(int tenths);

// The user scrambler frequency box on leaving it: a number below 1300 becomes
// "1300", above 4100 "4100", any other its plain decimal form; a text that is
// not a number stays as it is.
std::string ClampScrambleFreText(const std::string& text);

// The older tone model's transmit DCS code: the stored four characters read
// as a decimal number and written as three octal digits; empty when that
// takes more than three digits.
std::string LegacyDcsOctal(std::string_view stored);

// An octal text's value; a character other than 0..7 counts nothing but
// keeps its place. Values beyond 16 bits end at 32767.
int16_t OctToDec(std::string_view oct);

// The 512 three-digit octal numbers "000" .. "777".
const std::vector<std::string>& OctalCodeList();
