/*
 * Reads what a loaded dialog shows, by control name, without changing it. Each reader looks the
 * name up with FindControl on the held form, then tries the control kinds it knows with
 * qobject_cast in turn and returns the first match. A name that finds nothing, or a control of
 * another kind, falls through to an empty string, 0 or -1. The base-and-index overloads only build
 * the name with ControlName and call the plain form, so both spellings read the same control.
 */
#include "printing/FormReader.h"

#include "ui/ControlEvents.h"
#include "ui/Grid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

QString FormReader::Title() const
{
    return form_ ? form_->windowTitle() : QString();
}

QString FormReader::Caption(const QString& name) const
{
    // A QAbstractButton covers check boxes, option buttons and push buttons alike, so each of them
    // returns its caption text; a frame gives its title instead.
    QObject* control = FindControl(form_, name);
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        return frame->title();
    return QString();
}

QString FormReader::Caption(const QString& base, int index) const
{
    return Caption(ControlName(base, index));
}

QString FormReader::Text(const QString& name) const
{
    QObject* control = FindControl(form_, name);
    // An editable list gives the text currently in its edit field, which need not be one of its
    // entries.
    if (auto* list = qobject_cast<QComboBox*>(control))
        return list->currentText();
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return box->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        return box->toPlainText();
    if (auto* box = qobject_cast<QTextEdit*>(control))
        return box->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    return QString();
}

QString FormReader::Text(const QString& base, int index) const
{
    return Text(ControlName(base, index));
}

int FormReader::Value(const QString& name) const
{
    if (auto* box = qobject_cast<QAbstractButton*>(FindControl(form_, name))) {
        // A tristate check box can be greyed, which isChecked would read as unticked, so its full
        // state is read: Qt::PartiallyChecked gives 2. Other checkable buttons give only 1 or 0.
        if (auto* check = qobject_cast<QCheckBox*>(box))
            return check->checkState() == Qt::Checked ? 1 : check->checkState() == Qt::PartiallyChecked ? 2 : 0;
        return box->isChecked() ? 1 : 0;
    }
    return 0;
}

int FormReader::ListIndex(const QString& name) const
{
    auto* list = FindControl<QComboBox>(form_, name);
    // QComboBox also reports -1 when it is empty or has no current entry, so -1 alone does not
    // tell a missing list from an empty one.
    return list ? list->currentIndex() : -1;
}

QString FormReader::ListItem(const QString& name, int position) const
{
    auto* list = FindControl<QComboBox>(form_, name);
    // Positions outside 0..count-1 give the empty text without asking the list.
    if (!list || position < 0 || position >= list->count())
        return QString();
    return list->itemText(position);
}

QString FormReader::TabCaption(const QString& name, int tab) const
{
    QObject* control = FindControl(form_, name);
    // Both tab controls and bare tab bars are read; a tab index outside 0..count-1 gives the empty
    // text.
    if (auto* tabs = qobject_cast<QTabWidget*>(control))
        return tab >= 0 && tab < tabs->count() ? tabs->tabText(tab) : QString();
    if (auto* bar = qobject_cast<QTabBar*>(control))
        return tab >= 0 && tab < bar->count() ? bar->tabText(tab) : QString();
    return QString();
}

int FormReader::GridRows(const QString& name) const
{
    auto* grid = FindControl<Grid>(form_, name);
    return grid ? grid->Rows() : 0;
}

int FormReader::GridCols(const QString& name) const
{
    auto* grid = FindControl<Grid>(form_, name);
    return grid ? grid->Cols() : 0;
}

QString FormReader::GridCell(const QString& name, int index) const
{
    auto* grid = FindControl<Grid>(form_, name);
    // The linear index is passed to the grid as given: in a grid of 5 columns, row 2 column 3 is 2
    // * 5 + 3 = 13.
    return grid ? grid->TextArray(index) : QString();
}
