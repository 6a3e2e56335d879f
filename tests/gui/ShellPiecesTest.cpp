// The text-box context-menu suppressor, the About dialog, the first-run
// options dialog and the splash picture choice.
#include "shell/FrmAbout.h"
#include "shell/FrmInit.h"
#include "shell/FrmSplash.h"
#include "ui/RidTextMenu.h"

#include "core/AppPath.h"
#include "core/Globals.h"
#include "core/Ini.h"
#include "ui/FormLanguage.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A text box that counts what reaches it.
class CountingBox : public QLineEdit {
public:
    // Counts, by kind, the events that reach this box's own handlers; the tests compare them to
    // see what a hook held back.
    int rightPresses = 0, leftPresses = 0, rightReleases = 0, keys = 0, menus = 0;

protected:
    // Right and left presses are counted apart, so a held-back right press shows as rightPresses
    // staying 0 while left clicks still count.
    void mousePressEvent(QMouseEvent* e) override
    {
        (e->button() == Qt::RightButton ? rightPresses : leftPresses)++;
        // Passing each event on keeps the normal line-edit behaviour; the key test relies on it to
        // put "a" in the text.
        QLineEdit::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::RightButton)
            ++rightReleases;
        QLineEdit::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        ++keys;
        QLineEdit::keyPressEvent(e);
    }
    // The base handler is not called, so no menu opens; the request is only counted.
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

// Sends a menu request with the mouse as its reason at (2,2), delivered at once, so the counters
// change before the call returns.
void MouseMenu(QWidget* box)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &event);
}

// The same request with the keyboard as its reason, which a hooked box must still receive.
void KeyboardMenu(QWidget* box)
{
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &event);
}

TEST(RidTextMenu, HoldsBackOnlyTheRightButtonPressUntilRestored)
{
    CountingBox box;
    // While hooked, only the right press and the mouse's menu request are stopped; the release,
    // left click, key and keyboard menu all arrive.
    EXPECT_EQ(RidTextMenu(&box), 0);
    QTest::mousePress(&box, Qt::RightButton);
    QTest::mouseRelease(&box, Qt::RightButton);
    MouseMenu(&box);
    QTest::mouseClick(&box, Qt::LeftButton);
    QTest::keyClick(&box, Qt::Key_A);
    KeyboardMenu(&box);
    EXPECT_EQ(box.rightPresses, 0);
    EXPECT_EQ(box.menus, 1) << "only the keyboard's menu request gets through";
    EXPECT_EQ(box.rightReleases, 1);
    EXPECT_EQ(box.leftPresses, 1);
    EXPECT_EQ(box.keys, 1);
    // Key_A without Shift types a lower-case "a", which shows that keys pass through unchanged.
    EXPECT_EQ(box.text(), "a");

    // After the restore both the right press and the mouse menu reach the box: rightPresses 1,
    // menus 2.
    EXPECT_EQ(RestoreTextMenu(&box), 0);
    QTest::mousePress(&box, Qt::RightButton);
    MouseMenu(&box);
    EXPECT_EQ(box.rightPresses, 1);
    EXPECT_EQ(box.menus, 2);
}

TEST(RidTextMenu, SeveralBoxesAndADoubleHookStaySound)
{
    CountingBox a, b;
    RidTextMenu(&a);
    // A second hook on the same box must not stack; a single restore must still unhook it.
    RidTextMenu(&a);  // hooked twice: still one hook, no endless passing on
    RidTextMenu(&b);
    QTest::mousePress(&a, Qt::RightButton);
    QTest::keyClick(&a, Qt::Key_X);
    QTest::mousePress(&b, Qt::RightButton);
    EXPECT_EQ(a.rightPresses, 0);
    EXPECT_EQ(a.keys, 1);
    EXPECT_EQ(b.rightPresses, 0);

    RestoreTextMenu(&a);
    QTest::mousePress(&a, Qt::RightButton);
    QTest::mousePress(&b, Qt::RightButton);
    EXPECT_EQ(a.rightPresses, 1);
    EXPECT_EQ(b.rightPresses, 0) << "unhooking one box leaves the others hooked";
    // Unhooks b before both boxes go out of scope.
    RestoreTextMenu(&b);
}

TEST(AboutDialog, VersionLine)
{
    EXPECT_EQ(AboutVersionLine("Version", 1, 2, 3), "Version 1.2.3");
    EXPECT_EQ(AboutVersionLine("Version", 10, 0, 205), "Version 10.0.205");
    // An empty text still leaves the space before the numbers.
    EXPECT_EQ(AboutVersionLine("", 1, 2, 3), " 1.2.3") << "a missing text leaves the leading space";
}

