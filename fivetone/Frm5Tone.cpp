// The five-tone dialog: its controls and layout, the load, the transfer
// between the working copy and the controls, the own ID, OK and Cancel.
// The option lists, the information codes and the code grid have files of
// their own (Frm5ToneLists.cpp, Frm5ToneInfo.cpp, Frm5ToneGrid.cpp).
#include "fivetone/Frm5Tone.h"

#include "core/CNumber.h"
#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/MsgBox.h"
#include "core/Records.h"
#include "core/ToneCodec.h"
#include "fivetone/FiveToneCodes.h"
#include "fivetone/FiveToneUi.h"
#include "fivetone/SpecialCall.h"
#include "fivetone/ToneStandards.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"
#include "ui/Grid.h"
#include "ui/RidTextMenu.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

// Layout in twips.
constexpr int kClientWidth = 11400;
constexpr int kClientHeight = 9320;
// Rows of the settings block start at kRowTop and step by kRowStep: row n starts at kRowTop + n *
// kRowStep, so row 3 starts at 120 + 3 * 390 = 1290 twips.
constexpr int kRowTop = 120;
constexpr int kRowStep = 390;
constexpr int kBoxHeight = 315;
constexpr int kColumnA = 2300;
constexpr int kColumnB = 5500;
constexpr int kListWidth = 1300;
constexpr int kTableLeft = 7000;
constexpr int kTableWidth = 4280;
// The PTT-ID frames and the information frame share this top; the check box row above it (row 6)
// ends at 120 + 6 * 390 + 315 = 2775 twips.
constexpr int kFrameTop = 2900;
constexpr int kPttFrameWidth = 3600;
constexpr int kPttFrameHeight = 1120;
// The second PTT-ID frame starts at 2900 + 1200 = 4100 and ends at 5220, 120 twips above the grid
// at kGridTop.
constexpr int kPttFrameStep = 1200;
constexpr int kInfoLeft = 3840;
constexpr int kInfoWidth = 7440;
constexpr int kInfoHeight = 2320;
constexpr int kGridTop = 5340;
constexpr int kGridHeight = 3360;
// The grid ends at 5340 + 3360 = 8700, so the buttons start 120 twips below it and end at 9195,
// inside the 9320-twip client height.
constexpr int kButtonTop = 8820;
constexpr int kButtonHeight = 375;
constexpr int kButtonWidth = 1500;

QRect Twips(int left, int top, int width, int height)
{
    // Each of the four values goes through TwipsToPx on its own.
    return QRect(TwipsToPx(left), TwipsToPx(top), TwipsToPx(width), TwipsToPx(height));
}

// Where Combo1(i) (and Text2 for i = 0) stands: column and row of the
// settings block.
struct SettingPlace {
    int left;
    int row;
};
// Indexed like Combo1: even indices take column A and odd ones column B, the row being index / 2,
// so Combo1[7] sits in column B of row 3; entry 0 is the place Text2 takes.
constexpr SettingPlace kSettingPlace[12] = {
    {kColumnA, 0}, {kColumnB, 0}, {kColumnA, 1}, {kColumnB, 1}, {kColumnA, 2}, {kColumnB, 2},
    {kColumnA, 3}, {kColumnB, 3}, {kColumnA, 4}, {kColumnB, 4}, {kColumnA, 5}, {kColumnB, 5},
};

QComboBox* NewList(QWidget* parent, const QString& base, int index = -1)
{
    auto* list = new QComboBox(parent);
    NameControl(list, base, index);
    KeepListIndex(list);
    return list;
}

QLabel* NewLabel(QWidget* parent, const QString& base, int index = -1)
{
    auto* label = new QLabel(parent);
    NameControl(label, base, index);
    return label;
}

QLineEdit* NewBox(QWidget* parent, const QString& base, int index = -1)
{
    auto* box = new QLineEdit(parent);
    NameControl(box, base, index);
    return box;
}

QPushButton* NewButton(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(parent);
    NameControl(button, name);
    return button;
}

std::vector<std::string> StandardNames()
{
    std::vector<std::string> names;
    for (std::string_view name : ToneStandardNames())
        names.emplace_back(name);
    return names;
}

