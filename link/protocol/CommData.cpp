/*
 * Runs every block encoder before a write and every block decoder after a full read, each in its
 * own fixed order.
 */
#include "link/protocol/CommData.h"

#include "link/protocol/BlockCodecs.h"
#include "link/protocol/ChannelCodec.h"

bool WriteDataOK = true;

void SetAllCommData()
{
    // Set before any encoder runs, so only a failure in this run can refuse the write.
    WriteDataOK = true;
    SetCommDataByFrequency();
    SetCommDataByOption();
    SetCommDataByKillStunCode();
    SetCommDataByDTMF();
    SetCommDataByAlert();
    SetCommDataByDTMFCommuBook();
    SetCommDataBy2Tone();
    SetCommDataBy5Tone();
    SetCommDataByScan();
    SetCommDataByOptionText();
}

void GetAllCommData()
{
    GetCommDataByFrequency();
    GetCommDataByOption();
    GetCommDataByKillStunCode();
    GetCommDataByAlert();
    GetCommDataByOptionText();
    GetCommDataByScan();
    GetCommDataByDTMF();
    GetCommDataByDTMFCommuBook();
    GetCommDataBy2Tone();
    GetCommDataBy5Tone();
}
