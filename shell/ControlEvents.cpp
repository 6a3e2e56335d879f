/*
 * Adapts Qt controls to a form-designer style of use: names with indices, change and click
 * callbacks, key codes and key characters, focus events, text length limits, and Enter and Escape
 * handling for dialogs. Per-control state lives in helper QObjects parented to the control
 * (ListIndexKeeper, ControlHooks, LengthLimit, DialogKeys). Each helper is found again by its
 * fixed object name and reused, so it dies with its control. Registering a key or focus handler
 * replaces the earlier one of that kind, while change and click handlers are added as extra
 * connections.
 */
#include "shell/ControlEvents.h"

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
    // Base "Combo1" and index 3 give "Combo1_3".
    return base + QLatin1Char('_') + QString::number(index);
}

void NameControl(QObject* control, const QString& base, int index)
{
    // A negative index leaves the base name as the object name, for controls that are not part of
    // an array.
    if (control)
        control->setObjectName(index < 0 ? base : ControlName(base, index));
}

QString ControlObjectName(const QString& name)
{
    // "Combo1(3)" and "Combo1 [3]" both become "Combo1_3", matching what NameControl gives. Any
    // other name is only trimmed.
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
    if (objectName.isEmpty())
        return nullptr;
    // findChild searches all descendants and returns the first object with that name.
    return form->findChild<QObject*>(objectName);
}

// ---- lists --------------------------------------------------------------------

namespace {

// Watches a list's model: changes of the selection that come from adding,
// removing or clearing entries are kept quiet and undone.
class ListIndexKeeper : public QObject {
public:
    // depth_ counts nested model changes. Only the outermost end of a change decides whether to
    // unselect, so batches of inserts or removals are judged once.
    explicit ListIndexKeeper(QComboBox* list)
        : QObject(list), list_(list)
    {
        setObjectName(QStringLiteral("vqListIndexKeeper"));
        QAbstractItemModel* model = list->model();
        // Example: a list with no selection gets an item. QComboBox then selects row 0 by itself,
        // and the keeper sets the index back to -1 without signals.
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
            if (depth_++ == 0)
                hadNoSelection_ = list_->currentIndex() < 0;
        });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] {
            if (--depth_ == 0 && hadNoSelection_)
                Unselect();
        });
        // The selection counts as lost when there was none or when the current row lies in the
        // removed range first..last.
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    const int current = list_->currentIndex();
                    if (depth_++ == 0)
                        lostSelection_ = current < 0 || (current >= first && current <= last);
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
            if (--depth_ == 0 && lostSelection_)
                Unselect();
        });
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ++depth_; });
        // After any reset the list is left without a selection.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            if (--depth_ == 0)
                Unselect();
        });
    }

    // OnClick uses this to ignore index changes that happen while entries are being added, removed
    // or reset.
    bool Filling() const { return depth_ > 0; }

private:
    void Unselect()
    {
        if (list_->currentIndex() < 0)
            return;
        // Signals are blocked, so undoing the selection never reaches handlers connected to
        // currentIndexChanged.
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
    // Direct children only, so a keeper belonging to a nested list is not found.
    return list->findChild<ListIndexKeeper*>(QStringLiteral("vqListIndexKeeper"),
                                             Qt::FindDirectChildrenOnly);
}

}  // namespace

void KeepListIndex(QComboBox* list)
{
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
    // valueChanged fires for changes from the user and from the program alike.
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [handler = std::move(handler)] { handler(); });
}

// The keeper is attached before connecting. Changes caused by filling the list are skipped by the
// Filling() check, and the keeper's own unselect is silenced by its signal blocker.
void OnClick(QComboBox* list, EventHandler handler)
{
    KeepListIndex(list);
    ListIndexKeeper* keeper = KeeperOf(list);
    QObject::connect(list, &QComboBox::currentIndexChanged, list,
                     [keeper, handler = std::move(handler)] {
                         if (!keeper->Filling())
                             handler();
                     });
}

void OnClick(QCheckBox* box, EventHandler handler)
{
    // stateChanged fires also when the program sets the check state.
    QObject::connect(box, &QCheckBox::stateChanged, box, [handler = std::move(handler)] { handler(); });
}

void OnClick(QRadioButton* button, EventHandler handler)
{
    // A radio button reports only when it turns on, not when another button in its group turns it
    // off.
    QObject::connect(button, &QRadioButton::toggled, button, [handler = std::move(handler)](bool on) {
        if (on)
            handler();
    });
}

void OnClick(QAbstractButton* button, EventHandler handler)
{
    // clicked comes from the user or from click(), not from setChecked().
    QObject::connect(button, &QAbstractButton::clicked, button, [handler = std::move(handler)] { handler(); });
}

