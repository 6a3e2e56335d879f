// The channel dialog: what it shows of a channel, the rules between its
// fields, the keys its boxes take, what OK stores or deletes, the fixed
// channel plans of band variants 15 to 17, and the DCS table switch that
// refills the tone lists and the main window's display list.
#include "channels/FrmCHEdit.h"

#include "core/Config.h"
#include "core/Ini.h"
#include "ui/ControlEvents.h"
#include "tests/gui/MainFormFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace {

using Expect = std::pair<const char*, QString>;  // control name, value

// A control's value as text: a box's text, a list's text, "1"/"0" for a
// check box.
QString Value(const FrmCHEdit& d, const char* name)
{
    // Looks the control up by its name, in the "Combo1(16)" form for array members.
    QObject* c = FindControl(&d, QString::fromLatin1(name));
    if (auto* box = qobject_cast<QLineEdit*>(c))
        return box->text();
    if (auto* list = qobject_cast<QComboBox*>(c))
        return list->currentText();
    if (auto* check = qobject_cast<QCheckBox*>(c))
        return check->isChecked() ? "1" : "0";
    // An unknown name, or a control of another kind, is a test failure and gives an empty string.
    ADD_FAILURE() << "no control " << name;
    return QString();
}

QWidget* W(const FrmCHEdit& d, const char* name)
{
    auto* w = FindControl<QWidget>(&d, QString::fromLatin1(name));
    // Records a failure when the name is unknown, and returns null to the caller.
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Each mismatch message names the case and the control.
void Check(const FrmCHEdit& d, const std::vector<Expect>& expected, const char* what)
{
    for (const auto& [name, value] : expected)
        EXPECT_EQ(Value(d, name), value) << what << ": " << name;
}

struct FrmCHEditTest : MainFormFixture {
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // From the signalling test, the first flag offers 5Tone, the second 2Tone and the third
        // DTMF. All three on offers every kind.
        SettingIniData = SettingIniType{1, 1, 1, 0};
        // Cleared tables with every code marked empty, so only the codes a test fills appear in
        // the lists.
        Tone2Data = Tone2Type{};
        Tone5Data = Tone5Type{};
        for (auto& c : Tone2Data.Code)
            c.Empty = 1;
        for (auto& c : Tone5Data.Code)
            c.Empty = 1;
        // Every test starts with channels 1, 2, 501 and 506 in the document.
        Channels({1, 2, 501, 506});
    }

    // A channel added to the document, at rx MHz, with off tones.
    FreDataType& Put(int number, const char* rx = "445.0")
    {
        // A default channel at rx MHz is added only when the number is absent. The tone fields are
        // set to FFFF on every call, including for an existing channel.
        if (GetFreDataIndex(number) < 0)
            AddDefaultFreData(number, rx);
        FreDataType& ch = Ch(number);
        ch.De_CDCSS = "FFFF";
        ch.En_CDCSS = "FFFF";
        return ch;
    }

    std::unique_ptr<FrmCHEdit> Open(int number)
    {
        // The dialog reads the channel number from the global EditFreNo when it is built, so the
        // number must be set first. The dialog is neither parented nor shown.
        EditFreNo = static_cast<int16_t>(number);
        return std::make_unique<FrmCHEdit>();
    }

    // The dialog shown and active, for keys and focus.
    std::unique_ptr<FrmCHEdit> OpenShown(int number)
    {
        auto d = Open(number);
        d->show();
        // Keys and focus checks need the dialog to be the active window, not just visible.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }

    // Lives for the whole test. Its count and last prompt tell which message boxes came up.
    MsgScript msgs;
};

// ---- the frame ---------------------------------------------------------------------

TEST_F(FrmCHEditTest, SignallingKindsFollowTheAvailabilityFlags)
{
    // Each flag turned off removes one kind. For example, {1, 0, 1, 0} drops 2Tone. The DTMF and
    // five-tone PTT-ID rows and their labels are shown only when their kind is offered.
    const struct {
        SettingIniType flags;
        QStringList kinds;
        bool dtmfPttId, fiveTonePttId;
    } cases[] = {
        {{1, 0, 1, 0}, {"None", "DTMF", "5Tone"}, true, true},
        {{0, 1, 1, 0}, {"None", "DTMF", "2Tone"}, true, false},
        {{1, 1, 0, 0}, {"None", "2Tone", "5Tone"}, false, true},
    };
    for (const auto& c : cases) {
        SettingIniData = c.flags;
        auto d = Open(1);
        EXPECT_EQ(Items(d->Combo1[4]), c.kinds);
        EXPECT_EQ(!d->Combo1[7]->isHidden(), c.dtmfPttId);
        EXPECT_EQ(!d->Label2[7]->isHidden(), c.dtmfPttId);
        EXPECT_EQ(!d->Combo1[8]->isHidden(), c.fiveTonePttId);
        EXPECT_EQ(!d->Label2[8]->isHidden(), c.fiveTonePttId);
    }
}

TEST_F(FrmCHEditTest, ListsThePrintingReadsAreCompleteAfterLoad)
{
    Tone2Data.Code[0].Empty = 0;
    Tone2Data.Code[4].Empty = 0;
    Tone5Data.Code[99].Empty = 0;
    Put(1).OptSig = 1;  // narrows the squelch list shown
    auto d = Open(1);

    // Two-tone codes are listed by index and five-tone codes likewise, so codes 0 and 4 appear as
    // "0" and "4".
    EXPECT_EQ(Items(d->Combo4[1]), QStringList({"0", "4"}));
    EXPECT_EQ(Items(d->Combo4[2]), QStringList({"99"}));
    // The DTMF memory list always has 16 entries, M1 to M16.
    EXPECT_EQ(d->Combo4[0]->count(), 16);
    EXPECT_EQ(d->Combo4[0]->itemText(15), "M16");
    // Both older-model DCS lists hold the 512 three-digit octal codes in order: index 8 reads 010,
    // and index 511 reads 777.
    for (QComboBox* codes : {d->Combo3[2], d->Combo3[3]}) {
        ASSERT_EQ(codes->count(), 512);
        EXPECT_EQ(codes->itemText(8), "010");
        EXPECT_EQ(codes->itemText(511), "777");
    }
    // With DTMF signalling and no receive tone, only Carrier and Signalling are offered.
    EXPECT_EQ(d->Combo1[9]->count(), 2);
    // Combo1[11] holds all five squelch names whatever the channel.
    EXPECT_EQ(Items(d->Combo1[11]),
              QStringList({"Carrier", "CTCSS/DCS", "Signalling", "CTCSS/DCS and Signalling", "CTCSS/DCS or Signalling"}));
    EXPECT_EQ(Items(d->Combo2), QStringList({"Off", "-", "+"}));
    EXPECT_EQ(d->Combo1[6]->count(), 13);
    EXPECT_EQ(d->Combo1[6]->itemText(12), "Define");
    EXPECT_EQ(d->Combo1[12]->count(), 10);
    EXPECT_EQ(d->Combo1[16]->itemText(0), "STANDARD DCS ");
    // Lists that share a place.
    EXPECT_EQ(d->Combo3[2]->pos(), d->Combo3[0]->pos());
    EXPECT_EQ(d->Combo4[2]->pos(), d->Combo4[0]->pos());
    // A label ends a fixed gap left of its control, whatever its caption's width.
    EXPECT_EQ(d->Label2[9]->geometry().right() + 1 + 7, d->Combo1[9]->x());
    EXPECT_EQ(d->Label1[0]->geometry().right() + 1 + 7, d->Text1[0]->x());
    EXPECT_EQ(FindControl(d.get(), "Combo1(16)"), d->Combo1[16]);
}

// ---- showing a channel ------------------------------------------------------------------

TEST_F(FrmCHEditTest, ShowsEachKindOfChannel)
{
    Tone2Data.Code[0].Empty = 0;
    Tone2Data.Code[4].Empty = 0;
    // setup null means the channel number is absent. Frequencies are nine digits, four before and
    // five after the point: "044512500" shows as 445.12500, and a "000500000" offset with
    // direction 1 puts TX 5 MHz below, at 440.12500.
    const struct {
        const char* what;
        int number;
        std::function<void(FreDataType&)> setup;  // null: no such channel
        std::vector<Expect> shown;
    } cases[] = {
        {"a missing channel", 7, nullptr,
         {{"Text1(0)", ""}, {"Text1(10)", ""}, {"Text1(2)", ""}, {"Combo1(0)", "2.5K"}, {"Combo1(1)", "25KHz"},
          {"Combo1(17)", "OFF"}, {"Combo1(18)", "OFF"}, {"Text3", "151.1"}, {"txtText4", "1500"},
          {"Text2", "00000"}, {"Combo1(9)", "Carrier"}}},
        {"shift minus", 3,
         [](FreDataType& c) { c.RxFre = "044512500"; c.OffsetFre = "000500000"; c.OffsetDir = 1; },
         {{"Text1(0)", "445.12500"}, {"Text1(1)", "5.00000"}, {"Text1(10)", "440.12500"}, {"Combo2", "-"}}},
        {"no shift", 3,
         [](FreDataType& c) { c.RxFre = "044512500"; c.OffsetFre = "000500000"; c.OffsetDir = 0; },
         {{"Text1(10)", "445.12500"}}},
        {"name and lists", 3,
         [](FreDataType& c) {
             // The name is padded with zero bytes. Each of the eight name boxes shows one
             // character, so A and B fill the first two, and the padding leaves the rest empty.
             c.FreName = std::string("AB\0\0\0\0\0\0", 8);
             c.StepIndex = 8; c.BandWidth = 1; c.TxPower = 2; c.BusyLock = 2; c.Compander = 1;
             c.TxInhibit = 1; c.ScanSkip = 1; c.Talkaround = 1; c.ExtraDisplay = 4; c.CustomCTCSS = 670;
             // The PTT-ID code's trailing spaces are not shown.
             c.PttIdCode = "12   ";
         },
         {{"Text1(2)", "A"}, {"Text1(3)", "B"}, {"Text1(4)", ""}, {"Text1(9)", ""}, {"Combo1(0)", "50K"},
          {"Combo1(1)", "12.5KHz"}, {"Combo1(2)", "High"}, {"Combo1(13)", "Busy"}, {"Combo1(15)", "On"},
          {"Check1", "1"}, {"Check6", "1"}, {"Check4(1)", "1"}, {"Combo1(12)", "Channel Name"},
          {"Text3", "67.0"}, {"Text2", "12"}}},
        {"extra display 3 has no entry", 3, [](FreDataType& c) { c.ExtraDisplay = 3; c.CustomCTCSS = 0; },
         {{"Combo1(12)", "Off"}, {"Text3", ".0"}}},
        {"standard DCS tones", 3,
         [](FreDataType& c) { c.DCSSet = 0; c.De_CDCSS = "2013"; c.En_CDCSS = "1032"; c.SquelchMode = 1; },
         {{"Combo1(16)", "STANDARD DCS "}, {"Combo1(17)", "D023N"}, {"Combo1(18)", "254.1"},
          {"Combo1(9)", "CTCSS/DCS"}}},
        {"the alternative table numbers its tones apart", 3,
         [](FreDataType& c) { c.DCSSet = 2; c.De_CDCSS = "2000"; c.En_CDCSS = "205D"; },
         {{"Combo1(16)", "SELF-DEFINE 1"}, {"Combo1(17)", "D023N"}, {"Combo1(18)", "D645N"}}},
        {"a user tone", 3, [](FreDataType& c) { c.DCSSet = 1; c.De_CDCSS = "85E7"; c.En_CDCSS = "0   "; },
         {{"Combo1(17)", "151.1"}, {"Combo1(18)", "OFF"}}},
        {"two-tone code and its squelch mode", 3,
         [](FreDataType& c) { c.OptSig = 2; c.Tone2Code = 4; c.SquelchMode = 2; },
         {{"Combo1(4)", "2Tone"}, {"Combo4(1)", "4"}, {"Combo1(9)", "Signalling"}}},
        {"DTMF with PTT ID", 3, [](FreDataType& c) { c.OptSig = 1; c.DTMFCode = 5; c.PttIdOn = 1; },
         {{"Combo1(4)", "DTMF"}, {"Combo4(0)", "M6"}, {"Check3", "1"}}},
        {"older tone model", 3,
         [](FreDataType& c) { c.En_CTC_Type = 2; c.En_CDCSS = "0023"; c.En_CDCSSInvert = 1; },
         {{"Combo1(10)", "DCS"}, {"Combo3(3)", "027"}, {"Check2(1)", "1"}}},
        {"scrambler excludes signalling", 3, [](FreDataType& c) { c.OptSig = 1; c.Scramble = 12; c.ScrambleFre = 2200; },
         {{"Combo1(6)", "Define"}, {"Combo1(4)", "None"}, {"txtText4", "2200"}}},
    };
    for (const auto& c : cases) {
        // A fresh channel 3 with off tones gets the case's fields before the dialog is built.
        if (c.setup)
            c.setup(Put(c.number));
        auto d = Open(c.number);
        Check(*d, c.shown, c.what);
        // Channel 3 is deleted after each case so the next case starts from a default channel.
        // Channel 7 is never created.
        if (c.number == 3)
            DelFreData(3);
    }
}

TEST_F(FrmCHEditTest, ChannelControlsFollowTheRxFrequency)
{
    auto d = Open(7);  // no such channel
    // Slot 0 for a channel that is not in the document.
    EXPECT_EQ(d->EditFreSlot, 0);
    // Only the receive box is enabled on a blank channel. The TX box, step list, receive tone list
    // and Check1 wait for a receive frequency.
    EXPECT_TRUE(d->Text1[0]->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(d->Text1[10]), static_cast<QWidget*>(d->Combo1[0]),
                       static_cast<QWidget*>(d->Combo1[17]), static_cast<QWidget*>(d->Check1)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d->Combo1[4]->isEnabled());  // no scrambler, no compander

    SetText(d->Text1[0], "145.5");
    for (QWidget* w : {static_cast<QWidget*>(d->Text1[10]), static_cast<QWidget*>(d->Combo1[0]),
                       static_cast<QWidget*>(d->Combo1[17]), static_cast<QWidget*>(d->Check1)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Clearing the receive box disables the channel controls again.
    SetText(d->Text1[0], "");
    EXPECT_FALSE(d->Combo1[0]->isEnabled());

    // The PTT-ID code belongs to the channels up to PH2.
    for (const auto& [number, enabled] : {std::pair{503, true}, std::pair{504, false}, std::pair{506, false}}) {
        Put(number);
        auto s = Open(number);
        EXPECT_EQ(s->Text2->isEnabled(), enabled) << number;
        EXPECT_EQ(s->Check7->isEnabled(), enabled) << number;
    }
}

// ---- interlocks -------------------------------------------------------------------------

TEST_F(FrmCHEditTest, FieldInterlocks)
{
    const struct {
        const char* what;
        std::function<void(FreDataType&)> setup;
        std::function<void(FrmCHEdit&)> act;
        std::vector<Expect> after;
        std::vector<std::pair<const char*, bool>> enabled;
    } cases[] = {
        {"reverse clears talkaround", [](FreDataType& c) { c.Talkaround = 1; },
         [](FrmCHEdit& d) { d.Check4[0]->setChecked(true); }, {{"Check4(1)", "0"}, {"Check4(0)", "1"}}, {}},
        {"talkaround clears reverse", [](FreDataType& c) { c.Reverse = 1; },
         [](FrmCHEdit& d) { d.Check4[1]->setChecked(true); }, {{"Check4(0)", "0"}}, {}},
        {"noise reduction turns signalling, scrambler and compander off",
         [](FreDataType& c) { c.OptSig = 1; c.Compander = 1; },
         [](FrmCHEdit& d) { d.Combo1[15]->setCurrentIndex(0); d.Combo1[4]->setCurrentIndex(1);
                            // The noise-reduction tick comes last, so it undoes the signalling,
                            // scrambler and compander picks made just before it.
                            d.Combo1[6]->setCurrentIndex(3); d.Check4[2]->setChecked(true); },
         {{"Combo1(4)", "None"}, {"Combo1(6)", "Off"}, {"Combo1(15)", "Off"}, {"Check4(2)", "1"}},
         {{"Combo1(4)", true}}},
        {"signalling clears noise reduction", [](FreDataType& c) { c.NoiseReduce = 1; },
         [](FrmCHEdit& d) { d.Combo1[4]->setCurrentIndex(1); }, {{"Check4(2)", "0"}, {"Combo4(0)", "M1"}}, {}},
        {"user scrambler frequency only with Define", nullptr,
         [](FrmCHEdit& d) { d.Combo1[6]->setCurrentIndex(12); }, {}, {{"txtText4", true}, {"Combo1(4)", false}}},
        {"a preset scrambler locks signalling", [](FreDataType& c) { c.OptSig = 1; c.NoiseReduce = 1; },
         [](FrmCHEdit& d) { d.Check4[2]->setChecked(true); d.Combo1[6]->setCurrentIndex(3); },
         {{"Combo1(4)", "None"}, {"Check4(2)", "0"}}, {{"txtText4", false}, {"Combo1(4)", false}}},
        {"compander off frees signalling", [](FreDataType& c) { c.Compander = 1; },
         [](FrmCHEdit& d) { d.Combo1[15]->setCurrentIndex(0); }, {}, {{"Combo1(4)", true}}},
        {"DTMF PTT-ID switches five-tone PTT-ID off", [](FreDataType& c) { c.Tone5PttId = 2; },
         [](FrmCHEdit& d) { d.Combo1[7]->setCurrentIndex(1); }, {{"Combo1(8)", "Off"}}, {}},
        {"five-tone PTT-ID switches DTMF PTT-ID off", [](FreDataType& c) { c.DTMFPttId = 3; },
         [](FrmCHEdit& d) { d.Combo1[8]->setCurrentIndex(2); }, {{"Combo1(7)", "Off"}}, {}},
        {"an RX tone becomes the TX tone of a channel without one", nullptr,
         [](FrmCHEdit& d) { d.Combo1[17]->setCurrentIndex(20); }, {{"Combo1(18)", "123.0"}}, {}},
        {"a TX tone of its own stays", [](FreDataType& c) { c.En_CDCSS = "1011"; },
         [](FrmCHEdit& d) { d.Combo1[17]->setCurrentIndex(20); }, {{"Combo1(18)", "114.8"}}, {}},
        {"five-tone shows its list wherever it stands", nullptr,
         [](FrmCHEdit& d) { d.Combo1[4]->setCurrentIndex(d.Combo1[4]->findText("5Tone")); }, {}, {{"Combo4(2)", true}}},
    };
    // Each case runs on a fresh channel 3 with off tones, which is deleted at the end.
    for (const auto& c : cases) {
        FreDataType& ch = Put(3);
        if (c.setup)
            c.setup(ch);
        auto d = Open(3);
        c.act(*d);
        Check(*d, c.after, c.what);
        for (const auto& [name, on] : c.enabled) {
            QWidget* w = W(*d, name);
            // A control counts as on only when it is both enabled and shown.
            EXPECT_EQ(w->isEnabled() && !w->isHidden(), on) << c.what << ": " << name;
        }
        DelFreData(3);
    }
}

TEST_F(FrmCHEditTest, SquelchModesFitToneAndSignalling)
{
    const struct {
        bool tone, signalling;
        QStringList offered;
    } cases[] = {
        {false, false, {"Carrier"}},
        {true, false, {"Carrier", "CTCSS/DCS"}},
        {false, true, {"Carrier", "Signalling"}},
        {true, true, {"Carrier", "CTCSS/DCS", "Signalling", "CTCSS/DCS and Signalling", "CTCSS/DCS or Signalling"}},
    };
    for (const auto& c : cases) {
        auto d = Open(1);
        // Index 5 of the receive tone list is a tone and index 0 is none. Index 1 of the
        // signalling list is a signalling kind and index 0 is None.
        d->Combo1[17]->setCurrentIndex(c.tone ? 5 : 0);
        d->Combo1[4]->setCurrentIndex(c.signalling ? 1 : 0);
        EXPECT_EQ(Items(d->Combo1[9]), c.offered) << c.tone << c.signalling;
    }

    // A mode no longer offered falls back to the first; with reverse on, the
    // older model's TX tone type decides instead of the RX tone.
    auto d = Open(1);
    // CTCSS/DCS is picked first, so removing the tone has something to drop.
    d->Combo1[17]->setCurrentIndex(5);
    d->Combo1[9]->setCurrentIndex(1);
    d->Combo1[17]->setCurrentIndex(0);
    EXPECT_EQ(d->Combo1[9]->currentText(), "Carrier");
    d->Combo1[17]->setCurrentIndex(5);
    d->Check4[0]->setChecked(true);
    // With reverse ticked, the default channel's older-model TX tone type leaves only Carrier.
    EXPECT_EQ(d->Combo1[9]->count(), 1);
}

// ---- keys -------------------------------------------------------------------------------

TEST_F(FrmCHEditTest, BoxesTakeOnlyTheirCharacters)
{
    FreDataType& ch = Put(1);
    // DCS table 1 makes the receive tone list take typing, which the standard table does not.
    ch.DCSSet = 1;
    // Scrambler 12 is Define, which enables the scrambler frequency box.
    ch.Scramble = 12;
    const struct {
        const char* box;
        const char* typed;
        QString kept;
    } cases[] = {
        {"Text1(0)", "4a4-5.1x2", "445.12"},
        {"Text1(10)", "abc", "abc"},
        {"Text2", "1a2b3", "123"},
        {"txtText4", "2x0.5", "20.5"},
        {"Combo1(17)", "123.45", "123.4"},  // a typed tone keeps five characters
    };
    auto d = OpenShown(1);
    for (const auto& c : cases) {
        QWidget* w = W(*d, c.box);
        w->setFocus();
        // Each box is cleared before typing, so the kept text is only what the filter let through.
        if (auto* box = qobject_cast<QLineEdit*>(w))
            SetText(box, "");
        else
            static_cast<QComboBox*>(w)->setEditText("");
        QTest::keyClicks(w, c.typed);
        EXPECT_EQ(Value(*d, c.box), c.kept) << c.box;
    }
    // A typed tone that is not in the list leaves the list without selection.
    EXPECT_EQ(d->Combo1[17]->currentIndex(), -1);

    // No clipboard keys, nothing beyond one byte.
    d->Text1[10]->setFocus();
    SetText(d->Text1[10], "");
    QApplication::clipboard()->setText("145");
    QTest::keyClick(d->Text1[10], Qt::Key_V, Qt::ControlModifier);
    Type(QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(d->Text1[10]->text(), "");
}

TEST_F(FrmCHEditTest, NameBoxesMoveOnAfterEachCharacter)
{
    auto d = OpenShown(1);
    d->Text1[2]->setFocus();
    // A single character fills the box, and focus moves to the next name box once events are
    // processed.
    Type("A");
    QApplication::processEvents();
    EXPECT_EQ(d->Text1[2]->text(), "A");
    EXPECT_EQ(QApplication::focusWidget(), d->Text1[3]);
    // Backslash and tilde are both refused, so the box stays empty and keeps the focus.
    Type("\\~");
    QApplication::processEvents();
    EXPECT_EQ(d->Text1[3]->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), d->Text1[3]);
    // Backspace in an empty name box does not move the focus back.
    QTest::keyClick(d->Text1[3], Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), d->Text1[3]);

    d->Text1[9]->setFocus();
    // The last name box passes the focus on to the step list.
    Type("Z");
    QApplication::processEvents();
    EXPECT_EQ(d->Text1[9]->text(), "Z");
    EXPECT_EQ(QApplication::focusWidget(), d->Combo1[0]);
}

// A letter typed into a name box takes the place of the box's letter, however
// the box got the focus: a click beside the letter (either side), Tab from the
// control before it, or the move on after the previous box's letter.
TEST_F(FrmCHEditTest, TypingIntoANameBoxReplacesItsLetterHoweverItGotTheFocus)
{
    enum class Way { ClickRight, ClickLeft, Tab, Advance };
    const struct {
        const char* what;
        Way way;
    } ways[] = {
        {"a click right of the letter", Way::ClickRight},
        {"a click left of the letter", Way::ClickLeft},
        {"Tab", Way::Tab},
        {"the previous box's advance", Way::Advance},
    };
    for (const auto& w : ways) {
        // Boxes Text1[2] to Text1[9] hold name letters 1 to 8.
        for (int i = 2; i <= 9; ++i) {
            SCOPED_TRACE(std::string(w.what) + ", box " + std::to_string(i - 1));
            // The name is reset for each box, so the box under test always starts with a letter to
            // replace.
            Ch(1).FreName = "MODELTST";
            auto d = OpenShown(1);
            QLineEdit* box = d->Text1[static_cast<std::size_t>(i)];
            // The TX box comes before the first name box in tab order. Every other name box
            // follows the previous one.
            QWidget* before = i == 2 ? static_cast<QWidget*>(d->Text1[10]) : d->Text1[static_cast<std::size_t>(i - 1)];
            // Click points 2 pixels inside the right and left edges, at mid-height, so the caret
            // lands after or before the letter.
            const QPoint right(box->width() - 2, box->height() / 2);
            const QPoint left(2, box->height() / 2);
            switch (w.way) {
            case Way::ClickRight:
                QTest::mouseClick(box, Qt::LeftButton, {}, right);
                break;
            case Way::ClickLeft:
                QTest::mouseClick(box, Qt::LeftButton, {}, left);
                break;
            case Way::Tab:
                before->setFocus();
                Press(Qt::Key_Tab);
                break;
            case Way::Advance:
                // The first box has no name box before it, so the advance way uses a right-edge
                // click for it.
                if (i == 2) {
                    QTest::mouseClick(box, Qt::LeftButton, {}, right);
                } else {
                    QTest::mouseClick(d->Text1[static_cast<std::size_t>(i - 1)], Qt::LeftButton, {}, right);
                    // A letter typed into the previous box moves the focus here, which is the path
                    // under test.
                    Type("*");
                    QApplication::processEvents();
                }
                break;
            }
            ASSERT_EQ(QApplication::focusWidget(), box);
            Type("q");
            QApplication::processEvents();
            EXPECT_EQ(box->text(), "q");
            // After the letter, focus must move on: to the next name box, or to the step list
            // after the last one.
            QWidget* next = i == 9 ? static_cast<QWidget*>(d->Combo1[0]) : d->Text1[static_cast<std::size_t>(i + 1)];
            EXPECT_EQ(QApplication::focusWidget(), next);
        }
    }
}

// Clicking into the first box of a name and typing a whole new one replaces
// the name letter by letter, and OK stores it.
TEST_F(FrmCHEditTest, ANameTypedAfterAClickIsStoredWhole)
{
    const struct {
        const char* name;
        const char* typed;
        const char* shown;  // the eight boxes afterwards
    } cases[] = {
        {"MODELTST", "QR", "QRDELTST"},
        {"REPEAT1X", "HELLO12Y", "HELLO12Y"},
    };
    // Typing QR over MODELTST replaces only the first two letters and leaves DELTST. A full
    // eight-letter name replaces all of them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ch(1).FreName = c.name;
        auto d = OpenShown(1);
        QLineEdit* first = d->Text1[2];
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() - 2, first->height() / 2));
        for (const char ch : std::string(c.typed)) {
            Type(QString(QLatin1Char(ch)));
            // Events are processed after each letter so the focus move happens before the next
            // key.
            QApplication::processEvents();
        }
        QString shown;
        for (int i = 2; i <= 9; ++i)
            shown += d->Text1[static_cast<std::size_t>(i)]->text();
        EXPECT_EQ(shown, c.shown);
        d->CommandOK->click();
        // The stored name is exactly the eight boxes' letters.
        EXPECT_EQ(Ch(1).FreName.Raw(), c.shown);
    }
}

