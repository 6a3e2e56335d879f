// Caption and drop-down list operations that the dialogs share. Controls are
// found by object name; list positions count from 0; every text comparison is
// exact (case counts). None of the list reads changes the list.
#pragma once

#include <QRect>
#include <QString>

class QComboBox;
class QWidget;

// The form's buttons "CommandOK" and "CommandCancel" get texts 101 and 102.
// A button that is missing is skipped.
void SetCommandOKCancelCaption(QWidget* form);

// The item equal to text; item 0 when none is; the empty text for an empty list.
QString GetComboListText(const QComboBox* list, const QString& text);
// The item at index when 0 <= index < count, else item 0; empty for an empty list.
QString GetComboListByIndex(const QComboBox* list, int index);
// The item at index when 0 <= index < count, else the item at defIndex (the
// empty text when defIndex is not an item either).
QString GetComboTextByIndex(int index, const QComboBox* list, int defIndex);
// defIndex for an empty list or an empty text; else the position of the first
// item equal to text, 0 when none is.
int GetComboIndex(const QComboBox* list, const QString& text, int defIndex);
// Appends text unless an item equal to it is already there.
void AddComboItem(QComboBox* list, const QString& text);

// The program's file dialog: an existing file to open, or any name to save
// under. In a save it asks before it replaces an existing file (No keeps the
// dialog open for another name). It adds no suffix, so the name asked about
// is the name written. filter may be empty. Returns the chosen path, or an
// empty text when the user cancels.
QString ChooseFileName(QWidget* parent, bool saving, const QString& fileName, const QString& filter);

// Keeps a top-level window's outer frame inside the available area of its
// screen (not under a panel): the frame becomes `frame` when one is given,
// else stays as the window is shown; either is made smaller when it is
// larger than that area and moved in when it reaches beyond an edge. The
// window system frames a window only once it is shown, so this is done when
// the window is shown and once more when its frame is known.
void FitFrameOnScreen(QWidget* window, const QRect& frame = QRect());
// From now on, a dialog that opens larger than the available area of its
// screen (a small screen, a large scale factor) shows its controls in a
// scrolled area of the size that fits, with the same controls, tab order and
// focus; a dialog that fits is left as it is. Turned on at start-up.
void KeepDialogsOnScreen(bool on = true);
// The same for one dialog as it is now; true when it had to be made to fit.
bool FitDialogOnScreen(QWidget* dialog);
// `frame` made to fit inside `area`: size bounded by the area's, then moved in.
QRect FitInto(QRect frame, const QRect& area);
