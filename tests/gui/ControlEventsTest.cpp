// Control wiring: change handlers fire on real changes only, lists fill
// quietly, option groups report once, length limits spare program text,
// key handlers can drop and replace keys, Enter and Escape in dialogs.
#include "ui/ControlEvents.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// ControlObjectName maps the "Name(n)", "Name[n]" and "Name_n" spellings of an array element to
// one object name "Name_n". It drops spaces inside the brackets and around the name, and leaves
// plain names unchanged.
TEST(ControlNames, ArraySpellingsGiveOneObjectName)
{
    struct Case {
        const char* name;
        const char* objectName;
    } cases[] = {
        {"Combo1(16)", "Combo1_16"}, {"Combo1[16]", "Combo1_16"}, {"Combo1_16", "Combo1_16"},
        {"Text4( 0 )", "Text4_0"},   {"CommandOK", "CommandOK"},  {" Check1 ", "Check1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlObjectName(QString::fromLatin1(c.name)), QString::fromLatin1(c.objectName)) << c.name;
    // ControlName builds the same object name from a base name and an index.
    EXPECT_EQ(ControlName(QStringLiteral("Combo1"), 16), QStringLiteral("Combo1_16"));
}

TEST(ControlNames, FindControlByArrayName)
{
    QWidget form;
    // The combo boxes sit inside an inner widget, so FindControl must search below the form's
    // direct children.
    auto* inner = new QWidget(&form);
    auto* combo = new QComboBox(inner);
    NameControl(combo, QStringLiteral("Combo1"), 16);
    auto* other = new QComboBox(inner);
    NameControl(other, QStringLiteral("Combo1"), 1);
    // Any array spelling finds the control. The typed form returns null when the control found has
    // another type, and an index no control has finds nothing.
    EXPECT_EQ(FindControl<QComboBox>(&form, QStringLiteral("Combo1(16)")), combo);
    EXPECT_EQ(FindControl(&form, QStringLiteral("Combo1[1]")), other);
    EXPECT_EQ(FindControl<QLineEdit>(&form, QStringLiteral("Combo1(16)")), nullptr);
    EXPECT_EQ(FindControl(&form, QStringLiteral("Combo1(2)")), nullptr);
}

TEST(ListClick, FillingAndEmptyingNeverReports)
{
    QComboBox list;
    int clicks = 0;
    // The click handler counts selection changes only. Adding, removing and clearing entries never
    // count, even where they change the current index.
    OnClick(&list, [&] { ++clicks; });

    list.addItem("2.5K");
    list.addItems({"5K", "6.25K"});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(list.currentIndex(), -1) << "adding selects nothing";

    list.setCurrentIndex(2);
    EXPECT_EQ(clicks, 1);
    // Choosing the entry already current is no change, so 2 followed by 2 counts once.
    list.setCurrentIndex(2);
    EXPECT_EQ(clicks, 1) << "the same entry again is no change";
    list.setCurrentIndex(0);
    EXPECT_EQ(clicks, 2);

    list.addItem("10K");
    list.removeItem(2);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(list.currentIndex(), 0) << "removing another entry keeps the selection";
    // Removing the selected entry 0 takes the index to -1 without a click.
    list.removeItem(0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(list.currentIndex(), -1) << "removing the selected entry leaves none";

    list.setCurrentIndex(1);
    EXPECT_EQ(clicks, 3);
    // After clear and a new entry nothing is selected. Choosing entry 0 then counts, because -1 to
    // 0 is a change.
    list.clear();
    list.addItem("OFF");
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(list.currentIndex(), -1);
    list.setCurrentIndex(0);
    EXPECT_EQ(clicks, 4);
}

TEST(ListClick, HandlerSeesTheNewSelection)
{
    QComboBox list;
    list.addItems({"a", "b", "c"});
    std::vector<int> seen;
    // The handler runs after the index has changed and sees 1, then -1; moving to no selection
    // counts as well.
    OnClick(&list, [&] { seen.push_back(list.currentIndex()); });
    list.setCurrentIndex(1);
    list.setCurrentIndex(-1);
    EXPECT_EQ(seen, (std::vector<int>{1, -1}));
}

TEST(OptionClick, OnlyTheNewlyChosenButtonReports)
{
    QWidget group;
    // Two radio buttons in one parent are exclusive. Only the button becoming checked reports,
    // never the one being unchecked, and re-checking a checked button reports nothing.
    auto* a = new QRadioButton(&group);
    auto* b = new QRadioButton(&group);
    std::vector<char> clicks;
    OnClick(a, [&] { clicks.push_back('a'); });
    OnClick(b, [&] { clicks.push_back('b'); });

    a->setChecked(true);
    b->setChecked(true);
    b->setChecked(true);
    a->setChecked(true);
    EXPECT_EQ(clicks, (std::vector<char>{'a', 'b', 'a'}));

    group.show();
    // a was checked last, so clicking b is a change and reports once more.
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks.back(), 'b');
    EXPECT_EQ(clicks.size(), 4u);
}

TEST(ChangeHandlers, FireOnceForAChangeAndNeverForTheSameValue)
{
    QLineEdit box;
    QCheckBox check;
    QScrollBar bar(Qt::Horizontal);
    bar.setRange(0, 10);
    int boxChanges = 0, checkClicks = 0, barChanges = 0;
    OnChange(&box, [&] { ++boxChanges; });
    OnClick(&check, [&] { ++checkClicks; });
    OnChange(&bar, [&] { ++barChanges; });

    // Each value is set twice, yet each handler counts once.
    for (int i = 0; i < 2; ++i) {
        box.setText("145.000");
        check.setChecked(true);
        bar.setValue(4);
    }
    EXPECT_EQ(boxChanges, 1);
    EXPECT_EQ(checkClicks, 1);
    EXPECT_EQ(barChanges, 1);

    // A typed key changes the text and counts; unchecking counts as a click just as checking does.
    QTest::keyClick(&box, Qt::Key_5);
    check.setChecked(false);
    EXPECT_EQ(boxChanges, 2);
    EXPECT_EQ(checkClicks, 2);
}

TEST(LengthLimit, HoldsBackTypingButNotProgramText)
{
    QLineEdit box;
    // SetMaxLength holds back typing, while SetText puts longer text in whole. Such text cannot
    // grow by typing but can shrink with Backspace.
    SetMaxLength(&box, 8);
    EXPECT_EQ(MaxLength(&box), 8);

    QTest::keyClicks(&box, "ABCDEFGHIJ");
    EXPECT_EQ(box.text(), "ABCDEFGH");

    SetText(&box, "0123456789AB");
    EXPECT_EQ(box.text(), "0123456789AB") << "text from the program stays whole";

    box.setCursorPosition(12);
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_EQ(box.text(), "0123456789AB") << "over-long text cannot grow";
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "0123456789A") << "but it can shrink";

    SetText(&box, "");
    // An insertion into the empty box is cut to the 8-character limit, giving "pasted t".
    box.insert("pasted text too long");
    EXPECT_EQ(box.text(), "pasted t") << "an insertion is cut to the limit";
}

TEST(KeyHandlers, DropReplaceAndOrder)
{
    QLineEdit box;
    std::vector<std::string> log;
    // OnKeyDown gets the key code and shift state, and OnKeyPress the character code by reference.
    // Setting the character to 0 drops the key; any other value replaces it.
    OnKeyDown(&box, [&](int& code, int shift) { log.push_back("down " + std::to_string(code) + "/" + std::to_string(shift)); });
    OnKeyPress(&box, [&](int& ascii) {
        log.push_back("press " + std::to_string(ascii));
        if (ascii == 'x' || ascii == 22)
            ascii = 0;                       // dropped
        else if (ascii >= 'a' && ascii <= 'f')
            ascii = ascii - 'a' + 'A';       // typed as capital
    });

    QTest::keyClicks(&box, "a1x");
    EXPECT_EQ(box.text(), "A1");
    // Key-down codes are the upper-case key codes (65 for a, 88 for x), while presses carry the
    // typed character (97, 120). 'a' was typed as 'A' and 'x' was dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"down 65/0", "press 97", "down 49/0", "press 49", "down 88/0", "press 120"}));

    log.clear();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete);
    // Ctrl+V gives key downs for Ctrl (17) and V with shift state 2, then press 22, which the
    // handler drops. Delete gives a key down only, and with the caret at the end the text stays
    // "A1".
    EXPECT_EQ(log, (std::vector<std::string>{"down 17/2", "down 86/2", "press 22", "down 46/0"}))
        << "the Ctrl key itself comes first";
    EXPECT_EQ(box.text(), "A1");
}

