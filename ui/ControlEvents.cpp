/*
 * Connects Qt widgets to application event handlers. It names array controls as base_index, raises
 * change and click handlers, and turns Qt key events into numeric key codes, shift flags and ASCII
 * values for KeyDown and KeyPress handlers. Helper objects are attached as named children: a list
 * index keeper, key and focus hooks, a text validator and a dialog key filter. Each is found again
 * by its object name, so repeated calls reuse the one already there. Text that reaches a box other
 * than by a key goes through InputRules and then the hooks' FilterInserted, so a KeyPress handler
 * sees pasted characters one at a time. The hooks' record of the last typed character keeps a key
 * from being filtered twice.
 */
#include "ui/ControlEvents.h"

#include <QAbstractItemModel>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>

// ---- names -------------------------------------------------------------------

QString ControlName(const QString& base, int index)
{
    // ControlName("Label", 3) gives "Label_3".
    return base + QLatin1Char('_') + QString::number(index);
}

void NameControl(QObject* control, const QString& base, int index)
{
    // A negative index marks a control outside any array, which keeps the bare base name.
    if (control)
        control->setObjectName(index < 0 ? base : ControlName(base, index));
}

QString ControlObjectName(const QString& name)
{
    // Accepts either bracket kind with spaces around the parts, so " Text1 [ 2 ] " becomes
    // "Text1_2". Any other name is only trimmed.
    static const QRegularExpression arrayName(QStringLiteral(R"(^\s*(\w+)\s*[\(\[]\s*(\d+)\s*[\)\]]\s*$)"));
    const QRegularExpressionMatch m = arrayName.match(name);
    if (m.hasMatch())
        return ControlName(m.captured(1), m.captured(2).toInt());
    return name.trimmed();
}

QObject* FindControl(const QObject* form, const QString& name)
{
    if (!form)
        return nullptr;
    const QString objectName = ControlObjectName(name);
    // A blank name returns null instead of searching for an empty object name.
    if (objectName.isEmpty())
        return nullptr;
    // findChild searches every descendant, not only direct children, and returns the first match.
    return form->findChild<QObject*>(objectName);
}

// ---- lists --------------------------------------------------------------------

namespace {

// Watches a list's model: changes of the selection that come from adding,
// removing or clearing entries are kept quiet and undone.
class ListIndexKeeper : public QObject {
public:
    // The keeper is the list's child, so it is deleted with the list. depth_ counts nested
    // about-to/done notifications, and only the outermost pair decides whether to clear the
    // selection.
    explicit ListIndexKeeper(QComboBox* list)
        : QObject(list), list_(list)
    {
        setObjectName(QStringLiteral("vqListIndexKeeper"));
        QAbstractItemModel* model = list->model();
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
            // QComboBox selects the first entry when one is added to an empty list. Noting that
            // nothing was selected lets rowsInserted undo that.
            if (depth_++ == 0)
                hadNoSelection_ = list_->currentIndex() < 0;
        });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] {
            if (--depth_ == 0 && hadNoSelection_)
                Unselect();
        });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    const int current = list_->currentIndex();
                    // The current row is read before the rows go. The selection counts as lost
                    // when it falls in the removed range, for example row 3 when rows 2..4 are
                    // removed, instead of moving to a neighbour.
                    if (depth_++ == 0)
                        lostSelection_ = current < 0 || (current >= first && current <= last);
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
            if (--depth_ == 0 && lostSelection_)
                Unselect();
        });
        // A reset, as from clear(), always ends with no selection.
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ++depth_; });
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            if (--depth_ == 0)
                Unselect();
        });
    }

    // True between an about-to signal and its matching done signal. OnClick skips index changes
    // made in that window.
    bool Filling() const { return depth_ > 0; }

private:
    void Unselect()
    {
        if (list_->currentIndex() < 0)
            return;
        // Blocking signals keeps the undo from reaching currentIndexChanged handlers.
        QSignalBlocker quiet(list_);
        list_->setCurrentIndex(-1);
    }

    QComboBox* list_;
    int depth_ = 0;
    bool hadNoSelection_ = false;
    bool lostSelection_ = false;
};

ListIndexKeeper* KeeperOf(QComboBox* list)
{
    // Only direct children are searched, so the keeper of a nested list is not found.
    return list->findChild<ListIndexKeeper*>(QStringLiteral("vqListIndexKeeper"),
                                             Qt::FindDirectChildrenOnly);
}

}  // namespace

