// What the five-tone dialogs share: text conversions, label
// placement and the filter that holds text boxes to their character set.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// A language-file text (UTF-8).
QString U8(const std::string& text);
// Record bytes as characters, one each (Latin-1), and back.
QString Latin1(const std::string& bytes);
std::string Bytes(const QString& text);

// Sizes the label to its caption and puts it on the control's row, its
// right edge 100 twips left of the control.
void PlaceLabelLeftOf(QLabel* label, const QWidget* control);

// Fills a list with the given items (nothing selected afterwards).
void SetListItems(QComboBox* list, const std::vector<std::string>& items);

// Selects position `index`, or item 0 when the list has no such position;
// nothing in an empty list. The list's click handling runs when the
// selection changes.
void SelectOrFirst(QComboBox* list, int index);
// Selects the item equal to text, item 0 when none is (GetComboListText).
void SelectText(QComboBox* list, const QString& text);

// Runs `check` once the current event has been handled, unless `form` is
// gone, hidden or no longer the active modal window by then. Used for the
// messages a box shows when it loses the focus: a modal message inside the
// focus change itself would disturb the click that moved the focus.
void AfterFocusChange(QWidget* form, std::function<void()> check);
