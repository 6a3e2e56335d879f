// The channel dialog: its controls and layout, what its load fills in before
// the channel is shown, the preset frequency lists, the tone lists and their
// DCS tables, and the modal call.
#include "channels/FrmCHEdit.h"

#include "channels/ChannelEditRules.h"
#include "core/ChannelList.h"
#include "core/Config.h"
#include "core/Globals.h"
#include "core/LangText.h"
#include "core/Records.h"
#include "core/ToneCodec.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"
#include "ui/MainHost.h"
#include "ui/RidTextMenu.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// Client area and label gap, in twips.
constexpr int kClientWidth = 7545;
constexpr int kClientHeight = 6765;
// The gap PlaceLabel leaves between a label's right edge and the left edge of its control,
// converted to pixels there through TwipsToPx.
constexpr int kLabelGap = 100;

// The longest tone text the tone boxes keep.
constexpr int kToneTextLength = 5;

// A rectangle in twips as the layout tables below give it; only Place turns it into pixels.
struct Geo {
    int left, top, width, height;
};

// Each of the four values is converted on its own, so left and width are rounded separately rather
// than the right edge being derived.
void Place(QWidget* w, const Geo& g)
{
    w->setGeometry(TwipsToPx(g.left), TwipsToPx(g.top), TwipsToPx(g.width), TwipsToPx(g.height));
}

// Keeps the order of the input texts, which matters because list indices are read back as choices.
QStringList ToQStrings(const std::vector<std::string>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& t : texts)
        list.push_back(QString::fromStdString(t));
    return list;
}

// Item i of a list becomes text (the list is lengthened when too short).
void SetListItem(QComboBox* list, int i, const QString& text)
{
    // Pads with blank items until index i exists. For example, an empty list with i = 2 gets three
    // blank items, and only item 2 receives the text; items 0 and 1 stay blank.
    while (list->count() <= i)
        list->addItem(QString());
    list->setItemText(i, text);
}

// The order is the index of Combo1[16]: DCSTableChanged treats index 2 on its own and
// ToneKeysLocked treats index 0 on its own, so reordering these entries changes both.
const char* const kDCSTables[4] = {"STANDARD DCS ", "SELF-DEFINE 0", "SELF-DEFINE 1", "SELF-DEFINE 2"};

}  // namespace

// The order matters: every control must exist before the tab order and key filters refer to it,
// and Form_Load runs last so that the dialog is fully filled when the constructor returns.
FrmCHEdit::FrmCHEdit(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCHEdit"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(TwipsToPx(kClientWidth), TwipsToPx(kClientHeight));
    BuildControls();
    SetTabOrder();
    InstallKeyFilters();
    // Neither button is the default or the cancel button: Enter moves the
    // focus on and Escape does nothing.
    SetDialogKeys(this);
    Form_Load();
}

// The menus restored in Form_Unload are guarded by unloaded_, so a dialog already closed through
// done does not restore them a second time here.
FrmCHEdit::~FrmCHEdit()
{
    Form_Unload();
}

// ---- controls ---------------------------------------------------------------------

