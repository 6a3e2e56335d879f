// The scan dialog: what it shows of the scan record and the priority
// channels, the revert list by priority mode, the enable rule, the record it
// stores back when it opens, and what OK and Cancel store.
#include "functions/FrmScan.h"

#include "core/AppPath.h"
#include "core/ChannelList.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/Records.h"
#include "ui/FormLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Each test starts from an empty scan record and empty channel references, and a channel list
// holding 10, 2, 501, 7 and 2 in that order. The dialog is built per test, so what it reads at
// construction is whatever the test stored in ScanData and ChanRefs before it.
struct ScanDialogTest : ::testing::Test {
    void SetUp() override
    {
        // The program path points at the staged program folder before the globals and the language
        // state are reset.
        SetAppPath(VQ_PROGRAM_DIR);
        ResetGlobals();
        InitLanguageState();
        // The dialog writes ScanData on load and on OK, and ChanRefs on OK, so both are cleared
        // here and again in TearDown to keep one test's stored record out of the next.
        ScanData = ScanDataType{};
        ChanRefs = ChanRefsType{};
        // Channel 2 twice, a special channel, out of order.
        Channels({10, 2, 501, 7, 2});
    }
    void TearDown() override
    {
        ScanData = ScanDataType{};
        ChanRefs = ChanRefsType{};
        // An empty channel list is left behind for the tests that follow.
        UFreDataCount = 0;
    }

    // Replaces the whole channel list. The count goes to zero first, then each number gets a
    // default record at 445.0 in the order given, so duplicates and special numbers reach the
    // dialog as they are.
    static void Channels(std::initializer_list<int> numbers)
    {
        UFreDataCount = 0;
        for (int n : numbers)
            AddDefaultFreData(n, "445.0");
    }
    // Item texts in list order, so a comparison checks both the content and the order.
    static QStringList Items(const QComboBox* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }
    // The revert entry texts, built as the dialog builds them.
    static QString Entry(int k)
    {
        const QString p = QGetLangText(2403);
        const QString t = QGetLangText(2433);
        // Index k is the revert entry number, not a list position: 0 and 1 fit every mode, 2 and 6
        // carry priority 1, 3 and 7 carry priority 2, and 4 and 5 are the two further fixed texts.
        const QString texts[] = {QGetLangText(2432), QGetLangText(2432) + " + " + t, p + "1", p + "2",
                                 QGetLangText(2434), QGetLangText(2435), p + "1 + " + t, p + "2 + " + t};
        return texts[k];
    }
};

TEST_F(ScanDialogTest, ListsAndCaptions)
{
    FrmScan dialog;
    EXPECT_EQ(dialog.windowTitle(), QGetLangText(2400));
    EXPECT_EQ(dialog.Label1[6]->text(), QGetLangText(2406));
    EXPECT_EQ(dialog.Label1[3]->text(), "-");
    EXPECT_EQ(dialog.Check1->text(), QGetLangText(2413));

    // Memory channels only, each once, by value.
    EXPECT_EQ(Items(dialog.Combo1[2]), QStringList({"2", "7", "10"}));
    EXPECT_EQ(Items(dialog.Combo1[4]), QStringList({"2", "7", "10"}));
    EXPECT_EQ(dialog.Combo1[3]->count(), 0);
    EXPECT_EQ(dialog.Combo1[5]->count(), 0);

    const QString p = QGetLangText(2403);
    EXPECT_EQ(Items(dialog.Combo1[1]), QStringList({QGetLangText(2430), p + "1", p + "2", p + "1 + " + p + "2"}));
    // The list runs 0.5 to 5.0 in steps of 0.1: (5.0 − 0.5) / 0.1 + 1 = 46 items.
    ASSERT_EQ(dialog.Combo1[7]->count(), 46);
    EXPECT_EQ(dialog.Combo1[7]->itemText(0), "0.5");
    EXPECT_EQ(dialog.Combo1[8]->itemText(45), "5.0");
    ASSERT_EQ(dialog.Combo1[9]->count(), 50);
    EXPECT_EQ(dialog.Combo1[10]->itemText(0), "0.1");
    EXPECT_EQ(dialog.Combo1[10]->itemText(49), "5.0");
    // Steps of 25 from 50 to 6375: (6375 − 50) / 25 + 1 = 254 items.
    ASSERT_EQ(dialog.Combo1[12]->count(), 254);
    EXPECT_EQ(dialog.Combo1[12]->itemText(0), "50");
    EXPECT_EQ(dialog.Combo1[12]->itemText(253), "6375");
    for (int k = 0; k < kRevertEntryCount; ++k)
        EXPECT_EQ(dialog.Combo2->itemText(k), Entry(k));

    for (int j : {3, 5, 11, 12})
        EXPECT_TRUE(dialog.Combo1[j]->isHidden()) << j;
    EXPECT_TRUE(dialog.Check1->isHidden());
    EXPECT_TRUE(dialog.Combo2->isHidden());
}