TEST_F(FrmCHEditTest, EnterMovesToTheNextControl)
{
    auto d = OpenShown(1);
    const struct {
        QWidget* from;
        QWidget* to;
    } cases[] = {
        {d->Text1[0], d->Text1[10]},
        {d->Check1, d->Check6},
        {d->Combo1[0], d->Combo1[1]},
        {d->CommandOK, d->CommandCancel},
    };
    for (const auto& c : cases) {
        c.from->setFocus();
        Press(Qt::Key_Return);
        // Enter moves the focus to the next control, including from a check box and from a button.
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from->objectName().toStdString();
    }
    EXPECT_TRUE(d->isVisible());  // Enter on OK did not press it
    // Enter on Check1 left it unticked.
    EXPECT_FALSE(d->Check1->isChecked());

    // The standard DCS table takes tone picks only: no typing, Enter stays.
    d->Combo1[17]->setFocus();
    const QString before = d->Combo1[17]->currentText();
    QTest::keyClicks(d->Combo1[17], "12");
    Press(Qt::Key_Return);
    EXPECT_EQ(d->Combo1[17]->currentText(), before);
    EXPECT_EQ(QApplication::focusWidget(), d->Combo1[17]);
}

TEST_F(FrmCHEditTest, ScramblerFrequencyIsHeldToItsRangeOnLeaving)
{
    Put(1).Scramble = 12;
    auto d = OpenShown(1);
    d->txtText4->setFocus();
    // 900 is below the range, so the box is raised to 1300 when the focus moves to the scrambler
    // list.
    SetText(d->txtText4, "900");
    d->Combo1[6]->setFocus();
    EXPECT_EQ(d->txtText4->text(), "1300");
}

