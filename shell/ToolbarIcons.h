// The pictures of the main window's toolbar buttons: scalable images of the
// program's own, so the buttons stay sharp on screens that scale (they are
// drawn through Qt's SVG icon engine). Where that engine is not installed the
// style's own picture stands in.
#pragma once

#include <QIcon>
#include <QString>

// The picture of the toolbar button with this key ("TNewFile", "TOpenFile",
// "TSaveFile", "TCommRead", "TCommPort", "TCommWrite", "TAbout"); fallback
// for any other key or when the picture cannot be drawn.
QIcon ToolbarIcon(const QString& key, const QIcon& fallback);
