// A clean document with the default five-tone settings, and helpers that act
// on the five-tone dialog as the user does.
#pragma once

#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/Records.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/FrmSpecial.h"
#include "fivetone/SpecialCall.h"
#include "ui/ControlEvents.h"
#include "ui/Grid.h"
#include "tests/core/DocState.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

struct FiveToneFixture : ::testing::Test {
    void SetUp() override
    {
        ResetDocState(VQ_PROGRAM_DIR);
        InitBuiltInMessages();
        SetAllDefault();
        // The working copy is reset along with the live data, so `Working()` reads a
        // value-initialised record until the dialog fills it, and `SpecialTarget` starts at 0 in
        // every test.
        RadioDataEdit = RadioDataType{};
        SpecialTarget = 0;
    }
    // Runs events the dialog or composer left queued, so they fire while this test's state still
    // exists and not after the next `SetUp` resets it.
    void TearDown() override { QApplication::processEvents(); }

    static QString Opt(int id) { return QString::fromStdString(GetLangSectionText("OPTION", id)); }
    static std::string Msg900C() { return GetLangSectionText("MSG", "900C"); }

    // Code numbers are 1-based, as in the grid: number 1 maps to slot 0 of the live `Tone5Data`.
    static Tone5CodeType& Code(int number) { return Tone5Data.Code[static_cast<std::size_t>(number - 1)]; }
    // The same 1-based slot, but in `RadioDataEdit`, the copy the dialog edits, not the live
    // record that `Code()` and `UseCode()` touch.
    static Tone5CodeType& Working(int number)
    {
        return RadioDataEdit.Tone5Data.Code[static_cast<std::size_t>(number - 1)];
    }
    // Code `number` (1..100) of the live record in use with this code.
    static void UseCode(int number, const std::string& code, int standard = 0, int toneLength = 7,
                        const std::string& name = "")
    {
        Tone5CodeType& e = Code(number);
        e.Empty = 0;
        e.Code = code;
        // The stored length is the byte count of `code`, narrowed to `uint8_t`.
        e.CodeLen = static_cast<uint8_t>(code.size());
        e.Standard = static_cast<uint8_t>(standard);
        e.ToneLength = static_cast<uint8_t>(toneLength);
        e.Name = name;
    }

    static std::unique_ptr<Frm5Tone> Open()
    {
        auto dialog = std::make_unique<Frm5Tone>();
        dialog->show();
        // A failed wait only records a failure; the dialog is still returned, so the test goes on
        // with a window that may lack focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QApplication::processEvents();
        return dialog;
    }

    // A click on cell (row, col) of the code grid (rows 1..100, columns 1..5).
    static void Click(Frm5Tone& d, int row, int col, bool twice = false)
    {
        QTableView* view = d.MSHFlexGrid1->View();
        // Converts the 1-based row and column into the model's 0-based index, so `Click(d, 1, 1)`
        // hits model cell (0, 0).
        const QModelIndex index = view->model()->index(row - 1, col - 1);
        // Scrolling first makes `visualRect` give an on-screen rectangle; a row outside the
        // visible area would give a point outside the viewport.
        view->scrollTo(index);
        QApplication::processEvents();
        const QPoint at = view->visualRect(index).center();
        if (twice)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // Runs what the last action queued (a Tab keystroke, a focus message).
    static void Settle()
    {
        // Several passes let events posted by the handlers of earlier events run too, such as a
        // focus change queued while a key was handled.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    static void Type(const char* text)
    {
        // Keys go to whatever widget holds focus, so the caller must focus the target first, for
        // example with `FocusOn` or `Click`.
        QTest::keyClicks(QApplication::focusWidget(), text);
        Settle();
    }
    static void Key(int key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), mods);
        Settle();
    }
    static void FocusOn(QWidget* w)
    {
        w->setFocus();
        Settle();
    }

    // Clicks `button` of the dialog and runs `act` on the composer it opens.
    static bool Compose(QPushButton* button, const std::function<void(FrmSpecial&)>& act)
    {
        bool opened = false;
        // The check is queued before the click because, while the composer runs as a modal dialog,
        // `click()` does not return until it closes. The zero timer fires inside that modal loop.
        // If `act` leaves the composer open, Cancel closes it so the click can return. `opened`
        // stays false when the active modal widget is not a `FrmSpecial`.
        QTimer::singleShot(0, [&] {
            if (auto* composer = qobject_cast<FrmSpecial*>(QApplication::activeModalWidget())) {
                opened = true;
                act(*composer);
                if (composer->isVisible())
                    composer->CommandCancel->click();
            }
        });
        button->click();
        return opened;
    }
};