// ---- keys and focus -------------------------------------------------------------

int VbShift(Qt::KeyboardModifiers modifiers)
{
    // Example: Ctrl+Shift gives 1 | 2 = 3.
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
    // Qt reports letters by their upper-case key, so 'a' and 'A' both give 65.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;  // 65..90
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (event->modifiers() & Qt::KeypadModifier) ? 96 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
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
    // '*' off the keypad gives 0, as does any key not listed.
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
    default: return 0;
    }
}

// Enter, Backspace and Escape give their control characters, while Tab and Delete give 0. With
// Ctrl but not Alt, a letter gives its control code (Ctrl+C gives 3) and every other key gives 0.
// Otherwise the result is the first character of the event text, with control characters and 127
// giving 0.
int VbKeyAscii(const QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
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
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        return 0;
    }
    const QList<uint> chars = event->text().toUcs4();
    if (chars.isEmpty())
        return 0;
    const uint c = chars.front();
    if (c < 32 || c == 127)
        return 0;
    return static_cast<int>(c);
}

namespace {

// The key and focus handlers of one control.
class ControlHooks : public QObject {
public:
    // The hooks filter the control's own events; created as its child, they go with the control.
    explicit ControlHooks(QWidget* control)
        : QObject(control), control_(control)
    {
        setObjectName(QStringLiteral("vqControlHooks"));
        control->installEventFilter(this);
    }

    KeyDownHandler keyDown;
    KeyPressHandler keyPress;
    EventHandler gotFocus;
    EventHandler lostFocus;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While a retyped key is being sent, the filter lets it pass so the handlers do not see it
        // a second time.
        if (watched != control_ || resending_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return OnKey(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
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
        // Focus changes while the window is hidden call no handler.
        return control_->window()->isVisible();
    }

    bool OnKey(QKeyEvent* event)
    {
        // The handler gets the code by reference. A code of 0 afterwards, whether set by the
        // handler or because VbKeyCode knows no code for the key, swallows the key.
        if (keyDown) {
            int code = VbKeyCode(event);
            keyDown(code, VbShift(event->modifiers()));
            if (code == 0)
                return true;
        }
        if (!keyPress)
            return false;
        // Keys without a character skip keyPress. The handler gets the character by reference: 0
        // swallows the key, an unchanged value lets it through, and any other value is typed
        // instead. Example: turning 97 into 65 swallows 'a' and inserts 'A'.
        const int original = VbKeyAscii(event);
        if (original == 0)
            return false;
        int ascii = original;
        keyPress(ascii);
        if (ascii == 0)
            return true;
        if (ascii == original)
            return false;
        Retype(ascii);
        return true;
    }

    // Types `ascii` in place of the key that was pressed.
    void Retype(int ascii)
    {
        // The int is read as one code point.
        const QString text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&ascii), 1);
        // A line edit gets the new character inserted at its cursor directly.
        if (auto* box = qobject_cast<QLineEdit*>(control_)) {
            box->insert(text);
            return;
        }
        // Other controls get a synthetic key press. Letters map to their upper-case key, 13, 8 and
        // 27 map to Return, Backspace and Escape, and other values are used as key codes as they
        // are.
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
        resending_ = true;
        QApplication::sendEvent(control_, &press);
        resending_ = false;
    }

    QWidget* control_;
    bool resending_ = false;
};

ControlHooks* HooksOf(QWidget* control)
{
    if (auto* hooks = control->findChild<ControlHooks*>(QStringLiteral("vqControlHooks"),
                                                        Qt::FindDirectChildrenOnly))
        return hooks;
    // A new hooks object installs its filter on the control in its constructor.
    return new ControlHooks(control);
}

}  // namespace

void OnKeyDown(QWidget* control, KeyDownHandler handler)
{
    // An earlier key-down handler of this control is replaced.
    HooksOf(control)->keyDown = std::move(handler);
}

void OnKeyPress(QWidget* control, KeyPressHandler handler)
{
    HooksOf(control)->keyPress = std::move(handler);
}

void OnGotFocus(QWidget* control, EventHandler handler)
{
    HooksOf(control)->gotFocus = std::move(handler);
}

void OnLostFocus(QWidget* control, EventHandler handler)
{
    HooksOf(control)->lostFocus = std::move(handler);
}

void QueueTabKey()
{
    // With a zero delay the Tab is sent after the current event has been handled. The release goes
    // to whichever widget holds the focus after the press has moved it.
    QTimer::singleShot(0, qApp, [] {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(focused, &press);
        if (QWidget* now = QApplication::focusWidget()) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QApplication::sendEvent(now, &release);
        }
    });
}