struct LoadCase {
    const char* name;
    ScanDataType stored;
    ChanRefsType refs;
    // Index j is Combo1(j). A null pointer skips that control, because several cases only care
    // about a few of them.
    const char* shown[13];   // text of Combo1(j); null: not checked
    bool tone;               // Check1
    ScanDataType afterLoad;  // ScanData once the dialog is open
};

// The record is shown and then written back while the dialog is still open. Values the lists
// cannot show are stored as they came, except the revert entry and the tone flag, which are
// normalised. Combo1(12) shows the stored value × 25: 4 shows "100", 255 shows "6375", and 0 or 1
// fall outside the list and show "50".
TEST_F(ScanDialogTest, LoadShowsTheRecordAndStoresItsNormalisedCopy)
{
    const QString off = QGetLangText(2430), on = QGetLangText(2431), p = QGetLangText(2403);
    const QByteArray offB = off.toUtf8(), onB = on.toUtf8(), both = (p + "1 + " + p + "2").toUtf8();
    const QByteArray e7 = Entry(7).toUtf8(), e0 = Entry(0).toUtf8(), p1 = (p + "1").toUtf8(), p2 = (p + "2").toUtf8();
    const QByteArray type2 = QGetLangText(2438).toUtf8(), type0 = QGetLangText(2436).toUtf8();

    // The channel references are one below the channel shown. In the first case the references 9
    // and 1 show "10" and "2". In the second, 500 and 98 have no channel in the list, so the first
    // item, "2", is shown.
    const LoadCase cases[] = {
        {"values in range",
         {1, 3, 7, 10, 45, 0, 49, 2, 1, 4, {1, 2, 3, 4}},
         {0, 9, 1},
         {onB, both, "10", nullptr, "2", nullptr, e7, "1.5", "5.0", "0.1", "5.0", type2, "100"},
         true,
         {1, 3, 7, 10, 45, 0, 49, 2, 1, 4, {1, 2, 3, 4}}},
        {"values outside their lists show the first item and stay stored",
         {9, 7, 9, 46, 200, 50, 255, 4, 0, 0, {}},
         {0, 500, 98},  // PL1 and a channel that is not there
         {offB, offB, "2", nullptr, "2", nullptr, e0, "0.5", "0.5", "0.1", "0.1", type0, "50"},
         false,
         {9, 7, 0, 46, 200, 50, 255, 4, 0, 0, {}}},
        {"a revert entry the mode does not offer becomes entry 0; tone above 1 becomes 0",
         {1, 0, 2, 0, 0, 0, 0, 0, 5, 1, {}},
         {0, -1, -32768},
         {onB, offB, "2", nullptr, "2", nullptr, e0, nullptr, nullptr, nullptr, nullptr, nullptr, "50"},
         false,
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, {}}},
        {"priority 1 offers its entries",
         {1, 1, 6, 0, 0, 0, 0, 0, 1, 255, {}},
         {0, 6, 6},
         {onB, p1, "7", nullptr, "7", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "6375"},
         true,
         {1, 1, 6, 0, 0, 0, 0, 0, 1, 255, {}}},
        {"priority 2 does not offer priority 1",
         {1, 2, 2, 0, 0, 0, 0, 0, 0, 2, {}},
         {0, 1, 1},
         {onB, p2, "2", nullptr, "2", nullptr, e0, nullptr, nullptr, nullptr, nullptr, nullptr, "50"},
         false,
         {1, 2, 0, 0, 0, 0, 0, 0, 0, 2, {}}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScanData = c.stored;
        ChanRefs = c.refs;
        {
            // The dialog lives in its own scope, so the checks after it see ScanData once the
            // dialog is gone.
            FrmScan dialog;
            for (int j = 0; j < 13; ++j) {
                if (c.shown[j]) {
                    EXPECT_EQ(dialog.Combo1[j]->currentText(), QString::fromUtf8(c.shown[j])) << "Combo1(" << j << ")";
                }
            }
            EXPECT_EQ(dialog.Check1->isChecked(), c.tone);
            // This check runs before any button is pressed, which is why it proves the load itself
            // stores the record.
            EXPECT_EQ(ScanData, c.afterLoad) << "stored back as soon as the dialog opens";
            dialog.CommandCancel_Click();
        }
        EXPECT_EQ(ScanData, c.afterLoad) << "Cancel keeps what the load stored";
        EXPECT_EQ(ChanRefs, c.refs) << "Cancel stores no channel";
    }
}