int NumberOf(const QComboBox* list, int fallback)
{
    // The list's shown text is read as a whole number, e.g. "70" gives 70; a text that is not a
    // number, or an empty one, gives fallback.
    const std::optional<long long> v = ParseInt(Bytes(list->currentText()));
    return v ? static_cast<int>(*v) : fallback;
}

int IndexOf(const QComboBox* list)
{
    // currentIndex is -1 when nothing is selected; that case reads as position 0.
    return std::max(0, list->currentIndex());
}

Tone5Type& Work()
{
    // All edits go to the working copy RadioDataEdit; RadioData changes only when OK copies the
    // working copy back.
    return RadioDataEdit.Tone5Data;
}

}  // namespace

// ---- construction -----------------------------------------------------------------

Frm5Tone::Frm5Tone(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm5Tone"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(TwipsToPx(kClientWidth), TwipsToPx(kClientHeight));

    // Controls must exist before they are placed and wired, and the events are wired before
    // Form_Load, so the selections Form_Load makes already reach the click handlers.
    BuildControls();
    BuildLayout();
    WireEvents();
    SetDialogKeys(this);  // neither button is the default or the cancel button

    Form_Load();
    Text2->setFocus();
}

void Frm5Tone::BuildControls()
{
    // Text2 comes first: it holds the focus when the dialog opens.
    Text2 = NewBox(this, QStringLiteral("Text2"));
    // The own ID has five characters: OK accepts no other length.
    SetMaxLength(Text2, 5);
    for (int i = 0; i < static_cast<int>(Label1.size()); ++i)
        Label1[i] = NewLabel(this, QStringLiteral("Label1"), i);
    // Combo1 starts at 1; place 0 of the settings block belongs to Text2.
    for (int i = 1; i < static_cast<int>(Combo1.size()); ++i)
        Combo1[i] = NewList(this, QStringLiteral("Combo1"), i);
    Check1 = new QCheckBox(this);
    NameControl(Check1, QStringLiteral("Check1"));

    Text1 = new QPlainTextEdit(this);
    NameControl(Text1, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);

    for (int i = 0; i < 2; ++i) {
        Frame1[i] = new QGroupBox(this);
        NameControl(Frame1[i], QStringLiteral("Frame1"), i);
        Label2[i] = NewLabel(Frame1[i], QStringLiteral("Label2"), i);
        Text4[i] = NewBox(Frame1[i], QStringLiteral("Text4"), i);
        SetMaxLength(Text4[i], kPttIdCodeLength);
        Combo4[i] = NewList(Frame1[i], QStringLiteral("Combo4"), i);
        Combo5[i] = NewList(Frame1[i], QStringLiteral("Combo5"), i);
    }
    // Each special-code button lies in its own PTT-ID frame, so its coordinates are relative to
    // that frame.
    Command2 = NewButton(Frame1[0], QStringLiteral("Command2"));
    Command3 = NewButton(Frame1[1], QStringLiteral("Command3"));

    Frame2 = new QGroupBox(this);
    NameControl(Frame2, QStringLiteral("Frame2"));
    Label3 = NewLabel(Frame2, QStringLiteral("Label3"));
    Combo6 = NewList(Frame2, QStringLiteral("Combo6"));
    Frame3 = new QGroupBox(Frame2);
    NameControl(Frame3, QStringLiteral("Frame3"));
    for (int i = 0; i < 4; ++i)
        Label4[i] = NewLabel(Frame3, QStringLiteral("Label4"), i);
    for (int i = 0; i < 2; ++i)
        Combo7[i] = NewList(Frame3, QStringLiteral("Combo7"), i);
    Text5 = NewBox(Frame3, QStringLiteral("Text5"));
    SetMaxLength(Text5, 12);
    Text7 = NewBox(Frame3, QStringLiteral("Text7"));
    SetMaxLength(Text7, 7);

    MSHFlexGrid1 = new Grid(this);
    NameControl(MSHFlexGrid1, QStringLiteral("MSHFlexGrid1"));
    Command1 = NewButton(this, QStringLiteral("Command1"));

    // The in-cell editors lie above the grid.
    Text3 = NewBox(this, QStringLiteral("Text3"));
    // The grid's code editor allows 40 characters, the size of a stored code field.
    SetMaxLength(Text3, 40);
    Combo2 = NewList(this, QStringLiteral("Combo2"));
    Combo3 = NewList(this, QStringLiteral("Combo3"));
    Text6 = NewBox(this, QStringLiteral("Text6"));
    SetMaxLength(Text6, 7);

    CommandOK = NewButton(this, QStringLiteral("CommandOK"));
    CommandCancel = NewButton(this, QStringLiteral("CommandCancel"));

    // Lists of the dialog's own: the standards and the information code numbers.
    const std::vector<std::string> standards = StandardNames();
    // The same standard names fill the settings list, the grid's standard editor and both PTT-ID
    // lists, so a list position is the Standard value stored in the record.
    for (QComboBox* list : {Combo1[1], Combo2, Combo4[0], Combo4[1]})
        SetListItems(list, standards);
    SetListItems(Combo6, {"1", "2", "3", "4", "5", "6", "7", "8"});
}

