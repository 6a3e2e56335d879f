#include "ui/DialogHelpers.h"

#include <QFileDialog>

#include "ui/FormLanguage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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
    return list->itemText(index >= 0 && index < list->count() ? index : defIndex);
}

int GetComboIndex(const QComboBox* list, const QString& text, int defIndex)
{
    if (!list || list->count() == 0 || text.isEmpty())
        return defIndex;
    const int i = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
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
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (saving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    FitFrameOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QRect FitInto(QRect frame, const QRect& area)
{
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
    return frame;
}

namespace {

// Watches one window until its frame is known and fits it.
class FrameFitter : public QObject {
public:
    FrameFitter(QWidget* window, const QRect& frame) : QObject(window), window_(window), wanted_(frame)
    {
        window->installEventFilter(this);
    }

    void Fit(bool last)
    {
        if (busy_ || !window_->isVisible())
            return;
        const QScreen* screen = window_->screen();
        if (!screen)
            return;
        const QRect outer = window_->frameGeometry();
        const QRect inner = window_->geometry();
        const QRect target = FitInto(wanted_.isNull() ? outer : wanted_, screen->availableGeometry());
        if (outer != target) {
            busy_ = true;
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
    for (QObject* child : window->children())
        if (auto* earlier = dynamic_cast<FrameFitter*>(child)) {
            window->removeEventFilter(earlier);
            delete earlier;
        }
    auto* fitter = new FrameFitter(window, frame);
    if (window->isVisible())
        fitter->Fit(false);
}