// Mode 0 offers entries 0, 1, 4 and 5. Mode 1 adds the priority 1 entries 2 and 6, mode 2 adds the
// priority 2 entries 3 and 7, and mode 3 offers all eight. Scan mode 1 is set so the priority list
// is enabled.
TEST_F(ScanDialogTest, RevertListFollowsThePriorityMode)
{
    const struct {
        int mode;
        std::vector<int> entries;
    } modes[] = {{0, {0, 1, 4, 5}}, {1, {0, 1, 2, 4, 5, 6}}, {2, {0, 1, 3, 4, 5, 7}}, {3, {0, 1, 2, 3, 4, 5, 6, 7}}};
    ScanData.ScanMode = 1;
    FrmScan dialog;
    for (const auto& m : modes) {
        dialog.Combo1[1]->setCurrentIndex(m.mode);
        QStringList expected;
        for (int k : m.entries)
            expected << Entry(k);
        EXPECT_EQ(Items(dialog.Combo1[6]), expected) << "mode " << m.mode;
    }
    // A mode outside 0..3 offers no revert entry at all.
    EXPECT_TRUE(RevertChoiceOfMode(-1).entries.empty());
    EXPECT_TRUE(RevertChoiceOfMode(4).entries.empty());

    // 3 -> 1 while entry 7 is shown: entry 0; 1 -> 3 while entry 6 is shown: kept.
    const struct {
        int from;
        int shownEntry;
        int to;
        int kept;
    } changes[] = {{3, 7, 1, 0}, {1, 6, 3, 6}, {3, 3, 2, 3}, {2, 5, 0, 5}, {1, 2, 0, 0}};
    for (const auto& c : changes) {
        dialog.Combo1[1]->setCurrentIndex(c.from);
        dialog.Combo1[6]->setCurrentText(Entry(c.shownEntry));
        // Working() reports the entry number, not the list position. In mode 1, entry 6 sits at
        // position 5.
        ASSERT_EQ(dialog.Working().RevertChannel, c.shownEntry);
        // A mode change keeps the shown entry when the new mode offers it, and falls back to entry
        // 0 otherwise. For example, entry 2 is a priority 1 entry that mode 0 lacks, so 1 → 0
        // gives 0. Entry 5 fits every mode, so 2 → 0 keeps 5.
        dialog.Combo1[1]->setCurrentIndex(c.to);
        EXPECT_EQ(dialog.Combo1[6]->currentText(), Entry(c.kept)) << c.from << " -> " << c.to;
        EXPECT_EQ(dialog.Working().RevertChannel, c.kept) << c.from << " -> " << c.to;
    }
}

