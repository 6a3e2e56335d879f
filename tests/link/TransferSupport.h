// Shared set-up of the transfer tests: a clean document, a full document of
// 504 memory channels and both VFOs, its radio image, and a picture of the
// whole document to compare before and after a transfer.
#pragma once

#include "core/AppPath.h"
#include "core/BandText.h"
#include "core/ChannelList.h"
#include "core/DataFile.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/RecordDefaults.h"
#include "core/Records.h"
#include "core/ToneCodec.h"
#include "core/Version.h"
#include "link/protocol/BlockList.h"
#include "link/protocol/CommData.h"
#include "link/protocol/Engine.h"
#include "tools/radiosim/RadioSim.h"

#include <cstdio>
#include <string>
#include <vector>

namespace transfer_test {

// Everything a transfer may change in the document, its save copy and its
// identity.
struct DocPicture {
    FileDataType fileData, fileDataSave;
    FreDataList channels, channelsSave;
    ChanRefsType refs, refsSave;
    std::string modelType, modelName, bandText, dataFileName;
    int16_t bandNo = 0;
    bool isNewFile = false;
    std::array<double, 2> rxLow{}, rxHigh{};

    static DocPicture Take()
    {
        return {FileData, FileDataSave, UFreData, UFreDataSave, ChanRefs, ChanRefsSave, ModelType, ModelName,
                FreBandText, DataFileName, FreBandNo, IsNewFile, RxFreLow, RxFreHigh};
    }
    bool operator==(const DocPicture&) const = default;
};

inline void SetDocBand(int band)
{
    FreBandNo = static_cast<int16_t>(band);
    FreBandText = GetBandText(band);
    ParseBandRanges();
}

// The channel fields no radio block carries take the values of a channel the
// list did not hold before (GetDefaultFreData), which is what a read gives a
// channel that is new to the list.
inline void BlankNotCarried(FreDataType& r)
{
    const FreDataType d = GetDefaultFreData(r.FreNo);
    r.En_CTC_Type = d.En_CTC_Type;
    r.De_CTC_Type = d.De_CTC_Type;
    r.En_CTCSS = d.En_CTCSS;
    r.De_CTCSS = d.De_CTCSS;
    r.CustomCTCSS = d.CustomCTCSS;
    r.PttIdCode = d.PttIdCode;
    r.PttIdOn = d.PttIdOn;
    r.PttIdDecode = d.PttIdDecode;
    r.ExtraDisplay = d.ExtraDisplay;
    r.Spare1 = d.Spare1;
    r.Spare2 = d.Spare2;
    r.Spare3 = d.Spare3;
    r.Spare4 = d.Spare4;
    r.Spare5 = d.Spare5;
}

// A clean run and a titled, unmodified document of model VQ_68UV, band 0,
// with the program's texts from programDir.
inline void StartDocument(const std::string& programDir)
{
    ResetGlobals();
    SetAppPath(programDir);
    InitLanguageState();
    InitBuiltInMessages();
    ReadVersionIni();
    ResetToneTables();
    ModelType = "VQ_68UV";
    ModelName = ModelTypeShow(ModelType);
    SetDocBand(0);
    FileData = FileDataType{};
    FileData.VersionField = kOwnVersion;
    SetAllDefault();
    SetFMDefault();
    ChanRefs = ChanRefsType{};
    UFreData = FreDataList{};
    SetFreDataDefault();
    for (int i = 0; i < UFreDataCount; ++i)
        BlankNotCarried(UFreData[static_cast<std::size_t>(i)]);
    EmbeddedMessage = EmbeddedMessageType{};
    DataFileName = "mine.dat";
    IsNewFile = false;
    PrepareSaveData();
    CommBlocks.BuildBlockList(0);
    WriteDataOK = true;
    PassWord.clear();
    PassWordOK = false;
}

// The default five-tone record holds tone lengths outside 3..10, which a
// write sends as 7 and a read gives back as 7: the documents these tests
// write hold 7 there from the start, so that reading back gives them whole.
inline void SettleFiveToneLengths()
{
    auto settle = [](Tone5CodeType& c) {
        if (c.ToneLength < 3 || c.ToneLength > 10)
            c.ToneLength = 7;
    };
    settle(Tone5Data.PttIdBegin);
    settle(Tone5Data.PttIdEnd);
    for (Tone5CodeType& c : Tone5Data.Code)
        settle(c);
}

// Fills the open document: memory channels 1..504 and both VFOs with fields
// that differ from channel to channel, and settings of every block that
// differ from their defaults. Frequencies lie in band 0.
inline void FillFullDocument()
{
    UFreData = FreDataList{};
    UFreDataCount = 0;
    // Channels are added out of order; a write sorts them.
    for (int n = 506; n >= 1; --n) {
        char mhz[16];
        const int k = n % 97;
        std::snprintf(mhz, sizeof mhz, "%d.%05d", n % 2 ? 440 : 145, 12500 * (k % 8));
        AddDefaultFreData(n, mhz);
        FreDataType& r = UFreData[UFreDataCount - 1];
        char name[16];
        std::snprintf(name, sizeof name, "CH%06d", n);
        r.FreName = name;
        r.ScanSkip = static_cast<int16_t>(n >= 505 ? 1 : k % 2);  // a VFO has no scan bit
        r.OffsetFre = k % 2 ? "000060000" : "001000000";
        r.StepIndex = static_cast<int16_t>(k % 9);
        r.TxInhibit = static_cast<int16_t>(k & 1);
        r.BandWidth = static_cast<int16_t>((k >> 2) & 1);
        r.OffsetDir = static_cast<int16_t>(k % 3);
        r.TxPower = static_cast<int16_t>((k + 1) % 3);
        r.De_CDCSS = k % 3 == 0 ? "1019" : k % 3 == 1 ? "2013" : "FFFF";
        r.En_CDCSS = k % 4 == 0 ? "3068" : "FFFF";
        r.OptSig = static_cast<int16_t>(k % 4);
        r.DTMFCode = static_cast<int16_t>(k % 16);
        r.BusyLock = static_cast<int16_t>(k % 3);
        r.SquelchMode = static_cast<int16_t>(k % 5);
        r.Tone5Code = static_cast<int16_t>(k % 100);
        BlankNotCarried(r);
    }

    OptionData.SquelchLevel1 = 7;
    OptionData.TotTime = 12;
    OptionData.VoxLevel = 3;
    FileData.PF1Fun = 2;
    DTMFData.Memory[0].Code = "123";
    DTMFData.Memory[0].Len = 3;
    DTMFData.Memory[15].Code = "ABCD0123";
    DTMFData.Memory[15].Len = 8;
    DTMFData.OwnID = "789";
    for (int i = 0; i < 20; ++i) {
        BookEntryType& b = BookData[static_cast<std::size_t>(i)];
        b.CallID = std::to_string(20000 + 7 * i);
        b.Name = "BOOK" + std::to_string(i);
    }
    ScanData.ScanMode = 1;
    AlertData.AlarmMode = 2;
    ChanRefs = ChanRefsType{299, 17, 503};
    SettleFiveToneLengths();
}

// Makes a picture's save copy the save copy, so that IsDataSame compares the
// live document with it. The two-tone header counters are computed before a
// write and never sent, so a read gives them as 0: they are compared so.
inline void CompareWith(const DocPicture& p)
{
    FileDataSave = p.fileDataSave;
    UFreDataSave = p.channelsSave;
    ChanRefsSave = p.refsSave;
    Tone2Type& t2 = FileDataSave.RadioData.Tone2Data;
    t2.Count1Hi = t2.Count1Lo = t2.Count2Hi = t2.Count2Lo = 0;
}

// The blocks the encoders make for the live document, in the order a write
// sends them (the password block, which a write only reads, left out).
inline std::vector<BlockRec> EncodeDocument()
{
    BlockListState saved = CommBlocks;
    CommBlocks.BuildBlockList(2, SetAllCommData);
    std::vector<BlockRec> out(CommBlocks.BlockList().begin() + 1, CommBlocks.BlockList().end());
    CommBlocks = saved;
    return out;
}

inline void PutIntoRadio(radiosim::RadioSim& radio, const std::vector<BlockRec>& blocks)
{
    for (const BlockRec& b : blocks)
        radio.SetBlock(b.Address, b.Index, b.Data);
}

}  // namespace transfer_test
