// Placeholder for the channel codec until it joins the tree; delete this file
// when link/protocol/ChannelCodec.cpp is added.
#include "link/protocol/CommData.h"

void SetCommDataByFrequency() {}
void GetCommDataByFrequency() {}
