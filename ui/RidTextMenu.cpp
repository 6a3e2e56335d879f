#include "ui/RidTextMenu.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// One filter serves every hooked box; installing it on a box twice leaves one
// installation, so a box hooked twice is still hooked once.
class TextMenuFilter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
        case QEvent::ContextMenu:
            return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
        default:
            return false;
        }
    }
};

TextMenuFilter* Filter()
{
    static QPointer<TextMenuFilter> filter;
    if (!filter) {
        filter = new TextMenuFilter;
        filter->setParent(QCoreApplication::instance());
    }
    return filter;
}

}  // namespace

int RidTextMenu(QWidget* box)
{
    if (box)
        box->installEventFilter(Filter());
    return 0;
}

int RestoreTextMenu(QWidget* box)
{
    if (box)
        box->removeEventFilter(Filter());
    return 0;
}
