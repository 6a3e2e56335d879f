/*
 * Fills the built-in print text tables at start-up and picks an entry for the language in use.
 * Each table holds an empty slot 0, English in slot 1 and Chinese in slot 2. PrintText reads slot
 * 2 only when LangIndex is 2, and slot 1 otherwise.
 */
#include "printing/PrintTexts.h"

#include "core/LangText.h"

std::array<PrintTextTable, kPrintItemCount> StrPrintItem;
PrintTextTable StrSelectAll;
PrintTextTable StrClearAll;
PrintTextTable StrSet;
PrintTextTable StrOK;
PrintTextTable StrCancel;
PrintTextTable StrPrintTitle;
PrintTextTable StrModelType;
PrintTextTable StrFrequency;
PrintTextTable StrFileName;
PrintTextTable StrPrintSelectMsg;
std::array<PrintTextTable, 3> StrOnOff;

namespace {
PrintTextTable Texts(const char* english, const char* chinese)
{
    // Slot 0 is left empty; PrintText never reads it.
    return {std::string(), english, chinese};
}
}  // namespace

void InitPrintLanguageText()
{
    // Nine captions, one for each of check boxes 0 to 8.
    StrPrintItem = {
        Texts("Channel Infomation", "信道信息"),
        Texts("VHF Channel Infomation", "VHF信道信息"),
        Texts("Radio Channel Infomation", "Radio信道信息"),
        Texts("Option", "功能设定"),
        Texts("DTMF", "DTMF"),
        Texts("2Tone", "2Tone"),
        Texts("5Tone", "5Tone"),
        Texts("Communication Book", "通信簿"),
        Texts("Embedded Message", "嵌入信息"),
    };
    StrSelectAll = Texts("Select &All", "选择所有(&A)");
    StrClearAll = Texts("&Clear All", "清除所有(&C)");
    StrSet = Texts("&Set", "设置(&S)");
    StrOK = Texts("&OK", "确定(&O)");
    StrCancel = Texts("&Cancel", "取消(&C)");
    StrPrintTitle = Texts("VQ68 Radio Programming Information", "VQ68 对讲机编程信息");
    StrModelType = Texts("Model Type", "机型类型");
    StrFrequency = Texts("Frequency", "频率");
    StrFileName = Texts("File Name", "文件名");
    StrPrintSelectMsg = Texts("Please select printing items.", "请选择打印项目。");
    // StrOnOff[0] stays all empty; OnOffText reads only rows 1 and 2.
    StrOnOff = {PrintTextTable{}, Texts("OFF", "关"), Texts("ON", "开")};
}

const std::string& PrintText(const PrintTextTable& table)
{
    // Any LangIndex other than 2 gives the English slot.
    return LangIndex == 2 ? table[2] : table[1];
}

const std::string& OnOffText(int value)
{
    // A value of 0 gives OFF; 1, 2 or -1 all give ON.
    return PrintText(StrOnOff[value != 0 ? 2 : 1]);
}
