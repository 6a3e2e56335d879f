// Drives the program's own file dialog in a save: chooses a name in it and
// presses its accept button, and answers the question the dialog itself asks
// before it replaces an existing file (a QMessageBox of its own, not one of
// the message-box service).
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

struct SaveDialogRun {
    bool shown = false;        // a file dialog opened
    bool asked = false;        // it asked before replacing the file
    bool askedByIt = false;    // the question box is the file dialog's child
    QString question;          // the question's text
    bool stayedOpen = false;   // the file dialog was still open after the answer (then cancelled)
};

// Once the next file dialog is open: chooses path in it and accepts it; a
// question it asks is answered with answer. A dialog still open after that is
// cancelled. run holds what was seen when the command has returned.
inline void ChooseInSaveDialog(const QString& path, QMessageBox::StandardButton answer, SaveDialogRun& run)
{
    QTimer::singleShot(0, [path, answer, &run] {
        QPointer<QFileDialog> dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        run.shown = true;
        // The dialog's question runs its own event loop: answer it from there.
        QTimer::singleShot(0, dialog, [dialog, answer, &run] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            run.asked = true;
            run.askedByIt = box->parent() == dialog;
            run.question = box->text();
            if (QAbstractButton* button = box->button(answer))
                button->click();
            else
                box->reject();
        });
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog.data())->accept();  // as its Save button does
        if (dialog && dialog->isVisible()) {
            run.stayedOpen = true;
            dialog->reject();
        }
    });
}

// What a save onto the existing file `name` answered with No must show: the
// file dialog opened, asked by a question box of its own that names the
// file, and stayed open for another name.
inline void ExpectAskedAndKeptOpen(const SaveDialogRun& run, const QString& name)
{
    EXPECT_TRUE(run.shown);
    EXPECT_TRUE(run.asked);
    EXPECT_TRUE(run.askedByIt);
    EXPECT_NE(run.question.indexOf(name), -1) << run.question.toStdString();
    EXPECT_TRUE(run.stayedOpen);
}
