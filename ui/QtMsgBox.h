// Shows the program's message boxes as modal Qt boxes.
#pragma once

class QWidget;

// Installs the Qt message-box handler; parent may be null.
void InstallQtMsgBox(QWidget* parent = nullptr);