void KeepListIndex(QComboBox* list)
{
    // Repeated calls add no second keeper.
    if (list && !KeeperOf(list))
        new ListIndexKeeper(list);
}

// ---- change handlers ----------------------------------------------------------

void OnChange(QLineEdit* box, EventHandler handler)
{
    // QLineEdit reports only real changes, from typing and from setText().
    QObject::connect(box, &QLineEdit::textChanged, box, [handler = std::move(handler)] { handler(); });
}

void OnChange(QAbstractSlider* bar, EventHandler handler)
{
    // valueChanged fires for program setValue() as well as user moves, but only when the value
    // actually changes.
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [handler = std::move(handler)] { handler(); });
}

void OnClick(QComboBox* list, EventHandler handler)
{
    KeepListIndex(list);
    ListIndexKeeper* keeper = KeeperOf(list);
    // The keeper pointer can be held raw: it is the list's child, and the connection, whose
    // context is the list, goes away with the list.
    QObject::connect(list, &QComboBox::currentIndexChanged, list,
                     [keeper, handler = std::move(handler)] {
                         if (!keeper->Filling())
                             handler();
                     });
}

void OnClick(QCheckBox* box, EventHandler handler)
{
    // stateChanged also fires for program setChecked() and for the partly checked state.
    QObject::connect(box, &QCheckBox::stateChanged, box, [handler = std::move(handler)] { handler(); });
}

void OnClick(QRadioButton* button, EventHandler handler)
{
    // Picking one radio button toggles off another as well. Only the button turned on runs its
    // handler, so one pick gives one call.
    QObject::connect(button, &QRadioButton::toggled, button, [handler = std::move(handler)](bool on) {
        if (on)
            handler();
    });
}

void OnClick(QAbstractButton* button, EventHandler handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [handler = std::move(handler)] { handler(); });
}

// ---- keys and focus -------------------------------------------------------------