// ---- text boxes -------------------------------------------------------------------

namespace {

// Holds back input beyond the limit; text set through SetText() passes whole.
class LengthLimit : public QValidator {
public:
    // previous_ follows every textChanged, so validate always knows the text as it was before the
    // edit being checked.
    LengthLimit(QLineEdit* box, int length)
        : QValidator(box), length_(length), previous_(box->text())
    {
        setObjectName(QStringLiteral("vqLengthLimit"));
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { previous_ = text; });
    }

    int Length() const { return length_; }
    void SetLength(int length) { length_ = length; }
    void SetFromProgram(bool on) { fromProgram_ = on; }

    State validate(QString& input, int& pos) const override
    {
        // A length of 0 or less means no limit. fromProgram_ is set only during SetText.
        if (fromProgram_ || length_ <= 0)
            return Acceptable;
        // Text already longer than the limit can be edited without being cut. Example: limit 5
        // with "abcdefg" in the box gives 7 as the allowed length.
        const int allowed = std::max<int>(length_, previous_.size());
        if (input.size() <= allowed)
            return Acceptable;
        // Cut what was just typed or pasted (it ends at the cursor) back to the limit.
        const int over = static_cast<int>(input.size()) - allowed;
        // Example: limit 5, text "abcd", and "xyz" pasted at the end give "abcdxyz" with pos 7.
        // Then over is 2 and cut is 2, which removes "yz" and leaves "abcdx" with pos 5.
        const int cut = std::min(over, pos);
        input.remove(pos - cut, cut);
        pos -= cut;
        // When fewer characters than the excess lie before the cursor, the rest is cut from the
        // end.
        if (input.size() > allowed)
            input.truncate(allowed);
        pos = std::min<int>(pos, input.size());
        return Acceptable;
    }

private:
    int length_;
    QString previous_;
    bool fromProgram_ = false;
};

LengthLimit* LimitOf(const QLineEdit* box)
{
    return box->findChild<LengthLimit*>(QStringLiteral("vqLengthLimit"), Qt::FindDirectChildrenOnly);
}

}  // namespace

void SetMaxLength(QLineEdit* box, int length)
{
    if (!box)
        return;
    // Qt's own limit is set high so that the validator alone decides the length.
    box->setMaxLength(32767);
    // An existing limit only gets the new length, so a box never gets a second validator.
    if (LengthLimit* limit = LimitOf(box)) {
        limit->SetLength(length);
        return;
    }
    box->setValidator(new LengthLimit(box, length));
}

int MaxLength(const QLineEdit* box)
{
    const LengthLimit* limit = box ? LimitOf(box) : nullptr;
    // A box without a limit, or a null box, gives 0.
    return limit ? limit->Length() : 0;
}

void SetText(QLineEdit* box, const QString& text)
{
    if (!box)
        return;
    LengthLimit* limit = LimitOf(box);
    // setText still runs validate, which passes while fromProgram_ is set. textChanged then stores
    // the new text in previous_, so a longer text set this way becomes the allowed length.
    if (limit)
        limit->SetFromProgram(true);
    box->setText(text);
    if (limit)
        limit->SetFromProgram(false);
}

// ---- dialogs ----------------------------------------------------------------------

namespace {

class DialogKeys : public QObject {
public:
    // Cancel and default buttons are held by QPointer, so a deleted button reads as null and is
    // then ignored.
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
        // The keypad modifier is ignored so that keypad Enter counts. A key with any other
        // modifier passes on.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            // A focused push button of this dialog takes Enter itself. If it is disabled, the key
            // is still swallowed.
            if (focused && focused->window() == dialog_) {
                if (focused->isEnabled())
                    focused->click();
                return true;
            }
            // Enter is consumed even when no default button is usable.
            if (Usable(default_))
                default_->click();
            return true;
        }
        case Qt::Key_Escape:
            // Escape is consumed even without a usable cancel button, so the dialog's own Escape
            // handling does not run.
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
    QPointer<QAbstractButton> cancel_;
    QPointer<QPushButton> default_;
};

}  // namespace

void SetDialogKeys(QDialog* dialog, QAbstractButton* cancelButton, QPushButton* defaultButton)
{
    if (!dialog)
        return;
    // Clearing default and auto-default on every push button keeps QDialog from pressing a button
    // on Enter itself, leaving Enter to the filter.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // An existing filter only gets the new buttons, so a second call does not add a second filter.
    if (auto* keys = dialog->findChild<DialogKeys*>(QStringLiteral("vqDialogKeys"), Qt::FindDirectChildrenOnly))
        keys->Set(cancelButton, defaultButton);
    else
        new DialogKeys(dialog, cancelButton, defaultButton);
}
