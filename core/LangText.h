// The text service: user-visible texts looked up by numeric text id in the
// language file of the current language, the language state, and the few
// messages and button captions that are built into the program.
//
// Language files are INI files in the program folder's language/ subfolder
// (english.ini, chinese.ini, tchinese.ini). Section [OTHER] holds the texts
// looked up by GetLangText (key = the id in decimal); sections [OPTION] and
// [MSG] are read by the signalling dialogs and the Read and New commands
// through GetLangSectionText. A missing file or key gives the empty text.
//
// How to name a text id in code (a test scans the sources for these forms
// and fails for every id that has no text in resources/language/english.ini,
// so write the id as a plain decimal literal in one of them):
//
//   GetLangText(1503)                       look up a text of [OTHER] now
//   QGetLangText(1503)                      the same as a QString (ui/FormLanguage.h)
//   TID(1503)                               an id of [OTHER] kept for later: in
//                                           tables, member initialisers, tooltips
//   w->setProperty("textId", 1503)          a widget's or action's caption id for
//                                           LoadFormLanguage (ui/FormLanguage.h);
//                                           kTextIdProperty in place of "textId" too
//   GetLangSectionText("MSG", <id>)         look up a text of [OPTION] or [MSG]
//                                           (the key may also be a word in quotes)
//
// An id computed at run time (a variable, base + offset) is not seen by the
// scan: write its possible values with TID() somewhere, e.g. in the table
// they come from. Every id needs a short, clear English text in english.ini
// (lines sorted by id inside a section).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Marks a literal text id of section [OTHER]; yields the id unchanged.
constexpr int TID(int id) { return id; }

// Language state. LangIndex: 1 English, 2 simplified Chinese, 3 traditional
// Chinese; it indexes every built-in table. LangFilePath is the language file
// below the program folder ("/language/english.ini"). Every run starts in
// English; the language is never stored.
extern int16_t LangIndex;
extern std::string LangFilePath;
extern std::string LangIniName;   // "english.ini", set at start-up
extern int16_t LangIndexCopy;     // copy of LangIndex made whenever it is set
extern std::string AppHelpFile;   // help file, only set while HelpAvailable is on

// Start-up: English (LangIndex 1, LangIniName, LangIndexCopy, LangFilePath).
void InitLanguageState();
// The language dialog's OK: LangIndex and LangIndexCopy := index (1..3; any
// other value is ignored), LangFilePath for that language, and the help file
// when HelpAvailable is on.
void SetLangIndex(int index);
// The language file name of a language index: "english.ini", "chinese.ini",
// "tchinese.ini" (English for any other index).
std::string LangFileNameOf(int index);
// The full path of the current language file: AppPath() + LangFilePath.
std::string LangFile();

// The text of id in section [OTHER] of the current language file, blanks
// trimmed, at most 254 bytes; the empty text when the file or key is missing.
// The file is read on every call.
std::string GetLangText(int textId);
// The same for another section ([OPTION], [MSG]) and any key.
// bufSize is the reader's buffer: the text is cut to bufSize - 1 bytes.
std::string GetLangSectionText(std::string_view section, std::string_view key, std::size_t bufSize = 255);
std::string GetLangSectionText(std::string_view section, int textId, std::size_t bufSize = 255);

// Built-in message tables, indexed by LangIndex (1..3; index 0 is empty).
// UTF-8 texts; "\r\n" is a line break.
using LangTable = std::array<std::string, 4>;
extern std::array<LangTable, 3> MsgCommTitle;  // [1] read, [2] write; then [LangIndex]
extern LangTable MsgCompletion;
extern LangTable MsgReadConfirm;
extern LangTable MsgWriteConfirm;
extern LangTable MsgModelWrong;
extern LangTable MsgBandWrong;
extern LangTable MsgAllDataCleared;
extern LangTable MsgFileError;
extern LangTable MsgFileOverwrite;
extern LangTable MsgFileModified;
extern LangTable MsgDataFile;
extern LangTable MsgFreqDataCleared;
extern LangTable MsgWarning;
extern LangTable MsgRadioKilled;
extern LangTable MsgRadioStunned;
extern LangTable MsgVersionWrong;
// Fills the tables above (they are also filled when the program starts).
void InitBuiltInMessages();
// The entry of a built-in table for the current language; the English entry
// when LangIndex is outside 1..3.
const std::string& LangMsg(const LangTable& table);

// Common button captions, indexes 0..2: English (1) and simplified Chinese (2)
// only.
using ButtonCaptionTable = std::array<std::string, 3>;
extern ButtonCaptionTable CloseCaption;
extern ButtonCaptionTable PrintCaption;
extern ButtonCaptionTable HelpCaption;
// Fills the three caption tables (they are also filled when the program starts).
void InitCommonButtonTexts();
// The caption for the current language; the English one for a language the
// table has no entry for (traditional Chinese).
const std::string& ButtonCaption(const ButtonCaptionTable& table);