int VbShift(Qt::KeyboardModifiers modifiers)
{
    // Bit flags 1 Shift, 2 Ctrl, 4 Alt, so Ctrl+Shift gives 3. Other modifiers are ignored.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

int VbKeyCode(const QKeyEvent* event)
{
    const int key = event->key();
    // Qt letter keys already hold the uppercase ASCII values, whatever Shift does.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;  // 65..90
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (event->modifiers() & Qt::KeypadModifier) ? 96 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab and maps to 9. The Shift shows only in VbShift.
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return (event->modifiers() & Qt::KeypadModifier) ? 106 : 0;
    case Qt::Key_Plus: return (event->modifiers() & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (event->modifiers() & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Period: return (event->modifiers() & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Slash: return (event->modifiers() & Qt::KeypadModifier) ? 111 : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    // 0 means the key has no code. When a KeyDown handler is set, OnKey then consumes the event.
    default: return 0;
    }
}

int VbKeyAscii(const QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Enter, Backspace and Escape get fixed control codes. Tab, Backtab and Delete give 0, so
    // OnKey hands them to the widget without calling KeyPress.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return 0;
    default: break;
    }
    // Ctrl+letter gives 1..26, so Ctrl+C gives 3. Any other Ctrl key gives 0. Ctrl with Alt falls
    // through to the typed text.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        return 0;
    }
    // Uses the first code point of the event's text, so 'é' gives 233. Control characters and DEL
    // give 0.
    const QList<uint> chars = event->text().toUcs4();
    if (chars.isEmpty())
        return 0;
    const uint c = chars.front();
    if (c < 32 || c == 127)
        return 0;
    return static_cast<int>(c);
}

namespace {

// Above 0 while pasted text runs through a key handler: a handler that moves
// the focus on after a typed character must not do so for each pasted one.
int tabKeysMuted = 0;

// A scoped counter, so nested pastes and early returns still restore it. Copying is removed so
// each object decrements exactly once.
struct MuteTabKeys {
    MuteTabKeys() { ++tabKeysMuted; }
    ~MuteTabKeys() { --tabKeysMuted; }
    MuteTabKeys(const MuteTabKeys&) = delete;
    MuteTabKeys& operator=(const MuteTabKeys&) = delete;
};

void FilterTextInput(QLineEdit* box, std::function<QString(const QString&)> filter,
                     std::function<bool(const QString&)> takeWhole = {});

// The key and focus handlers of one control.
class ControlHooks : public QObject {
public:
    // The hooks are the control's child and die with it. As the control's event filter they see
    // its events before the widget handles them.
    explicit ControlHooks(QWidget* control)
        : QObject(control), control_(control)
    {
        setObjectName(QStringLiteral("vqControlHooks"));
        control->installEventFilter(this);
    }

    // Any handler may be empty, and each is tested before it is called.
    KeyDownHandler keyDown;
    KeyPressHandler keyPress;
    EventHandler gotFocus;
    EventHandler lostFocus;
    bool typingReplacesText = false;

    // Sends text that reaches the control's text box other than by a key
    // (pasted, dropped, set by a plain setText) through the KeyPress handler,
    // character by character, as if each had been typed: a character the
    // handler drops is left out, one it replaces is taken as replaced.
    // Control characters are left out. A key that already went through the
    // handler is taken as it is.
    QString FilterInserted(const QString& inserted)
    {
        // typed_ is cleared on every call, so only the first insertion after a key can match it.
        const char32_t typed = typed_;
        typed_ = 0;
        if (!keyPress)
            return inserted;
        // Text from a key that OnKey has already filtered passes untouched. If a handler turned
        // 'a' into 'B', typed_ holds 'B' and Retype's insert of "B" matches it.
        if (typed != 0 && inserted == QString::fromUcs4(&typed, 1))
            return inserted;
        QString kept;
        // A handler that queues a Tab after each typed character must not do so for each pasted
        // one.
        const MuteTabKeys quiet;
        for (const char32_t c : inserted.toUcs4()) {
            if (c < 32 || c == 127)
                continue;
            int ascii = static_cast<int>(c);
            // The handler may change ascii. A result of 0 or a control code drops the character,
            // so pasting "ab1" through a handler that zeroes digits keeps "ab".
            keyPress(ascii);
            if (ascii >= 32 && ascii != 127) {
                const auto code = static_cast<char32_t>(ascii);
                kept += QString::fromUcs4(&code, 1);
            }
        }
        return kept;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // resending_ lets the key event built in Retype reach the widget without being handled a
        // second time.
        if (watched != control_ || resending_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            // Each new key clears the previous one, so a stale character never matches later text.
            typed_ = 0;
            return OnKey(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::ContextMenu:
        case QEvent::Drop:
            // A mouse press, context menu or drop can insert text without a key. Clearing typed_
            // makes that text go through FilterInserted.
            typed_ = 0;
            return false;
        case QEvent::FocusIn:
            // Focus events are never consumed, so the widget still updates its own focus state.
            if (gotFocus && ChangesFocus(static_cast<QFocusEvent*>(event)))
                gotFocus();
            return false;
        case QEvent::FocusOut:
            if (lostFocus && ChangesFocus(static_cast<QFocusEvent*>(event)))
                lostFocus();
            return false;
        default:
            return false;
        }
    }

private:
    // A move of the focus inside a shown window. Focus coming back from a
    // drop-down or from another application is none; neither is the focus a
    // window loses while it is hidden or torn down (its other controls may
    // already be gone then).
    bool ChangesFocus(const QFocusEvent* event) const
    {
        if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
            return false;
        // Focus lost while the window is hidden or being torn down does not count.
        return control_->window()->isVisible();
    }

    bool OnKey(QKeyEvent* event)
    {
        if (keyDown) {
            // After the KeyDown handler runs, a code of 0 consumes the event, and the KeyPress
            // stage is skipped.
            int code = VbKeyCode(event);
            keyDown(code, VbShift(event->modifiers()));
            if (code == 0)
                return true;
        }
        const int original = VbKeyAscii(event);
        // With no KeyPress handler, a printable key still selects all the text of a box that
        // typing replaces. The widget then inserts the key normally.
        if (!keyPress) {
            if (original >= 32 && original != 127)
                SelectWholeText();
            return false;
        }
        // Keys with no ASCII value, such as arrows, Tab and Delete, go to the widget untouched.
        if (original == 0)
            return false;
        int ascii = original;
        keyPress(ascii);
        // A handler that sets ascii to 0 swallows the key.
        if (ascii == 0)
            return true;
        if (ascii >= 32 && ascii != 127) {
            typed_ = static_cast<char32_t>(ascii);
            SelectWholeText();
        }
        // An unchanged value lets the widget handle the original event. A changed one is typed in
        // its place, so an uppercasing handler turns 97 into 65 and "A" is inserted.
        if (ascii == original)
            return false;
        Retype(ascii);
        return true;
    }

    // For a box whose text a typed character replaces: whatever the caret
    // and the selection were, the character now goes in place of all of it.
    void SelectWholeText()
    {
        if (!typingReplacesText)
            return;
        if (auto* box = qobject_cast<QLineEdit*>(control_))
            box->selectAll();
    }

    // Types `ascii` in place of the key that was pressed.
    void Retype(int ascii)
    {
        const QString text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&ascii), 1);
        // A line edit takes the text directly. The insert passes InputRules, where FilterInserted
        // sees it match typed_ and keeps it.
        if (auto* box = qobject_cast<QLineEdit*>(control_)) {
            box->insert(text);
            return;
        }
        // Other widgets get a synthetic key press. Qt key codes for letters are uppercase, so 'a'
        // maps to Key_A, while the event text carries the actual character.
        int key = ascii;
        if (ascii >= 'a' && ascii <= 'z')
            key = ascii - 'a' + 'A';
        else if (ascii == 13)
            key = Qt::Key_Return;
        else if (ascii == 8)
            key = Qt::Key_Backspace;
        else if (ascii == 27)
            key = Qt::Key_Escape;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // The flag is set only for the duration of sendEvent, so eventFilter passes this one event
        // through.
        resending_ = true;
        QApplication::sendEvent(control_, &press);
        resending_ = false;
    }

    QWidget* control_;
    bool resending_ = false;
    char32_t typed_ = 0;  // the character of the key being handled, already filtered
};

ControlHooks* HooksOf(QWidget* control)
{
    // Hooks are created lazily, at most one set per control, and found again by object name.
    if (auto* hooks = control->findChild<ControlHooks*>(QStringLiteral("vqControlHooks"),
                                                        Qt::FindDirectChildrenOnly))
        return hooks;
    return new ControlHooks(control);
}

}  // namespace

