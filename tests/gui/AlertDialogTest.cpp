// The alert dialog: what its controls hold after the load (printing reads
// them), the ID code list by code type, the enable reactions, and what OK and
// Cancel store.
#include "functions/FrmAlert.h"

#include "core/AppPath.h"
#include "core/ChannelList.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/Records.h"
#include "ui/ControlEvents.h"
#include "ui/FormLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Each test starts from reset globals, language texts loaded from the program folder, a known
// alert record and a small channel list. Setting numbers 12, 3, 505, 40 and 3 shows in the
// emergency list only as 3, 12 and 40.
struct AlertDialogTest : ::testing::Test {
    void SetUp() override
    {
        SetAppPath(VQ_PROGRAM_DIR);
        ResetGlobals();
        InitLanguageState();
        Clear();
        AlertData = {1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 5};
        Channels({12, 3, 505, 40, 3});
    }
    // Clearing again after each test leaves no alert, DTMF or five-tone state for later tests in
    // the same process.
    void TearDown() override { Clear(); }

    static void Clear()
    {
        AlertData = AlertDataType{};
        ChanRefs = ChanRefsType{};
        DTMFData = DTMFType{};
        Tone5Data = Tone5Type{};
        UFreDataCount = 0;
    }
    static void Channels(std::initializer_list<int> numbers)
    {
        UFreDataCount = 0;
        for (int n : numbers)
            AddDefaultFreData(n, "445.0");
    }
    // M numbers start at 1, so memory n is element n-1. A nonzero Len marks it as in use.
    static void DTMFInUse(std::initializer_list<int> memories)  // M numbers
    {
        for (auto& m : DTMFData.Memory)
            m.Len = 0;
        for (int n : memories)
            DTMFData.Memory[static_cast<std::size_t>(n - 1)].Len = 3;
    }
    // Empty set to 0 marks a code as in use. The dialog lists code n as n-1, so codes 1 and 11
    // appear as "0" and "10".
    static void Tone5InUse(std::initializer_list<int> codes)  // code numbers 1..100
    {
        for (auto& c : Tone5Data.Code)
            c.Empty = 1;
        for (int n : codes)
            Tone5Data.Code[static_cast<std::size_t>(n - 1)].Empty = 0;
    }
    static QStringList Items(const QComboBox* list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }
};

// Loading only fills controls. IdCode 3 shows as M4, and the alert channel reference 39 shows as
// channel "40". Combo1(7) and Frame1 stay hidden, and the stored records are compared again after
// the dialog is gone.
TEST_F(AlertDialogTest, ControlsPrintingReadsAfterTheLoad)
{
    AlertData = {2, 1, 3, 30, 0, 255, 1, 4, 0, 1, 60, 100};
    ChanRefs.AlertChannel = 39;
    DTMFInUse({1, 4, 16});
    const AlertDataType stored = AlertData;
    const ChanRefsType refs = ChanRefs;
    {
        FrmAlert dialog;
        EXPECT_EQ(dialog.windowTitle(), QGetLangText(2600));
        for (int i = 0; i <= 9; ++i) {
            EXPECT_EQ(FindControl<QLabel>(&dialog, QString("Label1(%1)").arg(i))->text(), QGetLangText(2602 + i)) << i;
            EXPECT_EQ(FindControl<QComboBox>(&dialog, QString("Combo1(%1)").arg(i)), dialog.Combo1[i]) << i;
        }
        EXPECT_EQ(dialog.Frame1->title(), QGetLangText(2612));
        EXPECT_EQ(dialog.Check1->text(), QGetLangText(2613));
        EXPECT_EQ(FindControl<QLabel>(&dialog, "Label2(1)")->text(), QGetLangText(2615));

        // The entries left as null hold language texts and are checked one by one below.
        const char* shown[10] = {nullptr, "DTMF", "M4", "30", "1", "255", nullptr, "", "40", nullptr};
        for (int i = 0; i < 10; ++i)
            if (shown[i]) {
                EXPECT_EQ(dialog.Combo1[i]->currentText(), shown[i]) << "Combo1(" << i << ")";
            }
        EXPECT_EQ(dialog.Combo1[0]->currentText(), QGetLangText(2632));
        EXPECT_EQ(dialog.Combo1[6]->currentText(), QGetLangText(2635));
        EXPECT_EQ(dialog.Combo1[9]->currentText(), QGetLangText(2636));
        EXPECT_TRUE(dialog.Check1->isChecked());
        EXPECT_EQ(FindControl<QComboBox>(&dialog, "Combo2(0)")->currentText(), "60");
        EXPECT_EQ(FindControl<QComboBox>(&dialog, "Combo2(1)")->currentText(), "100");
        EXPECT_TRUE(dialog.Frame1->isHidden());
        EXPECT_TRUE(dialog.Combo1[7]->isHidden());
    }
    EXPECT_EQ(AlertData, stored) << "loading writes nothing";
    EXPECT_EQ(ChanRefs, refs);
}