void FrmCHEdit::BuildControls()
{
    // Index -1 is passed for controls that are not part of an array; parent defaults to the
    // dialog, and Frame1 is passed for the check boxes that sit inside it.
    auto label = [this](QLabel*& l, const char* base, int index, const Geo& g, QWidget* parent = nullptr) {
        l = new QLabel(parent ? parent : this);
        NameControl(l, QString::fromLatin1(base), index);
        Place(l, g);
    };
    auto box = [this](QLineEdit*& b, const char* base, int index, const Geo& g, int maxLength) {
        b = new QLineEdit(this);
        NameControl(b, QString::fromLatin1(base), index);
        Place(b, g);
        SetMaxLength(b, maxLength);
    };
    // Editable lists get NoInsert and no completer, so typing never adds an item or completes
    // against the tone entries; Combo1_Change handles typed text instead.
    auto list = [this](QComboBox*& c, const char* base, int index, const Geo& g, bool editable = false) {
        c = new QComboBox(this);
        NameControl(c, QString::fromLatin1(base), index);
        Place(c, g);
        c->setMaxVisibleItems(16);
        if (editable) {
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setCompleter(nullptr);
        }
        KeepListIndex(c);
    };
    auto check = [this](QCheckBox*& c, const char* base, int index, const Geo& g, QWidget* parent = nullptr) {
        c = new QCheckBox(parent ? parent : this);
        NameControl(c, QString::fromLatin1(base), index);
        Place(c, g);
    };

    // Frequencies.
    label(Label1[0], "Label1", 0, {1200, 240, 720, 225});
    box(Text1[0], "Text1", 0, {2160, 240, 1455, 270}, 9);
    list(Combo7[0], "Combo7", 0, {3720, 240, 1815, 345});
    // The preset lists are hidden but still filled and wired, so Combo7_Click runs only if
    // something changes their selection.
    Combo7[0]->setVisible(false);
    label(Label1[3], "Label1", 3, {1200, 600, 720, 225});
    box(Text1[10], "Text1", 10, {2160, 600, 1455, 270}, 9);
    list(Combo7[1], "Combo7", 1, {3720, 600, 1815, 345});
    Combo7[1]->setVisible(false);
    Combo7[1]->setEnabled(false);

    check(Check1, "Check1", -1, {5040, 240, 2415, 225});
    check(Check6, "Check6", -1, {5040, 600, 1815, 225});
    Frame1 = new QFrame(this);
    NameControl(Frame1, QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    Place(Frame1, {4920, 840, 2175, 1335});
    // Positions are relative to Frame1, so the three boxes sit at tops 240, 600 and 960 inside the
    // frame.
    for (int i = 0; i < 3; ++i)
        check(Check4[i], "Check4", i, {120, 240 + 360 * i, 1935, 225}, Frame1);

    // Name.
    label(Label1[2], "Label1", 2, {1200, 1080, 720, 225});
    // Eight one-character name boxes, Text1[2] through Text1[9], 240 twips apart: i = 2 at left
    // 2160 and i = 9 at left 3840.
    for (int i = 2; i <= 9; ++i)
        box(Text1[i], "Text1", i, {2160 + 240 * (i - 2), 1080, 255, 270}, 1);

    // Lists of the channel.
    label(Label2[0], "Label2", 0, {1200, 1440, 360, 225});
    list(Combo1[0], "Combo1", 0, {2160, 1440, 1455, 345});
    label(Label2[1], "Label2", 1, {1200, 1800, 360, 225});
    list(Combo1[1], "Combo1", 1, {2160, 1800, 1455, 345});
    label(Label2[2], "Label2", 2, {1200, 2160, 720, 225});
    list(Combo1[2], "Combo1", 2, {2160, 2160, 1455, 345});
    label(Label2[16], "Label2", 16, {1200, 2520, 720, 225});
    list(Combo1[16], "Combo1", 16, {2160, 2520, 2535, 345});
    label(Label2[5], "Label2", 5, {720, 2880, 1050, 225});
    list(Combo1[17], "Combo1", 17, {2160, 2880, 1455, 345}, true);
    label(Label2[10], "Label2", 10, {720, 3240, 1050, 225});
    list(Combo1[18], "Combo1", 18, {2160, 3240, 1455, 345}, true);
    SetEditText(Combo1[17], QStringLiteral("Combo1"));
    SetEditText(Combo1[18], QStringLiteral("Combo1"));

    // The older tone model.
    check(Check2[0], "Check2", 0, {5640, 1980, 1695, 255});
    check(Check2[1], "Check2", 1, {5640, 2340, 1695, 255});
    list(Combo3[0], "Combo3", 0, {6240, 2760, 1095, 345});
    // Combo3[2] and Combo3[3] are built far from their partners; InitShowList later moves them
    // onto the places of Combo3[0] and Combo3[1].
    list(Combo3[2], "Combo3", 2, {2520, 7080, 1095, 345});
    list(Combo3[1], "Combo3", 1, {6240, 3120, 1095, 345});
    list(Combo3[3], "Combo3", 3, {1200, 6840, 1095, 345});
    for (QWidget* w : {static_cast<QWidget*>(Check2[0]), static_cast<QWidget*>(Check2[1]),
                       static_cast<QWidget*>(Combo3[0]), static_cast<QWidget*>(Combo3[1])})
        w->setVisible(false);
    // Their built-in items: the 50 CTCSS tones of the alternative tone table.
    const std::vector<std::string>& alternative = ToneTable(2);
    // Items 1 through 50 of the alternative table, skipping item 0; the table must hold at least
    // 51 entries or this range runs past its end.
    const std::vector<std::string> tones50(alternative.begin() + 1, alternative.begin() + 51);
    Combo3[0]->addItems(ToQStrings(tones50));
    Combo3[1]->addItems(ToQStrings(tones50));

    // Signalling.
    label(Label2[4], "Label2", 4, {1200, 3600, 720, 225});
    list(Combo1[4], "Combo1", 4, {2160, 3600, 1455, 345});
    list(Combo4[0], "Combo4", 0, {3600, 3600, 1095, 345});
    list(Combo4[1], "Combo4", 1, {1440, 6960, 1095, 345});
    list(Combo4[2], "Combo4", 2, {1440, 7440, 1095, 345});
    label(Label2[9], "Label2", 9, {1200, 3960, 720, 225});
    list(Combo1[9], "Combo1", 9, {2160, 3960, 2895, 345});
    label(Label2[7], "Label2", 7, {720, 4320, 1035, 225});
    list(Combo1[7], "Combo1", 7, {2160, 4320, 1935, 345});
    label(Label2[8], "Label2", 8, {720, 4680, 1080, 225});
    list(Combo1[8], "Combo1", 8, {2160, 4680, 1935, 345});
    Label2[8]->setVisible(false);
    Combo1[8]->setVisible(false);
    label(Label2[13], "Label2", 13, {1200, 5040, 390, 225});
    list(Combo1[13], "Combo1", 13, {2160, 5040, 1935, 345});
    label(Label2[17], "Label2", 17, {4920, 5160, 1260, 225});
    label(Label2[6], "Label2", 6, {1200, 5400, 360, 225});
    list(Combo1[6], "Combo1", 6, {2160, 5400, 1935, 345});
    box(txtText4, "txtText4", -1, {4680, 5400, 1575, 330}, 0);
    label(Label2[15], "Label2", 15, {1200, 5880, 540, 225});
    list(Combo1[15], "Combo1", 15, {2160, 5760, 1935, 345});

    CommandOK = new QPushButton(this);
    NameControl(CommandOK, QStringLiteral("CommandOK"));
    Place(CommandOK, {2640, 6240, 1095, 375});
    CommandCancel = new QPushButton(this);
    NameControl(CommandCancel, QStringLiteral("CommandCancel"));
    Place(CommandCancel, {4080, 6240, 1095, 375});

    // Never in view: hidden, or parked below the client area.
    label(Label1[1], "Label1", 1, {3600, 1680, 360, 225});
    Label1[1]->setVisible(false);
    list(Combo2, "Combo2", -1, {4080, 1800, 735, 345});
    // Item 0 starts blank and is replaced with a language text by SetListItem in InitShowList.
    Combo2->addItems({QString(), QStringLiteral("-"), QStringLiteral("+")});
    box(Text1[1], "Text1", 1, {1680, 8400, 1455, 300}, 9);
    list(Combo1[5], "Combo1", 5, {4800, 2760, 1455, 345});
    list(Combo1[10], "Combo1", 10, {4800, 3120, 1455, 345});
    // Item 0 of both type lists is blank here and gets its language text from SetListItem in
    // ChangShowByLanguage and again in InitShowList.
    for (QComboBox* type : {Combo1[5], Combo1[10]})
        type->addItems({QString(), QStringLiteral("CTCSS"), QStringLiteral("DCS")});
    list(Combo3[4], "Combo3", 4, {5640, 3840, 1095, 345});
    Combo3[4]->addItems(ToQStrings(alternative));
    list(Combo1[11], "Combo1", 11, {3720, 7800, 2175, 345});
    label(Label2[11], "Label2", 11, {2640, 8040, 720, 225});
    list(Combo1[3], "Combo1", 3, {960, 7320, 1455, 345});
    label(Label2[3], "Label2", 3, {0, 7320, 720, 225});
    list(Combo1[12], "Combo1", 12, {5160, 7200, 1935, 345});
    label(Label2[12], "Label2", 12, {4080, 7440, 720, 225});
    check(Check5, "Check5", -1, {3720, 7440, 2415, 225});
    box(Text3, "Text3", -1, {4920, 7920, 2055, 285}, 5);
    label(Label4, "Label4", -1, {4800, 8040, 1515, 225});
    check(Check3, "Check3", -1, {4080, 6780, 1455, 225});
    Check3->setText(QStringLiteral("PTT ID"));
    check(Check7, "Check7", -1, {4920, 8640, 2415, 225});
    Check7->setText(QStringLiteral("PTTID Decode"));
    box(Text2, "Text2", -1, {3840, 8880, 1335, 330}, 5);
    for (QWidget* w : {static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Text1[1]),
                       static_cast<QWidget*>(Combo1[5]), static_cast<QWidget*>(Combo1[10]),
                       static_cast<QWidget*>(Combo3[4]), static_cast<QWidget*>(Combo1[12]),
                       static_cast<QWidget*>(Label2[12]), static_cast<QWidget*>(Check5),
                       static_cast<QWidget*>(Text3), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(Check3), static_cast<QWidget*>(Check7),
                       static_cast<QWidget*>(Text2)})
        w->setVisible(false);

    // Handlers.
    for (int i = 0; i < static_cast<int>(Combo1.size()); ++i)
        if (Combo1[i])
            OnClick(Combo1[i], [this, i] { Combo1_Click(i); });
    for (int i = 0; i < 3; ++i)
        OnClick(Check4[i], [this, i] { Check4_Click(i); });
    for (int i = 0; i < 2; ++i)
        OnClick(Combo7[i], [this, i] { Combo7_Click(i); });
    for (int i = 0; i < static_cast<int>(Text1.size()); ++i)
        OnChange(Text1[i], [this, i] { Text1_Change(i); });
    // textEdited fires only on user typing, not on setText, so the setText inside Combo1_Change
    // does not call it again.
    for (int i : {17, 18})
        connect(Combo1[i]->lineEdit(), &QLineEdit::textEdited, this, [this, i] { Combo1_Change(i); });
    OnLostFocus(Text3, [this] { Text3_LostFocus(); });
    OnLostFocus(txtText4, [this] { txtText4_Validate(); });
    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
}

