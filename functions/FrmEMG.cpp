/*
 * Shows the embedded message record read-only: every text box and list is disabled, and the one
 * visible button closes the dialog. Construction creates the controls, arranges them with Qt
 * layouts in display order rather than index order, then fills the band list, sets captions and
 * copies EmbeddedMessage's fields into the boxes. Captions come from a local English and Chinese
 * table chosen by LangIndex instead of QGetLangText. ShowFrmEMG opens the dialog modally over the
 * active window.
 */
#include "functions/FrmEMG.h"

#include "core/BandText.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/RecordDefaults.h"
#include "core/Records.h"
#include "ui/ControlEvents.h"
#include "ui/FormLanguage.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Captions: English, Chinese.
struct Caption {
    const char* english;
    const char* chinese;
};

const Caption kTitle = {"Embedded Message", "嵌入信息"};
const Caption kFrame = {"Dealer Information", "经销商信息"};
const Caption kLabel2 = {"Area Code", "销售区号"};
// Indexed like Label1; entry 7 has no Chinese text, so that label shows nothing in Chinese. Labels
// 6 and 7 stack beside the description box.
const Caption kLabel1[14] = {
    {"Manufacture Code", "生产批号"},  // 0
    {"Radio Type", "机型"},            // 1
    {"Frequency", "频段"},             // 2
    {"Serial Number", "序列号"},       // 3
    {"Producted Date", "出厂日期"},    // 4
    {"Maintained Date", "维修日期"},   // 5
    {"Maintained", "维修原因"},        // 6
    {"Description", ""},               // 7
    {"Version", "固件版本"},           // 8
    {"User Code", "客户代码"},         // 9
    {"Dealer Code", "经销商代码"},     // 10
    {"Stock Date", "入库时间"},        // 11
    {"Sell Date", "销售时间"},         // 12
    {"Seller", "经手人"},              // 13
};

QString CaptionText(const Caption& c)
{
    // LangIndex 1 shows English, any other value Chinese; the source strings are UTF-8.
    return QString::fromUtf8(LangIndex == 1 ? c.english : c.chinese);
}

// Bytes of a record field, one character each.
QString Latin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Text1[4] is multi-line and the others single-line, so the text goes through whichever type the
// widget is; any other widget is left untouched.
void SetBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        SetText(line, text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(text);
}

}  // namespace

// Item index equals band number, since Form_Load adds bands 0.. in order.
QString EMGBandItem(int bandNo)
{
    return QString::fromStdString(GetBandName(bandNo));
}

FrmEMG::FrmEMG(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEMG"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Label2 = new QLabel(this);
    NameControl(Label2, QStringLiteral("Label2"));
    for (int i = 0; i < static_cast<int>(Label1.size()); ++i) {
        Label1[i] = new QLabel(this);
        NameControl(Label1[i], QStringLiteral("Label1"), i);
    }
    for (int i = 0; i < static_cast<int>(Text1.size()); ++i) {
        if (i == 4) {
            auto* box = new QPlainTextEdit(this);
            // Box 4 holds the description: three text lines tall plus a margin.
            box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 12);
            Text1[i] = box;
        } else {
            Text1[i] = new QLineEdit(this);
        }
        NameControl(Text1[i], QStringLiteral("Text1"), i);
        // Disabled because the dialog only displays the record.
        Text1[i]->setEnabled(false);
    }
    for (int i = 0; i < static_cast<int>(Combo1.size()); ++i) {
        Combo1[i] = new QComboBox(this);
        NameControl(Combo1[i], QStringLiteral("Combo1"), i);
        KeepListIndex(Combo1[i]);
        Combo1[i]->setEnabled(false);
    }
    Frame1 = new QGroupBox(this);
    NameControl(Frame1, QStringLiteral("Frame1"));
    CommandClose = new QPushButton(this);
    NameControl(CommandClose, QStringLiteral("CommandClose"));
    CommandHelp = new QPushButton(this);
    NameControl(CommandHelp, QStringLiteral("CommandHelp"));
    CommandHelp->setVisible(false);
    for (QPushButton* b : {CommandClose, CommandHelp})
        b->setMinimumWidth(88);

    // Labels right-aligned to their boxes, in the dialog's order from the top.
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    int row = 0;
    // Captures row by reference, so each call fills the next row of whichever grid it gets; row is
    // reset before the dealer grid.
    auto add = [&](QGridLayout* grid, QLabel* label, QWidget* box) {
        grid->addWidget(label, row, 0, right);
        grid->addWidget(box, row, 1);
        ++row;
    };
    // Boxes go in by meaning, not index: area code, manufacture code and user code first, then
    // type, band, serial number, dates and version.
    add(fields, Label2, Text1[0]);
    add(fields, Label1[0], Text1[6]);
    add(fields, Label1[9], Text1[7]);
    add(fields, Label1[1], Combo1[0]);
    add(fields, Label1[2], Combo1[1]);
    add(fields, Label1[3], Text1[1]);
    add(fields, Label1[4], Text1[2]);
    add(fields, Label1[5], Text1[3]);
    add(fields, Label1[8], Text1[5]);
    // Labels 6 and 7 stacked share the row of the tall description box.
    auto* description = new QVBoxLayout;
    description->addWidget(Label1[6], 0, Qt::AlignRight);
    description->addWidget(Label1[7], 0, Qt::AlignRight);
    description->addStretch(1);
    fields->addLayout(description, row, 0);
    fields->addWidget(Text1[4], row, 1);
    fields->setColumnStretch(1, 1);

    auto* dealer = new QGridLayout(Frame1);
    dealer->setHorizontalSpacing(8);
    row = 0;
    add(dealer, Label1[10], Text1[8]);
    add(dealer, Label1[11], Text1[9]);
    add(dealer, Label1[12], Text1[10]);
    add(dealer, Label1[13], Text1[11]);
    dealer->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CommandClose);
    buttons->addWidget(CommandHelp);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(fields);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(CommandClose, &QPushButton::clicked, this, &FrmEMG::CommandClose_Click);
    SetDialogKeys(this);

    Form_Load();
}