TEST_F(AlertDialogTest, IdListByCodeType)
{
    struct Case {
        const char* name;
        int type;
        int code;
        std::vector<int> dtmf;   // M numbers in use
        std::vector<int> tone5;  // code numbers in use
        QStringList items;
        const char* shown;
        int stored;              // IdCode after OK
    };
    // For DTMF, the item is M followed by IdCode+1: code 8 shows M9 and OK stores 8 again. When
    // that memory is not in use, the first item shows and OK stores its code (M2 gives 1). For
    // five-tone, the item text equals the stored code. With no list, OK stores 0.
    const std::vector<Case> cases = {
        {"DTMF, stored memory listed", 1, 8, {2, 9}, {}, {"M2", "M9"}, "M9", 8},
        {"DTMF, stored memory empty: first", 1, 7, {2, 9}, {}, {"M2", "M9"}, "M2", 1},
        {"DTMF, no memory in use", 1, 5, {}, {}, {}, "", 0},
        {"five-tone codes minus one", 2, 99, {}, {1, 100}, {"0", "99"}, "99", 99},
        {"five-tone code not in use: first", 2, 50, {}, {3, 7}, {"2", "6"}, "2", 2},
        {"five-tone, no code in use", 2, 40, {}, {}, {"0"}, "0", 0},
        {"no code type", 0, 9, {1}, {1}, {}, "", 0},
        {"code type outside the list: none", 3, 9, {1}, {1}, {}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& m : DTMFData.Memory)
            m.Len = 0;
        for (int n : c.dtmf)
            DTMFData.Memory[static_cast<std::size_t>(n - 1)].Len = 1;
        for (auto& t : Tone5Data.Code)
            t.Empty = 1;
        for (int n : c.tone5)
            Tone5Data.Code[static_cast<std::size_t>(n - 1)].Empty = 0;
        AlertData.IdCodeType = static_cast<uint8_t>(c.type);
        AlertData.IdCode = static_cast<uint8_t>(c.code);
        FrmAlert dialog;
        EXPECT_EQ(Items(dialog.Combo1[2]), c.items);
        EXPECT_EQ(dialog.Combo1[2]->currentText(), c.shown);
        dialog.CommandOK_Click();
        EXPECT_EQ(AlertData.IdCode, c.stored);
    }

    // Converts an item back to a code. "M16" gives 15 for DTMF. A wrong prefix, an empty item,
    // code type 0 or "9999" each give 0.
    const struct {
        int type;
        const char* item;
        int code;
    } items[] = {{1, "M1", 0}, {1, "M16", 15}, {1, "", 0}, {1, "X3", 0}, {2, "0", 0},
                 {2, "99", 99}, {2, "", 0},    {0, "M3", 0}, {2, "9999", 0}};
    for (const auto& i : items)
        EXPECT_EQ(AlertIdCodeOf(i.type, i.item), i.code) << i.type << " " << i.item;
}

// Switching to five-tone lists "0" and "10". Stored code 4 is not among them, so the first item
// shows. Switching back to DTMF shows the stored M5, not the M3 picked before. Type 0 empties the
// list, and OK then stores 0 for both.
TEST_F(AlertDialogTest, SwitchingCodeTypeReturnsToTheStoredCode)
{
    DTMFInUse({3, 5});
    Tone5InUse({1, 11});
    AlertData.IdCodeType = 1;
    AlertData.IdCode = 4;
    FrmAlert dialog;
    EXPECT_EQ(dialog.Combo1[2]->currentText(), "M5");
    dialog.Combo1[2]->setCurrentText("M3");
    dialog.Combo1[1]->setCurrentIndex(2);
    EXPECT_EQ(Items(dialog.Combo1[2]), QStringList({"0", "10"}));
    EXPECT_EQ(dialog.Combo1[2]->currentText(), "0") << "code 4 is not a five-tone item";
    dialog.Combo1[1]->setCurrentIndex(1);
    EXPECT_EQ(dialog.Combo1[2]->currentText(), "M5");
    dialog.Combo1[1]->setCurrentIndex(0);
    EXPECT_EQ(dialog.Combo1[2]->count(), 0);
    dialog.CommandOK_Click();
    EXPECT_EQ(AlertData.IdCodeType, 0);
    EXPECT_EQ(AlertData.IdCode, 0);
}

