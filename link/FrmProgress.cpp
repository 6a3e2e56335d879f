#include "link/FrmProgress.h"

#include "core/Globals.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

#include <stdexcept>

namespace {

// Layout in twips.
constexpr int kWidth = 5400;
constexpr int kHeight = 1500;
constexpr int kLabelTop = 240;
constexpr int kLabelHeight = 300;
constexpr int kLabel2Left = 3600;
constexpr int kLabel2Width = 900;
constexpr int kLabelGap = 60;  // between the right edge of Label1 and Label2: a space's room
constexpr int kBarLeft = 240;
constexpr int kBarTop = 720;
constexpr int kBarWidth = 4920;
constexpr int kBarHeight = 360;

QString Utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

FrmProgress::FrmProgress(std::function<void()> sendProgram, QWidget* parent)
    : QDialog(parent), sendProgram_(std::move(sendProgram))
{
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setFixedSize(TwipsToPx(kWidth), TwipsToPx(kHeight));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(TwipsToPx(kLabel2Left), TwipsToPx(kLabelTop), TwipsToPx(kLabel2Width),
                        TwipsToPx(kLabelHeight));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(TwipsToPx(kBarLeft), TwipsToPx(kBarTop), TwipsToPx(kBarWidth),
                              TwipsToPx(kBarHeight));

    Form_Load();
}

void FrmProgress::Form_Load()
{
    try {
        try {
            ChangShowByLanguage();
        } catch (...) {
            MsgBox("ProgressChangShowByLanguageError", vbOKOnly);
        }
        try {
            justSize();
        } catch (...) {
            MsgBox("ProgressjustSizeError", vbOKOnly);
        }
        ProgressBar1->setValue(0);
        Label2->setText(QStringLiteral("0%"));
        if ((CommMode == 1 || CommMode == 2) && sendProgram_) {
            sendProgram_();
            started_ = true;
        }
    } catch (...) {
        MsgBox("ProgressForm_LoadError", vbOKOnly);
    }
}

void FrmProgress::ChangShowByLanguage()
{
    if (CommMode != 1 && CommMode != 2)
        throw std::out_of_range("no progress title for this transfer mode");
    setWindowTitle(Utf8(LangMsg(MsgCommTitle[static_cast<std::size_t>(CommMode)])));
    Label1->setText(Utf8(LangMsg(MsgCompletion)));
}

void FrmProgress::justSize()
{
    Label1->adjustSize();
    const int width = Label1->width();
    Label1->setGeometry(Label2->x() - width - TwipsToPx(kLabelGap), TwipsToPx(kLabelTop), width,
                        TwipsToPx(kLabelHeight));
}

void FrmProgress::SetProgressValue(int32_t rValue)
{
    if (rValue < ProgressBar1->minimum() || rValue > ProgressBar1->maximum()) {
        MsgBox("SetProgressValueError", vbOKOnly);
        return;
    }
    // A new value makes the bar repaint itself at once, and the frame the
    // engine sends next would wait for the painting. With its updates held
    // back for the change, it is painted on the next pass of the event loop
    // instead, while that frame is on the line.
    ProgressBar1->setUpdatesEnabled(false);
    ProgressBar1->setValue(rValue);
    ProgressBar1->setUpdatesEnabled(true);
    Label2->setText(QString::number(rValue) + QLatin1Char('%'));
}

void FrmProgress::Unload()
{
    unloaded_ = true;
    done(QDialog::Accepted);
}

int FrmProgress::exec()
{
    if (unloaded_)
        return QDialog::Accepted;
    return QDialog::exec();
}

bool FrmProgress::MayClose() const
{
    // Only the engine ends an exchange that runs; a dialog whose load could
    // not start one may be closed by the user.
    return unloaded_ || !started_ || CommMode == 0;
}

void FrmProgress::closeEvent(QCloseEvent* event)
{
    if (MayClose())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void FrmProgress::reject()
{
    if (MayClose())
        QDialog::reject();
}