void Frm5Tone::BuildLayout()
{
    Text2->setGeometry(Twips(kColumnA, kRowTop, kListWidth, kBoxHeight));
    for (int i = 1; i < static_cast<int>(Combo1.size()); ++i) {
        const SettingPlace& p = kSettingPlace[i];
        // For example Combo1[5] takes column B, row 2, with its top at 120 + 2 * 390 = 900 twips.
        Combo1[i]->setGeometry(Twips(p.left, kRowTop + p.row * kRowStep, kListWidth, kBoxHeight));
    }
    Check1->setGeometry(Twips(kColumnA, kRowTop + 6 * kRowStep, 3000, kBoxHeight));
    // The read-only text spans all six settings rows: 6 * 390 + 315 = 2655 twips high.
    Text1->setGeometry(Twips(kTableLeft, kRowTop, kTableWidth, 6 * kRowStep + kBoxHeight));

    for (int i = 0; i < 2; ++i) {
        Frame1[i]->setGeometry(Twips(120, kFrameTop + i * kPttFrameStep, kPttFrameWidth, kPttFrameHeight));
        // Controls inside a frame are placed in the frame's own coordinates, so both frames use
        // the same numbers.
        Text4[i]->setGeometry(Twips(900, 300, 2580, kBoxHeight));
        Combo4[i]->setGeometry(Twips(120, 720, 1300, kBoxHeight));
        Combo5[i]->setGeometry(Twips(1500, 720, 800, kBoxHeight));
    }
    Command2->setGeometry(Twips(2340, 700, 1200, 360));
    Command3->setGeometry(Twips(2340, 700, 1200, 360));

    Frame2->setGeometry(Twips(kInfoLeft, kFrameTop, kInfoWidth, kInfoHeight));
    Combo6->setGeometry(Twips(1900, 300, 900, kBoxHeight));
    // Frame3 leaves 120 twips on each side inside Frame2: 7440 - 240 = 7200 wide.
    Frame3->setGeometry(Twips(120, 720, kInfoWidth - 240, 1480));
    Combo7[0]->setGeometry(Twips(1900, 300, 1800, kBoxHeight));
    Combo7[1]->setGeometry(Twips(1900, 800, 1800, kBoxHeight));
    Text5->setGeometry(Twips(5200, 300, 1800, kBoxHeight));
    Text7->setGeometry(Twips(5200, 800, 1800, kBoxHeight));

    // The grid leaves a 120-twip margin on both sides of the 11400-twip client.
    MSHFlexGrid1->setGeometry(Twips(120, kGridTop, kClientWidth - 240, kGridHeight));
    Command1->setGeometry(Twips(120, kButtonTop, kButtonWidth, kButtonHeight));
    CommandOK->setGeometry(Twips(7900, kButtonTop, kButtonWidth, kButtonHeight));
    CommandCancel->setGeometry(Twips(9600, kButtonTop, kButtonWidth, kButtonHeight));

    // The tab order follows the screen: own ID, settings lists, check box, each PTT-ID frame, the
    // information block, grid, buttons, and the read-only text last.
    std::vector<QWidget*> order{Text2};
    for (int i = 1; i < static_cast<int>(Combo1.size()); ++i)
        order.push_back(Combo1[i]);
    order.push_back(Check1);
    for (int i = 0; i < 2; ++i) {
        order.push_back(Text4[i]);
        order.push_back(Combo4[i]);
        order.push_back(Combo5[i]);
        order.push_back(i == 0 ? Command2 : Command3);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Combo6, Combo7[0], Combo7[1], Text5, Text7, MSHFlexGrid1,
                                                      Command1, CommandOK, CommandCancel, Text1})
        order.push_back(w);
    // Each setTabOrder links one control to the next, so the loop starts at the second one.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Frm5Tone::WireEvents()
{
    // Key handlers get the key code by reference; setting it to 0 discards the key.
    OnKeyPress(Text2, [this](int& KeyAscii) { Text2_KeyPress(KeyAscii); });
    OnGotFocus(Text2, [this] { Text2->selectAll(); });
    OnLostFocus(Text2, [this] { Text2_LostFocus(); });

    for (int i = 1; i < static_cast<int>(Combo1.size()); ++i)
        OnClick(Combo1[i], [this, i] { Combo1_Click(i); });
    for (int i = 0; i < 2; ++i) {
        OnClick(Combo4[i], [this, i] { Combo4_Click(i); });
        OnKeyPress(Text4[i], [this, i](int& KeyAscii) { Text4_KeyPress(i, KeyAscii); });
        // The lambda holds the box itself rather than the index.
        OnGotFocus(Text4[i], [box = Text4[i]] { box->selectAll(); });
        OnLostFocus(Text4[i], [this, i] { Text4_LostFocus(i); });
    }
    OnClick(Command1, [this] { Command1_Click(); });
    OnClick(Command2, [this] { Command2_Click(); });
    OnClick(Command3, [this] { Command3_Click(); });

    // The grid reports its events as signals rather than through the OnClick family.
    connect(MSHFlexGrid1, &Grid::EnterCell, this, [this] { MSHFlexGrid1_EnterCell(); });
    connect(MSHFlexGrid1, &Grid::Click, this, [this] { MSHFlexGrid1_Click(); });
    connect(MSHFlexGrid1, &Grid::DblClick, this, [this] { MSHFlexGrid1_DblClick(); });
    connect(MSHFlexGrid1, &Grid::Scroll, this, [this] { MSHFlexGrid1_Scroll(); });
    OnClick(Combo2, [this] { Combo2_Click(); });
    OnKeyPress(Text3, [this](int& KeyAscii) { Text3_KeyPress(KeyAscii); });
    OnGotFocus(Text3, [this] { Text3->selectAll(); });
    OnKeyPress(Combo2, [this](int& KeyAscii) { Combo2_KeyPress(KeyAscii); });
    OnKeyPress(Combo3, [this](int& KeyAscii) { Combo3_KeyPress(KeyAscii); });
    OnKeyPress(Text6, [this](int& KeyAscii) { Text6_KeyPress(KeyAscii); });
    OnGotFocus(Text6, [this] { Text6->selectAll(); });

    OnClick(Combo6, [this] { Combo6_Click(); });
    for (int i = 0; i < 2; ++i)
        OnClick(Combo7[i], [this, i] { Combo7_Click(i); });
    OnKeyPress(Text5, [this](int& KeyAscii) { Text5_KeyPress(KeyAscii); });
    OnGotFocus(Text5, [this] { Text5->selectAll(); });
    // Text7 needs no member handler: its filter only maps the key.
    OnKeyPress(Text7, [](int& KeyAscii) { KeyAscii = InfoNameKey(KeyAscii); });
    OnGotFocus(Text7, [this] { Text7->selectAll(); });

    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
}

