// Every window of the main window's commands fits the screen's available
// area, frame included, so that all of its buttons can be reached: the main
// window, the model and band dialog, and the Open and Save dialogs. ctest runs
// this once more on a 1366 x 768 screen at twice the scale (683 x 384).
#include "shell/FrmModel.h"
#include "tests/gui/MainFormFixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <string>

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

}  // namespace