// ---- DCS tables ---------------------------------------------------------------------------

TEST_F(FrmCHEditTest, DcsTableSwitchRefillsToneListsAndTheDisplayList)
{
    // "2013" in the standard table shows as D023N.
    Put(1).De_CDCSS = "2013";
    auto d = Open(1);
    QComboBox* display = form->ComboDCS;
    // The standard table's list has 1076 entries, with D023N at 71 and D754I last, at 1056.
    ASSERT_EQ(d->Combo1[17]->count(), 1076);
    EXPECT_EQ(d->Combo1[17]->itemText(71), "D023N");
    EXPECT_EQ(d->Combo1[17]->itemText(1056), "D754I");
    // The main window's display list holds the same items as the dialog's receive tone list.
    EXPECT_EQ(Items(display), Items(d->Combo1[17]));

    // Table 2 refills the receive list, the transmit list and the display list with 261 entries:
    // OFF, then the tones from 67.0, with D645N at 144 and D754I last.
    d->Combo1[16]->setCurrentIndex(2);  // SELF-DEFINE 1
    for (QComboBox* list : {d->Combo1[17], d->Combo1[18], display}) {
        ASSERT_EQ(list->count(), 261);
        EXPECT_EQ(list->itemText(0), "OFF");
        EXPECT_EQ(list->itemText(1), "67.0");
        EXPECT_EQ(list->itemText(144), "D645N");
        EXPECT_EQ(list->itemText(260), "D754I");
    }
    EXPECT_EQ(d->Combo1[17]->currentText(), "");  // the tones must be picked again
    EXPECT_EQ(d->Combo1[18]->currentText(), "");

    // Table 1 brings back the 1076-entry list.
    d->Combo1[16]->setCurrentIndex(1);
    EXPECT_EQ(d->Combo1[18]->count(), 1076);
    d->Combo1[16]->setCurrentIndex(2);
    // Cancel leaves the channel's stored tone as it was, but not the display list.
    d->CommandCancel_Click();
    EXPECT_EQ(display->count(), 261);  // the display list keeps the last table chosen
    EXPECT_EQ(Ch(1).De_CDCSS.Raw(), "2013");
}

