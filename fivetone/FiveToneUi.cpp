/*
 * Converts between record bytes, language texts and Qt strings, and gives the five-tone dialogs
 * their shared control helpers. Language texts are decoded as UTF-8, while record bytes map one to
 * one onto characters through Latin-1, so Latin1 and Bytes carry byte values 0..255 both ways. The
 * list helpers never leave a filled list without a selection: a missing index or text falls back
 * to item 0. AfterFocusChange defers a check to the event loop and holds the form only through a
 * guarded pointer.
 */
#include "fivetone/FiveToneUi.h"

#include "ui/ControlEvents.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int kLabelGap = 100;  // twips between a label and its control
}

QString U8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Latin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

void PlaceLabelLeftOf(QLabel* label, const QWidget* control)
{
    label->adjustSize();
    const QRect box = control->geometry();
    // The label takes the control's top and height, so vertical centring lines both texts up.
    label->setGeometry(box.x() - label->width() - TwipsToPx(kLabelGap), box.y(), label->width(), box.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void SetListItems(QComboBox* list, const std::vector<std::string>& items)
{
    KeepListIndex(list);
    list->clear();
    QStringList texts;
    for (const std::string& item : items)
        texts << U8(item);
    list->addItems(texts);
}

void SelectOrFirst(QComboBox* list, int index)
{
    if (list->count() == 0)
        return;
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

void SelectText(QComboBox* list, const QString& text)
{
    if (list->count() == 0)
        return;
    const int i = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(i >= 0 ? i : 0);
}

void AfterFocusChange(QWidget* form, std::function<void()> check)
{
    QPointer<QWidget> guard(form);
    QTimer::singleShot(0, form, [guard, check = std::move(check)] {
        if (!guard || !guard->isVisible())
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != guard)
            return;
        check();
    });
}
