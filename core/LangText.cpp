/*
 * Holds the language state and the built-in text tables as globals, and reads language texts by
 * building the current language file's path and looking keys up through GetIniString, rereading
 * the file on each call. InitLanguageState and SetLangIndex change LangIndex, LangIndexCopy and
 * LangFilePath together; LangMsg and ButtonCaption then pick table entries by LangIndex. The
 * tables are filled during static initialisation by an object defined after them.
 */
#include "core/LangText.h"

#include "core/AppPath.h"
#include "core/Globals.h"
#include "core/Ini.h"

#include <string>

namespace {
// Values of [OTHER] are read through a buffer of 255 bytes: at most 254 come back.
constexpr std::size_t kLangBufSize = 255;
}  // namespace

// These starting values match InitLanguageState, so the state is English even before that runs.
int16_t LangIndex = 1;
std::string LangIniName = "english.ini";
std::string LangFilePath = "/language/english.ini";
int16_t LangIndexCopy = 1;
std::string AppHelpFile;

std::array<LangTable, 3> MsgCommTitle;
LangTable MsgCompletion;
LangTable MsgReadConfirm;
LangTable MsgWriteConfirm;
LangTable MsgModelWrong;
LangTable MsgBandWrong;
LangTable MsgAllDataCleared;
LangTable MsgFileError;
LangTable MsgFileOverwrite;
LangTable MsgFileModified;
LangTable MsgDataFile;
LangTable MsgFreqDataCleared;
LangTable MsgWarning;
LangTable MsgRadioKilled;
LangTable MsgRadioStunned;
LangTable MsgVersionWrong;

ButtonCaptionTable CloseCaption;
ButtonCaptionTable PrintCaption;
ButtonCaptionTable HelpCaption;

void InitLanguageState()
{
    LangIndex = 1;
    LangIniName = "english.ini";
    LangIndexCopy = LangIndex;
    LangFilePath = "/language/" + LangIniName;
}

std::string LangFileNameOf(int index)
{
    switch (index) {
    case 2: return "chinese.ini";
    case 3: return "tchinese.ini";
    default: return "english.ini";
    }
}

void SetLangIndex(int index)
{
    // An index outside 1..3 returns with nothing changed, help file included.
    if (index < 1 || index > 3)
        return;
    LangIndex = static_cast<int16_t>(index);
    LangIndexCopy = LangIndex;
    // LangIniName is not updated here and keeps its start-up value.
    LangFilePath = "/language/" + LangFileNameOf(index);
    if (HelpAvailable != 0)
        AppHelpFile = AppFile(index == 2 ? "VQ68HELPC.chm" : "VQ68HELPE.chm");
}

// LangFilePath starts with '/', so it is appended to AppPath() as it is.
std::string LangFile() { return AppPath() + LangFilePath; }

std::string GetLangText(int textId)
{
    // The id is written in decimal as the key, e.g. 1503 becomes "1503".
    return GetIniString(LangFile(), "OTHER", std::to_string(textId), "", kLangBufSize);
}

std::string GetLangSectionText(std::string_view section, std::string_view key, std::size_t bufSize)
{
    return GetIniString(LangFile(), section, key, "", bufSize);
}

std::string GetLangSectionText(std::string_view section, int textId, std::size_t bufSize)
{
    return GetLangSectionText(section, std::to_string(textId), bufSize);
}

void InitBuiltInMessages()
{
    // MsgCommTitle[0] stays an all-empty table.
    MsgCommTitle[0] = {};
    MsgCommTitle[1] = {"", "Read data from radio", "从对讲机读取数据", "從對講機讀取數據"};
    MsgCommTitle[2] = {"", "Write data to radio", "向对讲机写入数据", "向對講機寫入數據"};
    MsgCompletion = {"", "Completion percentage:", "完成进度:", "完成進度:"};
    MsgReadConfirm = {"", "Read data from radio.\r\nDo you wish continue?", "从对讲机读取数据。\r\n是否继续？",
                      "從對講機讀取數據。\r\n是否繼續？"};
    MsgWriteConfirm = {"", "Write data to radio.\r\nDo you wish continue?", "向对讲机写入数据。\r\n是否继续？",
                       "向對講機寫入數據。\r\n是否繼續？"};
    MsgModelWrong = {"", "Model type is wrong. Overwrite?", "机型类型错误。", "機型類型錯誤。"};
    MsgBandWrong = {"", "Frequencys is wrong!", "频段类型错误！", "頻段類型錯誤！"};
    MsgAllDataCleared = {"", "All data will be cleared.", "所有数据将被清空。", "所有數據將被清空。"};
    MsgFileError = {"", "file error.", "文件错误。", "檔案錯誤。"};
    MsgFileOverwrite = {"", "file will be Overwrite,Continue?", "文件将被覆盖，是否继续？", "檔案將被覆蓋，是否繼續？"};
    MsgFileModified = {"", "File has been modify,save it now?", "当前文件已被修改，是否现在保存？",
                       "當前檔案已被修改，是否現在保存？"};
    MsgDataFile = {"", "Data File", "数据文件", "資料檔案"};
    MsgFreqDataCleared = {"", "Frequency data will be cleared.", "频率数据将被清除。", "頻率數據將被清除。"};
    MsgWarning = {"", "Warning", "警告", "警告"};
    MsgRadioKilled = {"", "Radio is killed,can't be written!", "对讲机被遥毙，不能写入！", "對講機被遙斃，不能寫入！"};
    MsgRadioStunned = {"", "Radio is fainted,can't be written!", "对讲机被遥晕，不能写入！", "對講機被遙暈，不能寫入！"};
    MsgVersionWrong = {"", "Version is wrong. Overwrite?", "版本错误。", "版本錯誤。"};
}

const std::string& LangMsg(const LangTable& table)
{
    // LangIndex is a global any code can set, so a value outside 1..3 falls back to entry 1
    // instead of leaving the four-entry array.
    return (LangIndex >= 1 && LangIndex <= 3) ? table[static_cast<size_t>(LangIndex)] : table[1];
}

void InitCommonButtonTexts()
{
    CloseCaption = {"", "&Close", "关闭(&C)"};
    PrintCaption = {"", "&Print", "打印(&P)"};
    HelpCaption = {"", "&Help", "帮助(&H)"};
}

const std::string& ButtonCaption(const ButtonCaptionTable& table)
{
    // These tables have three entries, so index 3 would be past the end; it falls back to entry 1.
    return (LangIndex == 1 || LangIndex == 2) ? table[static_cast<size_t>(LangIndex)] : table[1];
}

namespace {
// The tables hold their texts from the start, so nothing can read them empty.
struct FillTables {
    // Within one source file, dynamic initialisation follows the order of definition, so the
    // tables above are built before this constructor fills them.
    FillTables()
    {
        InitBuiltInMessages();
        InitCommonButtonTexts();
    }
} fillTables;
}  // namespace