void FrmEMG::Form_Load()
{
    // Filled before ShowByData so BandIndex can select within it.
    for (int band = 0; band < kBandTextCount; ++band)
        Combo1[1]->addItem(EMGBandItem(band));
    ChangShowByLanguage();
    ShowByData();
}

void FrmEMG::ChangShowByLanguage()
{
    setWindowTitle(CaptionText(kTitle));
    Label2->setText(CaptionText(kLabel2));
    for (int i = 0; i < static_cast<int>(Label1.size()); ++i)
        Label1[i]->setText(CaptionText(kLabel1[i]));
    Frame1->setTitle(CaptionText(kFrame));
    // The version box takes the dialog's background.
    QPalette palette = Text1[5]->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, this->palette().color(group, QPalette::Window));
    Text1[5]->setPalette(palette);
    SetCommonButtonCaptions(this);
}

void FrmEMG::ShowByData()
{
    const EmbeddedMessageType& m = EmbeddedMessage;
    Combo1[0]->clear();
    // The model list holds only the current model, shown as item 0.
    Combo1[0]->addItem(Latin1(ModelTypeShow(RadioModelType)));
    Combo1[0]->setCurrentIndex(0);
    // A band number the list does not hold shows the list's first band, as
    // every list of the program does (the decoder already reads such a band as 0).
    Combo1[1]->setCurrentIndex(m.BandIndex >= 0 && m.BandIndex < Combo1[1]->count() ? m.BandIndex : 0);

    SetBoxText(Text1[0], Latin1(TrimFixStr(m.AreaCode)));
    SetBoxText(Text1[1], Latin1(TrimFixStr(m.SerialNo)));
    SetBoxText(Text1[2], Latin1(TrimFixStr(m.ProductDate)));
    SetBoxText(Text1[3], Latin1(TrimFixStr(m.MaintainDate)));
    SetBoxText(Text1[4], Latin1(TrimFixStr(m.Description)));
    // The version is shown untrimmed, unlike every other field.
    SetBoxText(Text1[5], Latin1(m.Version));
    SetBoxText(Text1[6], Latin1(TrimFixStr(m.ManufactureCode)));
    SetBoxText(Text1[7], Latin1(TrimFixStr(m.UserCode)));
    SetBoxText(Text1[8], Latin1(TrimFixStr(m.DealerCode)));
    SetBoxText(Text1[9], Latin1(TrimFixStr(m.StockDate)));
    SetBoxText(Text1[10], Latin1(TrimFixStr(m.SellDate)));
    SetBoxText(Text1[11], Latin1(TrimFixStr(m.Seller)));
}

QString FrmEMG::TextOf(int index) const
{
    // An index out of range or a widget of another type gives an empty string.
    if (index < 0 || index >= static_cast<int>(Text1.size()))
        return {};
    if (const auto* line = qobject_cast<const QLineEdit*>(Text1[index]))
        return line->text();
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(Text1[index]))
        return lines->toPlainText();
    return {};
}

void FrmEMG::CommandClose_Click()
{
    accept();
}

void ShowFrmEMG()
{
    // Lives on the stack: exec blocks until the dialog closes, then the dialog is destroyed.
    FrmEMG viewer(QApplication::activeWindow());
    viewer.exec();
}
