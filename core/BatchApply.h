// The decisions of the batch channel dialog: how its value boxes are filtered,
// clamped and normalised, and how Apply fills a range of channels from start
// values, steps and fixed settings. The dialog (channels/FrmCHBatch.h) reads
// its controls into BatchValues and calls ApplyBatch; nothing here knows about
// controls.
//
// Items are numbered as the flags of core/BatchFun.h: 0 RX frequency, 1 TX
// frequency, 2 decode tone, 3 encode tone, 4 name, 5 step, 6 channel spacing,
// 7 TX power, 8 optional signalling, 9 squelch mode, 10 DTMF PTT ID, 11 5Tone
// PTT ID (never applied), 12 scrambler, 13 busy lock, 14 TX inhibit,
// 15 compander, 16 scan skip, 17 reverse, 18 talkaround, 19 custom CTCSS.
//
// Frequencies are in MHz, steps in kHz; the raster works in whole units of
// 10 Hz (2.5 kHz = 250 units, 6.25 kHz = 625 units).
#pragma once

#include "core/BatchFun.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// ---- value boxes --------------------------------------------------------------

// rData when it is a number, otherwise rDef.
std::string DefaultData(const std::string& rData, const std::string& rDef);
// rData snapped to the raster of the range that holds it (the second range
// when both do, the first when none does), counted from that range's lower
// edge: a value on the 2.5 kHz or the 6.25 kHz raster stays, any other moves
// toward the lower edge onto the 2.5 kHz raster. IsRx picks the receive or
// the transmit limits. Unformatted MHz.
double StepDataFre(double rData, bool IsRx = true);
// An offset in MHz snapped the same way from 0, as "#0.00000"; a text that
// is not a number counts as 0.
std::string StepDataFree(const std::string& rData);
// A step in kHz snapped the same way from 0, as the shortest decimal text
// ("12.5", "6.25", "7" gives "5", a text that is not a number "0").
std::string StepData(const std::string& rData);

// What a channel box (first or last channel of the range) holds after a
// change: above 500 "500", 1 or more its whole part, anything else "1".
// The same text when nothing needs changing.
std::string ClampChannelText(const std::string& text);
// What an RX or TX step box holds after a change: a number above 1000 gives
// "1000", anything else stays.
std::string ClampStepText(const std::string& text);

// The value boxes Text2(0)..Text2(11) by index: 0 RX start, 1 RX step,
// 2 TX offset, 3 TX start, 4 TX step, 5 and 6 tone steps, 7 name or prefix,
// 8 start ID, 9 ID step, 10 own-ID start, 11 own-ID step.
inline constexpr int kBatchValueBoxes = 12;

// The text box Index holds once it loses the focus. partner is the text of
// the box whose length caps an ID step: Text2(8) for index 9, Text2(10) for
// index 11 (ignored for the others). An index outside 0..11 keeps its text.
std::string NormaliseValueBox(int Index, const std::string& text, const std::string& partner = std::string());

// Key filters: keyAscii is the character code of the key; each returns the
// code to pass on (0 drops the key). Ctrl+X, Ctrl+V, Ctrl+C (24, 22, 3) and
// codes above 127 are dropped; printable codes pass only when the box takes
// them; other control codes (Backspace, Enter) pass.
// Channel boxes: digits.
int FilterChannelKey(int keyAscii);
// Value box Index: digits and "." for 0..4, letters and digits for 7,
// digits for 5, 6 and 8..11.
int FilterValueKey(int Index, int keyAscii);
// Custom CTCSS box: digits and ".".
int FilterCustomToneKey(int keyAscii);

// ---- list entries ---------------------------------------------------------------

// The number in a list entry: every character of chars removed from text,
// then the rest as a 16-bit integer (halves to even); Default for an empty
// text, a rest that is not a number, or a number outside the 16-bit range.
// ("M12", 1, "M") gives 12.
int16_t GetNumByText(const std::string& text, int16_t Default, const std::string& chars);