void OnKeyDown(QWidget* control, KeyDownHandler handler)
{
    HooksOf(control)->keyDown = std::move(handler);
}

void OnKeyPress(QWidget* control, KeyPressHandler handler)
{
    ControlHooks* hooks = HooksOf(control);
    hooks->keyPress = std::move(handler);
    // An editable combo's filter goes on its line edit. Without a line edit only the key hook is
    // set.
    QLineEdit* box = qobject_cast<QLineEdit*>(control);
    if (auto* list = qobject_cast<QComboBox*>(control))
        box = list->lineEdit();
    if (!box)
        return;
    // The validator can outlive the hooks. Once they are gone the guard makes the filter pass text
    // unchanged.
    QPointer<ControlHooks> guard(hooks);
    auto filter = [guard](const QString& inserted) {
        return guard ? guard->FilterInserted(inserted) : inserted;
    };
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        // Picking an entry, by the user or the program, puts its text whole.
        QPointer<QComboBox> owner(list);
        // Text that exactly matches an entry skips the filter, so choosing an entry shows its text
        // even when the KeyPress handler would reject some of its characters.
        FilterTextInput(box, filter, [owner](const QString& text) {
            return owner && owner->findText(text, Qt::MatchExactly) >= 0;
        });
    } else {
        FilterTextInput(box, filter);
    }
}

void OnGotFocus(QWidget* control, EventHandler handler)
{
    HooksOf(control)->gotFocus = std::move(handler);
}

void OnLostFocus(QWidget* control, EventHandler handler)
{
    HooksOf(control)->lostFocus = std::move(handler);
}

void TypingReplacesText(QLineEdit* box)
{
    if (box)
        HooksOf(box)->typingReplacesText = true;
}

void QueueTabKey()
{
    // While pasted text runs through a key handler, Tab requests are dropped.
    if (tabKeysMuted > 0)
        return;
    // The Tab moves the focus on from the control that has it now. A handler
    // that closes its own control (hides, disables or deletes it) has moved
    // the focus on already: the Tab then leaves it where it went.
    QWidget* const origin = QApplication::focusWidget();
    // A zero-delay timer runs after the current event is finished. hadOrigin tells "no focus
    // widget at queue time" apart from "focus widget since deleted", which QPointer reads as null.
    QTimer::singleShot(0, qApp, [from = QPointer<QWidget>(origin), hadOrigin = origin != nullptr] {
        // An origin that was deleted, hidden or disabled means the handler already moved the
        // focus.
        if (hadOrigin && (!from || !from->isVisible() || !from->isEnabled()))
            return;
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return;
        // The Tab goes to whichever widget has the focus when the timer fires, and Qt moves the
        // focus on from there.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(focused, &press);
        // The release goes to the new focus widget, where a real key release would land.
        if (QWidget* now = QApplication::focusWidget()) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QApplication::sendEvent(now, &release);
        }
    });
}

