// The progress and password dialogs of the transfers.
#include "link/FrmPassWord.h"
#include "link/FrmProgress.h"
#include "link/protocol/Engine.h"

#include "core/AppPath.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct LinkDialogs : ::testing::Test {
    void SetUp() override
    {
        ResetGlobals();
        SetAppPath(VQ_PROGRAM_DIR);
        InitLanguageState();
        InitBuiltInMessages();
    }
    void TearDown() override
    {
        CommMode = 0;
        PassWord.clear();
    }
    MsgScript boxes;
};

QString Utf8(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// Types each character as a key press with its text (any character, not
// only those of a keyboard layout).
void Type(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

}  // namespace

TEST_F(LinkDialogs, ProgressLoadShowsTheModeAndStartsTheExchange)
{
    for (int mode : {1, 2}) {
        CommMode = static_cast<int16_t>(mode);
        int sent = 0;
        FrmProgress dialog([&] { ++sent; });
        EXPECT_EQ(sent, 1);
        EXPECT_EQ(dialog.windowTitle(), Utf8(LangMsg(MsgCommTitle[static_cast<std::size_t>(mode)])));
        EXPECT_EQ(dialog.Label1->text(), Utf8(LangMsg(MsgCompletion)));
        EXPECT_EQ(dialog.ProgressBar1->value(), 0);
        EXPECT_EQ(dialog.Label2->text(), "0%");
        // Label1 ends 60 twips (a space) left of Label2.
        EXPECT_EQ(dialog.Label1->x() + dialog.Label1->width(), dialog.Label2->x() - TwipsToPx(60));
    }
    EXPECT_TRUE(boxes.Asked().empty());

    // No progress title outside read and write: the load tells so and sends nothing.
    CommMode = 3;
    int sent = 0;
    FrmProgress dialog([&] { ++sent; });
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(boxes.LastPrompt(), "ProgressChangShowByLanguageError");
    EXPECT_EQ(dialog.Label2->text(), "0%");
}

TEST_F(LinkDialogs, ProgressValues)
{
    CommMode = 1;
    FrmProgress dialog;
    dialog.SetProgressValue(42);
    EXPECT_EQ(dialog.ProgressBar1->value(), 42);
    EXPECT_EQ(dialog.Label2->text(), "42%");
    EXPECT_TRUE(dialog.ProgressBar1->updatesEnabled());  // the bar goes on repainting
    dialog.SetProgressValue(100);
    EXPECT_EQ(dialog.Label2->text(), "100%");
    EXPECT_TRUE(boxes.Asked().empty());
    for (int bad : {101, -1}) {
        dialog.SetProgressValue(bad);
        EXPECT_EQ(boxes.LastPrompt(), "SetProgressValueError");
        EXPECT_EQ(dialog.ProgressBar1->value(), 100);
        EXPECT_EQ(dialog.Label2->text(), "100%");
    }
}

TEST_F(LinkDialogs, ProgressClosesOnlyForTheEngineWhileTheExchangeRuns)
{
    CommMode = 1;
    FrmProgress dialog([] {});
    QTimer::singleShot(0, &dialog, [&] {
        dialog.close();                                   // the window's close button
        QTest::keyClick(&dialog, Qt::Key_Escape);         // Escape
        EXPECT_TRUE(dialog.isVisible());
        dialog.Unload();
    });
    dialog.exec();
    EXPECT_FALSE(dialog.isVisible());

    // Closed by the engine before it could open: it does not open at all.
    FrmProgress early([] {});
    early.Unload();
    EXPECT_EQ(early.exec(), QDialog::Accepted);
}

TEST_F(LinkDialogs, PassWordDialog)
{
    PassWord = "OLD";
    PassWordOK = true;
    {
        FrmPassWord dialog;
        EXPECT_FALSE(PassWordOK);
        EXPECT_EQ(dialog.windowTitle(), QString::fromStdString(GetLangText(3100)));
        EXPECT_EQ(dialog.Label1->text(), QString::fromStdString(GetLangText(3101)));
        EXPECT_EQ(dialog.CommandOK->text(), QString::fromStdString(GetLangText(101)));
        EXPECT_EQ(dialog.CommandCancel->text(), QString::fromStdString(GetLangText(102)));
        EXPECT_EQ(dialog.Label1->x() + dialog.Label1->width(), dialog.Text1->x() - TwipsToPx(50));
        EXPECT_EQ(dialog.Text1->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.Text1->displayText(), "***");
        EXPECT_EQ(dialog.Text1->text(), "OLD");

        // Cancel keeps the password typed before.
        dialog.CommandCancel->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(PassWordOK);
        EXPECT_EQ(PassWord, "OLD");
    }
    {
        // Four characters at most, one byte each; OK keeps them for the run.
        FrmPassWord dialog;
        dialog.Text1->clear();
        Type(dialog.Text1, QString::fromUtf8("a\xE2\x82\xAC" "B\xC3\xA9" "dE"));
        EXPECT_EQ(dialog.Text1->text(), QString::fromUtf8("aB\xC3\xA9" "d"));
        dialog.CommandOK->click();
        EXPECT_TRUE(PassWordOK);
        EXPECT_EQ(PassWord, "aB\xE9" "d");
    }
    {
        // Trailing blanks go; an empty entry is a password too.
        FrmPassWord dialog;
        EXPECT_EQ(dialog.Text1->text(), QString::fromLatin1("aB\xE9" "d"));
        dialog.Text1->clear();
        QTest::keyClicks(dialog.Text1, "x  ");
        dialog.CommandOK->click();
        EXPECT_EQ(PassWord, "x");
    }
    {
        FrmPassWord dialog;
        dialog.Text1->clear();
        dialog.CommandOK->click();
        EXPECT_TRUE(PassWordOK);
        EXPECT_EQ(PassWord, "");
    }
}