// ---- load ------------------------------------------------------------------------------

void Frm5Tone::Form_Load()
{
    // Form_Load removes these boxes' context menus; done puts them back however the dialog closes.
    for (QWidget* box : std::initializer_list<QWidget*>{Text2, Text3, Text4[0], Text4[1]})
        RidTextMenu(box);
    // IsLoaded stays false until Show5ToneData has filled every control.
    IsLoaded = false;
    CurTone5Row = 0;
    CurTone5Col = 0;
    CurInfoCodeID = 0;
    HideCellEditors();
    SetCaptions();
    // The lists must be filled before Show5ToneData selects items in them by position or text.
    InitComboLists();
    InitGrid();
    // The working copy is taken from RadioData only after the grid is set up; Cancel leaves
    // RadioData as it was.
    RadioDataEdit = RadioData;
    Show5ToneData();
    IsLoaded = true;
}

void Frm5Tone::SetCaptions()
{
    setWindowTitle(U8(GetLangSectionText("OPTION", 60052)));
    CommandOK->setText(U8(GetLangSectionText("OPTION", 60024)));
    CommandCancel->setText(U8(GetLangSectionText("OPTION", 60025)));
    Label1[0]->setText(U8(GetLangSectionText("OPTION", 60072)));
    Label1[1]->setText(QGetLangText(3004));
    Label1[2]->setText(U8(GetLangSectionText("OPTION", 60070)));
    Label1[3]->setText(U8(GetLangSectionText("OPTION", 60071)));
    // The same three responses fill Combo1[2] and Combo7[1]; a position in them is what the record
    // holds.
    const QStringList responses{U8(GetLangSectionText("OPTION", 60057)), U8(GetLangSectionText("OPTION", 60058)),
                                U8(GetLangSectionText("OPTION", 60059))};
    for (QComboBox* list : {Combo1[2], Combo7[1]}) {
        list->clear();
        list->addItems(responses);
    }
    Label2[0]->setText(U8(GetLangSectionText("OPTION", 60079)));
    Label2[1]->setText(U8(GetLangSectionText("OPTION", 60079)));
    Frame1[0]->setTitle(U8(GetLangSectionText("OPTION", 60302)));
    Frame1[1]->setTitle(U8(GetLangSectionText("OPTION", 60303)));
    // Captions of Label1[4] to Label1[11], in that order; each label is placed left of the Combo1
    // with the same index.
    const QString captions4to11[] = {
        U8(GetLangSectionText("OPTION", 60081)), U8(GetLangSectionText("OPTION", 60307)),
        U8(GetLangSectionText("OPTION", 60308)), U8(GetLangSectionText("OPTION", 60309)),
        U8(GetLangSectionText("OPTION", 60310)), U8(GetLangSectionText("OPTION", 60311)),
        U8(GetLangSectionText("OPTION", 60314)), U8(GetLangSectionText("OPTION", 60315)),
    };
    for (int i = 4; i <= 11; ++i) {
        Label1[i]->setText(captions4to11[i - 4]);
        // Placing must follow setText because PlaceLabelLeftOf sizes the label to its caption; the
        // lists already stand where BuildLayout put them.
        PlaceLabelLeftOf(Label1[i], Combo1[i]);
    }
    Check1->setText(U8(GetLangSectionText("OPTION", 60312)));
    const QString special = U8(GetLangSectionText("OPTION", 60062));
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setText(special);
    Label3->setText(U8(GetLangSectionText("OPTION", 60095)));
    Label4[0]->setText(U8(GetLangSectionText("OPTION", 60096)));
    Label4[1]->setText(U8(GetLangSectionText("OPTION", 60070)));
    Label4[2]->setText(U8(GetLangSectionText("OPTION", 60097)));
    Label4[3]->setText(U8(GetLangSectionText("OPTION", 60306)));
    Combo7[0]->clear();
    Combo7[0]->addItems({U8(GetLangSectionText("OPTION", 60098)), U8(GetLangSectionText("OPTION", 60075)),
                         U8(GetLangSectionText("OPTION", 60074)), U8(GetLangSectionText("OPTION", 60069)),
                         U8(GetLangSectionText("OPTION", 60093)), U8(GetLangSectionText("OPTION", 60082)),
                         U8(GetLangSectionText("OPTION", 60099))});

    // The grid's header row.
    Grid* grid = MSHFlexGrid1;
    // Row 0 is the header and rows 1 to 100 hold the 100 codes; Save5ToneData reads columns 3, 4
    // and 5 back.
    grid->SetRows(101);
    grid->SetCols(6);
    grid->SetTextMatrix(0, 0, U8(GetLangSectionText("OPTION", 60053)));
    grid->SetTextMatrix(0, 1, U8(GetLangSectionText("OPTION", 60062)));
    grid->SetTextMatrix(0, 2, U8(GetLangSectionText("OPTION", 60079)));
    grid->SetTextMatrix(0, 3, U8(GetLangSectionText("OPTION", 60061)));
    grid->SetTextMatrix(0, 4, U8(GetLangSectionText("OPTION", 60080)));
    grid->SetTextMatrix(0, 5, U8(GetLangSectionText("OPTION", 60305)));

    // These labels too are placed only after their captions are set.
    PlaceLabelLeftOf(Label3, Combo6);
    PlaceLabelLeftOf(Label1[0], Text2);
    PlaceLabelLeftOf(Label4[0], Combo7[0]);
    PlaceLabelLeftOf(Label4[1], Combo7[1]);
    PlaceLabelLeftOf(Label4[2], Text5);
    PlaceLabelLeftOf(Label4[3], Text7);
    for (int i = 1; i <= 3; ++i)
        PlaceLabelLeftOf(Label1[i], Combo1[i]);
    for (int i = 0; i < 2; ++i)
        PlaceLabelLeftOf(Label2[i], Text4[i]);
}

