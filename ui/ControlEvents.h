// How every window of the program wires its controls.
//
// The program's event handling expects these rules, which Qt controls do not
// all follow by themselves:
// - a control's change handler runs when the user or the program changes its
//   value, and only when the value really changes;
// - filling or emptying a list (clear, add, remove) selects nothing and runs no
//   handler; a list that was empty keeps "no selection" after items are added;
// - of a group of option buttons only the newly chosen one reports;
// - a text box's length limit holds back typing, never text set by the program
//   through SetText();
// - Enter clicks the focused push button, else the dialog's default button if it
//   has one, else nothing; Escape clicks the dialog's cancel button if it has
//   one, else nothing;
// - key handlers see classic key codes (KeyDown: key code and shift state,
//   KeyPress: the character code) and may drop or replace the key.
// Control arrays keep their names: Combo1(16) is the member Combo1[16] and the
// object name "Combo1_16", by which printing and tests find it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
class QAbstractSlider;
class QCheckBox;
class QComboBox;
class QDialog;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// ---- names -------------------------------------------------------------------

// "Combo1", 16 -> "Combo1_16".
QString ControlName(const QString& base, int index);
// Sets the object name: base alone for index < 0, else ControlName(base, index).
void NameControl(QObject* control, const QString& base, int index = -1);
// "Combo1(16)", "Combo1[16]" and "Combo1_16" all give "Combo1_16"; a plain name stays.
QString ControlObjectName(const QString& name);
// A control (widget, action, ...) of the form by any of the spellings above;
// null when the form has none.
QObject* FindControl(const QObject* form, const QString& name);
template <class T>
T* FindControl(const QObject* form, const QString& name)
{
    const QString objectName = ControlObjectName(name);
    return form && !objectName.isEmpty() ? form->findChild<T*>(objectName) : nullptr;
}

// ---- change handlers ----------------------------------------------------------

using EventHandler = std::function<void()>;

// Text box Change: typing, pasting or the program's setText, when the text changes.
void OnChange(QLineEdit* box, EventHandler handler);
// Scroll bar or slider Change: when its value changes.
void OnChange(QAbstractSlider* bar, EventHandler handler);
// List Click: the selected entry changed, by the user or by setCurrentIndex();
// never while entries are added, removed or cleared (see KeepListIndex).
void OnClick(QComboBox* list, EventHandler handler);
// Check box Click: its state changed.
void OnClick(QCheckBox* box, EventHandler handler);
// Option button Click: this button became the chosen one of its group
// (the button that loses the choice does not report).
void OnClick(QRadioButton* button, EventHandler handler);
// Push button (or any other button) Click.
void OnClick(QAbstractButton* button, EventHandler handler);

// Makes a list behave as the program expects while it is filled: adding,
// removing or clearing entries selects nothing and reports nothing; adding to
// an empty list leaves it without selection (currentIndex -1); removing the
// selected entry leaves it without selection. OnClick installs it; call it
// directly for lists without a click handler. Installing twice is harmless.
void KeepListIndex(QComboBox* list);

// ---- keys and focus -------------------------------------------------------------

// keyCode: the classic key code (65 'A', 13 Enter, 46 Delete, 37..40 arrows, ...);
// shift: 1 Shift, 2 Ctrl, 4 Alt, added. Setting keyCode to 0 drops the key.
using KeyDownHandler = std::function<void(int& keyCode, int shift)>;
// keyAscii: the character code of the key (13 Enter, 8 Backspace, 27 Escape,
// 3/22/24 for Ctrl+C/V/X, Unicode code of a typed character). Setting it to 0
// drops the key; setting another code types that character instead.
using KeyPressHandler = std::function<void(int& keyAscii)>;

// One handler of each kind per control; installing again replaces it.
// KeyDown runs before KeyPress for the same key.
// The KeyPress handler of a text box (or of an editable list's text) is also
// the filter of text that reaches the box by any other way: pasted through
// the context menu or a key, dropped, or set by a plain setText() (SetText()
// below is the program's own and passes whole). Each new character goes
// through the handler as if typed; one it drops is left out, one it replaces
// is taken as replaced; control characters are left out. The handler's
// QueueTabKey() does nothing then. An editable list takes the text of one of
// its entries whole.
void OnKeyDown(QWidget* control, KeyDownHandler handler);
void OnKeyPress(QWidget* control, KeyPressHandler handler);
void OnGotFocus(QWidget* control, EventHandler handler);
void OnLostFocus(QWidget* control, EventHandler handler);

// A box that holds one character (one letter of a name, for example): a
// character typed into it takes the place of the box's whole text, wherever
// the caret stands and however the box got the focus. A mouse click leaves
// the caret beside the old character with nothing selected, so without this
// the box, being full, would refuse the character. The box's KeyPress
// handler sees the key first; a key it drops replaces nothing.
void TypingReplacesText(QLineEdit* box);

int VbKeyCode(const QKeyEvent* event);
int VbShift(Qt::KeyboardModifiers modifiers);
int VbKeyAscii(const QKeyEvent* event);  // 0 for keys that type nothing

// Queues one Tab keystroke: once the current handler has returned, the
// focused control receives Tab, which moves the focus on in the tab order.
// When the handler has closed the control that had the focus (hidden,
// disabled or deleted it), the focus has already left that control and the
// Tab moves it no further: it stays where the closing put it.
// Does nothing while pasted text runs through a KeyPress handler.
void QueueTabKey();

// ---- text boxes -------------------------------------------------------------------

// Limits what the user can type or paste to `length` characters (0: no limit).
// Text set through SetText() stays whole even when longer; the user can then
// shorten it but not lengthen it.
void SetMaxLength(QLineEdit* box, int length);
int MaxLength(const QLineEdit* box);
// Sets the text from the program, whatever the length limit and key filter.
void SetText(QLineEdit* box, const QString& text);
// The same for the text of an editable list (QComboBox::setEditText).
void SetEditText(QComboBox* list, const QString& text);

// ---- dialogs ----------------------------------------------------------------------

// Enter and Escape as the program's dialogs expect them. Call once the
// dialog's buttons exist: no push button grabs Enter any more; Enter clicks the
// focused push button, else `defaultButton` when given, visible and enabled;
// Escape clicks `cancelButton` when given, visible and enabled, and otherwise
// does nothing (it never rejects the dialog by itself).
void SetDialogKeys(QDialog* dialog, QAbstractButton* cancelButton = nullptr,
                   QPushButton* defaultButton = nullptr);
