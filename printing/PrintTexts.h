// The built-in print texts: captions of the print selection dialog and the
// labels of the printed pages. Each table is indexed by LangIndex; only
// English (1) and simplified Chinese (2) have texts, index 0 stays empty.
// UTF-8.
#pragma once

#include <array>
#include <string>

using PrintTextTable = std::array<std::string, 3>;

inline constexpr int kPrintItemCount = 9;
extern std::array<PrintTextTable, kPrintItemCount> StrPrintItem;  // captions of Check1(0)..Check1(8)
extern PrintTextTable StrSelectAll;
extern PrintTextTable StrClearAll;
extern PrintTextTable StrSet;
extern PrintTextTable StrOK;
extern PrintTextTable StrCancel;
extern PrintTextTable StrPrintTitle;
extern PrintTextTable StrModelType;
extern PrintTextTable StrFrequency;
extern PrintTextTable StrFileName;
extern PrintTextTable StrPrintSelectMsg;
// StrOnOff[switch value + 1][LangIndex]: [1][1] "OFF", [2][1] "ON", [1][2]
// and [2][2] the Chinese texts; every other entry is empty.
extern std::array<PrintTextTable, 3> StrOnOff;

// Fills every table above. Start-up calls it once.
void InitPrintLanguageText();

// The entry of a print text table for the language in use; English for a
// language the tables hold no texts for (traditional Chinese).
const std::string& PrintText(const PrintTextTable& table);
// The OFF text for a switch value of 0, the ON text for any other value (the
// settings dialogs show every non-zero switch as on), in the language in use.
const std::string& OnOffText(int value);
