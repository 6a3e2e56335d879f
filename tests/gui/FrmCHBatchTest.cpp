// The batch channel dialog: the item flags and their file, the pages, the
// starting values and interlocks, typing into the value boxes, Apply on the
// document and the main window, Close and the Edit menu command.
#include "channels/FrmCHBatch.h"
#include "core/AppPath.h"
#include "core/BatchFun.h"
#include "ui/ControlEvents.h"
#include "ui/FormLanguage.h"
#include "ui/Twips.h"
#include "tests/gui/MainFormFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Flag bytes that SetUp copies into BatchFunFlags before every test. The opening cases build their
// expected file contents from it, with bytes 2 and 3 cleared because opening turns them off.
const Bytes kDefaults = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0};
// Item indices that Select none and Select all act on. Indices 8, 11, 12, 15 and 19 are left out,
// so those bytes must come through both buttons unchanged.
constexpr int kListed[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 13, 14, 16, 17, 18};

// Every test gets the fixture's main window `form` as the dialog's parent, and starts from the
// same flags and empty tone tables.
class FrmCHBatchTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first, then the shared globals the dialog reads at construction are
        // put back to a known state.
        MainFormFixture::SetUp();
        // Copies 20 bytes from the front, so BatchFunFlags must hold at least kDefaults.size()
        // entries. Any bytes after those keep what they had.
        std::copy(kDefaults.begin(), kDefaults.end(), BatchFunFlags.begin());
        // A value-initialised DTMF table leaves every memory length at 0, so the DTMF memory list
        // starts empty, as the Lists test expects.
        DTMFData = DTMFType{};
        // Every two-tone and five-tone code is marked empty, so their lists are empty until a test
        // fills single codes.
        for (auto& c : Tone2Data.Code)
            c.Empty = 1;
        for (auto& c : Tone5Data.Code)
            c.Empty = 1;
    }

    static std::string FlagFile() { return AppFile("BatchFun.ini"); }
    // Reads the whole flag file as raw bytes. It returns nullopt when the file cannot be opened,
    // which the tests use to mean that no file was written.
    static std::optional<Bytes> ReadFlagFile()
    {
        std::ifstream in(FlagFile(), std::ios::binary);
        if (!in)
            return std::nullopt;
        // The extra parentheses around the first iterator stop the line from being parsed as a
        // function declaration.
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void WriteFlagFile(const Bytes& bytes)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // file is complete before the dialog under test reads it. Any earlier file is truncated.
        std::ofstream(FlagFile(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
    }
    // A snapshot of every byte of BatchFunFlags. Comparing it with the file checks that each write
    // puts down the whole array, not just the changed byte.
    static Bytes Flags() { return Bytes(BatchFunFlags.begin(), BatchFunFlags.end()); }

    // A shown dialog over the main window, ready for keys.
    std::unique_ptr<FrmCHBatch> Open()
    {
        // Parented to the main window. The Menu test shows the dialog reads channel data through
        // it.
        auto dialog = std::make_unique<FrmCHBatch>(form.get());
        dialog->show();
        dialog->activateWindow();
        // (A dialog counts as active with its parent window; wait for its own turn.)
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog.get(); }));
        return dialog;
    }
    // Replaces the box's whole content with text typed one key at a time, so per-key filters and
    // limits see each character as a user would.
    static void TypeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        // Without selecting all first, the keys would be appended to the starting value, and the
        // expected results would not hold.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

