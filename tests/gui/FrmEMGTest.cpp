// The embedded information viewer: what each box shows of the record, the
// band list, the captions by language, and the modal call that returns on
// Close.
#include "functions/FrmEMG.h"

#include "core/AppPath.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/Records.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct FrmEMGTest : ::testing::Test {
    void SetUp() override
    {
        SetAppPath(VQ_PROGRAM_DIR);
        ResetGlobals();
        InitLanguageState();
        InitCommonButtonTexts();
        EmbeddedMessage = EmbeddedMessageType{};
        RadioModelType = "VQ_68UV";
    }
    void TearDown() override
    {
        InitLanguageState();
        EmbeddedMessage = EmbeddedMessageType{};
    }
};

// Each of the twelve boxes Text1(0) to Text1(11) is checked against one field. The area code loses
// its trailing blanks ("0086   " shows "0086"), the product date is cut at its first NUL, and the
// version keeps its trailing blanks. Every box is disabled, so the viewer shows the record
// read-only.
TEST_F(FrmEMGTest, ShowsEachFieldOfTheRecord)
{
    EmbeddedMessageType& m = EmbeddedMessage;
    m.AreaCode = "0086   ";
    m.SerialNo = "1234567890ABCDEF";     // all 16 characters
    // The s suffix makes a std::string that keeps the embedded NULs. A plain literal would end at
    // the first NUL, and the cut at the NUL would not be exercised.
    m.ProductDate = "20\0\0\0\0\0\0"s;    // two characters, then NULs
    m.MaintainDate = "";                 // spaces only
    m.Description = "Replaced the PTT switch";
    m.Version = "V2.1  ";
    m.ManufactureCode = "M8";
    // The expected text is built from UTF-8 bytes, so the box must show the character that the
    // stored single byte stands for, not the raw byte.
    m.UserCode = "U\xE9Z";                // a Latin-1 byte shows as that character
    m.DealerCode = "D-77";
    m.StockDate = "2024/01/02";
    m.SellDate = " 2024/02/03";
    // A blank seller is expected to leave the last box, Text1(11), empty.
    m.Seller.SetBlank();
    // BandIndex 16 is expected to select the "US GMRS" entry of the band list.
    m.BandIndex = 16;
    // For this type string the model list holds a single entry, and the test expects that entry to
    // read "VQ_68SU".
    RadioModelType = "VQ_68U_ ";

    // No load call follows construction, so the viewer fills its boxes from EmbeddedMessage and
    // RadioModelType while it is being built.
    FrmEMG viewer;
    const struct {
        int box;
        QString shown;
    } boxes[] = {
        {0, "0086"},
        {1, "1234567890ABCDEF"},
        {2, "20"},
        {3, ""},
        {4, "Replaced the PTT switch"},
        {5, "V2.1  "},  // as stored
        {6, "M8"},
        {7, QString::fromUtf8("U\xC3\xA9Z")},
        {8, "D-77"},
        {9, "2024/01/02"},
        {10, " 2024/02/03"},  // leading blanks stay
        {11, ""},
    };
    // The stream message names the box in the Text1(n) form, so a failure points at the box
    // directly.
    for (const auto& b : boxes) {
        EXPECT_EQ(viewer.TextOf(b.box), b.shown) << "Text1(" << b.box << ")";
        EXPECT_FALSE(viewer.Text1[b.box]->isEnabled()) << "Text1(" << b.box << ")";
    }
    EXPECT_EQ(viewer.Combo1[0]->count(), 1);
    EXPECT_EQ(viewer.Combo1[0]->currentText(), "VQ_68SU");
    EXPECT_EQ(viewer.Combo1[1]->currentText(), "US GMRS");
    EXPECT_FALSE(viewer.Combo1[0]->isEnabled());
    EXPECT_FALSE(viewer.Combo1[1]->isEnabled());
}