// ---- record to controls ---------------------------------------------------------------

void Frm5Tone::Show5ToneData()
{
    // Show5ToneData writes its repairs (tone length, Time3, PTT-ID fields) back into the working
    // copy, so a later save stores the repaired values.
    Tone5Type& t = Work();
    SetText(Text2, Latin1(TrimFixStr(t.SelfID)));

    SelectOrFirst(Combo1[1], t.Standard);
    SelectOrFirst(Combo1[2], t.DecodeResponse);
    // For example a stored 12 becomes 7 and the list shows "70".
    if (t.ToneLength == 0 || t.ToneLength > 10)
        t.ToneLength = 7;
    // A tone length of 1 or 2 names no item: the list shows 70 ms.
    SelectText(Combo1[3], QString::fromStdString(ToneLengthCellText(t.ToneLength)));

    // These times are stored in tens: a stored 5 selects "50"; a text not in the list selects item
    // 0.
    SelectText(Combo1[4], QString::number(t.Time1 * 10));
    SelectText(Combo1[6], QString::number(t.Time2 * 10));
    SelectText(Combo1[8], QString::number(t.FirstDigitDelay * 10));
    SelectText(Combo1[9], QString::number(t.PauseTime * 10));
    SelectText(Combo1[5], QString::fromStdString(ResetTimeText(t.ResetTime)));

    // A Time3 below 5 is stored as 0 and shows item 0, which Save5ToneData reads back as 0.
    if (t.Time3 < 5) {
        t.Time3 = 0;
        SelectOrFirst(Combo1[7], 0);
    } else {
        SelectText(Combo1[7], QString::number(t.Time3));
    }

    // A pause digit of 0 selects language text 1755; the pause-time list is enabled only while an
    // item other than item 0 is chosen here.
    SelectText(Combo1[10], t.PauseDigit == 0 ? QGetLangText(1755) : QString::fromStdString(PauseDigitText(t.PauseDigit)));
    Combo1[9]->setEnabled(Combo1[10]->currentIndex() != 0);

    // The decode time comes from FileData, not from the radio record, and goes back there on save.
    SelectText(Combo1[11], GetComboListByIndex(Combo1[11], FileData.Tone5DecodeTime));
    Check1->setChecked(t.SideTone != 0);

    SelectOrFirst(Combo6, 0);

    // Drawing is held off while the 100 rows are filled and turned on once afterwards.
    MSHFlexGrid1->SetRedraw(false);
    for (int r = 1; r <= 100; ++r)
        ShowGridRow(r);
    MSHFlexGrid1->SetRedraw(true);

    ShowPttCode(0);
    ShowPttCode(1);
}