// Opening ticks every item whose flag is on, which stores 1 for it and writes
// the file; the decode and encode items end off. Item 11 keeps its byte.
TEST_F(FrmCHBatchTest, OpeningShowsTheFlagsAndWritesTheFile)
{
    // fileBefore nullopt means the case starts with no flag file. fileAfter nullopt means opening
    // must not create one.
    struct Case {
        const char* name;
        Bytes flags;
        std::optional<Bytes> fileBefore;
        std::optional<Bytes> fileAfter;
    };
    // Items 2 and 3 off, item 6 holding a non-1 value (5), and the unlisted item 11 on.
    Bytes odd = kDefaults;
    odd[2] = odd[3] = 0;
    odd[6] = 5;
    odd[11] = 1;
    // Opening rewrites byte 6 from 5 to 1 because its box is ticked. Bytes 2 and 3 are already 0,
    // and byte 11 is written back as it was.
    Bytes oddAfter = odd;
    oddAfter[6] = 1;
    Bytes defaultsAfter = kDefaults;
    defaultsAfter[2] = defaultsAfter[3] = 0;
    // Twenty 1s become 1s with bytes 2 and 3 cleared. The file's five bytes past the twentieth
    // (all 7) must still be there afterwards.
    Bytes allOn(20, 1);
    Bytes longFile(25, 7);
    Bytes longAfter(20, 1);
    longAfter[2] = longAfter[3] = 0;
    longAfter.insert(longAfter.end(), 5, 7);
    const Case cases[] = {
        {"defaults, no file yet", kDefaults, std::nullopt, defaultsAfter},
        {"a byte of 5 is stored as 1, item 11 as it was", odd, std::nullopt, oddAfter},
        {"a longer file keeps its tail", allOn, longFile, longAfter},
        {"nothing on writes nothing", Bytes(20, 0), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a flag file, so a file found afterwards can only have been
        // written by this dialog's constructor.
        std::filesystem::remove(FlagFile());
        if (c.fileBefore)
            WriteFlagFile(*c.fileBefore);
        std::copy(c.flags.begin(), c.flags.end(), BatchFunFlags.begin());
        // Constructed but never shown. The file write and the ticks come from construction alone.
        FrmCHBatch dialog(form.get());
        EXPECT_EQ(ReadFlagFile(), c.fileAfter);
        for (int i = 0; i < kBatchFunCount; ++i) {
            // Expected tick for item i: its flag is non-zero, except items 2 and 3, which are
            // always unticked after opening.
            const bool on = i != 2 && i != 3 && c.flags[static_cast<std::size_t>(i)] != 0;
            EXPECT_EQ(dialog.Check2[static_cast<std::size_t>(i)]->isChecked(), on) << i;
        }
        EXPECT_EQ(BatchFunFlags[2], 0);
        // Item 11 has no box in the listed set. Opening must leave its byte as the case set it (0
        // in most cases, 1 in the odd one).
        EXPECT_EQ(BatchFunFlags[11], c.flags[11]);
        // Rows follow the flags; the decode and encode rows and the 5Tone PTT ID row are hidden.
        EXPECT_EQ(dialog.Text2[0]->isHidden(), c.flags[0] == 0);
        EXPECT_EQ(dialog.Combo1[4]->isHidden(), c.flags[7] == 0);
        EXPECT_TRUE(dialog.Combo1[0]->isHidden());
        EXPECT_TRUE(dialog.Combo1[1]->isHidden());
        EXPECT_TRUE(dialog.Combo1[8]->isHidden());
        EXPECT_TRUE(dialog.Label3[12]->isHidden());
    }
}

TEST_F(FrmCHBatchTest, ItemTogglesRewriteTheFile)
{
    auto dialog = Open();
    // The first press switches from the value page to the item page. Frame2 must be visible there,
    // or the item clicks below would act on hidden boxes.
    dialog->CommandFun->click();
    ASSERT_TRUE(dialog->Frame2->isVisible());

    // A click changes the flag at once, hides the step rows (Combo1[2] and Label3[6]) and rewrites
    // the file without any Apply.
    dialog->Check2[5]->click();  // step off
    EXPECT_EQ(BatchFunFlags[5], 0);
    EXPECT_TRUE(dialog->Combo1[2]->isHidden());
    EXPECT_TRUE(dialog->Label3[6]->isHidden());
    EXPECT_EQ(ReadFlagFile(), Flags());

    // Item 2 starts off after opening. Clicking it sets byte 2 to 1 and shows the decode controls.
    dialog->Check2[2]->click();  // decode on
    EXPECT_EQ(BatchFunFlags[2], 1);
    EXPECT_FALSE(dialog->Combo1[0]->isHidden());
    EXPECT_FALSE(dialog->Check3[0]->isHidden());
    EXPECT_EQ(ReadFlagFile(), Flags());

    // Select none and all act on the 15 listed items only.
    BatchFunFlags[11] = 1;
    BatchFunFlags[19] = 1;
    dialog->CommandSelNone->click();
    for (int i : kListed)
        EXPECT_EQ(BatchFunFlags[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_EQ(BatchFunFlags[11], 1);
    EXPECT_EQ(BatchFunFlags[19], 1);
    EXPECT_EQ(ReadFlagFile(), Flags());
    // Select all sets every listed byte to 1 and ticks its box. It writes the file once more.
    dialog->CommandSelAll->click();
    for (int i : kListed) {
        EXPECT_EQ(BatchFunFlags[static_cast<std::size_t>(i)], 1) << i;
        EXPECT_TRUE(dialog->Check2[static_cast<std::size_t>(i)]->isChecked()) << i;
    }
    // These bytes were 0 in kDefaults, and neither button changed them.
    for (int i : {8, 12, 15})
        EXPECT_EQ(BatchFunFlags[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_EQ(ReadFlagFile(), Flags());

    // A file that cannot be written: the flag still changes, nothing is shown.
    std::filesystem::remove(FlagFile());
    std::filesystem::create_directory(FlagFile());
    // boxes.Count() staying at 0 is how the test sees that the failed write raised no message box.
    MsgScript boxes;
    dialog->Check2[7]->click();
    EXPECT_EQ(BatchFunFlags[7], 0);
    EXPECT_TRUE(dialog->Combo1[4]->isHidden());
    EXPECT_EQ(boxes.Count(), 0u);
    // Removes the (empty) directory, so later tests can create the flag file again.
    std::filesystem::remove(FlagFile());
}

TEST_F(FrmCHBatchTest, PageSwitch)
{
    FrmCHBatch dialog(form.get());
    // The caption is language text 4000, read through the same lookup the dialog uses.
    EXPECT_EQ(dialog.windowTitle(), QGetLangText(4000));
    // Starts on the value page, then flips to the item page and back. Each step checks both
    // frames, the ItemPageMode field and the button caption (4005 on the value page, 4006 on the
    // item page). The last click's result is not checked.
    for (bool itemPage : {false, true, false}) {
        EXPECT_EQ(dialog.ItemPageMode, itemPage);
        EXPECT_EQ(dialog.Frame1->isHidden(), itemPage);
        EXPECT_EQ(dialog.Frame2->isHidden(), !itemPage);
        EXPECT_EQ(dialog.CommandFun->text(), QGetLangText(itemPage ? 4006 : 4005));
        dialog.CommandFun->click();
    }
}

TEST_F(FrmCHBatchTest, StartingValuesFollowTheBand)
{
    // Band 12 starts both the receive start box and Text2[3] at 136.00000, band 0 at 400.00000.
    // Each dialog is built after UseBand, because the starting value is read at construction.
    for (const auto& [band, low] : {std::pair{12, "136.00000"}, std::pair{0, "400.00000"}}) {
        UseBand(band);
        FrmCHBatch dialog(form.get());
        EXPECT_EQ(dialog.Text2[0]->text(), low);
        EXPECT_EQ(dialog.Text2[3]->text(), low);
    }
    // Built after the loop, so band 0 is still in use. The band-dependent boxes 0 and 3 are
    // skipped below.
    FrmCHBatch dialog(form.get());
    // The starting text of each value box by its index. An empty string means the box starts
    // blank.
    const char* const texts[] = {"", "0", "0.00000", "", "0", "0", "0", "", "0", "0", "000", "0"};
    for (int i = 0; i < kBatchValueBoxes; ++i) {
        if (i != 0 && i != 3) {
            EXPECT_EQ(dialog.Text2[static_cast<std::size_t>(i)]->text(), texts[i]) << i;
        }
    }
    // The channel range boxes start at 1 and 200, whatever the band.
    EXPECT_EQ(dialog.Text1[0]->text(), "1");
    EXPECT_EQ(dialog.Text1[1]->text(), "200");
    // Unit labels end 100 twips left of their boxes.
    EXPECT_EQ(dialog.Label4[0]->geometry().right() + 1, dialog.Text2[0]->x() - TwipsToPx(100));
    EXPECT_EQ(dialog.Label4[7]->geometry().right() + 1, dialog.Text2[9]->x() - TwipsToPx(100));
}

TEST_F(FrmCHBatchTest, Lists)
{
    // With the empty tables from SetUp, the DTMF memory list has no items and no current item
    // (-1).
    FrmCHBatch empty(form.get());
    EXPECT_EQ(empty.Combo1[11]->count(), 0);
    EXPECT_EQ(empty.Combo1[11]->currentIndex(), -1);
    // The first power entry is language text 4074.
    EXPECT_EQ(empty.Combo1[4]->itemText(0), QGetLangText(4074));

    // Only memories with a non-zero length are listed, named by index plus one: memories 1 and 4
    // appear as M2 and M5.
    DTMFData.Memory[1].Len = 3;
    DTMFData.Memory[4].Len = 1;
    // Two-tone and five-tone codes are listed by their index, for the codes not marked empty.
    Tone2Data.Code[0].Empty = 0;
    Tone2Data.Code[3].Empty = 0;
    Tone5Data.Code[99].Empty = 0;
    FrmCHBatch dialog(form.get());
    auto items = [](const QComboBox* l) {
        QStringList s;
        for (int i = 0; i < l->count(); ++i)
            s << l->itemText(i);
        return s;
    };
    EXPECT_EQ(items(dialog.Combo1[11]), QStringList({"M2", "M5"}));
    EXPECT_EQ(dialog.Combo1[11]->currentText(), "M2");
    EXPECT_EQ(items(dialog.Combo1[12]), QStringList({"0", "3"}));
    EXPECT_EQ(items(dialog.Combo1[13]), QStringList({"99"}));
    // The step list has nine entries.
    EXPECT_EQ(items(dialog.Combo1[2]).size(), 9);
    // Tone lists: none, 50 CTCSS tones, the normal then the inverted DCS codes
    // of the main window's tone table.
    ASSERT_EQ(dialog.Combo1[0]->count(), 1 + 50 + 1024);
    EXPECT_EQ(dialog.Combo1[0]->itemText(0), QGetLangText(4070));
    EXPECT_EQ(dialog.Combo1[1]->itemText(51), "D000N");
    EXPECT_EQ(dialog.Combo1[1]->itemText(1074), "D777I");
}

// The starting enable states, then the interlocks step by step.
TEST_F(FrmCHBatchTest, Interlocks)
{
    FrmCHBatch d(form.get());
    // Joins the enable state of each widget into a string of 1s and 0s in the given order, so a
    // whole group is compared in one EXPECT_EQ.
    auto enabled = [](std::initializer_list<QWidget*> ws) {
        std::string s;
        for (QWidget* w : ws)
            s += w->isEnabled() ? '1' : '0';
        return s;
    };
    auto range = [&] { return enabled({d.Text1[0], d.Text1[1]}); };
    auto tx = [&] { return enabled({d.Text2[2], d.Option4[0], d.Text2[3], d.Text2[4], d.Option5[0]}); };
    auto name = [&] { return enabled({d.Text2[7], d.Text2[8], d.Text2[9], d.Option7[0]}); };
    auto encode = [&] { return enabled({d.Check3[1], d.Combo1[1], d.Text2[6], d.Option10[0]}); };
    auto decode = [&] { return enabled({d.Combo1[0], d.Text2[5], d.Option9[0]}); };
    auto signalling = [&] { return enabled({d.Combo1[11], d.Combo1[12], d.Combo1[13]}); };
    // "R" for reverse ticked, "T" for talkaround ticked, both or neither.
    auto reverseTalkaround = [&] {
        return std::string(d.Check1[3]->isChecked() ? "R" : "") + (d.Check1[4]->isChecked() ? "T" : "");
    };

    EXPECT_TRUE(d.Option1[0]->isChecked());
    EXPECT_EQ(range(), "00");
    EXPECT_EQ(tx(), "00000");
    // Only the first name box is enabled at first. The numeric ID step below turns on the other
    // three.
    EXPECT_EQ(name(), "1000");
    // "Same as decode" starts ticked, which keeps every encode control off.
    EXPECT_TRUE(d.Check3[2]->isChecked());
    EXPECT_EQ(encode(), "0000");
    EXPECT_EQ(signalling(), "000");

    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<std::string()> state;
        const char* expected;
    };
    // The steps run in order, and each starts from the state the steps before it left. For
    // example, random encode ticked while "same as decode" is on leaves encode at 0000, and
    // unticking "same as decode" then enables only the random box (1000). Reordering the steps
    // changes what each one expects.
    const Step steps[] = {
        {"from channel", [&] { d.Option1[1]->setChecked(true); }, range, "11"},
        {"TX by offset", [&] { d.Option3[1]->setChecked(true); }, tx, "11000"},
        {"TX own start", [&] { d.Option3[2]->setChecked(true); }, tx, "00111"},
        {"TX same as RX", [&] { d.Option3[0]->setChecked(true); }, tx, "00000"},
        {"numeric ID", [&] { d.Option6[1]->setChecked(true); }, name, "1111"},
        {"random decode", [&] { d.Check3[0]->setChecked(true); }, decode, "000"},
        {"decode by step", [&] { d.Check3[0]->setChecked(false); }, decode, "111"},
        {"random encode while same as decode", [&] { d.Check3[1]->setChecked(true); }, encode, "0000"},
        {"same as decode off, random stays", [&] { d.Check3[2]->setChecked(false); }, encode, "1000"},
        {"random encode off", [&] { d.Check3[1]->setChecked(false); }, encode, "1111"},
        {"DTMF signalling", [&] { d.Combo1[5]->setCurrentIndex(1); }, signalling, "100"},
        {"no signalling", [&] { d.Combo1[5]->setCurrentIndex(0); }, signalling, "000"},
        {"reverse unticks talkaround", [&] { d.Check1[4]->setChecked(true), d.Check1[3]->setChecked(true); },
         reverseTalkaround, "R"},
        {"talkaround unticks reverse", [&] { d.Check1[4]->setChecked(true); }, reverseTalkaround, "T"},
        {"unticking leaves the other", [&] { d.Check1[4]->setChecked(false); }, reverseTalkaround, ""},
        {"DTMF PTT ID clears 5Tone PTT ID", [&] { d.Combo1[8]->setCurrentIndex(2), d.Combo1[7]->setCurrentIndex(1); },
         [&] { return std::to_string(d.Combo1[7]->currentIndex()) + std::to_string(d.Combo1[8]->currentIndex()); },
         "10"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(s.state(), s.expected) << s.what;
    }
}

TEST_F(FrmCHBatchTest, TypingIntoTheBoxes)
{
    auto d = Open();
    // From channel enables the range boxes, which start disabled.
    d->Option1[1]->setChecked(true);
    // 600 is over the limit and ends as 500.
    TypeInto(d->Text1[0], "600");
    EXPECT_EQ(d->Text1[0]->text(), "500");
    // Three backspaces take "500" to "50", "5" and then empty, and an empty range box shows 1.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(d->Text1[0], Qt::Key_Backspace);
    EXPECT_EQ(d->Text1[0]->text(), "1");
    // The 0 alone ends as 1, as an empty box does, and the x is refused, so the box shows 1.
    TypeInto(d->Text1[1], "0x");
    EXPECT_EQ(d->Text1[1]->text(), "1");

    // The step box also stops at 1000.
    TypeInto(d->Text2[1], "2000");
    EXPECT_EQ(d->Text2[1]->text(), "1000");
    // The letter is dropped as it is typed. The rest stays as typed until Enter or focus loss.
    TypeInto(d->Text2[0], "14a5.0113");
    EXPECT_EQ(d->Text2[0]->text(), "145.0113");
    // Enter normalises at once and moves on; losing the focus does the same.
    QTest::keyClick(d->Text2[0], Qt::Key_Return);
    // Lets the focus move that Enter starts finish before focus is checked.
    QApplication::processEvents();
    EXPECT_EQ(d->Text2[0]->text(), "145.01000");
    EXPECT_FALSE(d->Text2[0]->hasFocus());
    // The step box takes 3 and shows 2.5 once the focus moves to another box.
    TypeInto(d->Text2[1], "3");
    d->Text2[0]->setFocus();
    EXPECT_EQ(d->Text2[1]->text(), "2.5");

    // Numeric ID enables the second and third name boxes.
    d->Option6[1]->setChecked(true);
    // Letters and digits stay, while the hyphen and dot are refused.
    TypeInto(d->Text2[7], "Ab-1.");
    EXPECT_EQ(d->Text2[7]->text(), "Ab1");
    // The last name box cuts 1234 to 123 when it loses the focus.
    TypeInto(d->Text2[8], "007");
    TypeInto(d->Text2[9], "1234");
    d->Text2[7]->setFocus();
    EXPECT_EQ(d->Text2[9]->text(), "123");
}

// Apply: the range typed backwards, the boxes normalised and shown so, the
// channels created and set, the grid redrawn, an open grid editor closed
// first. The dialog stays open with its values.
TEST_F(FrmCHBatchTest, ApplyChangesTheDocumentAndTheGrid)
{
    // Channel 501 exists so the test can show that Apply leaves a channel outside the range alone.
    Channels({1, 501});
    // Channel 1's scan skip is set beforehand so that Apply can be seen to clear it.
    Ch(1).ScanSkip = 1;
    form->ReShowListByData();
    // Row 1, column 3 is the name cell. Return there opens the name editor, and the text typed
    // into it must not reach the document.
    GridKey(1, 3, Qt::Key_Return);  // the name editor of channel 1 is open
    ASSERT_EQ(OpenEditor(), form->TextName);
    Type("STALE");

    auto d = Open();
    int randomSources = 0;
    // Counts how often Apply asks for a random source. A generator that always gives 0.0 makes any
    // random tone pick repeatable.
    d->MakeRandom = [&randomSources] {
        ++randomSources;
        return BatchRandom([] { return 0.0; });
    };
    d->Option1[1]->setChecked(true);
    // Range 3 to 1 is typed backwards on purpose, and Apply still covers channels 1 to 3.
    SetText(d->Text1[0], "3");
    SetText(d->Text1[1], "1");
    SetText(d->Text2[0], "145.0113");
    SetText(d->Text2[1], "12.5");
    SetText(d->Text2[7], "RPT");
    d->Combo1[4]->setCurrentIndex(2);
    d->CommandApply->click();

    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(d->Text2[0]->text(), "145.01000");
    std::vector<int> numbers;
    for (int i = 0; i < UFreDataCount; ++i)
        numbers.push_back(UFreData[static_cast<std::size_t>(i)].FreNo);
    // Channel 1 is changed in place, and channels 2 and 3 are appended after 501 in creation
    // order.
    EXPECT_EQ(numbers, (std::vector<int>{1, 501, 2, 3}));
    // Each channel adds the 12.5 step to the one before: 145.01000 + 0.0125 = 145.02250, then
    // 145.03500.
    const char* const rx[] = {"145.01000", "145.02250", "145.03500"};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Cell(n, 1), rx[n - 1]) << n;
        EXPECT_EQ(Cell(n, 3), "RPT") << n;
        EXPECT_EQ(Ch(n).TxPower, 2) << n;
        EXPECT_EQ(Ch(n).ScanSkip, 0) << n;  // the unticked scan skip box
    }
    EXPECT_EQ(Cell(501, 1), "445.00000");
    EXPECT_EQ(randomSources, 0);  // no tone item on
    EXPECT_TRUE(d->isVisible());

    // A second press with the decode item on asks for one random source.
    d->CommandFun->click();
    // The decode item is ticked on the item page, then random decode is chosen back on the value
    // page.
    d->Check2[2]->click();
    d->CommandFun->click();
    d->Check3[0]->setChecked(true);
    d->CommandApply->click();
    // One random source for the whole Apply, not one per channel.
    EXPECT_EQ(randomSources, 1);
    // With the all-zero generator, channel 2's decode tone comes out as FFFF.
    EXPECT_EQ(Ch(2).De_CDCSS.Raw(), "FFFF");
}

TEST_F(FrmCHBatchTest, MenuOpensItModallyAndCloseKeepsTheChanges)
{
    Channels({1});
    // Only item 7, the power row, is on.
    for (int i = 0; i < kBatchFunCount; ++i)
        BatchFunFlags[static_cast<std::size_t>(i)] = i == 7 ? 1 : 0;
    bool shown = false;
    // Runs once the modal loop of the menu command is running. If no batch dialog is the active
    // modal widget, shown stays false and the test fails.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<FrmCHBatch*>(QApplication::activeModalWidget());
        if (!d)
            return;
        shown = true;
        d->Combo1[4]->setCurrentIndex(1);
        d->CommandApply->click();
        d->CommandClose->click();
    });
    // Returns only after the dialog has been closed, so the checks below see what Apply left
    // behind.
    form->MnuCHBatch_Click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Ch(1).TxPower, 1);
    // Column 7 of channel 1's row shows the power entry chosen, language text 1221.
    EXPECT_EQ(Cell(1, 7), QGetLangText(1221));
}

}  // namespace
