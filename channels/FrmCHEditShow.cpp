// The channel dialog shows its channel: the record into the controls (each
// assignment running the control's own change rules, in an order that leaves
// the record's values in place), the fixed channel plans of the band
// variants, and the switch of the channel controls on an RX frequency.
#include "channels/FrmCHEdit.h"

#include "channels/ChannelEditRules.h"
#include "core/ChannelList.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/ToneCodec.h"
#include "ui/ControlEvents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

// The list's entry at pos; the first entry for a position outside the list.
void SelectPosition(QComboBox* list, int pos)
{
    // An empty list is left as it is; otherwise an out-of-range position falls back to entry 0, so
    // position 7 on a five-entry list, or -1, selects the first entry.
    if (list->count() == 0)
        return;
    list->setCurrentIndex(pos >= 0 && pos < list->count() ? pos : 0);
}

// The entry with this text; the first entry when none has it.
void SelectText(QComboBox* list, const QString& text)
{
    if (list->count() == 0)
        return;
    // The match is exact and case-sensitive, so "dtmf" does not find "DTMF" and the first entry is
    // selected instead.
    const int i = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(i >= 0 ? i : 0);
}

// A tone text into an editable tone list: an entry of the list is selected,
// any other text is shown (at most five characters) without selection.
void SetToneText(QComboBox* list, const QString& text)
{
    // An exact match is selected; for any other text the selection is cleared to -1 and the text
    // is written into the edit field cut to five characters, so a six-character text keeps only
    // its first five.
    const int i = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) {
        list->setCurrentIndex(i);
        return;
    }
    list->setCurrentIndex(-1);
    SetEditText(list, text.left(5));
}