void Frm5Tone::ShowPttCode(int which)
{
    // Out-of-range fields are repaired in the working copy itself, as for list codes.
    Tone5CodeType& code = which == 0 ? Work().PttIdBegin : Work().PttIdEnd;
    if (code.CodeLen > 40)
        code.CodeLen = 0;
    if (code.Standard > 15)
        code.Standard = 0;
    SetText(Text4[which], Latin1(FitCodeToLen(code.Code.Raw(), code.CodeLen)));
    SelectOrFirst(Combo4[which], code.Standard);
    // The Combo5 position is ToneLength - 3, e.g. 7 gives position 4; SavePttCode adds the 3 back.
    // Other values show "70".
    if (code.ToneLength >= 3 && code.ToneLength <= 10)
        SelectOrFirst(Combo5[which], code.ToneLength - 3);
    else
        SelectText(Combo5[which], QStringLiteral("70"));
}

// ---- controls to record ---------------------------------------------------------------

void Frm5Tone::Save5ToneData()
{
    Tone5Type& t = Work();
    // selfId is the box text untrimmed; it feeds both the record and the normalisation of the list
    // codes below.
    const std::string selfId = Bytes(Text2->text());
    t.SelfID = selfId;
    // SelfIDLen is a byte, so the length is capped at 255.
    t.SelfIDLen = static_cast<uint8_t>(std::min<std::size_t>(selfId.size(), 255));

    t.Standard = static_cast<uint8_t>(IndexOf(Combo1[1]));
    t.DecodeResponse = static_cast<uint8_t>(IndexOf(Combo1[2]));
    // The tone-length list shows milliseconds: "70" stores 7, and a non-numeric text falls back to
    // 70 ms, i.e. 7.
    t.ToneLength = static_cast<uint8_t>(NumberOf(Combo1[3], 70) / 10);
    // Time1, Time2 and FirstDigitDelay store the list position plus one; ResetTime and PauseTime
    // store the position itself.
    t.Time1 = static_cast<uint8_t>(IndexOf(Combo1[4]) + 1);
    t.ResetTime = static_cast<uint8_t>(IndexOf(Combo1[5]));
    t.Time2 = static_cast<uint8_t>(IndexOf(Combo1[6]) + 1);
    // Item 0 stores 0; any other item stores the number its text shows, 0 if it shows none.
    t.Time3 = static_cast<uint8_t>(IndexOf(Combo1[7]) == 0 ? 0 : NumberOf(Combo1[7], 0));
    t.FirstDigitDelay = static_cast<int16_t>(IndexOf(Combo1[8]) + 1);
    // Item 0 means no pause digit; any other item's text is turned into its value by
    // PauseDigitValue.
    t.PauseDigit = static_cast<int16_t>(IndexOf(Combo1[10]) == 0 ? 0 : PauseDigitValue(Bytes(Combo1[10]->currentText())));
    t.PauseTime = static_cast<int16_t>(IndexOf(Combo1[9]));

    FileData.Tone5DecodeTime = static_cast<uint8_t>(IndexOf(Combo1[11]));

    t.SideTone = Check1->isChecked() ? 1 : 0;

    SavePttCode(0);
    SavePttCode(1);

    Grid* grid = MSHFlexGrid1;
    for (int r = 1; r <= 100; ++r) {
        Tone5CodeType& code = t.Code[static_cast<std::size_t>(r - 1)];
        // The code text comes from the record, not from the grid, and is normalised against the
        // own ID now in the box; the result is cut to the 40-character field and CodeLen follows
        // its length.
        const std::string stored = NormaliseListCode(code.Code.Raw(), selfId).substr(0, 40);
        code.Code = stored;
        code.CodeLen = static_cast<uint8_t>(stored.size());
        // The standard is the position of column 3's text in the grid's standard list, 0 when that
        // text is not in it.
        code.Standard = static_cast<uint8_t>(GetComboIndex(Combo2, grid->TextMatrix(r, 3), 0));
        // Column 4 holds milliseconds: "70" gives 7, and an empty or unreadable cell gives 7 too.
        code.ToneLength = ToneLengthFromCell(Bytes(grid->TextMatrix(r, 4)));
        code.Name = TrimFixStr(Bytes(grid->TextMatrix(r, 5)));
    }
}

