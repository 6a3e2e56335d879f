// The channel dialog's OK and Cancel: deleting a channel whose RX frequency
// was emptied, storing the controls into an existing channel or appending a
// new one, then the grid row and the channel references.
#include "channels/FrmCHEdit.h"

#include "channels/ChannelEditRules.h"
#include "core/ChannelList.h"
#include "core/CNumber.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/MsgBox.h"
#include "core/ToneCodec.h"
#include "ui/ControlEvents.h"
#include "ui/MainHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <optional>

namespace {

constexpr int kVFO2 = 506;

int16_t Selection(const QComboBox* list)
{
    return static_cast<int16_t>(list->currentIndex() < 0 ? 0 : list->currentIndex());
}

int16_t State(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

std::string Latin1Bytes(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool IsNumber(const QString& text)
{
    const std::optional<double> v = ParseDouble(text.toStdString());
    return v && std::isfinite(*v);
}

}  // namespace

void FrmCHEdit::CommandOK_Click()
{
    // O1: the PTT-ID code always has five digits.
    SetText(Text2, QString::fromStdString(CompletePttIdCode(Text2->text().toStdString())));

    if (!IsNumber(Text1[0]->text())) {
        // No RX frequency: VFO2 must keep one; a memory channel is deleted;
        // the other special channels and missing channels stay as they are.
        if (EditFreNo == kVFO2) {
            MsgBox("VFO can't be null!", vbOKOnly);
            Text1[0]->setFocus();
            return;
        }
        if (IsFreDataExist(EditFreNo) && EditFreNo >= 1 && EditFreNo < kFirstSpecialChannel)
            DelFreData(EditFreNo);
    } else if (IsFreDataExist(EditFreNo)) {
        ModifyUFreData(EditFreNo);
    } else {
        AddNewUFreData(EditFreNo);
    }

    if (MainHost* host = Host())
        host->ReShowGrid(0, EditFreNo, 0);
    CheckChannelRefs();
    accept();
}

void FrmCHEdit::CommandCancel_Click()
{
    reject();
}

void FrmCHEdit::ModifyUFreData(int16_t rID)
{
    const int index = GetFreDataIndex(rID);
    if (index < 0) {
        MsgBox("No Find Data!", vbOKOnly);
        return;
    }
    FreDataType rec = UFreData[static_cast<std::size_t>(index)];
    BuildRecord(rec, false);
    UFreData[static_cast<std::size_t>(index)] = rec;
}

void FrmCHEdit::AddNewUFreData(int16_t rID)
{
    // Every channel number has its own place, so a full list means the
    // number is already there; never write past the list.
    if (UFreDataCount < 0 || UFreDataCount >= kMaxChannels)
        return;
    FreDataType rec;
    rec.FreNo = rID;
    BuildRecord(rec, true);
    UFreData[static_cast<std::size_t>(UFreDataCount)] = rec;
    ++UFreDataCount;
}

void FrmCHEdit::BuildRecord(FreDataType& rec, bool adding)
{
    rec.Used = 1;

    // S1-S2: step, then the RX frequency held to the band and its raster.
    rec.StepIndex = Selection(Combo1[0]);
    const std::string rx = RoundFreToStep(Text1[0]->text().toStdString(), rec.StepIndex, 1);
    SetText(Text1[0], QString::fromStdString(rx));
    rec.RxFre = FreShowToSave(rx);

    // S3: the name, one character a box; an empty box is a blank, and so is
    // a character that does not fit in one byte.
    std::string name;
    for (int i = 2; i <= 9; ++i) {
        const QString box = Text1[static_cast<std::size_t>(i)]->text();
        const char16_t c = box.isEmpty() ? u' ' : box.at(0).unicode();
        name.push_back(c <= 0xFF ? static_cast<char>(c) : ' ');
    }
    rec.FreName = name;

    // S4-S6: TX frequency, then shift direction and offset from RX and TX.
    const std::string tx = RoundTxFreToStep(Text1[10]->text().toStdString(), rec.StepIndex, 1);
    const Shift shift = ShiftBetween(rx, tx);
    if (shift.ok) {
        Combo2->setCurrentIndex(shift.direction);
        SetText(Text1[1], QString::fromStdString(shift.offset));
    } else {
        SetText(Text1[1], QString());
    }
    rec.OffsetDir = Selection(Combo2);
    rec.OffsetFre = FreShowToSave(
        GetOffsetByStep(Text1[1]->text().toStdString(), rx, rec.OffsetDir, rec.StepIndex, 1));

    // S7: every other field.
    rec.BandWidth = Selection(Combo1[1]);
    rec.TxPower = Selection(Combo1[2]);
    rec.De_CTC_Type = Selection(Combo1[5]);
    rec.En_CTC_Type = Selection(Combo1[10]);
    rec.Scramble = Selection(Combo1[6]);
    rec.NoiseReduce = State(Check4[2]);
    rec.DTMFPttId = Selection(Combo1[7]);
    rec.Tone5PttId = Selection(Combo1[8]);
    const int shown = Combo1[9]->currentIndex();
    const int mode = shown >= 0 && shown < static_cast<int>(squelchItems_.size())
                         ? squelchItems_[static_cast<std::size_t>(shown)]
                         : 0;
    Combo1[11]->setCurrentIndex(mode);
    rec.SquelchMode = static_cast<int16_t>(mode);
    rec.ExtraDisplay = ExtraDisplayValue(Selection(Combo1[12]));
    rec.BusyLock = Selection(Combo1[13]);
    const QString signalling = Combo1[4]->currentText();
    rec.OptSig = signalling == QStringLiteral("DTMF")    ? 1
                 : signalling == QStringLiteral("2Tone") ? 2
                 : signalling == QStringLiteral("5Tone") ? 3
                                                         : 0;
    rec.TxInhibit = State(Check1);
    // A CTCSS list of the older model that neither showed the channel's
    // position nor was changed keeps the channel's value.
    auto legacyCtcss = [this](int k, int16_t stored) {
        const auto i = static_cast<std::size_t>(k);
        if (!legacyCtcssFromChannel_[i] && Combo3[i]->currentIndex() == legacyCtcssShown_[i])
            return stored;
        return Selection(Combo3[i]);
    };
    rec.De_CTCSS = legacyCtcss(0, EditFreData.De_CTCSS);
    rec.En_CTCSS = legacyCtcss(1, EditFreData.En_CTCSS);
    const int table = Selection(Combo1[16]);
    // The first entry of a tone list is "off", whatever the language calls it.
    auto toneCode = [table](const QComboBox* list) {
        if (list->count() > 0 && list->currentText() == list->itemText(0))
            return std::string("FFFF");
        return ToneShowToCode(list->currentText().toStdString(), table);
    };
    rec.De_CDCSS = toneCode(Combo1[17]);
    rec.En_CDCSS = toneCode(Combo1[18]);
    rec.DCSSet = static_cast<int16_t>(table);
    rec.DTMFCode = Selection(Combo4[0]);
    rec.Tone2Code = Combo4[1]->currentIndex() >= 0
                        ? static_cast<int16_t>(GetValByText(Combo4[1]->currentText().toStdString(), 0))
                        : 0;
    rec.Tone5Code = Combo4[2]->currentIndex() >= 0
                        ? static_cast<int16_t>(GetValByText(Combo4[2]->currentText().toStdString(), 0))
                        : 0;
    rec.Reverse = State(Check4[0]);
    rec.Talkaround = State(Check4[1]);
    rec.Compander = Selection(Combo1[15]);
    rec.ScanSkip = State(Check6);
    rec.PttIdDecode = State(Check7);
    rec.PttIdCode = Latin1Bytes(Text2->text());
    const std::string ctcss = CheckCTCSSDefine(Text3->text().toStdString());
    SetText(Text3, QString::fromStdString(ctcss));
    rec.CustomCTCSS = static_cast<int16_t>(RoundHalfEvenToInt(ParseDouble(ctcss).value_or(151.1) * 10));
    // A scrambler frequency that is not a whole 16-bit number keeps the
    // value the channel was shown with.
    const std::optional<double> scramble = ParseDouble(txtText4->text().toStdString());
    const long long hz = scramble && std::isfinite(*scramble) && std::fabs(*scramble) < 1e9
                             ? RoundHalfEvenToInt(*scramble)
                             : -100000;
    rec.ScrambleFre = hz >= -32768 && hz <= 32767 ? static_cast<int16_t>(hz) : EditFreData.ScrambleFre;
    if (adding)
        rec.PttIdOn = State(Check3);
}