// The decode and encode tone lists: noneText, the 50 CTCSS tones from 67.0 Hz,
// then the normal DCS entries of the tone table in its order, then its
// inverted DCS entries.
std::vector<std::string> BatchToneList(const std::vector<std::string>& toneTable, const std::string& noneText);

// ---- apply ------------------------------------------------------------------------

// A random value in [0, 1).
using BatchRandom = std::function<double()>;
// A generator seeded from the clock.
BatchRandom ClockSeededRandom();

// One of the tone items (2 decode, 3 encode).
struct BatchToneChoice {
    std::vector<std::string> list;  // the entries of its list; entry 0 is "none"
    int start = 0;                  // selected entry
    int step = 0;                   // entries per channel
    bool increment = true;
    bool random = false;
};

// The values the dialog's controls hold, already normalised.
struct BatchValues {
    // Range: all channels (1 to 200) or first .. last (either order).
    bool allChannels = true;
    int first = 1;
    int last = 200;
    bool clearOutside = false;  // remove the memory channels outside the range first

    // 0: RX start (MHz), step (kHz).
    double rxStart = 0;
    double rxStep = 0;
    bool rxIncrement = true;

    // 1: 0 same as RX, 1 by offset, 2 own start and step.
    int txMode = 0;
    double txOffset = 0;
    int offsetDir = 0;  // 0 none, 1 minus, 2 plus
    double txStart = 0;
    double txStep = 0;
    bool txIncrement = true;

    // 2, 3.
    BatchToneChoice decode;
    BatchToneChoice encode;
    bool encodeSameAsDecode = true;

    // 4: fixed name, or prefix + ID counted from startId (its length is the
    // number of digits) by idStep.
    bool numericName = false;
    std::string namePrefix;  // Latin-1 bytes
    std::string startId = "0";
    std::string idStep = "0";
    bool idIncrement = true;

    // List positions and check states.
    int stepIndex = 0;       // 5
    int bandWidth = 0;       // 6
    int txPower = 0;         // 7
    int optSig = 0;          // 8, with the texts of the DTMF, two-tone and five-tone code lists
    std::string dtmfMemory;
    std::string tone2Code;
    std::string tone5Code;
    int squelchMode = 0;     // 9: 0 carrier, 1 tone
    int dtmfPttId = 0;       // 10
    int scramble = 0;        // 12
    int busyLock = 0;        // 13
    int txInhibit = 0;       // 14
    int compander = 0;       // 15
    int scanSkip = 0;        // 16
    int reverse = 0;         // 17
    int talkaround = 0;      // 18
    std::string customCTCSS = "151.1";  // 19, Hz
};

// The channels Apply works on, ascending: 1..200 for all channels, else the
// two numbers in order.
struct BatchRange {
    int start = 1;
    int end = 200;
};
BatchRange GetBatchRange(const BatchValues& v);

// The tone list place of the channel at place n of the range: start moved by
// step * n entries, wrapped into 0 .. count - 1.
int BatchTonePlace(int start, long long step, long long n, int count, bool increment);
// The name of the channel at place n of the range with a numeric ID: the
// prefix (cut to leave room for the ID within maxLength characters), then the
// ID written with as many digits as startId has, counted from startId by
// idStep and wrapped within those digits.
std::string BatchNumericName(const std::string& prefix, const std::string& startId, const std::string& idStep,
                             long long n, bool increment, int maxLength = 8);
// The code a channel of DCS table dcsSet stores for tone list entry `place`
// with text `entry`: "FFFF" for place 0, the CTCSS or DCS code of an entry its
// table holds, nullopt for an entry it does not hold.
std::optional<std::string> BatchToneCode(int place, const std::string& entry, int dcsSet);

// Applies the items that are on (flags) to the channel list UFreData:
// clears outside the range when asked, then for every channel of the range
// creates it (item 0 only, never beyond the list's 506 records) and sets the
// settings of the items in the order 0..8, 17, 9, 10, 12..16, 18, 19. Channels
// that do not exist are skipped unless item 0 creates them. random is asked
// only for random tones.
void ApplyBatch(const BatchValues& v, const BatchFunFlagsType& flags, const BatchRandom& random);