void FrmCHEdit::SetTabOrder()
{
    // The numbers are kept only as ordering keys and have gaps; the loop below reads only the
    // widgets and chains them in the listed order.
    const std::pair<int, QWidget*> order[] = {
        {1, Text1[0]},      {2, Text1[10]},     {3, Text1[2]},      {4, Text1[3]},      {5, Text1[4]},
        {6, Text1[5]},      {7, Text1[6]},      {8, Text1[7]},      {9, Text1[8]},      {10, Text1[9]},
        {11, Combo1[0]},    {12, Combo1[1]},    {13, Combo1[2]},    {14, Combo2},       {15, Text1[1]},
        {16, Combo1[5]},    {17, Combo3[0]},    {18, Combo3[2]},    {19, Check2[0]},    {20, Combo1[10]},
        {21, Combo3[1]},    {22, Combo3[3]},    {23, Check2[1]},    {24, Combo1[4]},    {25, Combo4[0]},
        {26, Combo1[9]},    {27, Combo1[7]},    {28, Combo1[8]},    {29, Combo1[6]},    {30, Check1},
        {31, Check5},       {32, Check6},       {33, Check4[0]},    {34, Check4[1]},    {35, Text3},
        {36, CommandOK},    {37, CommandCancel}, {38, Combo4[1]},   {39, Combo4[2]},    {40, Check3},
        {41, Combo1[12]},   {42, Check7},       {43, Text2},        {48, Combo1[3]},    {59, Combo1[11]},
        {63, Combo1[13]},   {71, Combo1[15]},   {73, Combo1[16]},   {75, Combo1[17]},   {76, Combo1[18]},
        {77, Combo3[4]},    {79, txtText4},     {80, Check4[2]},    {81, Combo7[0]},    {82, Combo7[1]},
    };
    // Chains each entry to the one after it, starting from the second, so the first entry begins
    // the tab cycle.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1].second, order[i].second);
}