TEST_F(ScanDialogTest, EnableRule)
{
    // Combo1(1)..(12), then Check1.
    const struct {
        int scanMode;
        int priorityMode;
        const char* enabled;
    } rules[] = {
        {0, 3, "0000000000000"}, {1, 0, "1000011111111"}, {1, 1, "1110011111111"},
        {1, 2, "1001111111111"}, {1, 3, "1111111111111"}, {1, -1, "1111111111111"},
    };
    for (const auto& r : rules) {
        const auto e = ScanEnableRule(r.scanMode, r.priorityMode);
        ASSERT_TRUE(e.has_value());
        std::string got;
        for (int j = 1; j <= 12; ++j)
            got += e->combo[static_cast<std::size_t>(j)] ? '1' : '0';
        got += e->check ? '1' : '0';
        EXPECT_EQ(got, r.enabled) << r.scanMode << "/" << r.priorityMode;
    }
    // A scan mode outside the table has no rule, so the caller receives no value rather than a
    // default.
    EXPECT_FALSE(ScanEnableRule(-1, 3).has_value());

    // The dialog: scan mode off disables all but the scan mode; on, by the priority mode.
    ScanData.ScanMode = 0;
    ScanData.PriorityMode = 3;
    FrmScan dialog;
    EXPECT_TRUE(dialog.Combo1[0]->isEnabled());
    for (int j = 1; j <= 12; ++j)
        EXPECT_FALSE(dialog.Combo1[j]->isEnabled()) << j;
    EXPECT_FALSE(dialog.Check1->isEnabled());
    // Changing the lists applies the rule at once: scan mode on with priority 2 disables Combo1(2)
    // but enables (4).
    dialog.Combo1[0]->setCurrentIndex(1);
    dialog.Combo1[1]->setCurrentIndex(2);
    EXPECT_FALSE(dialog.Combo1[2]->isEnabled());
    EXPECT_TRUE(dialog.Combo1[4]->isEnabled());
    EXPECT_TRUE(dialog.Combo1[12]->isEnabled());
    EXPECT_TRUE(dialog.Check1->isEnabled());
}

TEST_F(ScanDialogTest, OkStoresEveryControl)
{
    ScanData = {0, 3, 6, 46, 3, 4, 5, 3, 0, 0, {9, 8, 7, 6}};
    // Only the second and third references are shown. The first, 33, passes through OK unchanged.
    ChanRefs = {33, 500, 99};  // priority channels PL1 and a missing one
    FrmScan dialog;
    // Disabled and hidden controls are stored as shown: scan mode off disables them all.
    dialog.CommandOK_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const ScanDataType shown = {0, 3, 6, 0, 3, 4, 5, 3, 0, 2, {9, 8, 7, 6}};
    EXPECT_EQ(ScanData, shown);
    EXPECT_EQ(ChanRefs, (ChanRefsType{33, 1, 1})) << "the lowest memory channel, 2, is stored as 1";

    // The second dialog loads the record the first one's OK stored.
    FrmScan edited;
    edited.Combo1[0]->setCurrentIndex(1);
    edited.Combo1[1]->setCurrentIndex(2);
    edited.Combo1[4]->setCurrentText("10");
    edited.Combo1[2]->setCurrentText("7");
    edited.Combo1[6]->setCurrentText(Entry(7));
    edited.Combo1[7]->setCurrentText("2.0");
    edited.Combo1[8]->setCurrentText("5.0");
    edited.Combo1[9]->setCurrentText("0.3");
    edited.Combo1[10]->setCurrentText("1.0");
    edited.Combo1[11]->setCurrentIndex(1);
    edited.Combo1[12]->setCurrentText("6375");
    edited.Check1->setChecked(true);
    edited.CommandOK_Click();
    // Each value is the item's position, or its value / 25 for Combo1(12): "2.0" → 15, "5.0" → 45,
    // "0.3" → 2, "1.0" → 9, "6375" → 255. The revert field holds entry 7 from the text, and the
    // channel lists store 7 − 1 = 6 and 10 − 1 = 9.
    const ScanDataType stored = {1, 2, 7, 15, 45, 2, 9, 1, 1, 255, {9, 8, 7, 6}};
    EXPECT_EQ(ScanData, stored);
    EXPECT_EQ(ChanRefs, (ChanRefsType{33, 6, 9}));
}

TEST_F(ScanDialogTest, NoMemoryChannelStoresReferenceZero)
{
    // Only special channels: the priority lists stay empty with no current item.
    Channels({501, 506});
    ChanRefs = {4, 4, 4};
    FrmScan dialog;
    EXPECT_EQ(dialog.Combo1[2]->count(), 0);
    EXPECT_EQ(dialog.Combo1[2]->currentIndex(), -1);
    dialog.CommandOK_Click();
    // With nothing selected, OK writes 0 to both priority references and leaves the first
    // reference alone.
    EXPECT_EQ(ChanRefs, (ChanRefsType{4, 0, 0}));
}

}  // namespace
