// The channel dialog keeps its controls consistent: the click rules of its
// lists and check boxes, the squelch modes that fit the chosen tone and
// signalling, the user scrambler frequency's range, and the keys each box
// takes (Enter moves on to the next control everywhere).
#include "channels/FrmCHEdit.h"

#include "channels/ChannelEditRules.h"
#include "ui/ControlEvents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

void SelectFirst(QComboBox* list)
{
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

// Enter is dropped and the focus moves on; every other key passes.
void EnterMovesOn(QWidget* control)
{
    OnKeyPress(control, [](int& keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            QueueTabKey();
        }
    });
}

void FilterKeys(QLineEdit* box, KeyBox kind)
{
    OnKeyPress(box, [kind](int& keyAscii) {
        switch (FilterBoxKey(kind, keyAscii)) {
        case KeyVerdict::Pass:
            break;
        case KeyVerdict::Drop:
            keyAscii = 0;
            break;
        case KeyVerdict::NextControl:
            keyAscii = 0;
            QueueTabKey();
            break;
        case KeyVerdict::PassThenNext:
            QueueTabKey();
            break;
        }
    });
    OnGotFocus(box, [box] { box->selectAll(); });
}

}  // namespace

void FrmCHEdit::Combo1_Click(int Index)
{
    const int sel = Combo1[static_cast<std::size_t>(Index)]->currentIndex();
    switch (Index) {
    case 4: {  // optional signalling shows its code list
        for (QWidget* w : {static_cast<QWidget*>(Combo4[0]), static_cast<QWidget*>(Combo4[1]),
                           static_cast<QWidget*>(Combo4[2]), static_cast<QWidget*>(Check3)})
            w->setVisible(false);
        const QString kind = Combo1[4]->currentText();
        QComboBox* codes = nullptr;
        if (kind == QStringLiteral("DTMF"))
            codes = Combo4[0];
        else if (kind == QStringLiteral("2Tone"))
            codes = Combo4[1];
        else if (kind == QStringLiteral("5Tone"))
            codes = Combo4[2];
        if (codes) {
            codes->setVisible(true);
            codes->setEnabled(true);
            SelectFirst(codes);
        }
        ReShowSquelchModeList();
        if (sel >= 1)
            Check4[2]->setChecked(false);  // signalling and noise reduction exclude each other
        break;
    }
    case 5:  // older tone model, receive tone type
        Combo3[0]->setVisible(false);
        Combo3[2]->setVisible(false);
        Check2[0]->setVisible(false);
        ReShowSquelchModeList();
        if (sel == 1) {
            Combo3[0]->setVisible(true);
            SelectFirst(Combo3[0]);
        } else if (sel == 2) {
            Combo3[2]->setVisible(true);
            SelectFirst(Combo3[2]);
            Check2[0]->setVisible(true);
            Check2[0]->setEnabled(true);
            Check2[0]->setChecked(false);
        }
        if ((sel == 1 || sel == 2) && Combo1[9]->count() > 1)
            Combo1[9]->setCurrentIndex(1);
        break;
    case 6:  // scrambler
        txtText4->setEnabled(sel == 12);
        [[fallthrough]];
    case 15:  // compander: like the scrambler, both exclude optional signalling
        if (sel == 0) {
            Combo1[4]->setEnabled(true);
        } else {
            Combo1[4]->setCurrentIndex(Combo1[4]->count() > 0 ? 0 : -1);
            Combo1[4]->setEnabled(false);
        }
        if (sel >= 1)
            Check4[2]->setChecked(false);
        break;
    case 7:  // one PTT-ID mode at a time
        if (sel >= 1)
            Combo1[8]->setCurrentIndex(0);
        break;
    case 8:
        if (sel >= 1)
            Combo1[7]->setCurrentIndex(0);
        break;
    case 10:  // older tone model, transmit tone type
        ReShowSquelchModeList();
        if (Combo2->isEnabled()) {
            Combo3[1]->setVisible(false);
            Combo3[3]->setVisible(false);
            Check2[1]->setVisible(false);
            if (sel == 1) {
                Combo3[1]->setVisible(true);
                SelectFirst(Combo3[1]);
            } else if (sel == 2) {
                Combo3[3]->setVisible(true);
                SelectFirst(Combo3[3]);
                Check2[1]->setVisible(true);
                Check2[1]->setEnabled(true);
                Check2[1]->setChecked(false);
            }
        }
        break;
    case 16:
        DCSTableChanged();
        break;
    case 17:  // a receive tone becomes the transmit tone of a channel without one
        ReShowSquelchModeList();
        if (Combo1[18]->currentIndex() == 0) {
            const QString tone = Combo1[17]->currentText();
            const int i = Combo1[18]->findText(tone, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0) {
                Combo1[18]->setCurrentIndex(i);
            } else {
                Combo1[18]->setCurrentIndex(-1);
                SetEditText(Combo1[18], tone.left(5));
            }
        }
        break;
    default:
        break;
    }
}