// ---- load and unload ------------------------------------------------------------------

void FrmCHEdit::Form_Load()
{
    // The same three boxes are restored in Form_Unload. Captions and lists are filled before
    // LoadFreData runs, so the channel is shown into lists that already hold their items.
    RidTextMenu(Text1[0]);
    RidTextMenu(Text1[1]);
    RidTextMenu(Text1[2]);
    ChangShowByLanguage();
    InitShowList();
    LoadFreData();
}

void FrmCHEdit::Form_Unload()
{
    // Runs from done and again from the destructor; the flag makes the second call return at once.
    if (unloaded_)
        return;
    unloaded_ = true;
    RestoreTextMenu(Text1[0]);
    RestoreTextMenu(Text1[1]);
    RestoreTextMenu(Text1[2]);
}

// Restores the text menus while the dialog is closing, ahead of the base close, whichever of OK or
// Cancel led here.
void FrmCHEdit::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

// Keeps the label's top and height and takes only the width from adjustSize. For example, with the
// control at x 144 px, a label width of 48 px and a gap of g px, the new left is 96 − g.
void FrmCHEdit::PlaceLabel(QLabel* label, const QWidget* control)
{
    // Sized to its caption, right edge a fixed gap left of its control.
    const int height = label->height();
    label->adjustSize();
    const int width = label->width();
    label->setGeometry(control->x() - width - TwipsToPx(kLabelGap), label->y(), width, height);
}

