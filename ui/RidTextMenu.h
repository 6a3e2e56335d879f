// Holds back the right mouse button in chosen text boxes, so that their
// context menu (with its clipboard commands) does not come up there. A window
// hooks such boxes when it is built and unhooks them when it closes.
#pragma once

class QWidget;

// The box no longer receives right-button presses, nor the context-menu
// request of the mouse; every other event (the right button's release, all
// keys, the keyboard's context-menu key) reaches it unchanged. Hooking a box
// that is already hooked changes nothing. Always returns 0.
int RidTextMenu(QWidget* box);
// The box receives right-button presses again. Always returns 0.
int RestoreTextMenu(QWidget* box);
