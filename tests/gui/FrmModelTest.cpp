// The model and band dialog: its lists, the band variant it sets with the
// warning and the new document, and the model type it never changes.
#include "shell/FrmModel.h"
#include "ui/FormLanguage.h"
#include "tests/gui/MainFormFixture.h"

#include <QPushButton>
#include <QTimer>

namespace {

using FrmModelTest = MainFormFixture;

// kPMR, kGMRS and kUHFCB are band list entries. kWide is the range text that several of those
// choices write as the document's band text.
const char* const kPMR = "European version PMR";
const char* const kGMRS = "US GMRS";
const char* const kUHFCB = "Australian UHF CB";
const char* const kWide = "UHF(400 - 490 MHz) VHF(400 - 490 MHz)";

// The helper collects the list texts in order, so a whole list can be compared in one expectation.
QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// findText gives -1 when the band is not in the model's list. The ASSERT then ends only this
// helper, not the calling test.
void Choose(FrmModel& dialog, const QString& band)
{
    const int i = dialog.Combo1[1]->findText(band);
    ASSERT_GE(i, 0) << band.toStdString();
    dialog.Combo1[1]->setCurrentIndex(i);
}

// The model type decides which entry of the model list is shown and how many bands the band list
// holds. Trailing blanks in the type are ignored. "VQ_68SV" shows as "VQ_68_V", and a band the
// model does not offer leaves the band list with no selection.
TEST_F(FrmModelTest, ListsOfTheDocumentsModel)
{
    struct ListCase {
        const char* modelType;
        int band;
        QString shownModel;
        int bands;        // entries of the band list
        QString shownBand;  // "" nothing selected
    };
    const ListCase cases[] = {
        {"VQ_68UV", 0, "VQ_68UV", 11, QString::fromStdString(GetBandText(0))},
        {"VQ_68UV", 16, "VQ_68UV", 11, kGMRS},
        {"VQ_68SU", 9, "VQ_68SU", 7, QString::fromStdString(GetBandText(9))},
        {"VQ_68SV", 13, "VQ_68_V", 4, QString::fromStdString(GetBandText(13))},
        {"VQ_68UV         ", 5, "VQ_68UV", 11, QString::fromStdString(GetBandText(5))},
        {"VQ_68UV", 9, "VQ_68UV", 11, ""},  // a band the model does not offer
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.modelType);
        // ModelType and the band set by the fixture's UseBand are the document state that the
        // dialog reads when it is built.
        ModelType = c.modelType;
        UseBand(c.band);
        FrmModel dialog(form.get());
        EXPECT_EQ(dialog.windowTitle(), QGetLangText(2300));
        EXPECT_EQ(Items(dialog.Combo1[0]), QStringList({"VQ_68UV", "VQ_68SU", "VQ_68_V"}));
        EXPECT_FALSE(dialog.Combo1[0]->isEnabled());
        // Combo2 is hidden but always holds all 18 bands. It is expected to follow the document's
        // band number even when the visible list lacks that band.
        EXPECT_FALSE(dialog.Combo2->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.Combo2->count(), 18);
        EXPECT_EQ(dialog.Combo1[0]->currentText(), c.shownModel);
        EXPECT_EQ(dialog.Combo1[1]->count(), c.bands);
        EXPECT_EQ(dialog.Combo1[1]->currentText(), c.shownBand);
        EXPECT_EQ(dialog.Combo2->currentIndex(), c.band);
    }
}

