// Reads the controls of a settings dialog that printing has loaded without
// showing it. Controls are found by name (ui/ControlEvents.h): "Combo1(16)"
// or base "Combo1" with index 16. A control the dialog does not have, and a
// list position or grid cell it does not hold, reads as the empty text (a
// check box as 0), so a section prints an empty value rather than failing.
#pragma once

#include <QString>

class QObject;
class QWidget;

class FormReader {
public:
    explicit FormReader(const QWidget* form)
        : form_(form)
    {
    }

    // The dialog's own caption (window title).
    QString Title() const;
    // Caption of a label, check box, button or frame.
    QString Caption(const QString& name) const;
    QString Caption(const QString& base, int index) const;
    // Shown text of a list, text box or label.
    QString Text(const QString& name) const;
    QString Text(const QString& base, int index) const;
    // Check box value: 0 unticked, 1 ticked, 2 greyed.
    int Value(const QString& name) const;
    // List position shown, -1 for none.
    int ListIndex(const QString& name) const;
    // The list's entry at a position.
    QString ListItem(const QString& name, int position) const;
    // Caption of a tab of a tab control.
    QString TabCaption(const QString& name, int tab) const;
    // Grid size and cells by linear index (row * column count + column).
    int GridRows(const QString& name) const;
    int GridCols(const QString& name) const;
    QString GridCell(const QString& name, int index) const;

private:
    const QWidget* form_;
};