QString Latin1(const std::string& bytes)
{
    // Each byte becomes the character with the same code, which matches the one-byte name
    // characters that BuildRecord stores.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

void FrmCHEdit::LoadFreData()
{
    // The count is clamped so that a negative or too-large UFreDataCount never reads outside
    // UFreData; i counts from 1 so that EditFreSlot stays 1-based.
    const int count = std::clamp<int>(UFreDataCount, 0, kMaxChannels);
    for (int i = 1; i <= count; ++i) {
        // The first record carrying the channel number wins, and later duplicates are never shown.
        if (UFreData[static_cast<std::size_t>(i - 1)].FreNo == EditFreNo) {
            EditFreData = UFreData[static_cast<std::size_t>(i - 1)];
            EditFreSlot = static_cast<int16_t>(i);
            ShowFreData();
            return;
        }
    }
    // No record has this number, so a default record is shown and EditFreSlot 0 marks the channel
    // as new.
    EditFreData = GetDefaultFreData(EditFreNo);
    EditFreSlot = 0;
    ShowFreData();
}

void FrmCHEdit::ShowFreData()
{
    // rec is EditFreData itself, not a copy. The tone-code normalisation below therefore changes
    // the loaded record, and BuildRecord later falls back to that record for the older CTCSS lists
    // and the scrambler frequency.
    FreDataType& rec = EditFreData;

    // 1. Lists that only some channels show start hidden.
    for (QWidget* w : {static_cast<QWidget*>(Combo3[0]), static_cast<QWidget*>(Combo4[0]),
                       static_cast<QWidget*>(Combo3[1]), static_cast<QWidget*>(Combo4[1]),
                       static_cast<QWidget*>(Combo3[2]), static_cast<QWidget*>(Combo4[2]),
                       static_cast<QWidget*>(Combo3[3]), static_cast<QWidget*>(Check2[0]),
                       static_cast<QWidget*>(Check2[1]), static_cast<QWidget*>(Check3),
                       static_cast<QWidget*>(Label2[3]), static_cast<QWidget*>(Combo1[3]),
                       static_cast<QWidget*>(Combo1[11]), static_cast<QWidget*>(Label2[11])})
        w->setVisible(false);

    // 2-6. Frequencies: RX, scrambler frequency, shift, offset, then TX from them.
    SetText(Text1[0], QString::fromStdString(FreSaveToShow(rec.RxFre.Raw())));
    SetText(txtText4, QString::number(rec.ScrambleFre));
    SelectPosition(Combo2, rec.OffsetDir);
    SetText(Text1[1], QString::fromStdString(OffsetSaveToShow(rec.OffsetFre.Raw())));
    // The TX text is derived only when a shift direction is selected; with Combo2 at -1 the TX box
    // keeps its previous text.
    if (Combo2->currentIndex() >= 0)
        SetText(Text1[10], QString::fromStdString(TxShownText(Text1[0]->text().toStdString(),
                                                              Text1[1]->text().toStdString(),
                                                              Combo2->currentIndex())));

    // 7. Name, one character a box.
    const QString name = Latin1(TrimFixStr(rec.FreName));
    // Box i takes character i-2 of the trimmed name, so a three-letter name fills boxes 2 to 4 and
    // leaves boxes 5 to 9 empty, which BuildRecord saves as blanks.
    for (int i = 2; i <= 9; ++i)
        SetText(Text1[static_cast<std::size_t>(i)], name.mid(i - 2, 1));

    // 8-18. Lists.
    SelectPosition(Combo1[0], rec.StepIndex);
    SelectPosition(Combo1[1], rec.BandWidth);
    SelectPosition(Combo1[2], rec.TxPower);
    // Signalling is matched by list text, so the order of the list does not matter; 0 and any
    // unknown value select the first entry.
    switch (rec.OptSig) {
    case 1: SelectText(Combo1[4], QStringLiteral("DTMF")); break;
    case 2: SelectText(Combo1[4], QStringLiteral("2Tone")); break;
    case 3: SelectText(Combo1[4], QStringLiteral("5Tone")); break;
    default: SelectPosition(Combo1[4], 0); break;
    }
    SelectPosition(Combo1[5], rec.De_CTC_Type);
    SelectPosition(Combo1[10], rec.En_CTC_Type);
    SelectPosition(Combo1[6], rec.Scramble);
    SelectPosition(Combo1[7], rec.DTMFPttId);
    SelectPosition(Combo1[8], rec.Tone5PttId);
    SelectPosition(Combo1[12], ExtraDisplayListIndex(rec.ExtraDisplay));
    SelectPosition(Combo1[13], rec.BusyLock);

    // 19-22. Check boxes, compander, PTT-ID code.
    Check1->setChecked(rec.TxInhibit != 0);
    Check4[0]->setChecked(rec.Reverse != 0);
    Check4[1]->setChecked(rec.Talkaround != 0);
    Check4[2]->setChecked(rec.NoiseReduce != 0);
    SelectPosition(Combo1[15], rec.Compander);
    Check6->setChecked(rec.ScanSkip != 0);
    Check7->setChecked(rec.PttIdDecode != 0);
    SetText(Text2, Latin1(TrimFixStr(rec.PttIdCode)));

    // 23. The code list of the channel's signalling.
    switch (rec.OptSig) {
    // Only DTMF and five-tone restore the PTT ID box; this switch makes the code list visible but
    // never Check3.
    case 1:
        Combo4[0]->setVisible(true);
        SelectPosition(Combo4[0], rec.DTMFCode);
        Check3->setChecked(rec.PttIdOn != 0);
        break;
    case 2:
        Combo4[1]->setVisible(true);
        SelectText(Combo4[1], QString::number(rec.Tone2Code));
        break;
    case 3:
        Combo4[2]->setVisible(true);
        SelectText(Combo4[2], QString::number(rec.Tone5Code));
        Check3->setChecked(rec.PttIdOn != 0);
        break;
    default:
        break;
    }

    // 24. The older tone model's transmit tone.
    if (rec.En_CTC_Type == 1) {
        Combo3[1]->setVisible(true);
        SelectPosition(Combo3[1], rec.En_CTCSS);
    } else if (rec.En_CTC_Type == 2) {
        Combo3[3]->setVisible(true);
        const std::string octal = LegacyDcsOctal(rec.En_CDCSS.Raw());
        // If the code gives no octal text, the DCS list keeps whatever selection it already had.
        if (!octal.empty())
            SelectText(Combo3[3], QString::fromLatin1(octal));
        Check2[1]->setVisible(true);
        Check2[1]->setChecked(rec.En_CDCSSInvert != 0);
    }

    // 25. User CTCSS.
    SetText(Text3, QString::fromStdString(CustomCTCSSText(rec.CustomCTCSS)));

    // 26-27. Channel controls on or off; optional signalling only without
    // scrambler and compander.
    const std::string rx = TrimFixStr(rec.RxFre);
    // An empty RX frequency or nine F characters means the channel is unused, and that switches
    // the channel controls off.
    if (!rx.empty() && rx != "FFFFFFFFF")
        EnableChannelControls();
    else
        DisableChannelControls();
    // This runs after the controls are switched on or off, so it overrides the enabling of
    // Combo1(4) whenever a scrambler or compander is set.
    if (Combo1[6]->currentIndex() == 0 && Combo1[15]->currentIndex() == 0) {
        Combo1[4]->setEnabled(true);
    } else {
        SelectPosition(Combo1[4], 0);
        Combo1[4]->setEnabled(false);
    }

    // 28-31. DCS table (rebuilds the tone lists), then both tones from it.
    SelectPosition(Combo1[16], rec.DCSSet);
    // A code that is blank or "0" after trimming leading spaces becomes "FFFF", the same code
    // BuildRecord writes for the first ("off") entry.
    for (FixStr<4>* code : {&rec.De_CDCSS, &rec.En_CDCSS}) {
        std::string bare = TrimFixStr(*code);
        const std::size_t b = bare.find_first_not_of(' ');
        bare = b == std::string::npos ? std::string() : bare.substr(b);
        if (bare == "0" || bare.empty())
            *code = "FFFF";
    }
    const int table = Combo1[16]->currentIndex();
    SetToneText(Combo1[17], QString::fromStdString(ToneCodeToShow(rec.De_CDCSS, table)));
    SetToneText(Combo1[18], QString::fromStdString(ToneCodeToShow(rec.En_CDCSS, table)));
    const QString rxTone = Combo1[17]->currentText();
    // A receive tone shown as either of these two texts is replaced by the list's first entry.
    if (rxTone == QStringLiteral("None") || rxTone == QString::fromUtf8("\xE6\x97\xA0"))
        SelectPosition(Combo1[17], 0);

    // 32-33. Squelch modes that fit, then the channel's mode.
    ReShowSquelchModeList();
    // A stored squelch mode that the rebuilt list does not offer falls back to the first offered
    // entry.
    const auto offered = std::find(squelchItems_.begin(), squelchItems_.end(), rec.SquelchMode);
    SelectPosition(Combo1[9], offered != squelchItems_.end() ? static_cast<int>(offered - squelchItems_.begin()) : 0);

    // 34. Fixed channel plans.
    if (!FactoryTestMode)
        ApplyChannelPlan();

    // The receive list never shows the channel's position; the transmit list
    // shows it for a CTCSS transmit tone of the older model.
    for (int k = 0; k < 2; ++k)
        legacyCtcssShown_[static_cast<std::size_t>(k)] = Combo3[static_cast<std::size_t>(k)]->currentIndex();
    legacyCtcssFromChannel_[0] = false;
    // For example, En_CTC_Type 1 and En_CTCSS 3 in a list of 50 entries marks the list as showing
    // the channel's position, so OK then saves whatever that list shows.
    legacyCtcssFromChannel_[1] = rec.En_CTC_Type == 1 && rec.En_CTCSS >= 0 && rec.En_CTCSS < Combo3[1]->count();
}

void FrmCHEdit::ApplyChannelPlan()
{
    // The plan depends only on the band variant and the channel number. Because it runs after
    // EnableChannelControls, its disabling wins over that method's enabling.
    const ChannelPlan plan = ChannelPlanRules(FreBandNo, EditFreData.FreNo);
    if (plan.presetLists) {
        Text1[0]->setVisible(false);
        Text1[10]->setVisible(false);
        Combo7[0]->setVisible(true);
        Combo7[0]->setEnabled(true);
        Combo7[1]->setVisible(true);
        Combo7[1]->setEnabled(plan.txPresetEnabled);
        // Both preset lists take the x position of the RX box they replace, and each keeps its own
        // y position.
        Combo7[0]->move(Text1[0]->x(), Combo7[0]->y());
        Combo7[1]->move(Text1[0]->x(), Combo7[1]->y());
        // A pick in the RX list brings its TX partner along.
        const QString rx = Text1[0]->text().trimmed();
        // An empty RX frequency selects the first preset; otherwise an RX text missing from the
        // presets also falls back to the first entry.
        if (rx.isEmpty())
            SelectPosition(Combo7[0], 0);
        else
            SelectText(Combo7[0], Text1[0]->text());
        SelectText(Combo7[1], Text1[10]->text());
        // Preset channels hide optional signalling, reverse, talkaround and the caption of the
        // signalling list.
        for (QWidget* w : {static_cast<QWidget*>(Combo1[4]), static_cast<QWidget*>(Check4[0]),
                           static_cast<QWidget*>(Check4[1]), static_cast<QWidget*>(Label2[4])})
            w->setVisible(false);
    }
    if (plan.freqBoxesDisabled) {
        Text1[0]->setEnabled(false);
        Text1[10]->setEnabled(false);
    }
    if (plan.bandwidthDisabled)
        Combo1[1]->setEnabled(false);
    // The plan's power setting works in three ways: a negative value leaves the power list alone,
    // 1 enables it and any other value disables it.
    if (plan.powerEnabled >= 0)
        Combo1[2]->setEnabled(plan.powerEnabled == 1);
    if (plan.signallingHidden)
        Combo1[4]->setVisible(false);
    if (plan.tonesDisabled) {
        Combo1[16]->setEnabled(false);
        Combo1[17]->setEnabled(false);
        Combo1[18]->setEnabled(false);
    }
}

void FrmCHEdit::Text1_Change(int Index)
{
    if (Index != 0)
        return;
    // Only an empty text switches the controls off. A text of blanks counts as a frequency here,
    // even though ShowFreData tests the trimmed record.
    if (Text1[0]->text().isEmpty())
        DisableChannelControls();
    else
        EnableChannelControls();
}

void FrmCHEdit::EnableChannelControls()
{
    // Text1(0) is left out of this loop and enabled further down; Combo1 stops at index 10, so the
    // null Combo1(14) is never touched.
    for (int i = 1; i <= 10; ++i)
        Text1[static_cast<std::size_t>(i)]->setEnabled(true);
    for (int i = 0; i <= 10; ++i)
        Combo1[static_cast<std::size_t>(i)]->setEnabled(true);
    // Band variant 15 switches bandwidth and power off here, but the low-power rule at the end of
    // this method sets the bandwidth state again.
    if (FreBandNo == 15) {
        Combo1[1]->setEnabled(false);
        Combo1[2]->setEnabled(false);
    }
    // The PTT-ID code and its decode box are only available for channel numbers up to 503.
    const bool pttIdCode = EditFreNo <= 503;
    Text2->setEnabled(pttIdCode);
    Check7->setEnabled(pttIdCode);
    for (QWidget* w : {static_cast<QWidget*>(Combo1[12]), static_cast<QWidget*>(Combo1[13]),
                       static_cast<QWidget*>(Combo1[16]), static_cast<QWidget*>(Combo1[17]),
                       static_cast<QWidget*>(Combo1[18]), static_cast<QWidget*>(Check1),
                       static_cast<QWidget*>(Check4[0]), static_cast<QWidget*>(Check4[1]),
                       static_cast<QWidget*>(Check5), static_cast<QWidget*>(Check6),
                       static_cast<QWidget*>(Combo2)})
        w->setEnabled(true);
    // Hidden lists are skipped, so a list that is hidden for this channel keeps its enabled state.
    for (int k = 0; k < 3; ++k) {
        if (!Combo3[k]->isHidden())
            Combo3[k]->setEnabled(true);
        if (!Combo4[k]->isHidden())
            Combo4[k]->setEnabled(true);
    }
    for (QWidget* w : {static_cast<QWidget*>(Combo3[3]), static_cast<QWidget*>(Check2[0]),
                       static_cast<QWidget*>(Check2[1]), static_cast<QWidget*>(Check3)})
        if (!w->isHidden())
            w->setEnabled(true);
    Text1[0]->setEnabled(true);
    // On a fixed low-power channel, TX inhibit and bandwidth are locked, and the power list and
    // its caption are hidden.
    const bool lowPower = FixedLowPowerChannel(FreBandNo, EditFreNo);
    Check1->setEnabled(!lowPower);
    Combo1[1]->setEnabled(!lowPower);
    Combo1[2]->setVisible(!lowPower);
    Label2[2]->setVisible(!lowPower);
}

void FrmCHEdit::DisableChannelControls()
{
    // Text1(0) stays enabled so the user can type an RX frequency again, which brings the controls
    // back through Text1_Change.
    for (int i = 1; i <= 10; ++i)
        Text1[static_cast<std::size_t>(i)]->setEnabled(false);
    Text2->setEnabled(false);
    // Combo1(11) and the compander Combo1(15) are not disabled, and the null Combo1(14) is never
    // touched.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 16, 17, 18})
        Combo1[static_cast<std::size_t>(i)]->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check4[0]),
                       static_cast<QWidget*>(Check4[1]), static_cast<QWidget*>(Check5),
                       static_cast<QWidget*>(Check6), static_cast<QWidget*>(Check7),
                       static_cast<QWidget*>(Combo2)})
        w->setEnabled(false);
    for (int k = 0; k < 3; ++k) {
        if (!Combo3[k]->isHidden())
            Combo3[k]->setEnabled(false);
        if (!Combo4[k]->isHidden())
            Combo4[k]->setEnabled(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(Combo3[3]), static_cast<QWidget*>(Check2[0]),
                       static_cast<QWidget*>(Check2[1]), static_cast<QWidget*>(Check3)})
        if (!w->isHidden())
            w->setEnabled(false);
}