// OK after choosing another band: the warning, then the band text and number
// of the choice and a new document; the model type stays exactly as it was.
TEST_F(FrmModelTest, ChoosingABand)
{
    struct BandCase {
        const char* modelType;
        const char* choice;
        const char* bandText;
        int bandNo;
    };
    // The band number comes from the choice alone: PMR 15, GMRS 16, UHF CB 17. The band text can
    // depend on the model, so PMR writes a different range text for each of the three models,
    // while GMRS and UHF CB write kWide.
    const BandCase cases[] = {
        {"VQ_68UV", kPMR, "UHF(400 - 490 MHz) VHF(136 - 174 MHz)", 15},
        {"VQ_68UV", kGMRS, kWide, 16},
        {"VQ_68UV", kUHFCB, kWide, 17},
        {"VQ_68UV", "UHF(430 - 440 MHz) VHF(144 - 146 MHz)", "UHF(430 - 440 MHz) VHF(144 - 146 MHz)", 3},
        {"VQ_68SU", kPMR, kWide, 15},
        {"VQ_68SU", kUHFCB, kWide, 17},
        {"VQ_68SV", kPMR, "UHF(136 - 174 MHz) VHF(136 - 174 MHz)", 15},
        {"VQ_68SV", "UHF(144 - 148 MHz) VHF(144 - 148 MHz)", "UHF(144 - 148 MHz) VHF(144 - 148 MHz)", 14},
        {"VQ_68UV         ", kGMRS, kWide, 16},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(std::string(c.modelType) + " " + c.choice);
        ModelType = c.modelType;
        // Each model starts from a band that differs from every choice for it in the table, so OK
        // always changes the band. A type with trailing blanks starts from band 0.
        UseBand(c.modelType == std::string("VQ_68SV") ? 12 : c.modelType == std::string("VQ_68SU") ? 8 : 0);
        // Saving a new document as doc.dat gives it a file name of its own. The later "new.dat"
        // then shows that OK replaced the document.
        InitNewData();
        ASSERT_TRUE(SaveFile((folder.Path() / "doc.dat").string()));
        // The edited name marks channel data from before OK. A different name afterwards shows
        // that the channels were cleared.
        Ch(1).FreName = "EDITED";
        // The scripted answer is OK, so the warning lets the change go ahead.
        MsgScript boxes({vbOK});
        FrmModel dialog(form.get());
        Choose(dialog, c.choice);
        dialog.CommandOK->click();
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Asked()[0].prompt, "Frequency data will be cleared.");
        EXPECT_EQ(boxes.Asked()[0].title, "Warning");
        EXPECT_EQ(boxes.Asked()[0].style, vbOKCancel + vbExclamation);
        EXPECT_EQ(FreBandText, c.bandText);
        EXPECT_EQ(FreBandNo, c.bandNo);
        EXPECT_EQ(ModelType, c.modelType);
        EXPECT_EQ(DataFileName, "new.dat");
        EXPECT_NE(TrimFixStr(Ch(1).FreName), "EDITED");
        // The main window title is expected to carry the new band text.
        EXPECT_TRUE(form->windowTitle().contains(QString::fromLatin1(c.bandText)));
    }
}

TEST_F(FrmModelTest, OkWithTheSameBand)
{
    // OK asks before clearing whenever the band shown is not written as the
    // document's band text: always for the fixed-plan bands, whose documents
    // hold a range text. Cancel there keeps everything.
    struct SameCase {
        const char* modelType;
        int band;
        const char* bandText;
        bool asks;
    };
    // Example: model "VQ_68SU" with band 15 and its own text asks, because OK would write kWide
    // (see ModelBandText(1, 15)) and that differs from the text UseBand gave. Band 0 with a
    // changed range text asks for the same reason.
    const SameCase cases[] = {
        {"VQ_68UV", 0, nullptr, false},
        {"VQ_68UV", 7, nullptr, false},
        {"VQ_68UV", 16, kWide, true},
        {"VQ_68SU", 15, kWide, true},
        {"VQ_68SU", 15, nullptr, true},
        {"VQ_68UV", 0, "UHF(400 - 480 MHz) VHF(136 - 174 MHz)", true},
        {"VQ_68SV", 12, nullptr, false},
        {"VQ_68UV         ", 2, nullptr, false},
        {"VQ_68SV", 0, nullptr, false},  // a band the model does not offer stays
    };
    for (const SameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modelType << " band " << c.band);
        ModelType = c.modelType;
        UseBand(c.band);
        // The band text is overridden and its ranges parsed again, so the document holds a text
        // that differs from the one the band list implies.
        if (c.bandText) {
            FreBandText = c.bandText;
            ParseBandRanges();
        }
        const std::string text = FreBandText;
        Ch(1).FreName = "EDITED";
        // Cancel is the scripted answer, so even the cases that ask must leave the band, the text,
        // the model and the channels untouched.
        MsgScript boxes({vbCancel});
        FrmModel dialog(form.get());
        dialog.CommandOK->click();
        EXPECT_EQ(boxes.Count(), c.asks ? 1u : 0u);
        EXPECT_EQ(FreBandNo, c.band);
        EXPECT_EQ(FreBandText, text);
        EXPECT_EQ(ModelType, c.modelType);
        EXPECT_EQ(TrimFixStr(Ch(1).FreName), "EDITED");
    }
}

