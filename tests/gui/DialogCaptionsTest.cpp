// Every dialog, opened over the main window in the font it shows on this
// platform: each caption of a label, check box, option button, button or
// frame fits its control and its container, and no caption runs into a
// neighbouring control.
#include "channels/FrmCHBatch.h"
#include "channels/FrmCHEdit.h"
#include "core/BatchFun.h"
#include "fivetone/Frm5Tone.h"
#include "fivetone/Frm5ToneDefTS.h"
#include "fivetone/FrmSpecial.h"
#include "functions/FrmAlert.h"
#include "functions/FrmCommuBook.h"
#include "functions/FrmEMG.h"
#include "functions/FrmOption.h"
#include "functions/FrmScan.h"
#include "link/FrmComSet.h"
#include "link/FrmPassWord.h"
#include "link/FrmProgress.h"
#include "printing/FrmPrintList.h"
#include "printing/PrintTexts.h"
#include "shell/FrmAbout.h"
#include "shell/FrmInit.h"
#include "shell/FrmLanguage.h"
#include "shell/FrmModel.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmDTMFSpecial.h"
#include "tests/gui/MainFormFixture.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Room a caption keeps from a neighbour, in pixels.
constexpr int kGap = 2;

std::string Name(const QWidget* w)
{
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString();
}

// A control inside another control (a list's box, a table's header, a
// spin box's editor): its parent lays it out, not the dialog.
bool IsPartOfAControl(const QWidget* w, const QWidget* dialog)
{
    for (const QWidget* p = w->parentWidget(); p && p != dialog; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QTabBar*>(p)
            || qobject_cast<const QLineEdit*>(p))
            return true;
    return qobject_cast<const QTabBar*>(w) != nullptr;
}

// The rectangle a caption is drawn in, in the parent's coordinates, and the
// width the caption needs; nothing for a control without a caption.
struct Caption {
    QRect area;
    int needed = 0;
    int width = 0;
};

std::optional<Caption> CaptionOf(const QWidget* w)
{
    const QRect g = w->geometry();
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return std::nullopt;
        const QSize hint = label->sizeHint();
        if (label->wordWrap()) {
            // Wrapped text needs the height of its lines at the label's width.
            const int height = label->heightForWidth(g.width());
            return Caption{g, height <= g.height() ? 0 : g.width() + 1, g.width()};
        }
        const QRect area = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                               QSize(std::min(hint.width(), g.width()), std::min(hint.height(), g.height())), g);
        return Caption{area, hint.width(), g.width()};
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        auto* button = qobject_cast<const QAbstractButton*>(w);
        if (button->text().isEmpty())
            return std::nullopt;
        // The indicator and the text, the height of a line of text.
        const QSize hint = w->sizeHint();
        const int height = w->fontMetrics().height();
        const QRect area = QStyle::alignedRect(w->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                               QSize(std::min(hint.width(), g.width()), std::min(height, g.height())), g);
        return Caption{area, hint.width(), g.width()};
    }
    if (auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty())
            return std::nullopt;
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
        return Caption{g, button->fontMetrics().horizontalAdvance(text) + margin + 4, g.width()};
    }
    if (auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return std::nullopt;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = box->alignment();
        option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        return Caption{label.translated(g.topLeft()), label.right() + 1, g.width()};
    }
    return std::nullopt;
}