// ---- saving -------------------------------------------------------------------------------

TEST_F(FrmCHEditTest, OkStoresTheControls)
{
    const struct {
        const char* what;
        int number;
        std::function<void(FrmCHEdit&)> edit;
        std::function<void(const FreDataType&)> check;
    } cases[] = {
        {"a new channel", 7,
         [](FrmCHEdit& d) { SetText(d.Text1[0], "145.5"); SetText(d.Text1[10], "145.0"); },
         [](const FreDataType& c) {
             EXPECT_EQ(c.FreNo, 7);
             EXPECT_EQ(c.Used, 1);
             // 145.5 MHz is stored as 0145.50000 without the point.
             EXPECT_EQ(c.RxFre.Raw(), "014550000");
             // TX 145.0 below RX 145.5 is stored as direction 1 with a 0.5 MHz offset.
             EXPECT_EQ(c.OffsetDir, 1);
             EXPECT_EQ(c.OffsetFre.Raw(), "000050000");
             // No tone picked on a new channel stores FFFF.
             EXPECT_EQ(c.De_CDCSS.Raw(), "FFFF");
             // An empty PTT-ID box stores five zeros.
             EXPECT_EQ(c.PttIdCode.Raw(), "00000");
             // The scrambler box's default, 1500, is stored.
             EXPECT_EQ(c.ScrambleFre, 1500);
         }},
        {"TX equal to RX", 3, [](FrmCHEdit& d) { SetText(d.Text1[10], d.Text1[0]->text()); },
         [](const FreDataType& c) {
             // TX equal to RX stores direction 0 and a zero offset.
             EXPECT_EQ(c.OffsetDir, 0);
             EXPECT_EQ(c.OffsetFre.Raw(), "000000000");
         }},
        {"name, PTT-ID code, extra display", 3,
         [](FrmCHEdit& d) {
             // An empty letter box stores a space, and the name is padded with spaces to eight
             // letters.
             SetText(d.Text1[2], "A"); SetText(d.Text1[3], ""); SetText(d.Text1[4], "B");
             // The PTT-ID code is padded with zeros to five digits.
             SetText(d.Text2, "7");
             // The extra display list has no entry for value 3, so index 3 stores value 4.
             d.Combo1[12]->setCurrentIndex(3);
         },
         [](const FreDataType& c) {
             EXPECT_EQ(c.FreName.Raw(), "A B     ");
             EXPECT_EQ(c.PttIdCode.Raw(), "70000");
             EXPECT_EQ(c.ExtraDisplay, 4);
         }},
        {"squelch mode by its master position", 3,
         [](FrmCHEdit& d) { d.Combo1[4]->setCurrentIndex(1); d.Combo1[9]->setCurrentIndex(1); },
         [](const FreDataType& c) {
             // With DTMF signalling and no tone, the squelch list is Carrier and Signalling. Index
             // 1 there stores 2, Signalling's place in the full list of five.
             EXPECT_EQ(c.OptSig, 1);
             EXPECT_EQ(c.SquelchMode, 2);
         }},
        {"tones in the alternative table", 3,
         [](FrmCHEdit& d) { d.Combo1[16]->setCurrentIndex(2); d.Combo1[17]->setCurrentIndex(144);
                            d.Combo1[18]->setCurrentIndex(0); },
         [](const FreDataType& c) {
             // Index 144 of table 2 is D645N, stored as 205D, and the off entry stores FFFF.
             EXPECT_EQ(c.DCSSet, 2);
             EXPECT_EQ(c.De_CDCSS.Raw(), "205D");
             EXPECT_EQ(c.En_CDCSS.Raw(), "FFFF");
         }},
        {"a typed user tone", 3,
         [](FrmCHEdit& d) { d.Combo1[16]->setCurrentIndex(1); d.Combo1[17]->setEditText("151.1"); },
         [](const FreDataType& c) { EXPECT_EQ(c.De_CDCSS.Raw(), "85E7"); }},
        {"user CTCSS and scrambler", 3,
         [](FrmCHEdit& d) { SetText(d.Text3, "300"); d.Combo1[6]->setCurrentIndex(12); SetText(d.txtText4, "2000"); },
         [](const FreDataType& c) {
             // A typed 300 is stored as 1511, the value a blank channel shows as 151.1.
             EXPECT_EQ(c.CustomCTCSS, 1511);
             EXPECT_EQ(c.Scramble, 12);
             EXPECT_EQ(c.ScrambleFre, 2000);
         }},
        {"a scrambler frequency that is no number keeps the shown one", 3,
         [](FrmCHEdit& d) { SetText(d.txtText4, "1.2.3"); },
         [](const FreDataType& c) { EXPECT_EQ(c.ScrambleFre, 1777); }},
        {"fields without a control survive", 3, [](FrmCHEdit& d) { d.Check3->setChecked(false); },
         [](const FreDataType& c) {
             // Unticking Check3 still leaves PttIdOn at 1, and the other fields the dialog has no
             // control for keep the values set before opening.
             EXPECT_EQ(c.PttIdOn, 1);
             EXPECT_EQ(c.RadioFlag1, 1);
             EXPECT_EQ(c.RadioFlag2, 1);
             EXPECT_EQ(c.Spare4, 7);
             EXPECT_EQ(c.De_CDCSSInvert, 1);
         }},
    };
    for (const auto& c : cases) {
        // Channel 3 is set up with odd values in fields without a control, so their survival can
        // be seen.
        if (c.number == 3) {
            FreDataType& ch = Put(3, "145.5");
            ch.PttIdOn = 1;
            ch.RadioFlag1 = 1;
            ch.RadioFlag2 = 1;
            ch.Spare4 = 7;
            ch.De_CDCSSInvert = 1;
            ch.ScrambleFre = 1777;
        }
        // Taken before OK, so an existing channel must leave the count unchanged and a new one
        // must raise it by one.
        const int count = UFreDataCount;
        auto d = Open(c.number);
        c.edit(*d);
        // Called directly, without showing the dialog.
        d->CommandOK_Click();
        EXPECT_EQ(d->result(), QDialog::Accepted) << c.what;
        ASSERT_GE(GetFreDataIndex(c.number), 0) << c.what;
        EXPECT_EQ(UFreDataCount, c.number == 3 ? count : count + 1) << c.what;
        SCOPED_TRACE(c.what);
        c.check(Ch(c.number));
        // Removed so the next case starts from a fresh channel.
        DelFreData(c.number);
    }
    // None of the cases raised a message box.
    EXPECT_EQ(msgs.Count(), 0u);

    // Storing into a channel that is not there, or appending to a full list,
    // changes nothing.
    auto d = Open(1);
    // A full copy of the channel list, to show that neither call below changes it.
    const FreDataList before = UFreData;
    d->ModifyUFreData(77);
    EXPECT_EQ(msgs.LastPrompt(), "No Find Data!");
    const int16_t count = UFreDataCount;
    // Pretends the list is full. The real count is put back right after.
    UFreDataCount = kMaxChannels;
    d->AddNewUFreData(77);
    EXPECT_EQ(UFreDataCount, kMaxChannels);
    UFreDataCount = count;
    EXPECT_EQ(UFreData, before);
}

