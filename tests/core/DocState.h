// Puts the document, the channel list and the run-wide state back to a clean
// start for a test, with the program folder at appPath.
#pragma once

#include "core/AppPath.h"
#include "core/BandText.h"
#include "core/ChannelList.h"
#include "core/DataFile.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/Records.h"
#include "core/ToneCodec.h"
#include "core/Version.h"

#include <initializer_list>
#include <string>
#include <vector>

inline void SetBand(int band)
{
    FreBandNo = static_cast<int16_t>(band);
    FreBandText = GetBandText(band);
    ParseBandRanges();
}

inline void ResetDocState(const std::string& appPath)
{
    ResetGlobals();
    SetAppPath(appPath);
    InitLanguageState();
    ReadVersionIni();
    ResetToneTables();
    SetGridRedrawHook(nullptr);
    FileData = FileDataType{};
    FileData.VersionField = kOwnVersion;
    FileDataSave = FileDataType{};
    ChanRefs = ChanRefsType{};
    ChanRefsSave = ChanRefsType{};
    UFreData = FreDataList{};
    UFreDataSave = FreDataList{};
    FreDataClip = FreDataType{};
    DataFileName.clear();
    IsNewFile = false;
    SetBand(0);
}

// A list of default channels with the given numbers, in this order.
inline void MakeChannels(std::initializer_list<int> numbers)
{
    UFreDataCount = 0;
    for (int n : numbers)
        AddDefaultFreData(n, "445.0");
}

inline std::vector<int> ChannelNumbers()
{
    std::vector<int> v;
    for (int i = 0; i < UFreDataCount; ++i)
        v.push_back(UFreData[i].FreNo);
    return v;
}
