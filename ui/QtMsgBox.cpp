/*
 * Routes the program's message requests through SetMsgHandler to a modal QMessageBox and converts
 * the buttons both ways. The style word picks the icon, the buttons from MsgButtonsOf and the
 * default button. The handler returns the vb answer code of the button that was pressed.
 */
#include "ui/QtMsgBox.h"

#include "core/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {
QMessageBox::StandardButton ToStandard(int answer)
{
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    // Codes outside the seven known answers add no standard button.
    default: return QMessageBox::NoButton;
    }
}

int FromStandard(int button)
{
    switch (button) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    // Any button outside the seven maps to Cancel.
    default: return vbCancel;
    }
}
}  // namespace

void InstallQtMsgBox(QWidget* parent)
{
    // The guarded pointer turns null if the parent is destroyed, so later boxes open over the
    // active window instead.
    QPointer<QWidget> owner(parent);
    SetMsgHandler([owner](const MsgRequest& req) -> int {
        QMessageBox box(owner ? owner.data() : QApplication::activeWindow());
        box.setWindowTitle(QString::fromStdString(req.title));
        box.setText(QString::fromStdString(req.prompt));
        // Only the icon field of the style is compared here. Any other value leaves the box
        // without an icon.
        switch (req.style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        const std::vector<int> buttons = MsgButtonsOf(req.style);
        for (int b : buttons)
            box.addButton(ToStandard(b));
        // DefaultButton3 is tested first. For a two-button Yes/No style with DefaultButton3, def
        // becomes 2, which is not below 2, so it falls back to the first button.
        size_t def = (req.style & vbDefaultButton3) ? 2 : (req.style & vbDefaultButton2) ? 1 : 0;
        if (def >= buttons.size())
            def = 0;
        box.setDefaultButton(ToStandard(buttons[def]));
        // Escape answers Cancel where there is one, else the only button.
        for (int b : buttons)
            if (b == vbCancel || buttons.size() == 1)
                box.setEscapeButton(ToStandard(b));
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        // The box closed without a button is taken as the only button's answer, or otherwise as
        // Cancel.
        if (!clicked)
            return buttons.size() == 1 ? buttons.front() : vbCancel;
        return FromStandard(box.standardButton(clicked));
    });
}
