// The five-tone dialog's option lists and standards: filling the lists, the
// frequency table of the standard chosen last, and what a choice of
// standard or pause digit does to the other lists.
#include "fivetone/Frm5Tone.h"

#include "core/LangText.h"
#include "fivetone/FiveToneUi.h"
#include "fivetone/ToneStandards.h"
#include "ui/FormLanguage.h"

#include <QComboBox>
#include <QPlainTextEdit>

void Frm5Tone::InitComboLists()
{
    // One tone-length list serves the grid editor, the main tone length and both PTT-ID lengths.
    const std::vector<std::string> lengths = ToneLengthItems();
    for (QComboBox* list : {Combo3, Combo1[3], Combo5[0], Combo5[1]})
        SetListItems(list, lengths);
    SetListItems(Combo1[5], ResetTimeItems());
    const std::vector<std::string> steps = TensItems(1, 255);
    // Time1, Time2 and the first-digit delay share one list. Pause time and decode time get their
    // own lists starting at 0.
    for (int i : {4, 6, 8})
        SetListItems(Combo1[i], steps);
    SetListItems(Combo1[9], TensItems(0, 255));
    const std::string off = GetLangText(1755);
    SetListItems(Combo1[7], Time3Items(off));
    SetListItems(Combo1[10], PauseDigitItems(off));
    SetListItems(Combo1[11], TensItems(0, 200));
}

void Frm5Tone::ShowToneStandardInfo(const QString& standardName)
{
    ToneInfoLabels labels;
    labels.frequencies = GetLangSectionText("OPTION", 60085);
    labels.toneLength = GetLangSectionText("OPTION", 60086);
    labels.digitA = GetLangSectionText("OPTION", 60087);
    labels.digitE = GetLangSectionText("OPTION", 60088);
    // toneInfo_ keeps the CR LF text for ToneStandardInfo(). The shown copy uses plain newlines
    // and drops one trailing newline.
    toneInfo_ = ToneStandardInfoText(standardName.toStdString(), labels);
    QString shown = U8(toneInfo_);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    Text1->setPlainText(shown);
}

void Frm5Tone::Combo1_Click(int Index)
{
    // A new standard shows its table and, if it has a default tone length, selects that length.
    if (Index == 1) {
        const QString name = Combo1[1]->currentText();
        ShowToneStandardInfo(name);
        const std::string length = DefaultToneLengthText(name.toStdString());
        if (!length.empty())
            SelectText(Combo1[3], QString::fromStdString(length));
    } else if (Index == 10) {
        // Pause digit index 0 is "off", which disables the pause time.
        Combo1[9]->setEnabled(Combo1[10]->currentIndex() != 0);
    }
}

void Frm5Tone::Combo4_Click(int Index)
{
    // Index picks the PTT-ID frame, begin or end, whose length list follows the chosen standard.
    const QString name = Combo4[Index]->currentText();
    const std::string length = DefaultToneLengthText(name.toStdString());
    if (!length.empty())
        SelectText(Combo5[Index], QString::fromStdString(length));
    ShowToneStandardInfo(name);
}
