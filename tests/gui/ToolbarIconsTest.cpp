// The toolbar's pictures stay sharp on a screen that scales by 2 (ctest runs
// this once more with QT_SCALE_FACTOR=2): every button's icon draws its
// device pixels from a picture at least that large, never by enlarging a
// smaller one.
#include "shell/MainWindow.h"
#include "tests/gui/ProgramFolder.h"

#include <QAction>
#include <QIcon>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(ToolbarIcons, SharpAtTwiceTheScale)
{
    TempProgramFolder folder;
    FrmMain form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const qreal scale = std::max<qreal>(2.0, form.windowHandle()->devicePixelRatio());
    auto* bar = form.findChild<QToolBar*>(QStringLiteral("tbToolBar"));
    ASSERT_NE(bar, nullptr);
    const QSize logical = bar->iconSize();
    const QSize device = logical * scale;
    int buttons = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        ++buttons;
        const QIcon icon = action->icon();
        ASSERT_FALSE(icon.isNull()) << action->objectName().toStdString();
        const QList<QSize> sizes = icon.availableSizes();
        std::string listed;
        for (const QSize& s : sizes)
            listed += std::to_string(s.width()) + "x" + std::to_string(s.height()) + " ";
        // A scalable icon lists no sizes; a pixmap icon needs one that is large enough.
        const bool large = sizes.isEmpty() || std::any_of(sizes.begin(), sizes.end(), [&](const QSize& s) {
            return s.width() >= device.width() && s.height() >= device.height();
        });
        EXPECT_TRUE(large) << action->objectName().toStdString() << ": " << listed;
        const QPixmap pixmap = icon.pixmap(logical, scale);
        EXPECT_GE(pixmap.width(), device.width()) << action->objectName().toStdString();
        EXPECT_EQ(pixmap.devicePixelRatio(), scale) << action->objectName().toStdString();
    }
    EXPECT_EQ(buttons, 7);
}

}  // namespace
