// The five-tone dialog's information codes: one of the eight shown at a
// time in Frame3, chosen with Combo6, and the check of the kill, stun and
// wake-up codes that OK runs.
#include "fivetone/Frm5Tone.h"

#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/Records.h"
#include "fivetone/FiveToneCodes.h"
#include "fivetone/FiveToneUi.h"
#include "fivetone/InfoCodes.h"
#include "ui/ControlEvents.h"
#include "ui/FormLanguage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>

// The controls are first saved into the code shown until now; CurInfoCodeID 0 on the first choice
// skips that save. List index 2 selects id 3.
void Frm5Tone::Combo6_Click()
{
    if (CurInfoCodeID > 0)
        SaveInfoCode(CurInfoCodeID);
    CurInfoCodeID = Combo6->currentIndex() + 1;
    Frame3->setTitle(QGetLangText(3005) + Combo6->currentText());
    ShowInfoCode();
}

void Frm5Tone::ShowInfoCode()
{
    const int index = Combo6->currentIndex();
    if (index < 0 || index >= kInfoCodeCount)
        return;
    const Tone5InfoType& e = RadioDataEdit.Tone5Data.Info[static_cast<std::size_t>(index)];
    SelectOrFirst(Combo7[0], e.DecodeFunction);
    // The stored response is shown even where the function would force another.
    SelectOrFirst(Combo7[1], e.DecodeResponse);
    // A code with CodeLen 0 shows an empty digit box.
    SetText(Text5, e.CodeLen != 0 ? Latin1(InfoCodeDigits(e)) : QString());
    // The name is shown only for functions that ShowsInfoName allows.
    SetText(Text7, ShowsInfoName(e.DecodeFunction) ? Latin1(TrimFixStr(e.Name)) : QString());
}

void Frm5Tone::SaveInfoCode(int id)
{
    if (id < 1 || id > kInfoCodeCount)
        return;
    // A combo box with no selection (index -1) is stored as 0.
    StoreInfoCode(RadioDataEdit.Tone5Data.Info[static_cast<std::size_t>(id - 1)],
                  std::max(0, Combo7[0]->currentIndex()), std::max(0, Combo7[1]->currentIndex()),
                  Bytes(Text5->text()), Bytes(Text7->text()));
}

void Frm5Tone::Combo7_Click(int Index)
{
    // Only the decode-function list reshapes the response list.
    if (Index != 0)
        return;
    QComboBox* responses = Combo7[1];
    const int previous = responses->currentIndex();
    const QString texts[3] = {U8(GetLangSectionText("OPTION", 60057)), U8(GetLangSectionText("OPTION", 60058)),
                              U8(GetLangSectionText("OPTION", 60059))};
    // The three responses are rebuilt and the previous choice is restored. A rule with two
    // responses then rebuilds the list again, which drops the choice to the first item unless the
    // rule sets one.
    responses->clear();
    responses->addItems({texts[0], texts[1], texts[2]});
    responses->setCurrentIndex(previous);

    const DecodeFunctionRule rule = DecodeFunctionRuleFor(Combo7[0]->currentIndex());
    if (rule.twoResponses) {
        responses->clear();
        responses->addItems({texts[0], texts[1]});
    }
    if (rule.response >= 0)
        responses->setCurrentIndex(rule.response);
    responses->setEnabled(rule.responseEnabled);

    // A function that allows no name clears the name as well as disabling it.
    if (!rule.nameEnabled)
        SetText(Text7, QString());
    Text7->setEnabled(rule.nameEnabled);
}

bool Frm5Tone::IsInfoKillStunWakenOK()
{
    // Each broken rule shows its own message, so both can appear before false is returned.
    const KillStunWakeUpCheck check = CheckKillStunWakeUp(RadioDataEdit.Tone5Data.Info);
    if (check.wakeUpMissing)
        MsgBox(GetLangSectionText("OPTION", 60300), vbOKOnly);
    if (check.sharedDigits)
        MsgBox(GetLangSectionText("OPTION", 60301), vbOKOnly);
    return check.Ok();
}

void Frm5Tone::Text5_KeyPress(int& KeyAscii)
{
    if (KeyAscii == 13) {
        KeyAscii = 0;
        QueueTabKey();
        return;
    }
    KeyAscii = HexCodeKey(KeyAscii);
}
