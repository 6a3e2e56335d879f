// Every text box of every dialog that filters its keys filters pasted text
// the same way: a character pasted into the box gives what typing it gives.
#include "channels/FrmCHBatch.h"
#include "channels/FrmCHEdit.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/Records.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/Frm5ToneDefTS.h"
#include "fivetone/FrmSpecial.h"
#include "functions/FrmCommuBook.h"
#include "functions/FrmOption.h"
#include "link/FrmPassWord.h"
#include "ui/ControlEvents.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmDTMFSpecial.h"
#include "tests/core/DocState.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The control whose key handlers serve the box: the box itself, or the
// editable list it belongs to.
QWidget* KeyControl(QLineEdit* box)
{
    if (auto* list = qobject_cast<QComboBox*>(box->parentWidget()); list && list->lineEdit() == box)
        return list;
    return box;
}

bool HasKeyHandlers(const QWidget* control)
{
    return control->findChild<QObject*>(QStringLiteral("vqControlHooks"), Qt::FindDirectChildrenOnly) != nullptr;
}

// Compares typing with pasting, one character at a time, in every enabled box
// of the dialog that has key handlers. Returns the number of boxes checked.
int ExpectPasteAsTyped(QWidget& dialog, const char* name)
{
    // Letters, digits, the characters some boxes take and others refuse, a
    // Latin-1 letter and one that needs more than a byte.
    const QString offered = QString::fromUtf8("aAgZz09.-*#\\~ \xC3\xBC\xE2\x82\xAC");
    int checked = 0;
    for (QLineEdit* box : dialog.findChildren<QLineEdit*>()) {
        QWidget* control = KeyControl(box);
        if (!HasKeyHandlers(control) || !box->isEnabled() || box->isReadOnly())
            continue;
        ++checked;
        for (const QChar c : offered) {
            SetText(box, QString());
            const int key = c.unicode() < 128 ? c.toUpper().unicode() : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control, &press);
            const QString typed = box->text();
            SetText(box, QString());
            QApplication::clipboard()->setText(QString(c));
            box->paste();
            EXPECT_EQ(box->text(), typed) << name << " " << box->objectName().toStdString() << " '"
                                          << QString(c).toStdString() << "'";
        }
    }
    return checked;
}

struct PasteFilterTest : ::testing::Test {
    void SetUp() override
    {
        ResetDocState(VQ_PROGRAM_DIR);
        InitBuiltInMessages();
        SetAllDefault();
        RadioDataEdit = RadioDataType{};
        EditFreNo = 1;
    }
    void TearDown() override { QApplication::processEvents(); }

    MsgScript msgs;
};

TEST_F(PasteFilterTest, EveryFilteredBoxOfEveryDialog)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
    } dialogs[] = {
        {"FrmCHEdit", [] { return std::make_unique<FrmCHEdit>(); }},
        {"FrmCHBatch", [] { return std::make_unique<FrmCHBatch>(); }},
        {"FrmDTMF", [] { return std::make_unique<FrmDTMF>(); }},
        {"Frm2Tone", [] { return std::make_unique<Frm2Tone>(); }},
        {"Frm5Tone", [] { return std::make_unique<Frm5Tone>(); }},
        {"Frm5ToneDefTS", [] { return std::make_unique<Frm5ToneDefTS>(); }},
        {"FrmCommuBook", [] { return std::make_unique<FrmCommuBook>(); }},
        {"FrmOption", [] { return std::make_unique<FrmOption>(); }},
        {"FrmPassWord", [] { return std::make_unique<FrmPassWord>(); }},
    };
    for (const auto& d : dialogs) {
        const std::unique_ptr<QWidget> dialog = d.open();
        EXPECT_GT(ExpectPasteAsTyped(*dialog, d.name), 0) << d.name << " has filtered boxes";
    }

    // The dialogs opened from others.
    FrmDTMF dtmf;
    FrmDTMFSpecial dtmfSpecial(dtmf);
    EXPECT_GT(ExpectPasteAsTyped(dtmfSpecial, "FrmDTMFSpecial"), 0);
    Frm5Tone fiveTone;
    FrmSpecial special(&fiveTone);
    EXPECT_GT(ExpectPasteAsTyped(special, "FrmSpecial"), 0);
}

// The information-code box of the five-tone dialog stores what typing could
// give, whatever was pasted.
TEST_F(PasteFilterTest, PastedInformationCodeIsStoredFiltered)
{
    Frm5Tone dialog;
    QApplication::clipboard()->setText(QStringLiteral("12gh-Z"));
    dialog.Text5->paste();
    EXPECT_EQ(dialog.Text5->text(), "12");
}

}  // namespace
