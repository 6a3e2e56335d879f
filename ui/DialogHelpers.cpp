/*
 * Gives the dialogs their shared list lookups and file chooser, and keeps windows inside the
 * available area of their screen. FitInto does the arithmetic. A FrameFitter attached to one
 * window applies it on Show, Move, Resize and activation until the window system has framed the
 * window, then deletes itself. FitDialogOnScreen moves an oversized dialog's controls onto a page
 * inside a scroll area and then hands the dialog to FitFrameOnScreen. DialogFitter, installed on
 * the application by KeepDialogsOnScreen, calls it for each dialog shown, except file dialogs and
 * message boxes.
 */
#include "ui/DialogHelpers.h"

#include <QFileDialog>

#include "ui/FormLanguage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

void SetCommandOKCancelCaption(QWidget* form)
{
    if (!form)
        return;
    if (auto* ok = form->findChild<QAbstractButton*>(QStringLiteral("CommandOK")))
        ok->setText(QGetLangText(101));
    if (auto* cancel = form->findChild<QAbstractButton*>(QStringLiteral("CommandCancel")))
        cancel->setText(QGetLangText(102));
}

QString GetComboListText(const QComboBox* list, const QString& text)
{
    if (!list || list->count() == 0)
        return QString();
    // Only an exact, case-sensitive match counts; findText gives -1 otherwise, and the list then
    // falls back to its first item.
    const int i = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return list->itemText(i >= 0 ? i : 0);
}

QString GetComboListByIndex(const QComboBox* list, int index)
{
    if (!list || list->count() == 0)
        return QString();
    return list->itemText(index >= 0 && index < list->count() ? index : 0);
}

QString GetComboTextByIndex(int index, const QComboBox* list, int defIndex)
{
    if (!list)
        return QString();
    // defIndex is not range-checked: itemText of a position outside the list is the empty text,
    // which is also what an empty list gives.
    return list->itemText(index >= 0 && index < list->count() ? index : defIndex);
}

int GetComboIndex(const QComboBox* list, const QString& text, int defIndex)
{
    if (!list || list->count() == 0 || text.isEmpty())
        return defIndex;
    const int i = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Unlike the empty cases above, a text that matches no item gives 0, not defIndex.
    return i >= 0 ? i : 0;
}