void Frm5Tone::SavePttCode(int which)
{
    Tone5CodeType& code = which == 0 ? Work().PttIdBegin : Work().PttIdEnd;
    // A PTT-ID code only gets the repeat coding, with the own ID from the box, not the list-code
    // normalisation; it is cut to 40 characters.
    const std::string stored = Get5ToneCodeE(Bytes(Text4[which]->text()), Bytes(Text2->text())).substr(0, 40);
    code.CodeLen = static_cast<uint8_t>(stored.size());
    code.Code = stored;
    code.Standard = static_cast<uint8_t>(IndexOf(Combo4[which]));
    // Reverses ShowPttCode: position 4 stores 7.
    code.ToneLength = static_cast<uint8_t>(IndexOf(Combo5[which]) + 3);
}

// ---- own ID ------------------------------------------------------------------------------

void Frm5Tone::Text2_KeyPress(int& KeyAscii)
{
    // Enter is discarded and a Tab key queued instead, so the focus moves on and Text2_LostFocus
    // runs.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        QueueTabKey();
        return;
    }
    KeyAscii = SelfIdKey(KeyAscii);
}

void Frm5Tone::Text2_LostFocus()
{
    // An ID shorter than five characters changes nothing in the working copy; the message waits
    // until the focus change is over and is skipped if the box has been filled by then.
    if (Text2->text().size() < 5) {
        AfterFocusChange(this, [this] {
            if (Text2->text().size() >= 5)
                return;
            MsgBox(GetLangSectionText("MSG", "900C"), vbOKOnly);
            Text2->setFocus();
        });
        return;
    }
    // The ID the codes carry now must be read before the record takes the new one;
    // UpdateCodesBySelfID looks for it.
    OldSelfID = TrimFixStr(Work().SelfID);
    Work().SelfID = Bytes(Text2->text());
    // An open code editor is committed first, so Save5ToneData sees the edit, and then closed.
    if (Text3->isVisible()) {
        SaveGridCell(CurTone5Row, CurTone5Col);
        Text3->setVisible(false);
        CurTone5Row = 0;
    } else if (CurTone5Col == 2) {
        // A code editor hidden by scrolling holds the code as it was before
        // the codes are rewritten below: it must not commit it again later.
        CurTone5Row = 0;
    }
    // The order matters: the save collects the controls into the working copy, the rewrite swaps
    // the old ID for the new one in every code, and the show puts the rewritten codes back into
    // the grid and the PTT-ID boxes.
    Save5ToneData();
    UpdateCodesBySelfID();
    Show5ToneData();
}