void FrmCHEdit::ChangShowByLanguage()
{
    setWindowTitle(QGetLangText(1300));

    Label1[0]->setText(QGetLangText(1101));
    Label1[1]->setText(QGetLangText(1102));
    Label1[2]->setText(QGetLangText(1103));
    Label1[3]->setText(QGetLangText(1140));
    PlaceLabel(Label1[0], Text1[0]);
    // Label1[1] and Combo2 are both hidden, yet the label is still placed against the list.
    PlaceLabel(Label1[1], Combo2);
    PlaceLabel(Label1[2], Text1[2]);
    PlaceLabel(Label1[3], Text1[10]);

    const QString blank = QStringLiteral(" ");
    // Labels 11 and 14 get no caption here; labels 5 and 10 join two texts with a blank between
    // them.
    const std::pair<int, QString> captions[] = {
        {0, QGetLangText(1104)},  {1, QGetLangText(1106)},  {2, QGetLangText(1109)},
        {3, QGetLangText(1114)},  {4, QGetLangText(1110)},  {5, QGetLangText(1107) + blank + QGetLangText(1112)},
        {6, QGetLangText(1742)},  {7, QGetLangText(1743)},  {8, QGetLangText(1744)},
        {9, QGetLangText(1745)},  {10, QGetLangText(1107) + blank + QGetLangText(1113)},
        {12, QGetLangText(1116)}, {13, QGetLangText(1720)}, {15, QGetLangText(1746)},
        {16, QGetLangText(2303)}, {17, QGetLangText(2305)},
    };
    for (const auto& [index, text] : captions)
        Label2[index]->setText(text);

    Label4->setText(QGetLangText(4030));
    Check1->setText(QGetLangText(1105));
    Check2[0]->setText(QGetLangText(1301));
    Check2[1]->setText(QGetLangText(1301));
    Check4[0]->setText(QGetLangText(1207));
    Check4[1]->setText(QGetLangText(1114));
    Check4[2]->setText(QGetLangText(1817));
    Check5->setText(QGetLangText(1746));
    Check6->setText(QGetLangText(1111));

    // Labels 5 and 10 sit beside the editable tone lists, so i = 5 is placed against Combo1[17]
    // and i = 10 against Combo1[18]; every other i uses Combo1[i].
    for (int i = 0; i <= 10; ++i) {
        const int control = i == 5 ? 17 : (i == 10 ? 18 : i);
        PlaceLabel(Label2[i], Combo1[control]);
    }
    PlaceLabel(Label2[12], Combo1[12]);
    PlaceLabel(Label2[13], Combo1[13]);
    PlaceLabel(Label2[15], Combo1[15]);
    // Label2[15] was built 120 twips below its list (5880 against 5760), so its top is moved to
    // the list's top.
    Label2[15]->move(Label2[15]->x(), Combo1[15]->y());
    // The others keep their place and size themselves to their captions.
    for (QLabel* l : {Label2[11], Label2[16], Label2[17], Label4}) {
        const int height = l->height();
        l->adjustSize();
        l->resize(l->width(), height);
    }

    SetListItem(Combo1[5], 0, QGetLangText(1206));
    SetListItem(Combo1[10], 0, QGetLangText(1206));

    // Thirteen items: a language text, the numbers 1 to 11, then "Define".
    Combo1[6]->clear();
    Combo1[6]->addItem(QGetLangText(1755));
    for (int n = 1; n <= 11; ++n)
        Combo1[6]->addItem(QString::number(n));
    Combo1[6]->addItem(QStringLiteral("Define"));

    Combo1[15]->clear();
    Combo1[15]->addItems({QGetLangText(1810), QGetLangText(1816)});

    Combo1[16]->clear();
    // Filled in kDCSTables order, because the selected index drives DCSTableChanged and
    // ToneKeysLocked.
    for (const char* table : kDCSTables)
        Combo1[16]->addItem(QString::fromLatin1(table));

    // Both code lists share one octal list, refilled on each call.
    const QStringList octal = ToQStrings(OctalCodeList());
    for (QComboBox* codes : {Combo3[2], Combo3[3]}) {
        codes->clear();
        codes->addItems(octal);
    }

    SetCommandOKCancelCaption(this);
}

