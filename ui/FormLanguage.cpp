/*
 * Translates a window's texts from text ids and replaces them with QGetLangText's text. An id
 * comes from the kTextIdProperty property, or from a text or tab data that is a plain number.
 * LoadFormLanguage sets the title and a font from texts 20 and 21, and gathers the window's
 * widgets and actions once through Controls. It then passes each widget to ApplyWidget and each
 * action to ApplyAction. Child windows other than menus belong to other forms and are left alone.
 */
#include "ui/FormLanguage.h"

#include "core/CNumber.h"
#include "core/LangText.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace {
std::optional<int> IdOfText(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored. Anything else that is not a whole number, the empty text
    // included, gives no id: " 12 " gives 12, "Open" none.
    const int id = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

std::optional<int> IdOf(const QObject* o)
{
    const QVariant v = o->property(kTextIdProperty);
    if (!v.isValid())
        return std::nullopt;
    return IdOfText(v.toString());
}

struct Controls {
    QList<QWidget*> widgets;
    QList<QAction*> actions;
    // seen holds both widgets and actions, so an action reached both as a child and through a
    // widget's actions() is collected once.
    QSet<QObject*> seen;

    void AddAction(QAction* a)
    {
        if (a && !seen.contains(a)) {
            seen.insert(a);
            actions.append(a);
        }
    }
    // Every control below o that belongs to the window: child windows other
    // than menus are other forms and are skipped.
    void Walk(QObject* o)
    {
        for (QObject* child : o->children()) {
            if (auto* a = qobject_cast<QAction*>(child)) {
                AddAction(a);
                continue;
            }
            if (auto* w = qobject_cast<QWidget*>(child)) {
                if (w->isWindow() && !qobject_cast<QMenu*>(w))
                    continue;
                // The subtree of a widget that was already seen is not walked again.
                if (seen.contains(w))
                    continue;
                seen.insert(w);
                widgets.append(w);
                for (QAction* a : w->actions())
                    AddAction(a);
            }
            Walk(child);  // also through non-widget owners such as action groups
        }
    }
};

// A tooltip that holds a number above 0 is replaced by that id's text.
template <typename SetTip>
void ApplyTip(const QString& tip, SetTip setTip)
{
    // A tooltip of 0, a negative number or ordinary text is left as it is.
    if (auto id = IdOfText(tip); id && *id > 0)
        setTip(QGetLangText(*id));
}

void ApplyAction(QAction* a)
{
    // A property id is used whatever its sign, unlike widgets and tooltips, which need one above
    // 0.
    if (auto id = IdOf(a)) {
        a->setText(QGetLangText(*id));
    } else if (auto fromText = IdOfText(a->text())) {
        a->setProperty(kTextIdProperty, *fromText);
        a->setText(QGetLangText(*fromText));
    }
    ApplyTip(a->toolTip(), [a](const QString& t) { a->setToolTip(t); });
}

void ApplyTabs(QTabBar* bar, QTabWidget* owner)
{
    for (int i = 0; i < bar->count(); ++i) {
        std::optional<int> id;
        // A tab widget's ids sit on its pages; a bare tab bar's ids sit in each tab's data.
        if (owner && owner->widget(i))
            id = IdOf(owner->widget(i));
        else if (bar->tabData(i).isValid())
            id = IdOfText(bar->tabData(i).toString());
        if (id)
            bar->setTabText(i, QGetLangText(*id));
        ApplyTip(bar->tabToolTip(i), [bar, i](const QString& t) { bar->setTabToolTip(i, t); });
    }
}

void ApplyWidget(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (auto id = IdOf(label))
            label->setText(QGetLangText(*id));
        // Labels take an id of any sign and return before their tooltip is translated.
        return;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        ApplyTabs(tabs->tabBar(), tabs);
    } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
        // A tab widget's own bar was already done together with the tab widget, so it is not done
        // twice.
        if (!qobject_cast<QTabWidget*>(bar->parentWidget()))
            ApplyTabs(bar, nullptr);
        return;
    }
    if (auto id = IdOf(w); id && *id > 0) {
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(QGetLangText(*id));
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            box->setTitle(QGetLangText(*id));
    }
    ApplyTip(w->toolTip(), [w](const QString& t) { w->setToolTip(t); });
}

void SetButtonText(QWidget* form, const char* name, const ButtonCaptionTable& table)
{
    if (!form)
        return;
    if (auto* b = form->findChild<QAbstractButton*>(QString::fromLatin1(name)))
        b->setText(QString::fromStdString(ButtonCaption(table)));
}
}  // namespace

QString QGetLangText(int textId) { return QString::fromStdString(GetLangText(textId)); }

void LoadFormLanguage(QWidget* form)
{
    if (!form)
        return;
    if (auto id = IdOf(form))
        form->setWindowTitle(QGetLangText(*id));

    QFont font = form->font();
    const QString family = QGetLangText(20);
    if (!family.isEmpty())
        font.setFamily(family);
    // Text 21 is the point size. It is used only when it parses and rounds to 1 through 999;
    // otherwise the form's size stays.
    if (auto size = ParseDouble(GetLangText(21))) {
        const long long points = RoundHalfEvenToInt(*size);
        if (points > 0 && points < 1000)
            font.setPointSize(static_cast<int>(points));
    }
    // Set on the form, the font reaches its child widgets by inheritance.
    form->setFont(font);

    Controls controls;
    // The form is marked seen so that it is not handled as one of its own controls; its title was
    // set above.
    controls.seen.insert(form);
    for (QAction* a : form->actions())
        controls.AddAction(a);
    controls.Walk(form);
    for (QWidget* w : controls.widgets) {
        if (qobject_cast<QMenu*>(w))
            w->setFont(font);  // menus are windows of their own and do not inherit it
        ApplyWidget(w);
    }
    for (QAction* a : controls.actions)
        ApplyAction(a);
}

void SetCommonButtonCaptions(QWidget* form)
{
    SetCloseButtonCaption(form);
    SetHelpButtonCaption(form);
}

void SetCloseButtonCaption(QWidget* form) { SetButtonText(form, "CommandClose", CloseCaption); }

void SetHelpButtonCaption(QWidget* form) { SetButtonText(form, "CommandHelp", HelpCaption); }
