// The parts of the channel section (Prt_UHFChannel, printing/PrintRun.h).
#pragma once

#include "core/FixStr.h"

#include <QString>

#include <cstdint>
#include <vector>

class FormReader;
class PagePrinter;
struct FreDataType;

// The tone text of one side of a channel by its tone type: 1 the CTCSS tone
// at position ctcss of the main window's CTCSS list (a position outside
// 0..50 gives the first tone); 2 the tone code's text in the channel's tone
// table (dcsSet), as the channel grid shows it; any other type the "none" text.
QString ChannelToneText(int type, int ctcss, const FixStr<4>& code, int dcsSet);
// "DTMF M<n>", "2tone <n>", "5tone <n>" by OptSig, else the "none" text.
QString ChannelSignallingText(const FreDataType& ch);
// The blocks of one page (1-based) of the section: channels
// numbers[perPage * (page - 1)] onwards, at most perPage of them.
void PrintCHInfo(PagePrinter& p, const FormReader& dialog, const std::vector<int16_t>& numbers, int page,
                 int count, int perPage);