void AddComboItem(QComboBox* list, const QString& text)
{
    if (!list)
        return;
    if (list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        list->addItem(text);
}

QString ChooseFileName(QWidget* parent, bool saving, const QString& fileName, const QString& filter)
{
    QFileDialog dialog(parent);
    // Qt's own dialog rather than the platform's, so FitFrameOnScreen below acts on a widget
    // window.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    // exec() shows the dialog, so the fitter is attached before it in order to see the Show event.
    FitFrameOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives the empty text when no file was selected.
    return dialog.selectedFiles().value(0);
}

QRect FitInto(QRect frame, const QRect& area)
{
    // Bounding the size first keeps the clamp's upper limit at or above its lower one, as
    // std::clamp requires. Example: in area 0,0 1920x1080, a 400x300 frame at 1800,100 gets left
    // clamped to at most 1920 - 400 = 1520; top stays 100.
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
    return frame;
}

namespace {

// Watches one window until its frame is known and fits it.
class FrameFitter : public QObject {
public:
    // Parented to the window, so it is destroyed with the window if it never finishes.
    FrameFitter(QWidget* window, const QRect& frame) : QObject(window), window_(window), wanted_(frame)
    {
        window->installEventFilter(this);
    }

    void Fit(bool last)
    {
        // busy_ keeps the Move and Resize events that resize() and move() below may deliver during
        // this call from starting a second fit. A hidden window has no frame to measure.
        if (busy_ || !window_->isVisible())
            return;
        const QScreen* screen = window_->screen();
        if (!screen)
            return;
        const QRect outer = window_->frameGeometry();
        const QRect inner = window_->geometry();
        // A null wanted_ keeps the frame the window was shown with.
        const QRect target = FitInto(wanted_.isNull() ? outer : wanted_, screen->availableGeometry());
        if (outer != target) {
            busy_ = true;
            // resize() takes the client size, so the frame margins (frame size minus client size)
            // are taken off the target size.
            window_->resize(target.size() - (outer.size() - inner.size()));
            window_->move(target.topLeft());  // a window's position is that of its frame
            busy_ = false;
        }
        // Done once the window system has framed the window, or has made
        // it active without a frame.
        if (outer != inner || last) {
            window_->removeEventFilter(this);
            deleteLater();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            Fit(event->type() == QEvent::WindowActivate);
            break;
        default:
            break;
        }
        // The event is never consumed; the window still handles it.
        return false;
    }

private:
    QWidget* window_;
    QRect wanted_;
    bool busy_ = false;
};

}  // namespace

void FitFrameOnScreen(QWidget* window, const QRect& frame)
{
    if (!window || !window->isWindow())
        return;
    // Only one fitter per window: an earlier one is removed so that its wanted frame cannot fight
    // the new one.
    for (QObject* child : window->children())
        if (auto* earlier = dynamic_cast<FrameFitter*>(child)) {
            window->removeEventFilter(earlier);
            delete earlier;
        }
    auto* fitter = new FrameFitter(window, frame);
    // A window that is already visible gets no further Show event, so it is fitted at once.
    if (window->isVisible())
        fitter->Fit(false);
}

bool FitDialogOnScreen(QWidget* dialog)
{
    if (!dialog || !dialog->isWindow() || !dialog->screen())
        return false;
    static const QString kArea = QStringLiteral("DialogScrollArea");
    // A dialog already wrapped, as on its second Show, has this area and is left alone.
    if (dialog->findChild<QScrollArea*>(kArea, Qt::FindDirectChildrenOnly))
        return false;
    const QSize margins = dialog->frameGeometry().size() - dialog->geometry().size();
    // room is the client size that fits inside the available area once the frame margins are
    // counted.
    const QSize room = dialog->screen()->availableGeometry().size() - margins;
    const QSize content = dialog->size();
    if (content.width() <= room.width() && content.height() <= room.height())
        return false;

    // The tab order and the focus as the dialog has them.
    QList<QPointer<QWidget>> chain;
    // Recorded before reparenting, which changes the focus chain. QPointer turns any control
    // deleted meanwhile into null, which the loops below skip.
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain())
        chain.append(w);
    QPointer<QWidget> focused = dialog->focusWidget();

    // Every control moves, where it is, onto a page the size of the dialog.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DialogPage"));
    if (QLayout* layout = dialog->layout())
        page->setLayout(layout);  // takes the layout with the controls it places
    // Taken as a copy, since setParent below removes each child from the dialog's list while it is
    // being walked.
    const QObjectList children = dialog->children();
    for (QObject* child : children) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        // Read before setParent, which hides a widget. The geometry is kept, so each control keeps
        // its place, now relative to the page.
        const bool visible = !w->isHidden();
        const QRect at = w->geometry();
        w->setParent(page);
        w->setGeometry(at);
        w->setVisible(visible);
    }
    // The page keeps the dialog's whole former size, so the scroll area scrolls over all of it.
    page->setFixedSize(content);

    auto* area = new QScrollArea;
    area->setObjectName(kArea);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    // Clears any fixed size so the dialog can be made smaller than its content.
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);

    // Room for the scroll bar of each direction that scrolls.
    const int bar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    // Example: content 800x1200 in room 1900x1000 scrolls only vertically, so wanted becomes (800
    // + bar)x1200, bounded to (800 + bar)x1000.
    QSize wanted = content;
    if (content.height() > room.height())
        wanted.rwidth() += bar;
    if (content.width() > room.width())
        wanted.rheight() += bar;
    dialog->resize(wanted.boundedTo(room));

    // The whole chain again, controls that take no focus now included (an
    // option button may take it later): setTabOrder passes over a control
    // without focus, so each is given one for the while.
    std::vector<std::pair<QWidget*, Qt::FocusPolicy>> policies;
    for (const QPointer<QWidget>& w : chain)
        if (w && w->focusPolicy() == Qt::NoFocus) {
            policies.emplace_back(w, Qt::NoFocus);
            w->setFocusPolicy(Qt::TabFocus);
        }
    // Pairs with a deleted control, or a control no longer inside the dialog, are skipped.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        if (chain[i] && chain[i + 1] && dialog->isAncestorOf(chain[i]) && dialog->isAncestorOf(chain[i + 1]))
            QWidget::setTabOrder(chain[i], chain[i + 1]);
    for (const auto& [w, policy] : policies)
        w->setFocusPolicy(policy);
    if (focused && dialog->isAncestorOf(focused)) {
        focused->setFocus();
        area->ensureWidgetVisible(focused);
    }
    // The outer frame is then also kept on the screen once the window system has framed it.
    FitFrameOnScreen(dialog);
    return true;
}

namespace {

// Fits each dialog of the application as it is shown.
class DialogFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // As the application's filter it sees the Show events of every object, so only top-level
        // dialogs are taken.
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            // File dialogs and message boxes size themselves to fit.
            if (dialog && dialog->isWindow() && !qobject_cast<QFileDialog*>(dialog) &&
                !qobject_cast<QMessageBox*>(dialog))
                FitDialogOnScreen(dialog);
        }
        return false;
    }
};

}  // namespace

void KeepDialogsOnScreen(bool on)
{
    // The QPointer becomes null when the fitter is deleted, so it can be turned on again. Turning
    // it on while it exists installs nothing more.
    static QPointer<DialogFitter> fitter;
    if (on && !fitter && qApp) {
        fitter = new DialogFitter(qApp);
        qApp->installEventFilter(fitter);
    } else if (!on && fitter) {
        // Deleting the object also removes it as the application's event filter.
        delete fitter.data();
    }
}