// Faults of the dialog as it is shown now, added to `faults`.
void CheckCaptions(const QWidget* dialog, std::set<std::string>& faults)
{
    std::vector<const QWidget*> shown;
    for (const QWidget* w : dialog->findChildren<QWidget*>())
        if (w->isVisibleTo(dialog) && !w->isWindow() && !IsPartOfAControl(w, dialog))
            shown.push_back(w);
    const std::string form = Name(dialog) + ": ";

    for (const QWidget* w : shown) {
        const std::optional<Caption> c = CaptionOf(w);
        if (!c)
            continue;
        if (c->needed > c->width)
            faults.insert(form + Name(w) + " clips its caption (" + std::to_string(c->needed) + " > "
                          + std::to_string(c->width) + ")");
        const QRect inside = w->parentWidget()->rect();
        if (c->area.left() < 0 || c->area.right() > inside.right())
            faults.insert(form + Name(w) + " has its caption outside " + Name(w->parentWidget()));
        for (const QWidget* other : shown) {
            if (other == w || other->parentWidget() != w->parentWidget())
                continue;
            // A frame holds its neighbours: only its caption counts.
            std::optional<Caption> theirs = CaptionOf(other);
            QRect rect = other->geometry();
            if (qobject_cast<const QGroupBox*>(other)) {
                if (!theirs)
                    continue;
                rect = theirs->area;
            } else if (theirs && !qobject_cast<const QPushButton*>(other)) {
                rect = theirs->area;
            }
            if (c->area.adjusted(-kGap, 0, kGap, 0).intersects(rect))
                faults.insert(form + std::min(Name(w), Name(other)) + " meets " + std::max(Name(w), Name(other)));
        }
        // A caption under the title of the frame it stands in.
        if (auto* frame = qobject_cast<const QGroupBox*>(w->parentWidget())) {
            const std::optional<Caption> title = CaptionOf(frame);
            if (title && c->area.intersects(title->area.translated(-frame->pos())))
                faults.insert(form + Name(w) + " meets the caption of " + Name(frame));
        }
    }
}

// Every page of every tab control of the dialog in turn.
void CheckEveryTab(QWidget* dialog, std::set<std::string>& faults)
{
    CheckCaptions(dialog, faults);
    for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            CheckCaptions(dialog, faults);
        }
        tabs->setCurrentIndex(current);
    }
}

class DialogCaptionsTest : public MainFormFixture {
protected:
    std::set<std::string> faults;

    template <class Dialog>
    void Check(Dialog& d, const std::function<void(Dialog&)>& nextState = {})
    {
        d.show();
        QApplication::processEvents();
        CheckEveryTab(&d, faults);
        if (nextState) {
            nextState(d);
            QApplication::processEvents();
            CheckEveryTab(&d, faults);
        }
        d.hide();
        QApplication::processEvents();
    }
    // A dialog of its own over the main window.
    template <class Dialog>
    void CheckDialog()
    {
        Dialog d(form.get());
        Check(d);
    }
};

TEST_F(DialogCaptionsTest, EveryCaptionFitsAndKeepsClearOfItsNeighbours)
{
    MsgScript script;
    InitPrintLanguageText();
    Channels({1, 2});
    EditFreNo = 1;
    const BatchFunFlagsType flags = BatchFunFlags;
    BatchFunFlags.fill(1);

    {
        // The item page with every item the user can tick ticked, then the
        // value page with all their rows.
        FrmCHBatch d(form.get());
        Check<FrmCHBatch>(d, [](FrmCHBatch& b) {
            b.CommandFun->click();
            for (QCheckBox* item : b.Check2)
                if (item->isVisibleTo(&b))
                    item->setChecked(true);
        });
        Check<FrmCHBatch>(d, [](FrmCHBatch& b) { b.CommandFun->click(); });
    }
    BatchFunFlags = flags;
    CheckDialog<FrmCHEdit>();
    CheckDialog<FrmOption>();
    CheckDialog<FrmScan>();
    CheckDialog<FrmAlert>();
    CheckDialog<FrmCommuBook>();
    CheckDialog<FrmEMG>();
    {
        FrmDTMF d(form.get());
        Check(d);
        FrmDTMFSpecial special(d, &d);
        Check(special);
    }
    CheckDialog<Frm2Tone>();
    {
        Frm5Tone d(form.get());
        Check(d);
        FrmSpecial special(&d);
        Check(special);
    }
    CheckDialog<Frm5ToneDefTS>();
    CheckDialog<FrmModel>();
    CheckDialog<FrmComSet>();
    CheckDialog<FrmPassWord>();
    {
        FrmProgress d({}, form.get());
        Check(d);
    }
    CheckDialog<FrmAbout>();
    CheckDialog<FrmLanguage>();
    CheckDialog<FrmPrintList>();
    CheckDialog<FrmInit>();

    EXPECT_EQ(std::vector<std::string>(faults.begin(), faults.end()), std::vector<std::string>{});
}

}  // namespace