// ---- text boxes -------------------------------------------------------------------

namespace {

// The rules of a text box for what the user puts in: text inserted other than
// through a key (pasted, dropped) passes the box's key filter, and input beyond
// the length limit is held back. Text set through SetText() passes whole.
class InputRules : public QValidator {
public:
    // previous_ starts as the current text and follows every textChanged, including program
    // setText(). Validation therefore always compares against what the box shows.
    explicit InputRules(QLineEdit* box)
        : QValidator(box), previous_(box->text())
    {
        setObjectName(QStringLiteral("vqInputRules"));
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { previous_ = text; });
    }

    int Length() const { return length_; }
    void SetLength(int length) { length_ = length; }
    void SetFilter(std::function<QString(const QString&)> filter, std::function<bool(const QString&)> takeWhole)
    {
        filter_ = std::move(filter);
        takeWhole_ = std::move(takeWhole);
    }
    void SetFromProgram(bool on) { fromProgram_ = on; }

    State validate(QString& input, int& pos) const override
    {
        // fromProgram_ is set only inside SetText, so that text skips both the filter and the
        // length limit.
        if (fromProgram_)
            return Acceptable;
        // The filter is skipped when takeWhole accepts the whole new text.
        if (filter_ && !(takeWhole_ && takeWhole_(input)))
            FilterInsertion(input, pos);
        // A length of 0 or less means no limit.
        if (length_ <= 0)
            return Acceptable;
        // The limit never forces shorter text that is already longer. With limit 4 and "abcdef"
        // shown, typing one more character gives 7 against an allowed 6, and 1 character is cut.
        const int allowed = std::max<int>(length_, previous_.size());
        if (input.size() <= allowed)
            return Acceptable;
        // Cut what was just typed or pasted (it ends at the cursor) back to the limit.
        const int over = static_cast<int>(input.size()) - allowed;
        // Cuts the characters just before the cursor. With limit 4, previous "ab", pasting "cdef"
        // gives "abcdef", pos 6, over 2, so "ef" goes, giving "abcd" with pos 4.
        const int cut = std::min(over, pos);
        input.remove(pos - cut, cut);
        pos -= cut;
        // When the cursor is too near the start to cut enough, the end is truncated instead.
        if (input.size() > allowed)
            input.truncate(allowed);
        pos = std::min<int>(pos, input.size());
        // Always Acceptable: QLineEdit takes the input as edited here instead of rejecting the
        // change.
        return Acceptable;
    }

private:
    // The characters that are new against the previous text go through the filter.
    void FilterInsertion(QString& input, int& pos) const
    {
        // The common prefix and suffix with the previous text bound the inserted part. For
        // previous "abc" and input "aXYbc": head 1, tail 2, added 2, inserted "XY". The tail bound
        // keeps the suffix from overlapping the prefix.
        const qsizetype shorter = std::min(input.size(), previous_.size());
        qsizetype head = 0;
        while (head < shorter && input[head] == previous_[head])
            ++head;
        qsizetype tail = 0;
        while (tail < shorter - head &&
               input[input.size() - 1 - tail] == previous_[previous_.size() - 1 - tail])
            ++tail;
        const qsizetype added = input.size() - head - tail;
        // A pure deletion inserts nothing to filter.
        if (added <= 0)
            return;
        const QString inserted = input.mid(head, added);
        const QString kept = filter_(inserted);
        if (kept == inserted)
            return;
        input.replace(head, added, kept);
        // A cursor after the insertion shifts by the size change, so "XY" filtered to "X" moves
        // pos 3 to 2. A cursor inside the insertion is clamped to the kept text.
        if (pos >= head + added)
            pos += static_cast<int>(kept.size() - added);
        else if (pos > head)
            pos = static_cast<int>(head + std::min<qsizetype>(pos - head, kept.size()));
    }

    // 0 means no limit.
    int length_ = 0;
    QString previous_;
    std::function<QString(const QString&)> filter_;
    std::function<bool(const QString&)> takeWhole_;
    bool fromProgram_ = false;
};

