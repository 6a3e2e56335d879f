/*
 * Edits the two-tone settings of RadioData through a working copy, RadioDataEdit, taken at load.
 * The constructor builds and wires the controls. Form_Load then fills the texts, lists and grid
 * while IsLoaded is false, so the handlers ignore the events this sets off. Grid cells are edited
 * in two floating line edits, Text1 for the tone columns and Text3 for names. They are placed over
 * the current cell and committed to the copy by SaveGridCell when the cell changes, the grid
 * scrolls or OK is pressed. OK also stores the lists and tone boxes and copies everything back to
 * RadioData.
 */
#include "signalling/Frm2Tone.h"

#include "core/CNumber.h"
#include "core/LangText.h"
#include "core/Records.h"
#include "core/ToneCodec.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/Grid.h"
#include "ui/Twips.h"
#include "signalling/TwoToneRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <string>
#include <vector>

namespace {

// Layout in twips; positions on the tab pages are relative to the page.
constexpr int kClientWidth = 7800;
constexpr int kClientHeight = 6255;
constexpr int kTabLeft = 120;
constexpr int kTabTop = 120;
constexpr int kTabWidth = 7560;
constexpr int kTabHeight = 5400;

constexpr int kGridLeft = 120;
constexpr int kGridTop = 120;
constexpr int kGridWidth = 4200;
constexpr int kGridHeight = 4680;
constexpr int kGridFixedSize = 500;    // height of the header row, width of the number column
constexpr int kGridScrollSpace = 300;  // room kept for the vertical scroll bar

constexpr int kTimeListLeft = 5940;
constexpr int kTimeListWidth = 1335;
constexpr int kTimeListTop = 240;
constexpr int kRowPitch = 480;
constexpr int kCheckLeft = 4560;
constexpr int kCheckWidth = 2715;

constexpr int kToneListLeft = 2640;
constexpr int kToneListWidth = 1695;
constexpr int kSequenceTop = 360;
constexpr int kToneBoxTop = 1560;
constexpr int kControlHeight = 330;

constexpr int kButtonTop = 5640;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
constexpr int kOKLeft = 4920;
constexpr int kCancelLeft = 6360;

constexpr int kLabelGap = 100;  // between a caption label and its control

// One header row sits above one row per code; row r edits code r-1.
constexpr int kGridRows = kTone2CodeCount + 1;
constexpr int kGridCols = 4;
// Columns: 0 the code number, 1 and 2 the two tones, 3 the name.
constexpr int kNameCol = 3;

constexpr int kAsciiEnter = 13;

const QColor kHeaderText(0, 0, 155);
const QColor kNumberText(0, 0, 255);

// The tone boxes' texts as the dialog is designed, boxes A to D.
const char* const kToneBoxDesignText[kToneBoxCount] = {"321.7", "928.1", "626.5", "2043.8"};

// Language texts are taken as UTF-8, while record texts go through FromBytes and ToBytes as
// Latin-1, one byte per character.
QString Opt(const std::string& text)
{
    return QString::fromStdString(text);
}

QString FromBytes(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToBytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

QRect Twips(int left, int top, int width, int height)
{
    return QRect(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

// Sizes the label to its text, then puts it right-aligned just left of the control, at the
// control's top and height. The control must already be placed and the text set, so Form_Load runs
// SetTexts before PlaceLabels.
void PlaceLabel(QLabel* label, const QWidget* control)
{
    label->adjustSize();
    const QRect box = control->geometry();
    label->setGeometry(box.x() - label->width() - TwipsToPx(kLabelGap), box.y(), label->width(), box.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Shows the item at index, or at defIndex when index is not a position of
// the list. Chosen by position, so lists whose items read alike (texts
// missing from the language file) still show the stored value.
void ShowItem(QComboBox* list, int index, int defIndex)
{
    // An empty list is left without a selection rather than pointed at defIndex.
    if (list->count() == 0)
        return;
    // Example: Time3 stored as 7 gives index 2, "0.7"; a Time3 of 3 gives -2, so defIndex 5 shows
    // "1.0".
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : defIndex);
}

int Position(const QComboBox* list)
{
    // No selection (-1) counts as the first entry.
    return list->currentIndex() < 0 ? 0 : list->currentIndex();
}

double BoxValue(const QLineEdit* box)
{
    // A box whose text does not parse as a tone counts as 0.0.
    return ParseToneText(ToBytes(box->text())).value_or(0.0);
}

}  // namespace

Frm2Tone::Frm2Tone(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm2Tone"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(TwipsToPx(kClientWidth), TwipsToPx(kClientHeight));

    // The controls must exist before their events are wired, and Form_Load comes last so it fills
    // wired controls while IsLoaded is still false.
    BuildControls();
    WireEvents();
    SetDialogKeys(this);

    Form_Load();
}

Frm2Tone::~Frm2Tone()
{
    // The focus leaving a control while the controls are torn down is no edit.
    IsLoaded = false;
}

void Frm2Tone::BuildControls()
{
    SSTab1 = new QTabWidget(this);
    NameControl(SSTab1, QStringLiteral("SSTab1"));
    SSTab1->setGeometry(Twips(kTabLeft, kTabTop, kTabWidth, kTabHeight));
    // The tab pages are handed to the tab widget, which becomes their parent. Every control below
    // has a page or the dialog as its parent, so Qt deletes them with the dialog.
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    SSTab1->addTab(tab0, QString());
    SSTab1->addTab(tab1, QString());

    // Tab 0: the code grid with its editors, the times and the side tone.
    MSHFlexGrid1 = new Grid(tab0);
    NameControl(MSHFlexGrid1, QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setGeometry(Twips(kGridLeft, kGridTop, kGridWidth, kGridHeight));
    MSHFlexGrid1->SetRows(kGridRows);
    MSHFlexGrid1->SetCols(kGridCols);
    MSHFlexGrid1->SetFixedRows(1);
    MSHFlexGrid1->SetFixedCols(1);

    // Text1 and Text3 get no geometry here; MSHFlexGrid1_EnterCell places them over a cell each
    // time one is entered. Text1 takes up to 6 characters, Text3 up to 7.
    Text1 = new QLineEdit(tab0);
    NameControl(Text1, QStringLiteral("Text1"));
    SetMaxLength(Text1, 6);
    Text3 = new QLineEdit(tab0);
    NameControl(Text3, QStringLiteral("Text3"));
    SetMaxLength(Text3, 7);
    for (QLineEdit* editor : {Text1, Text3}) {
        editor->setAlignment(Qt::AlignCenter);
        editor->setAcceptDrops(false);
    }

    for (int i = 0; i < static_cast<int>(Combo1.size()); ++i) {
        Combo1[i] = new QComboBox(tab0);
        NameControl(Combo1[i], QStringLiteral("Combo1"), i);
        Combo1[i]->setGeometry(
            Twips(kTimeListLeft, kTimeListTop + i * kRowPitch, kTimeListWidth, kControlHeight));
        KeepListIndex(Combo1[i]);
        Label1[i] = new QLabel(tab0);
        NameControl(Label1[i], QStringLiteral("Label1"), i);
    }
    Check1 = new QCheckBox(tab0);
    NameControl(Check1, QStringLiteral("Check1"));
    Check1->setGeometry(Twips(kCheckLeft, kTimeListTop + 5 * kRowPitch + 60, kCheckWidth, kControlHeight));

    // Tab 1: sequence, decode response and the tone boxes.
    for (int i = 0; i < static_cast<int>(Combo2.size()); ++i) {
        Combo2[i] = new QComboBox(tab1);
        NameControl(Combo2[i], QStringLiteral("Combo2"), i);
        Combo2[i]->setGeometry(Twips(kToneListLeft, kSequenceTop + i * kRowPitch, kToneListWidth, kControlHeight));
        KeepListIndex(Combo2[i]);
        Label2[i] = new QLabel(tab1);
        NameControl(Label2[i], QStringLiteral("Label2"), i);
    }
    for (int i = 0; i < kToneBoxCount; ++i) {
        Text2[i] = new QLineEdit(tab1);
        NameControl(Text2[i], QStringLiteral("Text2"), i);
        Text2[i]->setGeometry(Twips(kToneListLeft, kToneBoxTop + i * kRowPitch, kToneListWidth, kControlHeight));
        Text2[i]->setAcceptDrops(false);
        SetMaxLength(Text2[i], 6);
        // The design texts stay until Show2ToneData replaces them, which it does only for boxes
        // that ToneBoxesOf gives a text.
        SetText(Text2[i], QString::fromLatin1(kToneBoxDesignText[i]));
        Label3[i] = new QLabel(tab1);
        NameControl(Label3[i], QStringLiteral("Label3"), i);
    }

    CommandOK = new QPushButton(this);
    NameControl(CommandOK, QStringLiteral("CommandOK"));
    CommandOK->setGeometry(Twips(kOKLeft, kButtonTop, kButtonWidth, kButtonHeight));
    CommandCancel = new QPushButton(this);
    NameControl(CommandCancel, QStringLiteral("CommandCancel"));
    CommandCancel->setGeometry(Twips(kCancelLeft, kButtonTop, kButtonWidth, kButtonHeight));

    // Focus order: the times of tab 0, then the sequence, the decode response
    // and the tone boxes of tab 1, then the buttons. Controls of the tab not
    // in front, and disabled tone boxes, are passed over.
    std::vector<QWidget*> order(Combo1.begin(), Combo1.end());
    order.push_back(Check1);
    order.push_back(MSHFlexGrid1);
    order.push_back(Combo2[0]);
    order.push_back(Combo2[1]);
    for (QLineEdit* box : Text2)
        order.push_back(box);
    order.push_back(CommandOK);
    order.push_back(CommandCancel);
    // Each pair of neighbours is chained, so the whole vector becomes the tab sequence in order.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Frm2Tone::WireEvents()
{
    for (int i = 0; i < static_cast<int>(Combo2.size()); ++i)
        OnClick(Combo2[i], [this, i] { Combo2_Click(i); });
    for (int i = 0; i < kToneBoxCount; ++i) {
        QLineEdit* box = Text2[i];
        OnGotFocus(box, [box] { box->selectAll(); });
        OnKeyPress(box, [this, i](int& KeyAscii) { Text2_KeyPress(i, KeyAscii); });
        // Leaving a tone box tidies its text and writes its coefficients into the working copy.
        OnLostFocus(box, [this, i] { Text2_LostFocus(i); });
    }

    connect(MSHFlexGrid1, &Grid::EnterCell, this, [this] { MSHFlexGrid1_EnterCell(); });
    // Click runs the same handler as EnterCell, so a click also places the editor over the current
    // cell.
    connect(MSHFlexGrid1, &Grid::Click, this, [this] { MSHFlexGrid1_EnterCell(); });
    connect(MSHFlexGrid1, &Grid::Scroll, this, [this] { MSHFlexGrid1_Scroll(); });
    OnGotFocus(Text1, [this] { Text1->selectAll(); });
    OnGotFocus(Text3, [this] { Text3->selectAll(); });
    OnKeyPress(Text1, [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); });
    OnKeyPress(Text3, [this](int& KeyAscii) { Text3_KeyPress(KeyAscii); });

    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
}

void Frm2Tone::Form_Load()
{
    // Row and column 0 mean no cell is being edited, so SaveGridCell stores nothing until an
    // editor has been opened.
    CurTone2Row = 0;
    CurTone2Col = 0;
    IsLoaded = false;
    Text1->setVisible(false);
    Text3->setVisible(false);
    SetTexts();
    PlaceLabels();
    InitComboLists();
    InitGrid();
    // The working copy is taken before anything is shown; every edit goes into it, and only OK
    // copies it back.
    RadioDataEdit = RadioData;
    Show2ToneData();
    SSTab1->setCurrentIndex(0);
    IsLoaded = true;
}

void Frm2Tone::SetTexts()
{
    SSTab1->setTabText(0, Opt(GetLangSectionText("OPTION", 60043)));
    SSTab1->setTabText(1, Opt(GetLangSectionText("OPTION", 60044)));
    Label1[0]->setText(Opt(GetLangSectionText("OPTION", 60045)));
    Label1[1]->setText(Opt(GetLangSectionText("OPTION", 60046)));
    Label1[2]->setText(Opt(GetLangSectionText("OPTION", 60047)));
    Label1[3]->setText(Opt(GetLangSectionText("OPTION", 60048)));
    Label1[4]->setText(Opt(GetLangSectionText("OPTION", 60307)));
    Check1->setText(Opt(GetLangSectionText("OPTION", 60312)));
    Label2[0]->setText(Opt(GetLangSectionText("OPTION", 60049)));
    Label2[1]->setText(Opt(GetLangSectionText("OPTION", 60050)));
    setWindowTitle(Opt(GetLangSectionText("OPTION", 60051)));
    MSHFlexGrid1->SetTextMatrix(0, 0, Opt(GetLangSectionText("OPTION", 60053)));
    MSHFlexGrid1->SetTextMatrix(0, 1, Opt(GetLangSectionText("OPTION", 60054)));
    MSHFlexGrid1->SetTextMatrix(0, 2, Opt(GetLangSectionText("OPTION", 60055)));
    MSHFlexGrid1->SetTextMatrix(0, 3, Opt(GetLangSectionText("OPTION", 60304)));
    CommandOK->setText(Opt(GetLangSectionText("OPTION", 60024)));
    CommandCancel->setText(Opt(GetLangSectionText("OPTION", 60025)));
    const QString hz = Opt(GetLangSectionText("OPTION", 60056));
    const char* const letters[kToneBoxCount] = {"A", "B", "C", "D"};
    for (int i = 0; i < kToneBoxCount; ++i)
        Label3[i]->setText(QString::fromLatin1(letters[i]) + hz);
    // The decode response list's three entries are language texts, so it is filled here with the
    // other texts rather than in InitComboLists.
    Combo2[1]->clear();
    Combo2[1]->addItem(Opt(GetLangSectionText("OPTION", 60057)));
    Combo2[1]->addItem(Opt(GetLangSectionText("OPTION", 60058)));
    Combo2[1]->addItem(Opt(GetLangSectionText("OPTION", 60059)));
}

void Frm2Tone::PlaceLabels()
{
    for (int i = 0; i < static_cast<int>(Label1.size()); ++i)
        PlaceLabel(Label1[i], Combo1[i]);
    for (int i = 0; i < static_cast<int>(Label2.size()); ++i)
        PlaceLabel(Label2[i], Combo2[i]);
    for (int i = 0; i < kToneBoxCount; ++i)
        PlaceLabel(Label3[i], Text2[i]);
}

void Frm2Tone::InitComboLists()
{
    // Entry i shows (i+5)/10, so entry 0 is "0.5" and entry 95 is "10.0". Show2ToneData and
    // Save2ToneData rely on this offset of 5.
    QStringList seconds;  // 0.5 .. 10.0
    for (int tenths = 5; tenths <= 100; ++tenths)
        seconds << QString::fromStdString(FormatFixed(tenths / 10.0, 1));
    for (int i = 0; i < 3; ++i) {
        Combo1[i]->clear();
        Combo1[i]->addItems(seconds);
    }
    // Entry i shows i/10, and ResetTime is stored as the entry index.
    QStringList reset;  // 0.0 .. 25.0
    for (int tenths = 0; tenths <= 250; ++tenths)
        reset << QString::fromStdString(FormatFixed(tenths / 10.0, 1));
    Combo1[4]->clear();
    Combo1[4]->addItems(reset);
    Combo1[3]->clear();
    // Entry i shows i*100, from 0 to 2000 in 21 entries; Time4 is stored as the entry index.
    for (int ms = 0; ms <= 2000; ms += 100)
        Combo1[3]->addItem(QString::number(ms));
    Combo2[0]->clear();
    for (const char* item : Tone2SequenceItems())
        Combo2[0]->addItem(QString::fromLatin1(item));
}

void Frm2Tone::InitGrid()
{
    Grid* grid = MSHFlexGrid1;
    grid->SetRowHeight(0, TwipsToPx(kGridFixedSize));
    grid->SetColWidth(0, TwipsToPx(kGridFixedSize));
    // The three data columns share what is left after the number column and the scroll bar space:
    // a grid 4200 twips wide gives (4200-500-300)/3 = 1133.33, rounded to 1133.
    const double width =
        RoundHalfEven((PxToTwips(grid->width()) - kGridFixedSize - kGridScrollSpace) / 3.0);
    for (int c = 1; c < kGridCols; ++c)
        grid->SetColWidth(c, TwipsToPx(width));
    for (int r = 1; r < kGridRows; ++r)
        grid->SetTextMatrix(r, 0, QString::number(r - 1));
    for (int c = 0; c < kGridCols; ++c) {
        grid->SetColAlignment(c, Qt::AlignCenter);
        grid->SetCellForeColor(0, c, kHeaderText);
    }
    // Colouring the number column walks the current cell down to the last row.
    for (int r = 1; r < kGridRows; ++r) {
        // IsLoaded is still false here, so the EnterCell events this walk sets off are ignored.
        grid->SetRow(r);
        grid->SetCol(0);
        grid->SetCellForeColor(r, 0, kNumberText);
    }
}

void Frm2Tone::Show2ToneData()
{
    Tone2Type& t = RadioDataEdit.Tone2Data;

    // The code list, one entry per row.
    Grid* grid = MSHFlexGrid1;
    grid->SetRedraw(false);
    for (int r = 1; r <= kTone2CodeCount; ++r) {
        // CodeRowOf turns each stored code into the texts of its three cells.
        const Tone2CodeRow row = CodeRowOf(t.Code[static_cast<std::size_t>(r - 1)]);
        grid->SetTextMatrix(r, 1, FromBytes(row.tone1));
        grid->SetTextMatrix(r, 2, FromBytes(row.tone2));
        grid->SetTextMatrix(r, kNameCol, FromBytes(row.name));
    }
    grid->SetRedraw(true);

    // The lists show the values as loaded; a value off the list falls back to the default entry
    // given here.
    ShowItem(Combo2[0], t.Sequence, 0);
    ShowItem(Combo2[1], t.DecodeResponse, 0);
    // Stored times 5..100 map to entries 0..95. Time3 and Time4 fall back to entries 5 and 10,
    // showing "1.0" and "1000".
    ShowItem(Combo1[0], t.Time1 - 5, 0);
    ShowItem(Combo1[1], t.Time2 - 5, 0);
    ShowItem(Combo1[2], t.Time3 - 5, 5);
    ShowItem(Combo1[3], t.Time4, 10);
    ShowItem(Combo1[4], t.ResetTime, 0);

    // The repair comes after the lists and before the check box and the tone boxes, which read the
    // repaired record.
    RepairTone2Load(t);
    Check1->setChecked(t.SideTone == 1);

    // The tone boxes follow the stored sequence, not the list.
    const ToneBoxView boxes = ToneBoxesOf(t);
    for (int i = 0; i < kToneBoxCount; ++i) {
        Text2[i]->setEnabled(boxes.enabled[static_cast<std::size_t>(i)]);
        // A box without a text from ToneBoxesOf keeps what it shows, which is the design text on
        // first load.
        if (const auto& text = boxes.text[static_cast<std::size_t>(i)])
            SetText(Text2[i], QString::fromStdString(*text));
    }
}

void Frm2Tone::ApplySequence(int sequence)
{
    // Only the two boxes that SequenceBoxesOf names for this sequence are enabled; the texts of
    // the others stay as they are.
    const Tone2SequenceBoxes b = SequenceBoxesOf(sequence);
    for (int i = 0; i < kToneBoxCount; ++i)
        Text2[i]->setEnabled(i == b.first || i == b.second);
}

void Frm2Tone::Combo2_Click(int Index)
{
    if (Index == 0)
        ApplySequence(Combo2[0]->currentIndex());
}

void Frm2Tone::Text2_KeyPress(int /*Index*/, int& KeyAscii)
{
    KeyAscii = ToneKey(KeyAscii);
    // Enter is swallowed and a Tab key is queued in its place.
    if (KeyAscii == kAsciiEnter) {
        KeyAscii = 0;
        QueueTabKey();
    }
}

void Frm2Tone::Text2_LostFocus(int Index)
{
    if (!IsLoaded)
        return;
    QLineEdit* box = Text2[Index];
    // The text is tidied by LeftToneBoxText whether or not the box counts for the current
    // sequence.
    SetText(box, QString::fromStdString(LeftToneBoxText(ToBytes(box->text()))));
    // The boxes that count are read from the list's current entry, not from the stored sequence,
    // so they follow a sequence just picked.
    const Tone2SequenceBoxes b = SequenceBoxesOf(Combo2[0]->currentIndex());
    if (Index != b.first && Index != b.second)
        return;
    const Tone2Coefs c = DecodeCoefs(BoxValue(box));
    Tone2Type& t = RadioDataEdit.Tone2Data;
    // The sequence's first box feeds Coef1 and its second feeds Coef2. Each set of three values
    // comes from DecodeCoefs of the box value, or of 0.0 when the text does not parse.
    if (Index == b.first) {
        t.Coef1 = c.coef;
        t.Coef1Half = c.half;
        t.Coef1Third = c.third;
    } else {
        t.Coef2 = c.coef;
        t.Coef2Half = c.half;
        t.Coef2Third = c.third;
    }
}

void Frm2Tone::CheckToneFreqText(QLineEdit* box)
{
    SetText(box, QString::fromStdString(OkToneBoxText(ToBytes(box->text()))));
}

void Frm2Tone::Save2ToneData()
{
    Tone2Type& t = RadioDataEdit.Tone2Data;
    t.DecodeResponse = static_cast<uint8_t>(Position(Combo2[1]));
    t.Time4 = static_cast<uint8_t>(Position(Combo1[3]));
    // Entries convert back by the offsets of InitComboLists: Time1..Time3 are entry+5 (entry 5
    // stores 10), while Time4 and ResetTime are the entry itself.
    t.Time3 = static_cast<uint8_t>(Position(Combo1[2]) + 5);
    t.Time1 = static_cast<uint8_t>(Position(Combo1[0]) + 5);
    t.Time2 = static_cast<uint8_t>(Position(Combo1[1]) + 5);
    t.ResetTime = static_cast<uint8_t>(Position(Combo1[4]));
    t.SideTone = Check1->isChecked() ? 1 : 0;

    std::array<double, kToneBoxCount> values{};
    for (int i = 0; i < kToneBoxCount; ++i) {
        // Every box is tidied by OkToneBoxText before its value is read, disabled ones included.
        // StoreToneBoxes then takes the sequence entry and all four values.
        CheckToneFreqText(Text2[i]);
        values[static_cast<std::size_t>(i)] = BoxValue(Text2[i]);
    }
    StoreToneBoxes(t, Position(Combo2[0]), values);
}

void Frm2Tone::CommandOK_Click()
{
    // Lists and boxes are stored first, then the text still open in a grid editor, and only then
    // is the copy made into RadioData, so none of these edits is lost. CheckFreDataToneCode runs
    // on the data just copied.
    Save2ToneData();
    SaveGridCell(CurTone2Row, CurTone2Col);
    RadioData = RadioDataEdit;
    CheckFreDataToneCode();
    accept();
}

void Frm2Tone::CommandCancel_Click()
{
    // Nothing is copied back, so RadioData keeps its values; the edits stay only in RadioDataEdit.
    reject();
}

// ---- code grid -----------------------------------------------------------------------

void Frm2Tone::MSHFlexGrid1_EnterCell()
{
    // Runs for both EnterCell and Click; nothing happens during load or teardown.
    if (!IsLoaded)
        return;
    Grid* grid = MSHFlexGrid1;
    const int row = grid->Row();
    const int col = grid->Col();

    // A code gets its second tone and name only once it has a first tone,
    // which may still be waiting in the open editor of the same row.
    if ((col == 2 || col == kNameCol) && grid->TextMatrix(row, 1).isEmpty()) {
        // A first tone still in Text1 counts only when the editor is on column 1 of this same row
        // and its text parses. Otherwise the current cell goes back to column 1 and nothing is
        // stored.
        const bool firstToneTyped = CurTone2Row == row && CurTone2Col == 1 &&
                                    ParseToneText(ToBytes(Text1->text())).has_value();
        if (!firstToneTyped) {
            grid->SetCol(1);
            return;
        }
    }

    // The previous cell is stored before CurTone2Row and CurTone2Col move on; after this they name
    // the cell whose editor is open.
    SaveGridCell(CurTone2Row, CurTone2Col);
    CurTone2Row = row;
    CurTone2Col = col;
    Text1->setVisible(false);
    Text3->setVisible(false);
    // Both tone columns share Text1 and the name column uses Text3. Column 0 has no editor, so
    // entering it only hides them.
    QLineEdit* editor = col == 1 || col == 2 ? Text1 : col == kNameCol ? Text3 : nullptr;
    if (!editor)
        return;
    SetText(editor, grid->TextMatrix(row, col));
    const QRect cell = grid->CellRect(row, col);
    // CellRect is relative to the grid, so the grid's position on the tab page is added to put the
    // editor over the cell.
    editor->setGeometry(QRect(grid->geometry().topLeft() + cell.topLeft(), cell.size()));
    editor->setVisible(true);
    editor->raise();
    editor->setFocus();
    editor->selectAll();
}

void Frm2Tone::MSHFlexGrid1_Scroll()
{
    if (!IsLoaded)
        return;
    // The editor does not scroll with its cell: store it and take it away.
    // It is stored into its own cell, which is not always the current one
    // while the grid scrolls to a new current cell.
    SaveGridCell(CurTone2Row, CurTone2Col);
    Text1->setVisible(false);
    Text3->setVisible(false);
}

void Frm2Tone::SaveGridCell(int row, int col)
{
    // Nothing is stored until some cell has been entered; row and column 0 are the load state.
    if (CurTone2Row <= 0 || CurTone2Col <= 0)
        return;
    if (row < 1 || row > kTone2CodeCount)
        return;
    Grid* grid = MSHFlexGrid1;
    Tone2CodeType& code = RadioDataEdit.Tone2Data.Code[static_cast<std::size_t>(row - 1)];
    if (col == kNameCol) {
        // The grid shows what CommitCodeName returns, not the raw editor text.
        grid->SetTextMatrix(row, col, FromBytes(CommitCodeName(code, ToBytes(Text3->text()))));
        return;
    }
    if (col != 1 && col != 2)
        return;
    bool entryCleared = false;
    // Both tone columns commit from Text1, the shared tone editor, and the cell shows
    // CommitCodeTone's result.
    grid->SetTextMatrix(row, col, FromBytes(CommitCodeTone(code, col, ToBytes(Text1->text()), entryCleared)));
    // When the commit clears the code, its second tone and name cells are emptied too.
    if (entryCleared) {
        grid->SetTextMatrix(row, 2, QString());
        grid->SetTextMatrix(row, kNameCol, QString());
    }
}

void Frm2Tone::Text1_KeyPress(int& KeyAscii)
{
    KeyAscii = ToneKey(KeyAscii);
    if (KeyAscii != kAsciiEnter)
        return;
    KeyAscii = 0;
    Grid* grid = MSHFlexGrid1;
    if (CurTone2Col == 1 && Text1->text().isEmpty()) {
        // Nothing typed: on to the first tone of the next code (the move
        // stores the empty text, which frees this code).
        grid->SetRow(CurTone2Row >= kTone2CodeCount ? 1 : CurTone2Row + 1);
        return;
    }
    // The first tone is stored before the move, so MSHFlexGrid1_EnterCell finds column 1 filled
    // and opens the second tone. Enter in column 2 moves to the name column, and entering that
    // cell stores the tone.
    if (CurTone2Col == 1)
        SaveGridCell(CurTone2Row, CurTone2Col);
    grid->SetCol(CurTone2Col + 1);
}

void Frm2Tone::Text3_KeyPress(int& KeyAscii)
{
    // NameKey filters the name editor; only Enter moves the current cell.
    KeyAscii = NameKey(KeyAscii);
    if (KeyAscii != kAsciiEnter)
        return;
    KeyAscii = 0;
    Grid* grid = MSHFlexGrid1;
    // After the last code the cursor wraps to row 1; either way it lands on the first tone column.
    grid->SetRow(CurTone2Row >= kTone2CodeCount ? 1 : CurTone2Row + 1);
    grid->SetCol(1);
}