void FrmCHEdit::InitShowList()
{
    Combo1[0]->clear();
    for (const char* step : kStepTexts)
        Combo1[0]->addItem(QString::fromLatin1(step));
    Combo1[1]->clear();
    Combo1[1]->addItems({QStringLiteral("25KHz"), QStringLiteral("12.5KHz")});
    Combo1[3]->clear();
    Combo1[3]->addItems({QGetLangText(1202), QGetLangText(1203)});
    Combo1[2]->clear();
    Combo1[2]->addItems({QGetLangText(1205), QGetLangText(1221), QGetLangText(1204)});
    // Combo1[5] item 0 is set again here even though ChangShowByLanguage set it; Combo2 item 0
    // changes from blank to its language text.
    SetListItem(Combo1[5], 0, QGetLangText(1206));
    SetListItem(Combo2, 0, QGetLangText(1210));

    // Preset frequencies of the fixed channel plans.
    Combo7[0]->clear();
    Combo7[1]->clear();
    // Combo7_Click pairs the two lists by index, picking TX item n for RX item n, so both lists
    // must come from the same band FreBandNo.
    Combo7[0]->addItems(ToQStrings(PresetRxList(FreBandNo)));
    Combo7[1]->addItems(ToQStrings(PresetTxList(FreBandNo, EditFreNo)));

    // Optional signalling: only the kinds this installation offers.
    Combo1[4]->clear();
    Combo1[4]->addItem(QGetLangText(1206));
    const bool dtmf = SettingIniData.HaveDTMF != 0;
    const bool fiveTone = SettingIniData.Have5Tone != 0;
    if (dtmf)
        Combo1[4]->addItem(QStringLiteral("DTMF"));
    // The DTMF PTT-ID row is shown only when DTMF is offered, and the five-tone row only when
    // five-tone is offered.
    Label2[7]->setVisible(dtmf);
    Combo1[7]->setVisible(dtmf);
    if (SettingIniData.Have2Tone != 0)
        Combo1[4]->addItem(QStringLiteral("2Tone"));
    if (fiveTone)
        Combo1[4]->addItem(QStringLiteral("5Tone"));
    Label2[8]->setVisible(fiveTone);
    Combo1[8]->setVisible(fiveTone);

    const QStringList pttIdModes = {QGetLangText(1755), QGetLangText(1765), QGetLangText(1766), QGetLangText(1767)};
    Combo1[7]->clear();
    Combo1[7]->addItems(pttIdModes);
    Combo1[8]->clear();
    Combo1[8]->addItems(pttIdModes);
    const QStringList squelchModes = {QGetLangText(1784), QGetLangText(1785), QGetLangText(1786),
                                      QGetLangText(1787), QGetLangText(1788)};
    Combo1[9]->clear();
    Combo1[9]->addItems(squelchModes);
    // One entry per squelch item, mapping each list position to itself for all five modes.
    squelchItems_ = {0, 1, 2, 3, 4};
    Combo1[11]->clear();
    Combo1[11]->addItems(squelchModes);
    Combo1[12]->clear();
    Combo1[12]->addItems({QGetLangText(1210), QGetLangText(1211), QGetLangText(1212), QGetLangText(1214),
                          QGetLangText(1215), QGetLangText(1216), QGetLangText(1217), QGetLangText(1218),
                          QGetLangText(1219), QGetLangText(1220)});
    Combo1[13]->clear();
    Combo1[13]->addItems({QGetLangText(1755), QStringLiteral("Repeater"), QStringLiteral("Busy")});

    // Code lists: DTMF memories, and the two-tone and five-tone codes in use.
    for (QComboBox* codes : Combo4)
        codes->clear();
    for (int m = 1; m <= 16; ++m)
        Combo4[0]->addItem(QStringLiteral("M") + QString::number(m));
    // Only codes whose Empty flag is zero are listed, with the code number as text, so an index
    // can differ from its code: with codes 0 and 2 in use, item 1 holds "2".
    for (int k = 0; k < 32; ++k)
        if (Tone2Data.Code[static_cast<std::size_t>(k)].Empty == 0)
            Combo4[1]->addItem(QString::number(k));
    for (int k = 0; k < 100; ++k)
        if (Tone5Data.Code[static_cast<std::size_t>(k)].Empty == 0)
            Combo4[2]->addItem(QString::number(k));

    // The lists that share a place.
    Combo3[2]->move(Combo3[0]->pos());
    Combo3[3]->move(Combo3[1]->pos());
    Combo4[1]->move(Combo4[0]->pos());
    Combo4[2]->move(Combo4[0]->pos());
}

