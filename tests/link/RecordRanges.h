// The value ranges of the settings the radio holds, checked on the live
// records after a read: every list index, response, tone standard, tone
// length and code length must lie where the editors and the encoders can use
// it. Shared by the codec tests and the decoder fuzz target.
#pragma once

#include "core/Records.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace record_ranges {

// Collects a "name = value" description for each value that breaks its rule, in the order checked;
// values that pass leave nothing.
class Checker {
public:
    // Both bounds are inclusive.
    void In(const std::string& what, long v, long lo, long hi)
    {
        if (v < lo || v > hi)
            bad_.push_back(what + " = " + std::to_string(v));
    }
    // Zero is always accepted as off; any other value must lie within lo..hi.
    void OffOr(const std::string& what, long v, long lo, long hi)
    {
        if (v != 0)
            In(what, v, lo, hi);
    }
    // Accepts only values found in the list, so an empty list refuses everything.
    void OneOf(const std::string& what, long v, std::initializer_list<long> allowed)
    {
        for (long a : allowed)
            if (v == a)
                return;
        bad_.push_back(what + " = " + std::to_string(v));
    }
    const std::vector<std::string>& Bad() const { return bad_; }

private:
    std::vector<std::string> bad_;
};

// Shared rules for one five-tone code. maxLen differs by use: 24 for the PTT IDs and 40 for the
// stored codes.
inline void CheckFiveToneCode(Checker& c, const std::string& n, const Tone5CodeType& e, long maxLen)
{
    c.In(n + ".Standard", e.Standard, 0, 13);
    c.In(n + ".CodeLen", e.CodeLen, 0, maxLen);
    c.In(n + ".ToneLength", e.ToneLength, 3, 10);
}