TEST_F(FrmCHEditTest, OkRedrawsTheRowAndHoldsRxToTheBand)
{
    auto d = Open(9);
    // 500 is above the band. OK reports it and stores 490.
    SetText(d->Text1[0], "500");  // above the band
    SetText(d->Text1[10], "445.0");
    d->CommandOK_Click();
    EXPECT_GE(msgs.Count(), 1u);  // out of range
    EXPECT_EQ(Ch(9).RxFre.Raw(), "049000000");
    // The grid row is redrawn with the stored receive value and the TX value.
    EXPECT_EQ(Cell(9, 1), "490.00000");
    EXPECT_EQ(Cell(9, 2), "445.00000");
}

TEST_F(FrmCHEditTest, EmptyRxDeletesOrRefuses)
{
    const struct {
        const char* what;
        std::initializer_list<int> channels;
        int number;
        bool kept, closed;
        const char* message;
    } cases[] = {
        {"memory channel", {1, 2, 506}, 2, false, true, nullptr},
        {"the only memory channel", {1, 506}, 1, true, true, "Must retain the one channels!"},
        {"a special channel", {1, 503, 506}, 503, true, true, nullptr},
        {"a missing channel", {1, 506}, 40, false, true, nullptr},
        {"VFO2", {1, 506}, 506, true, false, "VFO can't be null!"},
    };
    for (const auto& c : cases) {
        Channels(c.channels);
        // A copy of the channel before OK, or a default value when it is absent.
        const FreDataType before = IsFreDataExist(c.number) ? Ch(c.number) : FreDataType{};
        const int count = UFreDataCount;
        // The alert reference holds the channel's index (number minus one), so the test can see
        // whether OK checked the references again.
        ChanRefs.AlertChannel = static_cast<int16_t>(c.number - 1);
        msgs.Clear();
        auto d = OpenShown(c.number);
        SetText(d->Text1[0], "");
        d->CommandOK_Click();
        EXPECT_EQ(IsFreDataExist(c.number), c.kept) << c.what;
        if (c.kept) {
            EXPECT_EQ(Ch(c.number), before) << c.what;
        } else {
            // Deleting an absent channel (40) leaves the count as it was.
            EXPECT_EQ(UFreDataCount, c.number == 40 ? count : count - 1) << c.what;
        }
        EXPECT_EQ(d->isVisible(), !c.closed) << c.what;
        EXPECT_EQ(msgs.LastPrompt(), c.message ? c.message : "") << c.what;
        if (!c.closed) {
            // A refused VFO keeps the dialog open, with the focus back in the receive box.
            EXPECT_EQ(QApplication::focusWidget(), d->Text1[0]);
        }
        // Memory channels up to 500 have their grid row emptied when deleted.
        if (c.number <= 500 && !c.kept) {
            EXPECT_EQ(Cell(c.number, 1), "") << c.what;
        }
        if (c.closed) {  // the references were checked again
            // After OK, the alert reference still points at the channel only if the channel was
            // kept.
            EXPECT_EQ(ChanRefs.AlertChannel == c.number - 1, c.kept) << c.what;
        }
    }
}