// ---- preset frequencies ----------------------------------------------------------------

void FrmCHEdit::Combo7_Click(int Index)
{
    // Item 0 and no selection (−1) are ignored. Picking RX item 3 copies its text to Text1[0],
    // then selects TX item 3 and copies its text to Text1[10] if the TX list has that many items.
    if (Index == 0) {
        const int pick = Combo7[0]->currentIndex();
        if (pick <= 0)
            return;
        SetText(Text1[0], Combo7[0]->itemText(pick));
        if (pick < Combo7[1]->count()) {
            Combo7[1]->setCurrentIndex(pick);
            SetText(Text1[10], Combo7[1]->itemText(pick));
        }
    } else if (Index == 1) {
        const int pick = Combo7[1]->currentIndex();
        if (pick > 0)
            SetText(Text1[10], Combo7[1]->itemText(pick));
    }
}

// ---- tone lists -------------------------------------------------------------------------

void FrmCHEdit::FillToneLists(const std::vector<std::string>& table)
{
    // All lists are cleared first and filled afterwards; an editable list also gets an empty edit
    // text, so no old typed tone remains. The host's display list is optional and is skipped when
    // there is no host.
    const QStringList items = ToQStrings(table);
    QComboBox* display = Host() ? Host()->ToneDisplayList() : nullptr;
    for (QComboBox* list : {Combo1[17], Combo1[18], display}) {
        if (!list)
            continue;
        list->clear();
        if (list->isEditable())
            SetEditText(list, QString());
    }
    for (QComboBox* list : {Combo1[17], Combo1[18], display})
        if (list)
            list->addItems(items);
}