TEST(AboutDialog, ShowsItsTextsByIdAndHidesSystemInfo)
{
    // Points at the program folder so captions are read from its language files.
    SetAppPath(VQ_PROGRAM_DIR);
    FrmAbout about;
    EXPECT_EQ(about.objectName(), "frmAbout");
    EXPECT_EQ(about.windowTitle(), QGetLangText(5052));
    EXPECT_EQ(about.lblTitle->text(), "VQ68");
    EXPECT_EQ(about.lblVersion->text(), QGetLangText(2200) + " 2.0.0");
    EXPECT_EQ(about.lblDisclaimer->text(), QGetLangText(2100));
    EXPECT_EQ(about.lblDescription->text(), QGetLangText(2101));
    EXPECT_EQ(about.cmdOK->text(), QGetLangText(101));
    // Guards against two empty strings comparing equal when the language file cannot be read.
    EXPECT_FALSE(about.cmdOK->text().isEmpty());
    EXPECT_TRUE(about.cmdSysInfo->isHidden());
    EXPECT_NE(about.findChild<QWidget*>("Line1_0"), nullptr);
    EXPECT_NE(about.findChild<QWidget*>("Line1_1"), nullptr);

    about.show();
    // Clicking OK hides the dialog and accepts it.
    QTest::mouseClick(about.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

// Gives each test its own program folder with a copied english.ini, so the mysetup.ini written
// here is separate, and resets the FactoryFres global to 0.
struct FrmInitTest : ::testing::Test {
    QTemporaryDir dir;
    QString setupFile;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("language");
        QFile::copy(QString(VQ_PROGRAM_DIR) + "/language/english.ini", dir.path() + "/language/english.ini");
        setupFile = dir.path() + "/language/mysetup.ini";
        SetAppPath(dir.path().toStdString());
        FactoryFres = 0;
    }
    // Restores the program folder for the tests that follow.
    void TearDown() override { SetAppPath(VQ_PROGRAM_DIR); }

    void Write(const QByteArray& content)
    {
        QFile f(setupFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray Read()
    {
        QFile f(setupFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::string Key(const char* section, const char* key)
    {
        // The default "(none)" tells a missing key apart from an empty value.
        return GetIniString(setupFile.toStdString(), section, key, "(none)", 256);
    }
};

TEST_F(FrmInitTest, OkWritesTheTickAndKeepsTheRest)
{
    // A second section also has FactoryFres; OK may change only the key under [language] and leave
    // every other key as it was.
    Write("[language]\r\nIsFirstRun=0\r\nFactoryFres=0\r\ncomPort=3\r\n[other]\r\nFactoryFres=7\r\n");
    FrmInit dialog;
    EXPECT_EQ(dialog.windowTitle(), QGetLangText(1411));
    EXPECT_EQ(dialog.Check1->text(), QGetLangText(1412));
    EXPECT_EQ(dialog.CommandOK->text(), QGetLangText(101));
    EXPECT_EQ(dialog.CommandCancel->text(), QGetLangText(102));
    EXPECT_EQ(dialog.Check1->checkState(), Qt::Unchecked);

    dialog.Check1->setChecked(true);
    dialog.CommandOK_Click();
    EXPECT_EQ(FactoryFres, 1);
    EXPECT_EQ(Key("language", "FactoryFres"), "1");
    EXPECT_EQ(Key("language", "IsFirstRun"), "0");
    EXPECT_EQ(Key("language", "comPort"), "3");
    EXPECT_EQ(Key("other", "FactoryFres"), "7");
}

TEST_F(FrmInitTest, ClearedBoxWritesZeroAndAMissingFileIsMade)
{
    // The tick follows the global, since the file has no FactoryFres key, and the global here is
    // 1, so the box starts checked.
    FactoryFres = 1;
    {
        Write("[language]\r\nIsFirstRun=0\r\n");
        FrmInit dialog;
        EXPECT_EQ(dialog.Check1->checkState(), Qt::Checked);
        dialog.Check1->setChecked(false);
        dialog.CommandOK_Click();
        EXPECT_EQ(Key("language", "FactoryFres"), "0");
        EXPECT_EQ(Key("language", "IsFirstRun"), "0");
    }
    // With the file gone, OK creates it and writes FactoryFres=1.
    QFile::remove(setupFile);
    FrmInit dialog;
    dialog.Check1->setChecked(true);
    dialog.CommandOK_Click();
    EXPECT_EQ(Key("language", "FactoryFres"), "1");
}

TEST_F(FrmInitTest, CancelStoresNothing)
{
    Write("[language]\r\nFactoryFres=0\r\n");
    FrmInit dialog;
    dialog.Check1->setChecked(true);
    // Cancel leaves the global at 0 and the file's bytes unchanged although the box was ticked.
    dialog.CommandCancel_Click();
    EXPECT_EQ(FactoryFres, 0);
    EXPECT_EQ(Read(), "[language]\r\nFactoryFres=0\r\n");
}

TEST_F(FrmInitTest, ValuesTheBoxCannotTickShowClear)
{
    // 9 is neither 0 nor 1: the box shows clear, and OK then stores 0.
    Write("[language]\r\nFactoryFres=9\r\n");
    FactoryFres = 9;
    FrmInit dialog;
    EXPECT_EQ(dialog.Check1->checkState(), Qt::Unchecked);
    dialog.CommandOK_Click();
    EXPECT_EQ(FactoryFres, 0);
}

TEST(Splash, PictureByLanguage)
{
    SetAppPath("/prog");
    // Language 1 picks StartE.jpg and 2 picks StartC.jpg under the app path; any other value gives
    // an empty path.
    EXPECT_EQ(SplashPictureFile(1), "/prog/StartE.jpg");
    EXPECT_EQ(SplashPictureFile(2), "/prog/StartC.jpg");
    EXPECT_EQ(SplashPictureFile(3), QString());
    EXPECT_EQ(SplashPictureFile(0), QString());
    SetAppPath(VQ_PROGRAM_DIR);
}

}  // namespace
