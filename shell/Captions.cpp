/*
 * Keeps text ids on Qt objects as a dynamic property and fills captions from section [OTHER] of
 * the English language file. ApplyTextIds visits a window and all its descendants. For each object
 * holding a non-zero id, it looks up the text and puts it where that kind of control shows its
 * caption. Each lookup opens and scans the file again.
 */
#include "shell/Captions.h"

#include "core/AppPath.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

void SetTextId(QObject* control, int id)
{
    if (control)
        control->setProperty(kTextIdProperty, id);
}

int TextIdOf(const QObject* control)
{
    if (!control)
        return 0;
    bool ok = false;
    // A missing property, or one that does not convert to an int, gives 0, the same as no id.
    const int id = control->property(kTextIdProperty).toInt(&ok);
    return ok ? id : 0;
}

QString LangText(int id)
{
    // Section [OTHER] of the English language file, read as the profile calls read it.
    QFile file(QString::fromStdString(AppFile("language/english.ini")));
    // When the file cannot be opened, every id gives an empty text.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = QByteArray::number(id);
    bool inSection = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith('[')) {
            const int end = line.indexOf(']');
            // The section name is matched after trimming and upper-casing, so "[other]" counts.
            // Any other section header turns matching off again.
            inSection = end > 0 && line.mid(1, end - 1).trimmed().toUpper() == "OTHER";
            continue;
        }
        if (!inSection)
            continue;
        const int eq = line.indexOf('=');
        // The key is compared with the id as decimal text. Lines without '=', or starting with it,
        // are skipped. The first matching line wins.
        if (eq <= 0 || line.left(eq).trimmed() != key)
            continue;
        // The value is trimmed, cut to 254 characters and read as Latin-1.
        return QString::fromLatin1(line.mid(eq + 1).trimmed().left(254));
    }
    return {};
}

namespace {
void ApplyTo(QObject* control)
{
    const int id = TextIdOf(control);
    // Objects without an id keep their caption; an id whose text is missing gets an empty caption.
    if (id == 0)
        return;
    const QString text = LangText(id);
    // The order of the checks decides which text is set. A label, button or group box that is
    // itself a window gets its own text, and only other windows get a window title.
    if (auto* action = qobject_cast<QAction*>(control))
        action->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* widget = qobject_cast<QWidget*>(control); widget && widget->isWindow())
        widget->setWindowTitle(text);
}
}  // namespace

void ApplyTextIds(QWidget* form)
{
    if (!form)
        return;
    ApplyTo(form);
    for (QObject* child : form->findChildren<QObject*>())
        ApplyTo(child);
}

int CurrentLangIndex()
{
    // With the index fixed at 1, DataFileTypeName always takes its default branch.
    return 1;  // every run is in English
}

QString DataFileTypeName()
{
    switch (CurrentLangIndex()) {
    case 2: return QStringLiteral("数据文件");
    case 3: return QStringLiteral("資料檔案");
    default: return QStringLiteral("Data File");
    }
}