// The band list has 18 fixed entries. ShowByData is expected to select the row equal to BandIndex
// for 0 to 17 and row 0 for anything else, without ever adding or removing entries.
TEST_F(FrmEMGTest, BandListAndBandsItDoesNotHold)
{
    FrmEMG viewer;
    ASSERT_EQ(viewer.Combo1[1]->count(), 18);
    EXPECT_EQ(viewer.Combo1[1]->itemText(0), "UHF(400 - 490 MHz) VHF(136 - 174 MHz)");
    EXPECT_EQ(viewer.Combo1[1]->itemText(14), "UHF(144 - 148 MHz) VHF(144 - 148 MHz)");
    EXPECT_EQ(viewer.Combo1[1]->itemText(15), "European version PMR");
    EXPECT_EQ(viewer.Combo1[1]->itemText(17), "Australian UHF CB");

    const struct {
        int band;
        int row;
    } cases[] = {{0, 0}, {17, 17}, {18, 0}, {40, 0}, {-1, 0}, {32767, 0}};
    for (const auto& c : cases) {
        // The cast matches the 16-bit field. The cases include -1 and 32767, the largest 16-bit
        // value, beside 18 and 40, which are only just past the list.
        EmbeddedMessage.BandIndex = static_cast<int16_t>(c.band);
        // ShowByData runs again on the same viewer each time. The unchanged count of 18 proves
        // that reloading the record does not grow the band list.
        viewer.ShowByData();
        EXPECT_EQ(viewer.Combo1[1]->currentIndex(), c.row) << c.band;
        EXPECT_EQ(viewer.Combo1[1]->count(), 18) << c.band;
    }
}

// Language 3 is expected to show the same captions as language 2, except for the Close button,
// which keeps "&Close". Label1(7) is empty in both languages 2 and 3.
TEST_F(FrmEMGTest, CaptionsByLanguage)
{
    const struct {
        int lang;
        const char* title;
        const char* area;
        const char* version;        // Label1(8)
        const char* description2;   // Label1(7)
        const char* seller;         // Label1(13)
        const char* frame;
        const char* close;
    } cases[] = {
        {1, "Embedded Message", "Area Code", "Version", "Description", "Seller", "Dealer Information", "&Close"},
        {2, "嵌入信息", "销售区号", "固件版本", "", "经手人", "经销商信息", "关闭(&C)"},
        {3, "嵌入信息", "销售区号", "固件版本", "", "经手人", "经销商信息", "&Close"},
    };
    for (const auto& c : cases) {
        // The language is set before each viewer is built, because the captions are taken during
        // construction.
        SetLangIndex(c.lang);
        FrmEMG viewer;
        EXPECT_EQ(viewer.windowTitle(), QString::fromUtf8(c.title)) << c.lang;
        EXPECT_EQ(viewer.Label2->text(), QString::fromUtf8(c.area)) << c.lang;
        EXPECT_EQ(viewer.Label1[8]->text(), QString::fromUtf8(c.version)) << c.lang;
        EXPECT_EQ(viewer.Label1[7]->text(), QString::fromUtf8(c.description2)) << c.lang;
        EXPECT_EQ(viewer.Label1[13]->text(), QString::fromUtf8(c.seller)) << c.lang;
        EXPECT_EQ(viewer.Frame1->title(), QString::fromUtf8(c.frame)) << c.lang;
        EXPECT_EQ(viewer.CommandClose->text(), QString::fromUtf8(c.close)) << c.lang;
    }
}

// ShowFrmEMG blocks in a modal loop. The zero-delay timer fires inside that loop, finds the viewer
// as the active modal widget, reads from it, and clicks Close so the call can return.
TEST_F(FrmEMGTest, ShownModallyUntilClosed)
{
    EmbeddedMessage.SerialNo = "SN-1";
    QString serial;
    // helpShown starts true, so the final check passes only if the viewer itself reported the Help
    // button hidden.
    bool helpShown = true;
    QTimer::singleShot(0, [&] {
        auto* viewer = qobject_cast<FrmEMG*>(QApplication::activeModalWidget());
        // If no viewer is found, serial stays empty and helpShown stays true. The expectations
        // then fail instead of the lambda dereferencing null.
        if (!viewer)
            return;
        serial = viewer->TextOf(1);
        helpShown = viewer->CommandHelp->isVisible();
        viewer->CommandClose->click();
    });
    ShowFrmEMG();  // returns only when the viewer is closed
    EXPECT_EQ(serial, "SN-1");
    EXPECT_FALSE(helpShown);
    // After Close no modal widget is left, so the viewer's modal loop has ended.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