// The older tone model's CTCSS positions survive every OK that did not show
// them; a position the user picks is stored.
TEST_F(FrmCHEditTest, OkKeepsOlderModelCtcssPositionsItDidNotShow)
{
    const struct {
        const char* what;
        int rxType, txType;
        std::function<void(FrmCHEdit&)> edit;
        int deSaved, enSaved;
    } cases[] = {
        {"no older-model tones", 0, 0, [](FrmCHEdit&) {}, 7, 9},
        {"older-model CTCSS both ways", 1, 1, [](FrmCHEdit&) {}, 7, 9},
        {"older-model DCS both ways", 2, 2, [](FrmCHEdit&) {}, 7, 9},
        {"a picked receive tone", 1, 0, [](FrmCHEdit& d) { d.Combo3[0]->setCurrentIndex(4); }, 4, 9},
        {"a picked transmit tone", 0, 1, [](FrmCHEdit& d) { d.Combo3[1]->setCurrentIndex(3); }, 7, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreDataType& ch = Put(3, "145.5");
        ch.De_CTC_Type = static_cast<int16_t>(c.rxType);
        ch.En_CTC_Type = static_cast<int16_t>(c.txType);
        // Older-model CTCSS positions that are not the defaults, so a reset to 0 would show.
        ch.De_CTCSS = 7;
        ch.En_CTCSS = 9;
        auto d = Open(3);
        // With an older-model CTCSS transmit tone, position 9 is shown in the transmit list.
        if (c.txType == 1) {
            EXPECT_EQ(d->Combo3[1]->currentIndex(), 9) << "the channel's transmit position is shown";
        }
        c.edit(*d);
        d->CommandOK_Click();
        EXPECT_EQ(Ch(3).De_CTCSS, c.deSaved);
        EXPECT_EQ(Ch(3).En_CTCSS, c.enSaved);
    }
    EXPECT_EQ(msgs.Count(), 0u);
}

TEST_F(FrmCHEditTest, OffEntryStoresOffInAnyLanguage)
{
    // A language whose off text is not the alternative table's "OFF".
    WriteIniString(LangFile(), "OTHER", "2304", "Aus");
    // Rebuilds the tone tables so they read the new language entry. The last line rebuilds them
    // again for later tests.
    ResetToneTables();
    Put(3).DCSSet = 2;
    auto d = Open(3);
    d->Combo1[17]->setCurrentIndex(0);
    // Table 2's first entry reads OFF whatever the language entry says.
    ASSERT_EQ(d->Combo1[17]->currentText(), "OFF");
    d->CommandOK_Click();
    EXPECT_EQ(Ch(3).De_CDCSS.Raw(), "FFFF");
    ResetToneTables();
}

TEST_F(FrmCHEditTest, GridEditColumnOpensTheDialog)
{
    bool seen = false;
    // The hook opens the dialog modally. The single shot runs inside that modal loop, fills in a
    // frequency and presses OK.
    form->ShowChannelDialog = [&] {
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<FrmCHEdit*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            seen = true;
            SetText(d->Text1[0], "146.0");
            SetText(d->Text1[10], "146.0");
            d->CommandOK->click();
        });
        ShowFrmCHEdit();
    };
    // Row 12, column 12 is the edit column. A double click there goes through the hook.
    DoubleClick(12, 12);
    EXPECT_TRUE(seen);
    ASSERT_TRUE(IsFreDataExist(12));
    // OK created channel 12 and redrew its row.
    EXPECT_EQ(Cell(12, 1), "146.00000");
}