// In the first case, times of 0 show as "1", pre-alert 0 as "1", a lone-worker time of 4 as "5",
// and flag 7 as unchecked. Reference 500 is not a listed channel, so the first channel, 3, shows,
// and OK stores reference 2. OK stores each value as shown, not as it was read.
TEST_F(AlertDialogTest, ValuesOutsideTheirListsAndTheEmergencyChannel)
{
    const struct {
        const char* name;
        AlertDataType stored;
        int16_t channelRef;
        const char* times[3];  // Combo1(3), (4), (5)
        const char* preAlert;
        const char* loneWorker;
        bool loneWorkerOn;
        const char* channel;
        AlertDataType okStored;
        int16_t okChannelRef;
    } cases[] = {
        {"zero times, pre-alert 0, lone-worker time below 5, flag 7, PL1",
         {9, 5, 3, 0, 0, 0, 7, 11, 3, 7, 0, 4}, 500,
         {"1", "1", "1"}, "1", "5", false, "3",
         {0, 0, 0, 1, 1, 1, 0, 11, 3, 0, 1, 5}, 2},
        {"pre-alert 255, a channel that was deleted",
         {3, 0, 0, 255, 128, 2, 1, 200, 255, 1, 255, 255}, 6,
         {"255", "128", "2"}, "1", "255", true, "3",
         {3, 0, 0, 255, 128, 2, 1, 200, 255, 1, 1, 255}, 2},
        {"a listed channel",
         {1, 0, 0, 5, 5, 5, 0, 0, 1, 0, 254, 5}, 11,
         {"5", "5", "5"}, "254", "5", false, "12",
         {1, 0, 0, 5, 5, 5, 0, 0, 1, 0, 254, 5}, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertData = c.stored;
        ChanRefs = {c.channelRef, 7, 8};
        {
            FrmAlert dialog;
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(dialog.Combo1[3 + i]->currentText(), c.times[i]);
            EXPECT_EQ(dialog.Combo2[0]->currentText(), c.preAlert);
            EXPECT_EQ(dialog.Combo2[1]->currentText(), c.loneWorker);
            EXPECT_EQ(dialog.Check1->isChecked(), c.loneWorkerOn);
            EXPECT_EQ(dialog.Combo1[8]->currentText(), c.channel);
            dialog.CommandCancel_Click();
        }
        // Cancel must leave both the alert record and the channel references exactly as loaded.
        EXPECT_EQ(AlertData, c.stored) << "Cancel stores nothing";
        EXPECT_EQ(ChanRefs, (ChanRefsType{c.channelRef, 7, 8}));

        FrmAlert dialog;
        dialog.CommandOK_Click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(AlertData, c.okStored);
        EXPECT_EQ(ChanRefs, (ChanRefsType{c.okChannelRef, 7, 8}));
    }
}

TEST_F(AlertDialogTest, EmergencyChannelListHoldsMemoryChannelsByValue)
{
    FrmAlert dialog;
    EXPECT_EQ(Items(dialog.Combo1[8]), QStringList({"3", "12", "40"}));
    EXPECT_EQ(dialog.Combo1[7]->count(), 0);
}

// With AlarmMode 0, only Combo1(3) is enabled among Combo1(1) to (5). Picking index 3 flips all
// five. ChannelSelect 1 disables Combo1(7) and (8), and the lone-worker check enables both Combo2
// lists.
TEST_F(AlertDialogTest, EnableReactions)
{
    AlertData.AlarmMode = 0;
    AlertData.ChannelSelect = 1;
    AlertData.LoneWorkerOn = 0;
    FrmAlert dialog;
    auto state = [&](std::initializer_list<QWidget*> controls) {
        std::string s;
        for (QWidget* w : controls)
            s += w->isEnabled() ? '1' : '0';
        return s;
    };
    auto& c = dialog.Combo1;
    EXPECT_EQ(state({c[1], c[2], c[3], c[4], c[5]}), "00100");
    EXPECT_EQ(state({c[7], c[8]}), "00");
    EXPECT_EQ(state({dialog.Combo2[0], dialog.Combo2[1]}), "00");

    c[0]->setCurrentIndex(3);
    EXPECT_EQ(state({c[1], c[2], c[3], c[4], c[5]}), "11011");
    c[6]->setCurrentIndex(0);
    EXPECT_EQ(state({c[7], c[8]}), "11");
    dialog.Check1->setChecked(true);
    EXPECT_EQ(state({dialog.Combo2[0], dialog.Combo2[1]}), "11");

    // Disabled and hidden controls are stored as shown.
    c[0]->setCurrentIndex(0);
    c[6]->setCurrentIndex(1);
    // Channel "40" is stored as reference 39.
    c[8]->setCurrentText("40");
    dialog.Combo2[1]->setCurrentText("200");
    dialog.CommandOK_Click();
    EXPECT_EQ(AlertData.AlarmMode, 0);
    EXPECT_EQ(AlertData.ChannelSelect, 1);
    EXPECT_EQ(AlertData.LoneWorkerOn, 1);
    EXPECT_EQ(AlertData.LoneWorkerTime, 200);
    EXPECT_EQ(ChanRefs.AlertChannel, 39);
}

}  // namespace
