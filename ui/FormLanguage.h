// Applying the current language to windows.
//
// A widget or action names its caption's text id in the dynamic property
// "textId" (kTextIdProperty), e.g. w->setProperty("textId", 1503). A tooltip
// that holds a number is taken as a text id too, and a menu action whose text
// is a number moves it into "textId" the first time the language is applied,
// so the id survives later applications. Write ids as literals in one of the
// forms listed in core/LangText.h so that the text-id check finds them.
#pragma once

#include <QString>

class QWidget;

inline constexpr const char* kTextIdProperty = "textId";

// GetLangText as a QString (the language files are UTF-8).
QString QGetLangText(int textId);

// Applies texts and the language font to a window and all its controls:
// - the window title: text of the window's textId;
// - the window font: family text 20, point size text 21 (each skipped when
//   empty or not a size); the controls take it from the window;
// - a label: text of its textId;
// - an action (menu item, toolbar button): text of its textId, or of the number
//   its text holds (moved into textId); then, when its tooltip is a number,
//   tooltip := text of that id;
// - a tab widget's tabs: text of the page's textId, tooltip as above; a tab
//   bar's tabs: text of the id in the tab's data, tooltip as above;
// - buttons and group boxes: when textId is above 0, caption := its text;
//   then, for every other control too, a tooltip that is a number above 0 is
//   replaced by its text.
// Controls of other windows that are children of this one (dialogs) are left
// alone; menus of the window are included. Nothing here fails: a control
// without an id keeps what it shows.
void LoadFormLanguage(QWidget* form);

// The form's button "CommandClose" gets the built-in Close caption and its
// button "CommandHelp" the built-in Help caption of the current language.
void SetCommonButtonCaptions(QWidget* form);
void SetCloseButtonCaption(QWidget* form);
void SetHelpButtonCaption(QWidget* form);