void Frm5Tone::UpdateCodesBySelfID()
{
    Tone5Type& t = Work();
    const std::string newId = Bytes(Text2->text());
    // The rewrite reaches all 100 list codes and both PTT-ID codes.
    auto rewrite = [&](Tone5CodeType& code) { code.Code = RewriteCodeForSelfID(code.Code.Raw(), OldSelfID, newId); };
    for (Tone5CodeType& code : t.Code)
        rewrite(code);
    rewrite(t.PttIdBegin);
    rewrite(t.PttIdEnd);
}

// ---- OK and Cancel ------------------------------------------------------------------------

void Frm5Tone::CommandOK_Click()
{
    // Unlike the focus check, OK needs exactly five characters and shows the message at once.
    if (Text2->text().size() != 5) {
        MsgBox(GetLangSectionText("MSG", "900C"), vbOKOnly);
        Text2->setFocus();
        return;
    }
    // An open grid editor and the current information code are committed before anything is
    // checked.
    SaveGridCell(CurTone5Row, CurTone5Col);
    Save5ToneData();
    if (CurInfoCodeID > 0)
        SaveInfoCode(CurInfoCodeID);
    // When this check fails the dialog stays open; the working copy keeps the saved values and
    // RadioData is untouched.
    if (!IsInfoKillStunWakenOK())
        return;
    // The checks that follow run on the data just copied to RadioData.
    RadioData = RadioDataEdit;
    CheckFreDataToneCode();
    CheckAlertToneCode();
    accept();
}

void Frm5Tone::CommandCancel_Click()
{
    reject();
}

void Frm5Tone::done(int result)
{
    // done runs on accept, reject and any other close, so the menus removed in Form_Load always
    // come back.
    for (QWidget* box : std::initializer_list<QWidget*>{Text2, Text3, Text4[0], Text4[1]})
        RestoreTextMenu(box);
    QDialog::done(result);
}

void ShowFrm5Tone()
{
    // The dialog lives on the stack, with the active window as parent; exec returns when it
    // closes.
    Frm5Tone dialog(QApplication::activeWindow());
    dialog.exec();
}