InputRules* RulesOf(const QLineEdit* box)
{
    return box->findChild<InputRules*>(QStringLiteral("vqInputRules"), Qt::FindDirectChildrenOnly);
}

InputRules* MakeRules(QLineEdit* box)
{
    if (InputRules* rules = RulesOf(box))
        return rules;
    auto* rules = new InputRules(box);
    // The validator is the box's child and is found again by object name, so each box gets one.
    box->setValidator(rules);
    return rules;
}

// Text inserted into the box goes through `filter`; a whole text for which
// `takeWhole` holds is taken as it is.
void FilterTextInput(QLineEdit* box, std::function<QString(const QString&)> filter,
                     std::function<bool(const QString&)> takeWhole)
{
    MakeRules(box)->SetFilter(std::move(filter), std::move(takeWhole));
}

}  // namespace

void SetMaxLength(QLineEdit* box, int length)
{
    if (!box)
        return;
    // 32767 is QLineEdit's default maximum. Qt does no cutting of its own, and the limit is kept
    // in validate, which lets program text exceed it.
    box->setMaxLength(32767);
    MakeRules(box)->SetLength(length);
}

int MaxLength(const QLineEdit* box)
{
    const InputRules* rules = box ? RulesOf(box) : nullptr;
    // A null box or one without rules reads as 0, the same as no limit.
    return rules ? rules->Length() : 0;
}

void SetText(QLineEdit* box, const QString& text)
{
    if (!box)
        return;
    InputRules* rules = RulesOf(box);
    // fromProgram_ is true only while setText runs. previous_ still follows the new text through
    // textChanged.
    if (rules)
        rules->SetFromProgram(true);
    box->setText(text);
    if (rules)
        rules->SetFromProgram(false);
}

void SetEditText(QComboBox* list, const QString& text)
{
    if (!list)
        return;
    // An editable list goes through SetText on its line edit. A list without a line edit uses
    // setEditText.
    if (QLineEdit* box = list->lineEdit())
        SetText(box, text);
    else
        list->setEditText(text);
}

// ---- dialogs ----------------------------------------------------------------------

namespace {

class DialogKeys : public QObject {
public:
    // The filter is the dialog's child and watches only key presses that reach the dialog itself.
    DialogKeys(QDialog* dialog, QAbstractButton* cancel, QPushButton* def)
        : QObject(dialog), dialog_(dialog), cancel_(cancel), default_(def)
    {
        setObjectName(QStringLiteral("vqDialogKeys"));
        dialog->installEventFilter(this);
    }

    void Set(QAbstractButton* cancel, QPushButton* def)
    {
        cancel_ = cancel;
        default_ = def;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != dialog_ || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is removed, so keypad Enter counts as plain Enter. Any other modifier
        // leaves the key to Qt.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // A focused push button in this dialog is clicked if enabled. Otherwise the default
            // button is clicked if usable. The key is consumed in every case, so QDialog's own
            // Enter handling never runs.
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            if (focused && focused->window() == dialog_) {
                if (focused->isEnabled())
                    focused->click();
                return true;
            }
            if (Usable(default_))
                default_->click();
            return true;
        }
        case Qt::Key_Escape:
            // Escape is consumed even with no usable cancel button, so QDialog does not reject on
            // its own.
            if (Usable(cancel_))
                cancel_->click();
            return true;
        default:
            return false;
        }
    }

private:
    static bool Usable(QAbstractButton* button)
    {
        return button && button->isVisible() && button->isEnabled();
    }

    QDialog* dialog_;
    // QPointer makes a deleted button read as null, and Usable then refuses it.
    QPointer<QAbstractButton> cancel_;
    QPointer<QPushButton> default_;
};

}  // namespace

void SetDialogKeys(QDialog* dialog, QAbstractButton* cancelButton, QPushButton* defaultButton)
{
    if (!dialog)
        return;
    // Clearing every push button's default and autoDefault leaves Enter to DialogKeys alone.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // A second call only replaces the two buttons on the existing filter.
    if (auto* keys = dialog->findChild<DialogKeys*>(QStringLiteral("vqDialogKeys"), Qt::FindDirectChildrenOnly))
        keys->Set(cancelButton, defaultButton);
    else
        new DialogKeys(dialog, cancelButton, defaultButton);
}