void FrmCHEdit::ReShowSquelchModeList()
{
    // The mode chosen now, as a position in the master list.
    const int shown = Combo1[9]->currentIndex();
    const int mode = shown >= 0 && shown < static_cast<int>(squelchItems_.size())
                         ? squelchItems_[static_cast<std::size_t>(shown)]
                         : 0;
    Combo1[11]->setCurrentIndex(mode < Combo1[11]->count() ? mode : 0);

    const bool toneSet = Check4[0]->isChecked() ? Combo1[10]->currentIndex() != 0
                                                : Combo1[17]->currentIndex() != 0;
    const bool signallingSet = Combo1[4]->currentIndex() >= 1;
    squelchItems_ = SquelchModeItems(toneSet, signallingSet);
    Combo1[9]->clear();
    for (int item : squelchItems_)
        Combo1[9]->addItem(Combo1[11]->itemText(item));

    const auto kept = std::find(squelchItems_.begin(), squelchItems_.end(), mode);
    Combo1[9]->setCurrentIndex(kept != squelchItems_.end() ? static_cast<int>(kept - squelchItems_.begin()) : 0);
}

void FrmCHEdit::Check4_Click(int Index)
{
    const bool on = Check4[static_cast<std::size_t>(Index)]->isChecked();
    if (on && Index == 0)
        Check4[1]->setChecked(false);  // reverse and talkaround exclude each other
    else if (on && Index == 1)
        Check4[0]->setChecked(false);
    ReShowSquelchModeList();
    if (on && Index == 2) {
        // Noise reduction: no signalling, scrambler or compander.
        Combo1[4]->setCurrentIndex(0);
        Combo1[6]->setCurrentIndex(0);
        Combo1[15]->setCurrentIndex(0);
    }
}

void FrmCHEdit::txtText4_Validate()
{
    SetText(txtText4, QString::fromStdString(ClampScrambleFreText(txtText4->text().toStdString())));
}

void FrmCHEdit::InstallKeyFilters()
{
    FilterKeys(Text1[0], KeyBox::Frequency);
    FilterKeys(Text1[1], KeyBox::Frequency);
    // Each name box holds one letter: a typed letter replaces it, also
    // after a click that left the caret beside it.
    for (int i = 2; i <= 9; ++i) {
        FilterKeys(Text1[static_cast<std::size_t>(i)], KeyBox::Name);
        TypingReplacesText(Text1[static_cast<std::size_t>(i)]);
    }
    FilterKeys(Text1[10], KeyBox::AnyText);
    FilterKeys(Text2, KeyBox::Digits);
    FilterKeys(txtText4, KeyBox::DecimalText);
    FilterKeys(Text3, KeyBox::DecimalText);

    // Lists: Enter moves on; the tone lists of the standard DCS table take
    // no keys at all (the tone is picked from the list).
    for (int i = 0; i < static_cast<int>(Combo1.size()); ++i) {
        if (!Combo1[static_cast<std::size_t>(i)])
            continue;
        const bool tone = i == 17 || i == 18;
        OnKeyPress(Combo1[static_cast<std::size_t>(i)], [this, tone](int& keyAscii) {
            if (tone && ToneKeysLocked()) {
                keyAscii = 0;
                return;
            }
            if (keyAscii == 13) {
                keyAscii = 0;
                QueueTabKey();
            }
        });
    }
    for (QWidget* w : {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check2[0]),
                       static_cast<QWidget*>(Check2[1]), static_cast<QWidget*>(Check3),
                       static_cast<QWidget*>(Check4[0]), static_cast<QWidget*>(Check4[1]),
                       static_cast<QWidget*>(Check4[2]), static_cast<QWidget*>(Check5),
                       static_cast<QWidget*>(Check6), static_cast<QWidget*>(Combo2),
                       static_cast<QWidget*>(Combo3[0]), static_cast<QWidget*>(Combo3[1]),
                       static_cast<QWidget*>(Combo3[2]), static_cast<QWidget*>(Combo3[3]),
                       static_cast<QWidget*>(Combo3[4]), static_cast<QWidget*>(Combo4[0]),
                       static_cast<QWidget*>(Combo4[1]), static_cast<QWidget*>(Combo4[2]),
                       static_cast<QWidget*>(CommandOK), static_cast<QWidget*>(CommandCancel)})
        EnterMovesOn(w);
}
