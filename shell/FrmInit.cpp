#include "shell/FrmInit.h"

#include "core/AppPath.h"
#include "core/Globals.h"
#include "shell/Captions.h"
#include "shell/ControlEvents.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

bool WriteFactoryFresSetting(int value)
{
    // The profile rule: rewrite the key's line in its section, or add it at the
    // section's end (or a new section at the file's end); keep every other line.
    const QString path = QString::fromStdString(AppFile("language/mysetup.ini"));
    QByteArray content;
    {
        QFile in(path);
        if (in.open(QIODevice::ReadOnly))
            content = in.readAll();
    }
    const QByteArray eol = content.contains("\r\n") || content.isEmpty() ? QByteArray("\r\n") : QByteArray("\n");
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);

    const QByteArray entry = "FactoryFres=" + QByteArray::number(value);
    int sectionStart = -1;  // line after the section header
    int sectionEnd = -1;    // one past its last non-blank line
    int keyLine = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray t = lines[i].trimmed();
        if (t.startsWith('[')) {
            if (sectionStart >= 0)
                break;
            const int close = t.indexOf(']');
            if (close > 0 && t.mid(1, close - 1).trimmed().toLower() == "language") {
                sectionStart = i + 1;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (!t.isEmpty())
            sectionEnd = i + 1;
        const int eq = t.indexOf('=');
        if (keyLine < 0 && eq > 0 && t.left(eq).trimmed().toLower() == "factoryfres")
            keyLine = i;
    }
    if (keyLine >= 0)
        lines[keyLine] = entry;
    else if (sectionStart >= 0)
        lines.insert(sectionEnd, entry);
    else {
        lines.append("[language]");
        lines.append(entry);
    }

    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray& line : lines)
        out.write(line + eol);
    return out.error() == QFileDevice::NoError;
}

FrmInit::FrmInit(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmInit"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    for (QPushButton* b : {CommandOK, CommandCancel})
        b->setMinimumWidth(88);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(Check1);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    setMinimumWidth(300);

    connect(CommandOK, &QPushButton::clicked, this, &FrmInit::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmInit::CommandCancel_Click);
    SetDialogKeys(this);

    Form_Load();
}

void FrmInit::Form_Load()
{
    SetInitFormTexts();
    ShowFactoryFresOption();
}

void FrmInit::SetInitFormTexts()
{
    setWindowTitle(LangText(1411));
    Check1->setText(LangText(1412));
    CommandOK->setText(LangText(101));
    CommandCancel->setText(LangText(102));
}

void FrmInit::ShowFactoryFresOption()
{
    // 1 ticked, 2 greyed; anything else (also a value the box cannot show) clear.
    Check1->setTristate(FactoryFres == 2);
    Check1->setCheckState(FactoryFres == 1   ? Qt::Checked
                          : FactoryFres == 2 ? Qt::PartiallyChecked
                                             : Qt::Unchecked);
}

void FrmInit::CommandOK_Click()
{
    const Qt::CheckState state = Check1->checkState();
    FactoryFres = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
    WriteFactoryFresSetting(FactoryFres);
    accept();
}

void FrmInit::CommandCancel_Click()
{
    reject();
}
