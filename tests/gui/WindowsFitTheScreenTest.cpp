// Every window of the main window's commands fits the screen's available
// area, frame included, so that all of its buttons can be reached: the main
// window, the model and band dialog, the Open and Save dialogs, and every
// settings dialog (scrolled where it is larger than the screen). ctest runs
// this once more on a 1366 x 768 screen at twice the scale (683 x 384).
#include "channels/FrmCHBatch.h"
#include "channels/FrmCHEdit.h"
#include "fivetone/Frm5Tone.h"
#include "functions/FrmEMG.h"
#include "functions/FrmOption.h"
#include "shell/FrmModel.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"
#include "tests/gui/MainFormFixture.h"
#include "ui/DialogHelpers.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include <string>
#include <vector>

namespace {

using WindowsFitTheScreenTest = MainFormFixture;

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The window's frame lies inside the available area of its screen, and so
// does every push button of it.
void ExpectFits(const QWidget* window, const char* name)
{
    SCOPED_TRACE(name);
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->frameGeometry()))
        << Text(window->frameGeometry()) << " in " << Text(area);
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisible())
            continue;
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(area.contains(at)) << button->text().toStdString() << " at " << Text(at);
    }
}

TEST_F(WindowsFitTheScreenTest, MainWindowAndItsDialogs)
{
    ExpectFits(form.get(), "main window");

    FrmModel model(form.get());
    model.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&model));
    ExpectFits(&model, "model and band dialog");
    model.close();

    form->ChooseDataFile = nullptr;
    for (bool saving : {false, true}) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = QTest::qWaitForWindowExposed(dialog);
            ExpectFits(dialog, saving ? "save dialog" : "open dialog");
            dialog->reject();
        });
        MsgScript boxes;
        if (saving)
            form->mnuFileSaveAs_Click();
        else
            form->mnuFileOpen_Click();
        EXPECT_TRUE(seen);
    }
}

// The named controls in the order of the focus chain, which Tab follows.
std::vector<std::string> TabOrder(QWidget* window)
{
    std::vector<std::string> names;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")) &&
            w->objectName() != QStringLiteral("DialogScrollArea") && w->objectName() != QStringLiteral("DialogPage"))
            names.push_back(w->objectName().toStdString());
    return names;
}

template <class Dialog>
void ExpectDialogFits(FrmMain* form, const char* name)
{
    SCOPED_TRACE(name);
    // The tab order of the dialog as it shows when it is not made to fit.
    std::vector<std::string> order;
    {
        KeepDialogsOnScreen(false);
        Dialog plain(form);
        plain.show();
        QApplication::processEvents();
        order = TabOrder(&plain);
        plain.close();
        KeepDialogsOnScreen(true);
    }
    Dialog dialog(form);
    const int buttons = static_cast<int>(dialog.template findChildren<QPushButton*>().size());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect area = dialog.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << Text(dialog.frameGeometry()) << " in " << Text(area);
    EXPECT_EQ(TabOrder(&dialog), order);
    EXPECT_EQ(static_cast<int>(dialog.template findChildren<QPushButton*>().size()), buttons);
    // Every button can be scrolled to and then lies on the screen.
    auto* scroll = dialog.template findChild<QScrollArea*>(QStringLiteral("DialogScrollArea"));
    for (QPushButton* button : dialog.template findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&dialog))
            continue;
        if (scroll)
            scroll->ensureWidgetVisible(button, 0, 0);
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(area.contains(at)) << button->objectName().toStdString() << " at " << Text(at);
        if (scroll) {
            const QRect view(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
            EXPECT_TRUE(view.contains(at)) << button->objectName().toStdString() << " outside the view";
        }
    }
    dialog.close();
}

TEST_F(WindowsFitTheScreenTest, SettingsDialogsScrollWhereTheScreenIsTooSmall)
{
    KeepDialogsOnScreen();
    struct Off {
        ~Off() { KeepDialogsOnScreen(false); }
    } off;
    Channels({1, 2});
    EditFreNo = 1;
    MsgScript boxes;
    ExpectDialogFits<FrmCHBatch>(form.get(), "batch dialog");
    ExpectDialogFits<FrmCHEdit>(form.get(), "channel dialog");
    ExpectDialogFits<FrmOption>(form.get(), "option dialog");
    ExpectDialogFits<FrmEMG>(form.get(), "embedded information viewer");
    ExpectDialogFits<FrmDTMF>(form.get(), "DTMF dialog");
    ExpectDialogFits<Frm2Tone>(form.get(), "two-tone dialog");
    ExpectDialogFits<Frm5Tone>(form.get(), "five-tone dialog");
}

// A dialog that is made to fit keeps working: OK still takes its values.
TEST_F(WindowsFitTheScreenTest, AScrolledDialogKeepsWorking)
{
    Channels({1, 2});
    EditFreNo = 1;
    FrmCHEdit dialog(form.get());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    FitDialogOnScreen(&dialog);
    const QRect area = dialog.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(dialog.frameGeometry()));
    if (!dialog.findChild<QScrollArea*>(QStringLiteral("DialogScrollArea")))
        GTEST_SKIP() << "the channel dialog fits this screen";
    MsgScript boxes;
    dialog.CommandOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
