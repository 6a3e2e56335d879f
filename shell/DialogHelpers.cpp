/*
 * Helpers shared by the dialogs: OK and Cancel captions, combo-box lookups that fall back to an
 * entry instead of failing, and a file chooser. A null widget makes each function do nothing or
 * return an empty or default value.
 */
#include "shell/DialogHelpers.h"

#include <QFileDialog>

#include "shell/FormLanguage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QWidget>

void SetCommandOKCancelCaption(QWidget* form)
{
    if (!form)
        return;
    // The buttons are found by object name, so a dialog gets these captions only if its buttons
    // are named exactly CommandOK and CommandCancel.
    if (auto* ok = form->findChild<QAbstractButton*>(QStringLiteral("CommandOK")))
        ok->setText(QGetLangText(101));
    if (auto* cancel = form->findChild<QAbstractButton*>(QStringLiteral("CommandCancel")))
        cancel->setText(QGetLangText(102));
}

QString GetComboListText(const QComboBox* list, const QString& text)
{
    if (!list || list->count() == 0)
        return QString();
    // The match is exact and case-sensitive: with items "A" and "B", the text "b" finds nothing
    // and "A" comes back.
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
    // Unlike GetComboListByIndex, an empty list is allowed here; with three items, index 5 and
    // defIndex 1 give the second item, and a defIndex with no item gives an empty string.
    return list->itemText(index >= 0 && index < list->count() ? index : defIndex);
}

int GetComboIndex(const QComboBox* list, const QString& text, int defIndex)
{
    if (!list || list->count() == 0 || text.isEmpty())
        return defIndex;
    const int i = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Empty text or an empty list give defIndex, but text that is not found gives 0, the first
    // entry.
    return i >= 0 ? i : 0;
}

void AddComboItem(QComboBox* list, const QString& text)
{
    if (!list)
        return;
    // A text already in the list is never added a second time.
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
        // With this option the dialog does not ask before an existing file is picked for saving.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    // Cancel yields an empty string, which callers read as no file chosen.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