// A one-character box: a typed character replaces the box's text wherever
// the caret stands; Backspace still edits, and a key its handler drops or
// changes is taken as the handler left it.
TEST(KeyHandlers, TypingReplacesTheTextOfAOneCharacterBox)
{
    const struct {
        const char* what;
        bool withHandler;
        int caret;
        Qt::Key key;
        const char* after;
    } cases[] = {
        {"caret behind", false, 1, Qt::Key_Q, "q"},
        {"caret in front", false, 0, Qt::Key_Q, "q"},
        {"with a handler", true, 1, Qt::Key_Q, "Q"},
        {"dropped by the handler", true, 0, Qt::Key_X, "M"},
        {"Backspace", true, 1, Qt::Key_Backspace, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box;
        SetMaxLength(&box, 1);
        if (c.withHandler) {
            OnKeyPress(&box, [](int& ascii) {
                if (ascii == 'x')
                    ascii = 0;
                else if (ascii == 'q')
                    ascii = 'Q';
            });
        }
        // The box is limited to one character and may have a handler; it then holds "M" with the
        // caret before or behind it.
        TypingReplacesText(&box);
        SetText(&box, "M");
        box.setCursorPosition(c.caret);
        // 'q' replaces "M", or 'Q' does when the handler changes it. A dropped 'x' leaves "M", and
        // Backspace behind the caret removes it.
        QTest::keyClick(&box, c.key);
        EXPECT_EQ(box.text(), c.after);
    }
}

TEST(KeyHandlers, KeyDownCanDropTheKey)
{
    QLineEdit box;
    int presses = 0;
    // A key-down handler that sets the code to 0 drops the key before any key press, so 'q' never
    // reaches the press handler and only 'w' counts.
    OnKeyDown(&box, [](int& code, int) {
        if (code == 'Q')
            code = 0;
    });
    OnKeyPress(&box, [&](int&) { ++presses; });
    QTest::keyClicks(&box, "qw");
    EXPECT_EQ(box.text(), "w");
    EXPECT_EQ(presses, 1);
}

// Text that reaches a box other than by typing passes the box's key filter
// exactly as typed text: every way a user can put text in.
TEST(KeyHandlers, TextThatIsNotTypedPassesTheKeyFilter)
{
    // The filter drops 13 and 'z', capitalises a..f, keeps digits and A..F, queues a Tab after
    // '9', and drops every other code from 32 up. Codes below 32 other than 13 are not dropped by
    // the filter itself.
    auto filter = [](int& ascii) {
        if (ascii == 13 || ascii == 'z') {
            ascii = 0;  // dropped
        } else if (ascii >= 'a' && ascii <= 'f') {
            ascii = ascii - 'a' + 'A';
        } else if (ascii == '9') {
            QueueTabKey();  // a box that moves on after this character
        } else if ((ascii < '0' || ascii > '9') && (ascii < 'A' || ascii > 'F') && ascii >= 32) {
            ascii = 0;
        }
    };
    const QString offered = QString::fromUtf8("12gh-Z\tab\u00fc9\u20ac");
    const QString kept = QStringLiteral("12AB9");

    struct Route {
        const char* name;
        std::function<void(QLineEdit&)> put;
    } routes[] = {
        {"context menu paste", [&](QLineEdit& box) {
             QApplication::clipboard()->setText(offered);
             box.paste();
         }},
        {"Ctrl+V", [&](QLineEdit& box) {
             QApplication::clipboard()->setText(offered);
             QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
         }},
        {"drop", [&](QLineEdit& box) {
             QMimeData data;
             data.setText(offered);
             const QPointF at(box.width() / 2.0, box.height() / 2.0);
             // The drop is made of enter, move and drop events sent straight to the box at its
             // centre. The box is resized to 200x30 so that centre lies inside it.
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&box, &enter);
             QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&box, &move);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&box, &drop);
         }},
        {"insert", [&](QLineEdit& box) { box.insert(offered); }},
        {"plain setText", [&](QLineEdit& box) { box.setText(offered); }},
    };
    for (const Route& route : routes) {
        QLineEdit box;
        box.resize(200, 30);
        OnKeyPress(&box, filter);
        route.put(box);
        EXPECT_EQ(box.text(), kept) << route.name;
        EXPECT_EQ(box.cursorPosition(), kept.size()) << route.name;
    }

    // Pasted into the middle, the filtered text lands where it was put, and a
    // handler that moves on after a character does not do so for pasted ones.
    QDialog dialog;
    auto* box = new QLineEdit(&dialog);
    // This second box is where the focus would land if the queued Tab ran.
    new QLineEdit(&dialog);  // where a moving focus would go
    OnKeyPress(box, filter);
    dialog.show();
    box->setFocus();
    // The filter would drop all of "xyz", so this shows that SetText bypasses it.
    SetText(box, QStringLiteral("xyz"));
    EXPECT_EQ(box->text(), "xyz") << "the program's own text passes whole";
    box->setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("9a9"));
    // "9a9" pasted at caret 1 becomes "9A9", giving "x9A9yz" with the caret at 4. processEvents
    // would let a queued Tab run, yet the focus stays on the box.
    box->paste();
    QApplication::processEvents();
    EXPECT_EQ(box->text(), "x9A9yz");
    EXPECT_EQ(box->cursorPosition(), 4);
    EXPECT_EQ(QApplication::focusWidget(), box);

    // Typed keys still go through the handler once each.
    int presses = 0;
    QLineEdit counted;
    OnKeyPress(&counted, [&presses](int& ascii) {
        ++presses;
        if (ascii == 'a')
            ascii = 'B';
    });
    // Typed keys pass through the handler once each: two keys, two presses, 'a' typed as 'B'.
    QTest::keyClicks(&counted, "a1");
    EXPECT_EQ(counted.text(), "B1");
    EXPECT_EQ(presses, 2);
}