TEST_F(FrmModelTest, CancelKeepsBandAndChannels)
{
    // When true, OK is clicked and the warning is cancelled, which still closes the dialog as
    // Accepted. When false, the Cancel button closes it as Rejected without any warning. Either
    // way, band 0 and the channels stay.
    for (bool warningCancelled : {true, false}) {
        SCOPED_TRACE(warningCancelled);
        Ch(1).FreName = "EDITED";
        MsgScript boxes({vbCancel});
        FrmModel dialog(form.get());
        Choose(dialog, kPMR);
        if (warningCancelled)
            dialog.CommandOK->click();
        else
            dialog.CommandCancel->click();
        EXPECT_EQ(boxes.Count(), warningCancelled ? 1u : 0u);
        EXPECT_EQ(FreBandNo, 0);
        EXPECT_EQ(FreBandText, GetBandText(0));
        EXPECT_EQ(TrimFixStr(Ch(1).FreName), "EDITED");
        EXPECT_EQ(dialog.result(), warningCancelled ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST_F(FrmModelTest, ModelMenuOpensTheDialog)
{
    QString shown;
    // The timer fires inside the modal loop that the menu handler starts. It records the dialog's
    // object name and cancels so the handler can return.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<FrmModel*>(QApplication::activeModalWidget())) {
            shown = dialog->objectName();
            dialog->CommandCancel->click();
        }
    });
    form->MnuModelInfo_Click();
    EXPECT_EQ(shown, "FrmModel");
}

// Escape is Cancel: the dialog closes and nothing of a band choice is kept.
TEST_F(FrmModelTest, EscapeIsCancel)
{
    UseBand(0);
    // The channel count is kept so the check after Escape can show that no channels were cleared.
    const int channels = UFreDataCount;
    FrmModel dialog(form.get());
    dialog.show();
    // The window must be active before the key is sent, or the Escape would not reach the dialog
    // through the focused list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Choose(dialog, QString::fromStdString(GetBandText(3)));
    // The script is created after the band choice, so it counts only boxes raised by Escape.
    MsgScript boxes;
    QTest::keyClick(dialog.Combo1[1], Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(FreBandNo, 0);
    EXPECT_EQ(UFreDataCount, channels);
}

// ModelBandText takes the model's list position (0, 1 or 2) and a band. Only the fixed-plan bands
// depend on the model, and band 6 falls back to GetBandText. ModelListPosition ignores trailing
// blanks and returns -1 for a type it does not know.
TEST(FrmModelRules, BandTextOfAChoice)
{
    EXPECT_EQ(ModelBandText(0, 15), "UHF(400 - 490 MHz) VHF(136 - 174 MHz)");
    EXPECT_EQ(ModelBandText(1, 15), kWide);
    EXPECT_EQ(ModelBandText(2, 15), "UHF(136 - 174 MHz) VHF(136 - 174 MHz)");
    EXPECT_EQ(ModelBandText(2, 16), kWide);
    EXPECT_EQ(ModelBandText(0, 6), GetBandText(6));
    EXPECT_EQ(ModelListPosition("VQ_68SV"), 2);
    EXPECT_EQ(ModelListPosition("VQ_68SU      "), 1);
    EXPECT_EQ(ModelListPosition("XYZ"), -1);
}

}  // namespace