// Descriptions of every value out of range in the live settings, the channel
// references and the embedded information; empty when all are in range.
inline std::vector<std::string> OutOfRange()
{
    // Reads the global records directly, so the result reflects whatever the last read left in
    // them.
    Checker c;
    const OptionDataType& o = OptionData;
    c.In("DisplayMode", o.DisplayMode, 0, 2);
    c.In("DisplayStyle1", o.DisplayStyle1, 0, 1);
    c.In("DisplayStyle2", o.DisplayStyle2, 0, 1);
    c.In("MemChannel1", o.MemChannel1, 0, 503);
    c.In("MemChannel2", o.MemChannel2, 0, 503);
    c.In("SquelchLevel1", o.SquelchLevel1, 0, 9);
    c.In("SquelchLevel2", o.SquelchLevel2, 0, 9);
    c.In("ScanTime", o.ScanTime, 0, 3);
    c.In("FunKeyTime", o.FunKeyTime, 0, 4);
    c.In("Backlight", o.Backlight, 0, 4);
    c.In("BacklightColor", o.BacklightColor, 0, 2);
    c.In("SubDisplayMode", o.SubDisplayMode, 0, 2);
    c.In("TailElim", o.TailElim, 0, 2);
    c.In("KeyLock", o.KeyLock, 0, 1);
    c.In("TotTime", o.TotTime, 0, 30);
    c.In("AutoPowerOff", o.AutoPowerOff, 0, 3);
    c.In("BusyLock", o.BusyLock, 0, 2);
    c.In("PowerSave", o.PowerSave, 0, 2);
    c.In("ToneBurst", o.ToneBurst, 0, 4);
    c.In("VoxLevel", o.VoxLevel, 0, 9);
    c.In("VoxDelay", o.VoxDelay, 0, 25);
    c.In("TailElimMode", o.TailElimMode, 0, 4);
    // Each listed flag is a single bit and must be 0 or 1.
    for (long bit : {o.MoniKeyFun, o.FullBand, o.MainSel, o.AlarmOn, o.VoicePrompt, o.FunOperate,
                     o.InnerFunOperate, o.InitKeyOn})
        c.In("option bit", bit, 0, 1);
    c.In("PF1Fun", FileData.PF1Fun, 0, 5);
    c.In("PF2Fun", FileData.PF2Fun, 0, 5);
    c.In("RadioFMOn", FileData.RadioFMOn, 0, 1);
    c.In("OptionByte30", FileData.OptionByte30, 0, 1);

    const DTMFType& d = DTMFData;
    c.In("DTMF.Ani", d.Ani, 0, 1);
    c.In("DTMF.SendTime", d.SendTime, 0, 4);
    // Here 0 is not accepted, unlike the five-tone separator, which may be off.
    c.In("DTMF.Separator", d.Separator, 10, 15);
    // 255 is accepted besides 10..15.
    c.OneOf("DTMF.GroupCode", d.GroupCode, {10, 11, 12, 13, 14, 15, 255});
    c.In("DTMF.DecodeResponse", d.DecodeResponse, 0, 2);
    c.In("DTMF.FirstDigitDelay", d.FirstDigitDelay, 0, 250);
    c.In("DTMF.PreSendDelay", d.PreSendDelay, 1, 250);
    c.In("DTMF.ResetTime", d.ResetTime, 0, 250);
    c.In("DTMF.PostSendDelay", d.PostSendDelay, 1, 250);
    c.OffOr("DTMF.PauseTime", d.PauseTime, 5, 75);
    c.In("DTMF.SideTone", d.SideTone, 0, 1);
    // Own ID digits are checked as the characters '0' to '9', not as the values 0 to 9.
    for (int i = 0; i < 3; ++i)
        c.In("DTMF.OwnID digit", d.OwnID[static_cast<std::size_t>(i)], '0', '9');
    for (const DTMFCodeType& code : d.Memory)
        c.In("DTMF memory Len", code.Len, 0, 16);
    c.In("DTMF.PttIdBegin.Len", d.PttIdBegin.Len, 0, 16);
    c.In("DTMF.PttIdEnd.Len", d.PttIdEnd.Len, 0, 16);
    // Kill and stun codes allow 14 digits, where the other DTMF codes allow 16.
    c.In("DTMF.KillCode.Len", d.KillCode.Len, 0, 14);
    c.In("DTMF.StunCode.Len", d.StunCode.Len, 0, 14);

    const AlertDataType& a = AlertData;
    c.In("Alert.AlarmMode", a.AlarmMode, 0, 3);
    c.In("Alert.IdCodeType", a.IdCodeType, 0, 2);
    // The upper bound follows the code type: 15 when IdCodeType is 1, otherwise 99.
    c.In("Alert.IdCode", a.IdCode, 0, a.IdCodeType == 1 ? 15 : 99);
    c.In("Alert.ChannelSelect", a.ChannelSelect, 0, 1);
    c.In("Alert.LoneWorkerOn", a.LoneWorkerOn, 0, 1);
    c.In("Alert.PreAlertTime", a.PreAlertTime, 1, 254);
    c.In("Alert.LoneWorkerTime", a.LoneWorkerTime, 5, 255);
    c.In("AlertChannel", ChanRefs.AlertChannel, 0, 503);

    const ScanDataType& s = ScanData;
    c.In("Scan.ScanMode", s.ScanMode, 0, 1);
    c.In("Scan.PriorityMode", s.PriorityMode, 0, 3);
    c.In("Scan.RevertChannel", s.RevertChannel, 0, 7);
    c.In("Scan.ScanBackTimeA", s.ScanBackTimeA, 0, 45);
    c.In("Scan.ScanBackTimeB", s.ScanBackTimeB, 0, 45);
    c.In("Scan.RxResumeDelay", s.RxResumeDelay, 0, 49);
    c.In("Scan.TxResumeDelay", s.TxResumeDelay, 0, 49);
    c.In("Scan.ScanType", s.ScanType, 0, 3);
    c.In("Scan.ScanEntryTone", s.ScanEntryTone, 0, 1);
    c.In("PriorityChannel1", ChanRefs.PriorityChannel1, 0, 503);
    c.In("PriorityChannel2", ChanRefs.PriorityChannel2, 0, 503);

    const Tone2Type& t2 = Tone2Data;
    c.In("Tone2.Sequence", t2.Sequence, 0, 14);
    c.In("Tone2.DecodeResponse", t2.DecodeResponse, 0, 2);
    c.In("Tone2.Time1", t2.Time1, 5, 100);
    c.In("Tone2.Time2", t2.Time2, 5, 100);
    c.In("Tone2.Time3", t2.Time3, 5, 100);
    c.In("Tone2.Time4", t2.Time4, 0, 20);
    c.In("Tone2.ResetTime", t2.ResetTime, 0, 250);
    c.In("Tone2.SideTone", t2.SideTone, 0, 1);
    for (const Tone2CodeType& e : t2.Code)
        c.In("Tone2.Code.Empty", e.Empty, 0, 1);

    const Tone5Type& t5 = Tone5Data;
    c.In("Tone5.DecodeResponse", t5.DecodeResponse, 0, 2);
    c.In("Tone5.Standard", t5.Standard, 0, 13);
    c.In("Tone5.SelfIDLen", t5.SelfIDLen, 0, 5);
    // Only the first SelfIDLen digits are checked, and never more than five even when SelfIDLen is
    // itself out of range.
    for (int i = 0; i < t5.SelfIDLen && i < 5; ++i)
        c.In("Tone5.SelfID digit", t5.SelfID[static_cast<std::size_t>(i)], '0', '9');
    c.In("Tone5.ToneLength", t5.ToneLength, 3, 10);
    c.In("Tone5.Time1", t5.Time1, 1, 255);
    c.In("Tone5.Time2", t5.Time2, 1, 255);
    c.OffOr("Tone5.Time3", t5.Time3, 5, 75);
    c.In("Tone5.ResetTime", t5.ResetTime, 0, 250);
    c.In("Tone5.FirstDigitDelay", t5.FirstDigitDelay, 1, 255);
    c.In("Tone5.PauseTime", t5.PauseTime, 0, 255);
    c.In("Tone5.SideTone", t5.SideTone, 0, 1);
    c.OffOr("Tone5.Separator", t5.Separator, 10, 15);
    c.OneOf("Tone5.PauseDigit", t5.PauseDigit, {0, 11, 12, 13, 15});
    c.In("Tone5DecodeTime", FileData.Tone5DecodeTime, 0, 200);
    CheckFiveToneCode(c, "Tone5.PttIdBegin", t5.PttIdBegin, 24);
    CheckFiveToneCode(c, "Tone5.PttIdEnd", t5.PttIdEnd, 24);
    for (const Tone5InfoType& i : t5.Info) {
        c.In("Tone5.Info.DecodeFunction", i.DecodeFunction, 0, 6);
        c.In("Tone5.Info.DecodeResponse", i.DecodeResponse, 0, 2);
        c.In("Tone5.Info.CodeLen", i.CodeLen, 0, 12);
    }
    for (const Tone5CodeType& e : t5.Code) {
        c.In("Tone5.Code.Empty", e.Empty, 0, 1);
        CheckFiveToneCode(c, "Tone5.Code", e, 40);
    }

    // Each phone book entry's Index must equal its own position, so the bounds are i to i.
    for (int i = 0; i < kBookEntryCount; ++i)
        c.In("Book.Index", BookData[static_cast<std::size_t>(i)].Index, i, i);

    c.In("Embedded.BandIndex", EmbeddedMessage.BandIndex, 0, 17);
    // Returns a copy of the descriptions, empty when every value passed.
    return c.Bad();
}

}  // namespace record_ranges