// Fills every tone list from the standard table, ToneTable(0).
void FrmCHEdit::CREATENOCTC()
{
    FillToneLists(ToneTable(0));
}

void FrmCHEdit::DCSTableChanged()
{
    // "SELF-DEFINE 1" numbers its tones in the alternative table, every other
    // DCS table in the standard one.
    if (Combo1[16]->currentIndex() != 2) {
        CREATENOCTC();
        return;
    }
    // Reads back every item of the hidden Combo3[4], which BuildControls filled with the whole
    // alternative table including its item 0, unlike the 50-tone lists.
    std::vector<std::string> alternative;
    alternative.reserve(static_cast<std::size_t>(Combo3[4]->count()));
    for (int i = 0; i < Combo3[4]->count(); ++i)
        alternative.push_back(Combo3[4]->itemText(i).toStdString());
    FillToneLists(alternative);
}

bool FrmCHEdit::ToneKeysLocked() const
{
    // True only for index 0; every other DCS table index returns false.
    return Combo1[16]->currentIndex() == 0;  // the standard table takes picks only
}

// Typing "123.45" gives six characters: the text is cut to "123.4" and the cursor is clamped to 5.
void FrmCHEdit::Combo1_Change(int Index)
{
    // A typed tone keeps at most five characters; a text that is not an
    // entry of the list leaves the list without selection.
    QComboBox* list = Combo1[Index];
    QLineEdit* edit = list->lineEdit();
    QString text = edit->text();
    int cursor = edit->cursorPosition();
    if (text.size() > kToneTextLength) {
        text.truncate(kToneTextLength);
        cursor = std::min<int>(cursor, kToneTextLength);
    }
    const int current = list->currentIndex();
    if (current >= 0 && list->itemText(current) != text) {
        // Signals are blocked so that clearing the selection sends nothing to the list's handlers.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(-1);
    }
    // Compared against the edit's text as it is now, after any selection change, so the typed text
    // is put back whenever the box no longer shows it.
    if (edit->text() != text) {
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
}

void FrmCHEdit::Text3_LostFocus()
{
    // The typed CTCSS text is replaced by what CheckCTCSSDefine returns from it, each time the box
    // loses focus.
    SetText(Text3, QString::fromStdString(CheckCTCSSDefine(Text3->text().toStdString())));
}

int16_t FrmCHEdit::OCT_to_DEC(const QString& Oct) const
{
    // Converts through OctToDec on the standard string of the text.
    return OctToDec(Oct.toStdString());
}

// ---- the modal call ------------------------------------------------------------------------

void ShowFrmCHEdit()
{
    // A stack dialog: exec blocks until it closes, then the destructor runs Form_Unload, which
    // does nothing if done already ran it.
    FrmCHEdit dialog;
    dialog.exec();
}