// ---- fixed channel plans ----------------------------------------------------------------------

TEST_F(FrmCHEditTest, FixedChannelPlansLockFields)
{
    struct State {
        // The fields are compared one by one, so a failure names the field and the case.
        bool rxBox, txBox, rxPresets, txPresets, bandwidth, power, powerShown, signalling, tones;
    };
    // rxBox/txBox: shown and enabled; presets: shown and enabled; signalling: shown.
    const struct {
        int band, number;
        const char* rx;
        bool factory;
        State state;
    } cases[] = {
        {16, 5, "462.55", false, {false, false, false, false, true, false, true, false, true}},
        {16, 20, "462.55", false, {false, false, false, false, true, true, true, false, true}},
        {16, 40, "462.55", false, {false, false, true, false, false, true, true, false, true}},
        {16, 10, "462.55", false, {false, false, false, false, false, true, false, false, true}},
        {16, 10, "462.55", true, {true, true, false, false, false, true, false, true, true}},
        {17, 5, "476.525", false, {false, false, false, false, false, false, true, false, false}},
        {17, 6, "476.525", false, {false, false, false, false, false, false, true, false, true}},
        {17, 5, "476.525", true, {true, true, false, false, true, true, true, true, true}},
        {15, 1, "145.6", false, {false, false, true, true, false, false, true, false, true}},
        {15, 1, "145.6", true, {true, true, false, false, true, false, true, true, true}},
        {0, 1, "445.0", false, {true, true, false, false, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        UseBand(c.band);
        // Each case starts with only channels 1 and 506, plus the channel under test at its plan
        // frequency.
        Channels({1, 506});
        Put(c.number, c.rx);
        // Factory test mode unlocks the receive and TX boxes and shows signalling on the fixed
        // plans. It is reset after the loop.
        FactoryTestMode = c.factory;
        auto d = Open(c.number);
        auto on = [](QWidget* w) { return !w->isHidden() && w->isEnabled(); };
        const State got{on(d->Text1[0]), on(d->Text1[10]), on(d->Combo7[0]), on(d->Combo7[1]),
                        d->Combo1[1]->isEnabled(), d->Combo1[2]->isEnabled(), !d->Combo1[2]->isHidden(),
                        !d->Combo1[4]->isHidden(), d->Combo1[17]->isEnabled() && d->Combo1[16]->isEnabled()};
        const State& want = c.state;
        const std::string what = "band " + std::to_string(c.band) + " channel " + std::to_string(c.number)
                                 + (c.factory ? " factory" : "");
        EXPECT_EQ(got.rxBox, want.rxBox) << what;
        EXPECT_EQ(got.txBox, want.txBox) << what;
        EXPECT_EQ(got.rxPresets, want.rxPresets) << what;
        EXPECT_EQ(got.txPresets, want.txPresets) << what;
        EXPECT_EQ(got.bandwidth, want.bandwidth) << what;
        EXPECT_EQ(got.power, want.power) << what;
        EXPECT_EQ(got.powerShown, want.powerShown) << what;
        EXPECT_EQ(got.signalling, want.signalling) << what;
        EXPECT_EQ(got.tones, want.tones) << what;
    }
    FactoryTestMode = false;
}

TEST_F(FrmCHEditTest, PresetPicksFillBothFrequencies)
{
    UseBand(15);
    Channels({1, 506});
    Put(3, "145.6");
    auto d = Open(3);
    EXPECT_EQ(d->Combo7[0]->currentText(), "145.60000");
    // Picking 434.37500 writes it into both boxes and moves the TX preset list to index 15.
    d->Combo7[0]->setCurrentIndex(d->Combo7[0]->findText("434.37500"));
    EXPECT_EQ(d->Text1[0]->text(), "434.37500");
    EXPECT_EQ(d->Text1[10]->text(), "434.37500");
    EXPECT_EQ(d->Combo7[1]->currentIndex(), 15);
    EXPECT_TRUE(d->Combo1[1]->isEnabled());  // the pick re-enabled the channel controls
    EXPECT_FALSE(d->Combo1[2]->isEnabled());

    // GMRS repeater channels transmit on the 467 MHz partner.
    UseBand(16);
    Channels({1, 506});
    // Channel 38 transmits 5 MHz above its 462.575 receive frequency, while channel 39 transmits
    // on it. In both cases the TX preset list is locked.
    for (const auto& [number, tx] : {std::pair{38, "467.57500"}, std::pair{39, "462.57500"}}) {
        Put(number, "462.575");
        auto g = Open(number);
        EXPECT_EQ(g->Text1[10]->text(), tx) << number;
        EXPECT_EQ(g->Combo7[1]->currentText(), tx) << number;
        EXPECT_FALSE(g->Combo7[1]->isEnabled());
    }
    auto g = Open(30);
    // Channel 30's TX preset list has 462.55000 as its second entry.
    EXPECT_EQ(g->Combo7[1]->itemText(1), "462.55000");
}

}  // namespace
