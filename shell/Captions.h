// Texts by id for the windows of the shell. Every control whose caption (or,
// for a tool button, tooltip) is a text id holds that id in its dynamic
// property "textId"; applying the language replaces each caption by the text
// of its id.
#pragma once

#include <QString>

class QObject;
class QWidget;

inline constexpr const char* kTextIdProperty = "textId";

void SetTextId(QObject* control, int id);
int TextIdOf(const QObject* control);  // 0 when the control holds none

// The text of an id in the current language; empty when there is none.
QString LangText(int id);

// Replaces the caption of the window and of every control of it that holds a
// text id: window title, action text (a tool button's tooltip follows its
// action's text), label and button text, group box title.
void ApplyTextIds(QWidget* form);

// The current language: 1 English, 2 simplified Chinese, 3 traditional Chinese.
int CurrentLangIndex();
// The name of the data-file type in the current language ("Data File").
QString DataFileTypeName();
