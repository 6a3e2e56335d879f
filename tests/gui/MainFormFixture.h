// A shown main window over a clean document in a program folder of the
// test's own, with helpers that act on the channel grid as the user does:
// mouse clicks and keys sent to the grid and to its editors.
#pragma once

#include "core/BandText.h"
#include "core/ChannelList.h"
#include "core/DataFile.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/Records.h"
#include "core/ToneCodec.h"
#include "core/Version.h"
#include "ui/Grid.h"
#include "shell/MainWindow.h"
#include "tests/gui/ProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

inline void UseBand(int band)
{
    FreBandNo = static_cast<int16_t>(band);
    FreBandText = GetBandText(band);
    ParseBandRanges();
}

struct MainFormFixture : ::testing::Test {
    void SetUp() override
    {
        ResetGlobals();
        InitLanguageState();
        ReadVersionIni();
        ResetToneTables();
        InitBuiltInMessages();
        ModelType = "VQ_68UV";
        ModelName = ModelTypeShow(ModelType);
        UseBand(0);
        InitNewData();  // the Init file of the test's program folder
        ChanRefs = ChanRefsType{};
        FreDataClip = FreDataType{};
        form = std::make_unique<FrmMain>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        FactoryTestMode = false;
    }

    void TearDown() override
    {
        QApplication::processEvents();
        form.reset();
    }

    // The document's channels: default channels at 445 MHz with these numbers.
    void Channels(std::initializer_list<int> numbers)
    {
        form->CloseGridEditors();
        UFreDataCount = 0;
        for (int n : numbers)
            AddDefaultFreData(n, "445.0");
        PrepareSaveData();
        form->ReShowListByData();
    }
    FreDataType& Ch(int number) { return UFreData[static_cast<std::size_t>(GetFreDataIndex(number))]; }

    Grid* Channel() const { return form->MSFlexGrid1[0]; }
    QTableView* View() const { return Channel()->View(); }
    QString Cell(int row, int col) const { return Channel()->TextMatrix(row, col); }

    QPoint CellPos(int row, int col) const
    {
        const QModelIndex index = View()->model()->index(row - 1, col - 1);
        View()->scrollTo(index);
        return View()->visualRect(index).center();
    }
    void Click(int row, int col) { QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CellPos(row, col)); }
    void DoubleClick(int row, int col)
    {
        const QPoint at = CellPos(row, col);
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(View()->viewport(), Qt::LeftButton, {}, at);
    }
    // Makes a cell current with the keyboard's help and presses a key on the grid.
    void GridKey(int row, int col, Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        Channel()->SetRow(row);
        Channel()->SetCol(col);
        View()->setFocus();
        QTest::keyClick(View(), key, mods);
        QApplication::processEvents();  // a queued Tab lands now, not in a later test
    }
    // Keys typed into whatever has the focus.
    // (Characters beyond ASCII come as the key events of a keyboard layout
    // that has them.)
    void Type(const QString& text)
    {
        for (QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            if (c.unicode() < 128) {
                QTest::keyClick(target, c.toLatin1());
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QApplication::processEvents();
    }

    // The in-place editor shown over the channel grid, or null.
    QWidget* OpenEditor() const
    {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 form->TextFreRx, form->TextFreTx, form->TextName, form->ComboStep, form->ComboWN, form->ComboPower,
                 form->ComboDe_CTC_Type, form->ComboDe_CTCSS, form->ComboDe_CDCSS, form->ComboEn_CTC_Type,
                 form->ComboEn_CTCSS, form->ComboEn_CDCSS, form->ComboOptSig})
            if (w->isVisible())
                return w;
        return nullptr;
    }

    TempProgramFolder folder;
    std::unique_ptr<FrmMain> form;
};
