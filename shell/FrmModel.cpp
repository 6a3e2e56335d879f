#include "shell/FrmModel.h"

#include "core/BandText.h"
#include "core/DataFile.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/RecordDefaults.h"
#include "core/ToneCodec.h"
#include "core/Records.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"
#include "shell/MainWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The models of the list, by the stored names ModelTypeShow turns into the
// list texts "VQ_68UV", "VQ_68SU", "VQ_68_V".
const char* const kListModels[3] = {"VQ_68UV", "VQ_68U_", "VQ_68_V"};

QString ListText(int i) { return QString::fromStdString(ModelTypeShow(kListModels[i])); }

// Sets the first `count` band names of the hidden list in place.
void SetBandNames(QComboBox* list, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromStdString(GetBandName(i));
        if (i < list->count())
            list->setItemText(i, name);
        else
            list->addItem(name);
    }
}

}  // namespace

const std::vector<int>& ModelBands(int modelPos)
{
    static const std::vector<int> bands[3] = {
        {0, 1, 2, 3, 4, 5, 6, 7, 15, 16, 17},
        {8, 9, 10, 11, 15, 16, 17},
        {12, 13, 14, 15},
    };
    static const std::vector<int> none;
    return modelPos >= 0 && modelPos < 3 ? bands[modelPos] : none;
}

std::string ModelBandText(int modelPos, int bandNo)
{
    if (bandNo == 15) {
        switch (modelPos) {
        case 0:
            return "UHF(400 - 490 MHz) VHF(136 - 174 MHz)";
        case 1:
            return "UHF(400 - 490 MHz) VHF(400 - 490 MHz)";
        case 2:
            return "UHF(136 - 174 MHz) VHF(136 - 174 MHz)";
        default:
            return GetBandText(bandNo);
        }
    }
    if (bandNo == 16 || bandNo == 17)
        return "UHF(400 - 490 MHz) VHF(400 - 490 MHz)";
    return GetBandText(bandNo);
}

int ModelListPosition(const std::string& modelType)
{
    const std::string trimmed = TrimFixStr(modelType);
    const QString shown = QString::fromStdString(ModelTypeShow(trimmed));
    for (int i = 0; i < 3; ++i)
        if (ListText(i) == shown)
            return i;
    // A model the list names otherwise ("VQ_68SV" is shown as "VQ_68_V").
    for (int i = 0; i < 3; ++i)
        if (ModelTypeByShow(ListText(i).toStdString()) == trimmed)
            return i;
    return -1;
}

FrmModel::FrmModel(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmModel"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    for (int k = 0; k < 2; ++k) {
        Label1[k] = new QLabel(this);
        NameControl(Label1[k], QStringLiteral("Label1"), k);
        Label1[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Combo1[k] = new QComboBox(this);
        NameControl(Combo1[k], QStringLiteral("Combo1"), k);
        Combo1[k]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    Combo1[0]->setEnabled(false);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setVisible(false);
    KeepListIndex(Combo2);
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));

    auto* fields = new QGridLayout;
    for (int k = 0; k < 2; ++k) {
        fields->addWidget(Label1[k], k, 0);
        fields->addWidget(Combo1[k], k, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    OnClick(Combo1[0], [this] { Combo1_Click(0); });
    OnClick(Combo1[1], [this] { Combo1_Click(1); });
    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
    SetDialogKeys(this, CommandCancel);  // Escape is Cancel

    Form_Load();
}

void FrmModel::Form_Load()
{
    ChangShowByLanguage();
    InitShowList();
    SelectModel(FileData.ModelTypeField.Raw());
    SetShowData();
}

void FrmModel::ChangShowByLanguage()
{
    setWindowTitle(QGetLangText(2300));
    Label1[0]->setText(QGetLangText(2301));
    Label1[1]->setText(QGetLangText(2302));
    SetCommandOKCancelCaption(this);
}

void FrmModel::InitShowList()
{
    for (int i = 0; i < 3; ++i)
        Combo1[0]->addItem(ListText(i));
    const int position = ModelListPosition(ModelType);
    Combo1[0]->setCurrentIndex(position >= 0 ? position : 0);
    SetBandNames(Combo2, 15);
}

void FrmModel::SelectModel(const std::string& modelType)
{
    const int position = ModelListPosition(modelType);
    if (position >= 0)
        Combo1[0]->setCurrentIndex(position);
}

void FrmModel::SetShowData()
{
    SelectModel(ModelType);
    Combo2->setCurrentIndex(FreBandNo >= 0 && FreBandNo < Combo2->count() ? FreBandNo : -1);
    // A band the model does not offer stays chosen, with nothing selected in
    // the visible list.
    const int entry = Combo1[1]->findText(Combo2->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0 && Combo2->currentIndex() >= 0) {
        Combo1[1]->setCurrentIndex(entry);
    } else {
        QSignalBlocker quiet(Combo1[1]);
        Combo1[1]->setCurrentIndex(-1);
    }
}

void FrmModel::Combo1_Click(int Index)
{
    SetBandNames(Combo2, kBandTextCount);
    if (Index == 1) {
        const int band = Combo2->findText(Combo1[1]->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (band >= 0)
            Combo2->setCurrentIndex(band);
    } else if (Index == 0) {
        Combo1[1]->clear();
        for (int band : ModelBands(Combo1[0]->currentIndex()))
            Combo1[1]->addItem(Combo2->itemText(band));
        if (Combo1[1]->count() > 0)
            Combo1[1]->setCurrentIndex(0);
    }
}

void FrmModel::CommandOK_Click()
{
    // The model list cannot be changed, so the document keeps its model type
    // exactly as it is, also one the list shows under another name.
    // A band whose name differs from the document's band text asks before the
    // data is cleared; for the fixed channel plans (PMR, GMRS, UHF CB) the
    // document holds a range text, so OK asks again there.
    const int model = Combo1[0]->currentIndex();
    const int band = Combo2->currentIndex();
    if (band >= 0 && Combo2->currentText().toStdString() != FreBandText &&
        MsgBox(LangMsg(MsgFreqDataCleared), vbOKCancel + vbExclamation, LangMsg(MsgWarning)) == vbOK) {
        if (FrmMain* main = MainForm())
            main->CloseGridEditors();
        const std::string bandText = ModelBandText(model, band);
        FreBandText = bandText;
        FreBandNo = static_cast<int16_t>(band);
        ParseBandRanges();
        NewFile();
        // The new document's default data file brings the variant's own band
        // text; the ranges chosen here for the model stay.
        if (FreBandText != bandText) {
            FreBandText = bandText;
            ParseBandRanges();
            RedrawGrid();
        }
    }
    accept();
}

void FrmModel::CommandCancel_Click()
{
    reject();
}