TEST(KeyHandlers, EditableListFiltersTypedAndPastedTextButTakesItsEntries)
{
    QComboBox list;
    list.setEditable(true);
    list.addItems({"OFF", "67.0", "D023N"});
    // This filter keeps digits, '.' and control codes below 32.
    OnKeyPress(&list, [](int& ascii) {
        if (ascii >= 32 && (ascii < '0' || ascii > '9') && ascii != '.')
            ascii = 0;
    });
    // Choosing an entry takes its text whole. A paste into the line edit is filtered, so "x7a1.5"
    // becomes "71.5". SetEditText bypasses the filter.
    list.setCurrentIndex(2);
    EXPECT_EQ(list.currentText(), "D023N") << "an entry is taken whole";
    list.setEditText(QString());
    QApplication::clipboard()->setText(QStringLiteral("x7a1.5"));
    list.lineEdit()->paste();
    EXPECT_EQ(list.currentText(), "71.5");
    SetEditText(&list, QStringLiteral("D754I"));
    EXPECT_EQ(list.currentText(), "D754I") << "the program's own text passes whole";
}

// The queued Tab moves the focus on from the control whose handler queued
// it, once: a handler that closes its own control has moved the focus on
// already, and the Tab takes it no further.
TEST(KeyHandlers, QueuedTabMovesTheFocusOnOnceAfterTheHandler)
{
    struct Case {
        const char* name;
        // handlerEnds runs right after QueueTabKey. Hiding or disabling the focused box moves the
        // focus to second at once.
        std::function<void(QLineEdit*)> handlerEnds;  // done to the focused box after queuing
    };
    const Case cases[] = {
        {"the box stays", [](QLineEdit*) {}},
        {"the box is hidden", [](QLineEdit* box) { box->hide(); }},
        {"the box is disabled", [](QLineEdit* box) { box->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        auto* third = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit* box : {first, second, third})
            layout->addWidget(box);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        ASSERT_TRUE(first->hasFocus());

        QueueTabKey();
        c.handlerEnds(first);
        // Until events are processed the focus stays on first, or is already on second if first
        // was hidden or disabled. Afterwards it is second in every case, so the Tab never moves it
        // on to third.
        EXPECT_EQ(QApplication::focusWidget(), first->isVisible() && first->isEnabled() ? first : second)
            << "nothing moves before control returns to the event loop";
        QCoreApplication::processEvents();
        EXPECT_TRUE(second->hasFocus());
    }
}

TEST(FocusHandlers, MovesInsideAShownWindowOnlyNotItsTearDown)
{
    int lost = 0;
    int got = 0;
    {
        // The window is made on the heap and deleted inside the scope, so its tear-down happens
        // while the counters are alive and the handlers can still be checked.
        auto* window = new QWidget;
        auto* first = new QLineEdit(window);
        auto* second = new QLineEdit(window);
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(first);
        layout->addWidget(second);
        OnLostFocus(first, [&] { ++lost; });
        OnGotFocus(second, [&] { ++got; });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        first->setFocus();
        // One real move from first to second: one focus lost, one gained.
        second->setFocus();
        EXPECT_EQ(lost, 1);
        EXPECT_EQ(got, 1);

        // A window that is hidden or torn down takes the focus from its
        // controls on the way: no handler may run then.
        OnLostFocus(second, [&] { ++lost; });
        // Hiding the window, sending a FocusOut to second and deleting the window must not run
        // second's lost-focus handler.
        window->hide();
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(second, &out);
        delete window;
    }
    EXPECT_EQ(lost, 1) << "hiding or destroying the window is no move of the focus";
}

struct DialogFixture : ::testing::Test {
    // The dialog is declared before the widgets it parents, so it exists when they are made; it is
    // destroyed last and deletes them.
    QDialog dialog;
    QLineEdit* box = new QLineEdit(&dialog);
    QPushButton* ok = new QPushButton("OK", &dialog);
    QPushButton* cancel = new QPushButton("Cancel", &dialog);
    int okClicks = 0;
    int cancelClicks = 0;

    void SetUp() override
    {
        // Before each test the dialog is shown, made active and waited on, with the focus in the
        // box, so key clicks reach it.
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(box);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelClicks; });
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        box->setFocus();
    }
};

TEST_F(DialogFixture, WithoutDefaultAndCancelEnterAndEscapeDoNothing)
{
    // With no buttons given, Enter and Escape click nothing, and Escape does not reject the dialog
    // (result stays 0).
    SetDialogKeys(&dialog);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(cancelClicks, 0);
    EXPECT_TRUE(dialog.isVisible()) << "Escape does not reject the dialog";
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(DialogFixture, DefaultAndCancelButtonsAnswerEnterAndEscape)
{
    // The cancel button comes before the default one: Escape clicks cancel and Enter clicks ok,
    // and Escape leaves the dialog open.
    SetDialogKeys(&dialog, cancel, ok);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogFixture, EnterClicksTheFocusedButton)
{
    SetDialogKeys(&dialog, nullptr, ok);
    cancel->setFocus();
    // Enter on a focused button clicks that button, not the default.
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_EQ(okClicks, 0);
}

TEST_F(DialogFixture, HiddenOrDisabledButtonsAreNotClicked)
{
    SetDialogKeys(&dialog, cancel, ok);
    // A disabled default button and a hidden cancel button are not clicked, and Escape still does
    // not close the dialog.
    ok->setEnabled(false);
    cancel->setVisible(false);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(okClicks, 0);
    EXPECT_EQ(cancelClicks, 0);
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
