/*
 * Builds a fixed-size dialog that writes chosen settings into a range of channels in one step, and
 * runs it modally. A value page (Frame1) and an item page (Frame2) share one rectangle and are
 * swapped by CommandFun. On the item page, the Check2 boxes choose which settings Apply changes.
 * Their clicks update the shared BatchFunFlags array and pass it to WriteBatchFun. Those flags
 * also decide which rows of the value page are shown, and which boxes Apply normalises. The
 * constructor runs BuildControls, WireControls and Form_Load in that order. Apply then gathers
 * every control into a BatchValues via ReadValues, hands it with the flags to ApplyBatch, and asks
 * the main window to redraw its list.
 */
#include "channels/FrmCHBatch.h"

#include "core/ChannelList.h"
#include "core/BatchFun.h"
#include "core/CNumber.h"
#include "core/FreqCodec.h"
#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/Records.h"
#include "core/ToneCodec.h"
#include "ui/ControlEvents.h"
#include "ui/FormLanguage.h"
#include "ui/MainHost.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Layout in twips.
constexpr int kClientWidth = 9735;
constexpr int kClientHeight = 8340;
// Frame1 and Frame2 are both placed on this one rectangle, so switching pages swaps them in place
// rather than moving anything.
constexpr int kFrameLeft = 120;
constexpr int kFrameTop = 840;
constexpr int kFrameWidth = 9375;
constexpr int kFrameHeight = 6855;
// The value boxes and lists of the left column stand right of the widest
// caption in front of them ("Start Frequency (MHz)"), narrow enough that the
// direction options beside them end before the line between the columns.
constexpr int kBoxLeft = 2760;
constexpr int kBoxWidth = 1125;       // value boxes and lists of the left column
constexpr int kFlagWidth = 1575;      // the flag check boxes below the rows
constexpr int kBoxHeight = 285;
constexpr int kListHeight = 345;
constexpr int kRightListWidth = 2175;  // lists of the right column
constexpr int kChannelBoxWidth = 855;
constexpr int kCheckHeight = 255;
constexpr int kOptionWidth = 1335;
constexpr int kPairOptionWidth = 1395;
constexpr int kPairLeft = 3960;
constexpr int kPairWidth = 2835;       // a frame holding two option buttons side by side
constexpr int kPairHeight = 495;
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 375;
constexpr int kItemCheckWidth = 4095;
constexpr int kUnitLabelGap = 100;     // between a unit label's right edge and its box

// The x positions of the two columns of item check boxes on the item page.
constexpr int kItemLeftX = 120;
constexpr int kItemRightX = 4920;

// Item page: the listed check boxes' places, and the hidden ones'.
struct ItemPlace {
    int item;
    int x;
    int y;
};
// Each entry places Check2[item]. The array has kBatchFunCount entries, so every item box gets a
// place. The last five entries, all at y 6360 or below, are exactly the items of kHiddenItems.
constexpr ItemPlace kItemPlaces[kBatchFunCount] = {
    {0, kItemLeftX, 240},   {1, kItemLeftX, 600},    {2, kItemLeftX, 960},    {3, kItemLeftX, 1320},
    {4, kItemLeftX, 1680},  {14, kItemLeftX, 2040},  {16, kItemLeftX, 2400},  {17, kItemLeftX, 2760},
    {18, kItemLeftX, 3120}, {5, kItemRightX, 240},   {6, kItemRightX, 600},   {7, kItemRightX, 960},
    {9, kItemRightX, 1320}, {10, kItemRightX, 1680}, {13, kItemRightX, 2040}, {15, 840, 6360},
    {19, 3120, 6360},       {12, 5160, 6360},        {8, 5280, 6360},         {11, 3120, 6600},
};
// These item boxes are hidden explicitly after placement. Select All and Select None test
// isHidden, so they leave these boxes alone.
constexpr int kHiddenItems[] = {8, 11, 12, 15, 19};

// Captions by index.
constexpr int kLabel3Text[15] = {TID(4010), TID(4011), TID(4012), TID(4013), TID(4014),
                                 TID(4015), TID(4016), TID(4017), TID(4018), TID(4019),
                                 TID(4020), TID(4021), TID(4022), TID(4023), TID(4024)};
// Captions of the five flag boxes Check1[0..4], in the order TX inhibit, compander, scan skip,
// reverse, talkaround.
constexpr int kCheck1Text[5] = {TID(4025), TID(4026), TID(4027), TID(4028), TID(4029)};
// One caption id per Check2 item box, indexed by item number.
constexpr int kCheck2Text[kBatchFunCount] = {TID(4010), TID(4011), TID(4012), TID(4013), TID(4014),
                                             TID(4016), TID(4017), TID(4018), TID(4019), TID(4020),
                                             TID(4021), TID(4022), TID(4023), TID(4024), TID(4025),
                                             TID(4026), TID(4027), TID(4028), TID(4029), TID(4030)};
// One caption id per Label4 unit label, in Label4 index order; several labels share a text id.
constexpr int kLabel4Text[10] = {TID(4050), TID(4051), TID(4054), TID(4055), TID(4056),
                                 TID(4055), TID(4056), TID(4059), TID(4060), TID(4056)};

// Converts a rectangle given in twips to pixels with TwipsToPx and applies it as the widget's
// geometry.
void Place(QWidget* w, int x, int y, int width, int height)
{
    w->setGeometry(TwipsToPx(x), TwipsToPx(y), TwipsToPx(width), TwipsToPx(height));
}

// Moves only and keeps the widget's size, which suits labels; ChangShowByLanguage sizes them later
// with adjustSize.
void PlaceAt(QWidget* w, int x, int y)
{
    w->move(TwipsToPx(x), TwipsToPx(y));
}

// The core helpers take byte strings, so text crosses between Qt and them as Latin-1. Q below is
// the inverse. Characters outside Latin-1 do not survive the trip.
std::string Std(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString Q(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A box that is empty or holds no number reads as 0.0; for example "abc" gives 0.0.
double NumberOf(const QLineEdit* box)
{
    return ParseDouble(Std(box->text())).value_or(0.0);
}

// Applies one enabled state to a whole group of controls.
void SetEnabled(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* w : controls)
        w->setEnabled(enabled);
}

}  // namespace

// BuildControls must come first because WireControls connects the pointers it creates. Form_Load
// then fills lists, captions and starting values on the finished and wired controls.
FrmCHBatch::FrmCHBatch(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCHBatch"));
    // Drops the title bar's help button; the size is fixed from the twips layout.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(TwipsToPx(kClientWidth), TwipsToPx(kClientHeight));
    BuildControls();
    WireControls();
    Form_Load();
}

FrmCHBatch::~FrmCHBatch()
{
    // The boxes lose the focus while the dialog is taken down; nothing may
    // run then.
    for (QLineEdit* box : Text2)
        OnLostFocus(box, nullptr);
    // Text3 gets the same treatment as the Text2 boxes.
    OnLostFocus(Text3, nullptr);
}

// Creates every control, names each by base name and index through NameControl, and places it in
// twips. Value-page controls are children of Frame1, item boxes children of Frame2, and the rest
// children of the dialog. At the end, rows_ records which controls form each item's row.
void FrmCHBatch::BuildControls()
{
    auto label = [](QWidget* parent, const QString& base, int index) {
        auto* l = new QLabel(parent);
        NameControl(l, base, index);
        return l;
    };
    // A line edit whose length is capped at maxLength characters.
    auto box = [](QWidget* parent, const QString& base, int index, int maxLength) {
        auto* b = new QLineEdit(parent);
        NameControl(b, base, index);
        SetMaxLength(b, maxLength);
        return b;
    };
    // A non-editable drop-down list; every list is named Combo1 with its index.
    auto list = [](QWidget* parent, int index) {
        auto* l = new QComboBox(parent);
        NameControl(l, QStringLiteral("Combo1"), index);
        l->setEditable(false);
        KeepListIndex(l);
        return l;
    };
    auto check = [](QWidget* parent, const QString& base, int index) {
        auto* c = new QCheckBox(parent);
        NameControl(c, base, index);
        return c;
    };
    auto option = [](QWidget* parent, const QString& base, int index) {
        auto* o = new QRadioButton(parent);
        NameControl(o, base, index);
        return o;
    };
    // Push buttons on the dialog are made non-auto-default, so none becomes the default button
    // when it takes focus. Enter in a box is then left to that box's key handler.
    auto button = [this](const QString& name) {
        auto* b = new QPushButton(this);
        NameControl(b, name);
        b->setAutoDefault(false);
        return b;
    };
    // Each option group gets a frame of its own, which Frame3[k] also records for the hide list.
    // Qt radio buttons are exclusive among siblings of one parent, so without these frames all the
    // pairs inside Frame1 would act as a single group.
    auto frame3 = [this](QWidget* parent, int k, int x, int y, int width, int height) {
        auto* f = new QFrame(parent);
        NameControl(f, QStringLiteral("Frame3"), k);
        f->setFrameShape(QFrame::NoFrame);
        Place(f, x, y, width, height);
        Frame3[static_cast<std::size_t>(k)] = f;
        return f;
    };
    // Two option buttons side by side in a frame of their own.
    auto optionPair = [&](std::array<QRadioButton*, 2>& pair, const QString& base, QFrame* frame) {
        for (int i = 0; i < 2; ++i) {
            pair[static_cast<std::size_t>(i)] = option(frame, base, i);
            // Inside its frame, the first option sits at x 0 and the second at x 1440, both 120
            // twips down.
            Place(pair[static_cast<std::size_t>(i)], i == 0 ? 0 : 1440, 120, kPairOptionWidth, kCheckHeight);
        }
    };

    // ---- range, on the dialog itself ----
    Label1 = label(this, QStringLiteral("Label1"), -1);
    // Label1 is moved again in ChangShowByLanguage so that it ends just left of Option1[0].
    PlaceAt(Label1, 1080, 120);
    for (int i = 0; i < 2; ++i) {
        // Option1[0] means all channels and Option1[1] a range; ReadValues takes allChannels from
        // the first.
        Option1[static_cast<std::size_t>(i)] = option(this, QStringLiteral("Option1"), i);
        Place(Option1[static_cast<std::size_t>(i)], 1920, i == 0 ? 120 : 480, 1815, kCheckHeight);
    }
    // First and last channel boxes of the range, three characters at most, starting at 1 and 200.
    Text1[0] = box(this, QStringLiteral("Text1"), 0, 3);
    Place(Text1[0], 3840, 480, kChannelBoxWidth, kBoxHeight);
    SetText(Text1[0], QStringLiteral("1"));
    Label2 = label(this, QStringLiteral("Label2"), -1);
    PlaceAt(Label2, 4800, 480);
    Text1[1] = box(this, QStringLiteral("Text1"), 1, 3);
    Place(Text1[1], 6000, 480, kChannelBoxWidth, kBoxHeight);
    SetText(Text1[1], QStringLiteral("200"));
    // Read by ReadValues as clearOutside.
    Check4 = check(this, QStringLiteral("Check4"), -1);
    Place(Check4, 4560, 120, 4455, kCheckHeight);
    CommandFun = button(QStringLiteral("CommandFun"));
    // Switches between the value page and the item page; its caption names the page it leads to.
    Place(CommandFun, 7080, 480, kRightListWidth, kListHeight);

    // ---- value page ----
    Frame1 = new QGroupBox(this);
    NameControl(Frame1, QStringLiteral("Frame1"));
    Place(Frame1, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);

    // Item 0: RX frequency.
    Label3[0] = label(Frame1, QStringLiteral("Label3"), 0);
    PlaceAt(Label3[0], 120, 240);
    Label4[0] = label(Frame1, QStringLiteral("Label4"), 0);
    PlaceAt(Label4[0], 600, 480);
    // RX start frequency (up to 9 characters) and RX step (up to 6). The step box is clamped as it
    // is typed.
    Text2[0] = box(Frame1, QStringLiteral("Text2"), 0, 9);
    Place(Text2[0], kBoxLeft, 480, kBoxWidth, kBoxHeight);
    Label4[1] = label(Frame1, QStringLiteral("Label4"), 1);
    PlaceAt(Label4[1], 600, 840);
    Text2[1] = box(Frame1, QStringLiteral("Text2"), 1, 6);
    Place(Text2[1], kBoxLeft, 840, kBoxWidth, kBoxHeight);
    SetText(Text2[1], QStringLiteral("0"));
    // Option2[0] is read as rxIncrement; SetShowData selects it.
    optionPair(Option2, QStringLiteral("Option2"), frame3(Frame1, 0, kPairLeft, 720, kPairWidth, kPairHeight));

    // Item 1: TX frequency.
    QFrame* txMode = frame3(Frame1, 7, 120, 1200, 2550, 1215);
    Label3[1] = label(txMode, QStringLiteral("Label3"), 1);
    PlaceAt(Label3[1], 0, 0);
    for (int i = 0; i < 3; ++i) {
        Option3[static_cast<std::size_t>(i)] = option(txMode, QStringLiteral("Option3"), i);
        Place(Option3[static_cast<std::size_t>(i)], 120, 240 + 360 * i, 2430, kCheckHeight);
    }
    // TX offset box, enabled only in offset mode by Option3_Click.
    Text2[2] = box(Frame1, QStringLiteral("Text2"), 2, 8);
    Place(Text2[2], kBoxLeft, 1800, kBoxWidth, kBoxHeight);
    // Offset direction: ReadValues gives 2 for Option4[0] and 1 for Option4[1].
    optionPair(Option4, QStringLiteral("Option4"), frame3(Frame1, 1, kPairLeft, 1680, kPairWidth, kPairHeight));
    // TX start and TX step boxes, enabled only in own-start mode; the step box, like the RX step,
    // is clamped while typing.
    Text2[3] = box(Frame1, QStringLiteral("Text2"), 3, 9);
    Place(Text2[3], kBoxLeft, 2160, kBoxWidth, kBoxHeight);
    Label4[2] = label(Frame1, QStringLiteral("Label4"), 2);
    PlaceAt(Label4[2], 600, 2520);
    Text2[4] = box(Frame1, QStringLiteral("Text2"), 4, 6);
    Place(Text2[4], kBoxLeft, 2520, kBoxWidth, kBoxHeight);
    optionPair(Option5, QStringLiteral("Option5"), frame3(Frame1, 2, kPairLeft, 2400, kPairWidth, kPairHeight));

    // Item 2: decode tone.
    Label3[2] = label(Frame1, QStringLiteral("Label3"), 2);
    PlaceAt(Label3[2], 120, 2880);
    Label4[3] = label(Frame1, QStringLiteral("Label4"), 3);
    PlaceAt(Label4[3], 600, 3120);
    // Decode tone list; InitShowList gives it the same items as the encode list Combo1[1].
    Combo1[0] = list(Frame1, 0);
    Place(Combo1[0], kBoxLeft, 3120, kBoxWidth, kListHeight);
    // Check3[0] is the random choice for decode, Check3[1] for encode, and Check3[2] means encode
    // is the same as decode.
    Check3[0] = check(Frame1, QStringLiteral("Check3"), 0);
    Place(Check3[0], 3960, 3120, kOptionWidth, kCheckHeight);
    Label4[4] = label(Frame1, QStringLiteral("Label4"), 4);
    PlaceAt(Label4[4], 600, 3480);
    // Decode tone step, two characters at most; ReadValues reads it with GetValByText.
    Text2[5] = box(Frame1, QStringLiteral("Text2"), 5, 2);
    Place(Text2[5], kBoxLeft, 3480, kBoxWidth, kBoxHeight);
    optionPair(Option9, QStringLiteral("Option9"), frame3(Frame1, 3, kPairLeft, 3360, kPairWidth, kPairHeight));

    // Item 3: encode tone.
    Label3[3] = label(Frame1, QStringLiteral("Label3"), 3);
    PlaceAt(Label3[3], 120, 3720);
    Label4[5] = label(Frame1, QStringLiteral("Label4"), 5);
    PlaceAt(Label4[5], 600, 3960);
    Combo1[1] = list(Frame1, 1);
    Place(Combo1[1], kBoxLeft, 3960, kBoxWidth, kListHeight);
    // The same-as-decode box sits left of the encode random box.
    Check3[2] = check(Frame1, QStringLiteral("Check3"), 2);
    Place(Check3[2], 3960, 3960, kOptionWidth, kCheckHeight);
    Check3[1] = check(Frame1, QStringLiteral("Check3"), 1);
    Place(Check3[1], 5400, 3960, kOptionWidth, kCheckHeight);
    Label4[6] = label(Frame1, QStringLiteral("Label4"), 6);
    PlaceAt(Label4[6], 600, 4320);
    Text2[6] = box(Frame1, QStringLiteral("Text2"), 6, 2);
    Place(Text2[6], kBoxLeft, 4320, kBoxWidth, kBoxHeight);
    optionPair(Option10, QStringLiteral("Option10"), frame3(Frame1, 4, kPairLeft, 4200, kPairWidth, kPairHeight));

    // Item 4: name.
    QFrame* nameMode = frame3(Frame1, 8, 120, 4700, 1815, 855);
    Label3[4] = label(nameMode, QStringLiteral("Label3"), 4);
    PlaceAt(Label3[4], 0, 0);
    for (int i = 0; i < 2; ++i) {
        Option6[static_cast<std::size_t>(i)] = option(nameMode, QStringLiteral("Option6"), i);
        Place(Option6[static_cast<std::size_t>(i)], 240, 240 + 360 * i, 1575, kCheckHeight);
    }
    // Name prefix box; Text2[8] and Text2[9] below are the start id and the id step.
    Text2[7] = box(Frame1, QStringLiteral("Text2"), 7, 8);
    Place(Text2[7], kBoxLeft, 4920, kBoxWidth, kBoxHeight);
    Text2[8] = box(Frame1, QStringLiteral("Text2"), 8, 8);
    Place(Text2[8], kBoxLeft, 5280, kBoxWidth, kBoxHeight);
    Label4[7] = label(Frame1, QStringLiteral("Label4"), 7);
    PlaceAt(Label4[7], 600, 5640);
    Text2[9] = box(Frame1, QStringLiteral("Text2"), 9, 8);
    Place(Text2[9], kBoxLeft, 5640, kBoxWidth, kBoxHeight);
    optionPair(Option7, QStringLiteral("Option7"), frame3(Frame1, 5, kPairLeft, 5520, kPairWidth, kPairHeight));

    // Right column: the list items.
    struct RightRow {
        int label;
        int list;
        int y;
    };
    // Each right-column row pairs a Label3 index with a Combo1 index and a y. The list sits 240
    // twips below its caption.
    for (const RightRow& r : {RightRow{6, 2, 240}, RightRow{7, 3, 840}, RightRow{8, 4, 1440}, RightRow{10, 6, 2160},
                              RightRow{11, 7, 2760}, RightRow{14, 10, 3480}}) {
        Label3[static_cast<std::size_t>(r.label)] = label(Frame1, QStringLiteral("Label3"), r.label);
        PlaceAt(Label3[static_cast<std::size_t>(r.label)], 7080, r.y);
        Combo1[static_cast<std::size_t>(r.list)] = list(Frame1, r.list);
        Place(Combo1[static_cast<std::size_t>(r.list)], 7080, r.y + 240, kRightListWidth, kListHeight);
    }

    // Flags: TX inhibit, compander, scan skip, reverse, talkaround.
    const int check1Places[5][2] = {{120, 6240}, {1800, 6240}, {120, 6480}, {3840, 6240}, {3840, 6480}};
    for (int i = 0; i < 5; ++i) {
        Check1[static_cast<std::size_t>(i)] = check(Frame1, QStringLiteral("Check1"), i);
        Place(Check1[static_cast<std::size_t>(i)], check1Places[i][0], check1Places[i][1], kFlagWidth, kCheckHeight);
    }

    Line1 = new QFrame(Frame1);
    NameControl(Line1, QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Sunken);
    // A 30-twip vertical line centred on x 6840 between the left and right columns.
    Place(Line1, 6840 - 15, 120, 30, 7440 - 120);

    // ---- item page ----
    Frame2 = new QGroupBox(this);
    NameControl(Frame2, QStringLiteral("Frame2"));
    Place(Frame2, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    // All item boxes are created before any is placed, because kItemPlaces lists them out of index
    // order.
    for (int i = 0; i < kBatchFunCount; ++i)
        Check2[static_cast<std::size_t>(i)] = check(Frame2, QStringLiteral("Check2"), i);
    for (const ItemPlace& p : kItemPlaces)
        Place(Check2[static_cast<std::size_t>(p.item)], p.x, p.y, p.item == 19 ? 4215 : kItemCheckWidth,
              kCheckHeight);
    CommandSelAll = new QPushButton(Frame2);
    NameControl(CommandSelAll, QStringLiteral("CommandSelAll"));
    Place(CommandSelAll, 2640, 5640, kButtonWidth, kButtonHeight);
    CommandSelNone = new QPushButton(Frame2);
    NameControl(CommandSelNone, QStringLiteral("CommandSelNone"));
    Place(CommandSelNone, 4200, 5640, kButtonWidth, kButtonHeight);
    // These two belong to Frame2, so they are made here rather than by the button helper, which
    // parents to the dialog; they are likewise kept from becoming default buttons.
    for (QPushButton* b : {CommandSelAll, CommandSelNone})
        b->setAutoDefault(false);

    // Apply and Close sit on the dialog below both pages, so they show whichever page is up.
    CommandApply = button(QStringLiteral("CommandApply"));
    Place(CommandApply, 2640, 7920, kButtonWidth, kButtonHeight);
    CommandClose = button(QStringLiteral("CommandClose"));
    Place(CommandClose, 5520, 7920, kButtonWidth, kButtonHeight);

    // ---- parked below the buttons or beyond the client area ----
    Label3[9] = label(this, QStringLiteral("Label3"), 9);
    PlaceAt(Label3[9], 480, 9600);
    Combo1[5] = list(this, 5);
    Place(Combo1[5], 480, 9840, kBoxWidth, kListHeight);
    Combo1[11] = list(this, 11);
    Place(Combo1[11], 480, 10200, kBoxWidth, kListHeight);
    Label3[12] = label(this, QStringLiteral("Label3"), 12);
    PlaceAt(Label3[12], 3840, 8040);
    Combo1[8] = list(this, 8);
    Place(Combo1[8], 3840, 8280, kBoxWidth, kListHeight);
    Label3[13] = label(this, QStringLiteral("Label3"), 13);
    PlaceAt(Label3[13], 2880, 9480);
    Combo1[9] = list(this, 9);
    Place(Combo1[9], 2880, 9720, kBoxWidth, kListHeight);
    Label5 = label(this, QStringLiteral("Label5"), -1);
    PlaceAt(Label5, 3120, 10320);
    // User CTCSS frequency box of item 19, five characters at most, captioned by Label5.
    Text3 = box(this, QStringLiteral("Text3"), -1, 5);
    Place(Text3, 3120, 10560, kBoxWidth, kBoxHeight);
    Combo1[12] = list(this, 12);
    Place(Combo1[12], 360, 8040, kBoxWidth, kListHeight);
    Combo1[13] = list(this, 13);
    Place(Combo1[13], 7080, 7920, kBoxWidth, kListHeight);
    Label3[5] = label(this, QStringLiteral("Label3"), 5);
    PlaceAt(Label3[5], 6360, 8760);
    Label4[8] = label(this, QStringLiteral("Label4"), 8);
    PlaceAt(Label4[8], 6840, 9000);
    // Text2[11] is normalised against Text2[10] as its partner in Text2_LostFocus.
    Text2[10] = box(this, QStringLiteral("Text2"), 10, 10);
    Place(Text2[10], 8280, 9000, kBoxWidth, kBoxHeight);
    Label4[9] = label(this, QStringLiteral("Label4"), 9);
    PlaceAt(Label4[9], 6840, 9360);
    Text2[11] = box(this, QStringLiteral("Text2"), 11, 10);
    Place(Text2[11], 8280, 9360, kBoxWidth, kBoxHeight);
    optionPair(Option8, QStringLiteral("Option8"), frame3(this, 6, 10080, 9240, kPairWidth, kPairHeight));

    // Hidden in the layout.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Frame2, Label3[2], Label4[3], Combo1[0], Check3[0], Label4[4], Text2[5], Frame3[3], Label3[3],
             Label4[5], Combo1[1], Check3[2], Check3[1], Label4[6], Text2[6], Frame3[4], Label3[14], Combo1[10],
             Check1[1], Label3[9], Combo1[5], Combo1[11], Label3[12], Combo1[8], Label3[13], Combo1[9], Label5,
             Text3, Combo1[12], Combo1[13], Label3[5], Label4[8], Text2[10], Label4[9], Text2[11], Frame3[6]})
        w->setVisible(false);
    // Together with kItemPlaces, this keeps items 8, 11, 12, 15 and 19 out of the item page.
    for (int item : kHiddenItems)
        Check2[static_cast<std::size_t>(item)]->setVisible(false);

    // The controls of each item's row on the value page.
    rows_[0] = {Label3[0], Label4[0], Label4[1], Text2[0], Text2[1], Option2[0], Option2[1]};
    rows_[1] = {Label3[1], Option3[0], Option3[1], Option3[2], Label4[2], Text2[2], Text2[3],
                Text2[4],  Option4[0], Option4[1], Option5[0], Option5[1]};
    rows_[2] = {Label3[2], Label4[3], Label4[4], Combo1[0], Text2[5], Check3[0], Option9[0], Option9[1]};
    rows_[3] = {Label3[3], Label4[5], Label4[6], Combo1[1], Text2[6], Check3[1], Check3[2], Option10[0], Option10[1]};
    rows_[4] = {Label3[4], Option6[0], Option6[1], Label4[7], Text2[7], Text2[8], Text2[9], Option7[0], Option7[1]};
    rows_[5] = {Label3[6], Combo1[2]};
    rows_[6] = {Label3[7], Combo1[3]};
    rows_[7] = {Label3[8], Combo1[4]};
    rows_[8] = {Label3[9], Combo1[5], Combo1[11]};
    rows_[9] = {Label3[10], Combo1[6]};
    rows_[10] = {Label3[11], Combo1[7]};
    rows_[11] = {Label3[12], Combo1[8]};
    rows_[12] = {Label3[13], Combo1[9]};
    rows_[13] = {Label3[14], Combo1[10]};
    // Items 14 to 18 are the single flag boxes, in Check1 order.
    rows_[14] = {Check1[0]};
    rows_[15] = {Check1[1]};
    rows_[16] = {Check1[2]};
    rows_[17] = {Check1[3]};
    rows_[18] = {Check1[4]};
    rows_[19] = {Label5, Text3};
}

// Each lambda captures its array index by value, so one handler serves a whole control array.
void FrmCHBatch::WireControls()
{
    for (int i = 0; i < 2; ++i) {
        OnClick(Option1[static_cast<std::size_t>(i)], [this] { Option1_Click(); });
        QLineEdit* b = Text1[static_cast<std::size_t>(i)];
        OnChange(b, [this, i] { Text1_Change(i); });
        // Key handlers get the character code by reference; they set it to 0 where the key is to
        // be discarded.
        OnKeyPress(b, [this, i](int& k) { Text1_KeyPress(i, k); });
    }
    for (QRadioButton* o : Option3)
        OnClick(o, [this] { Option3_Click(); });
    for (QRadioButton* o : Option6)
        OnClick(o, [this] { Option6_Click(); });
    for (int i = 0; i < 5; ++i)
        OnClick(Check1[static_cast<std::size_t>(i)], [this, i] { Check1_Click(i); });
    for (int i = 0; i < kBatchFunCount; ++i)
        OnClick(Check2[static_cast<std::size_t>(i)], [this, i] { Check2_Click(i); });
    for (int i = 0; i < 3; ++i)
        OnClick(Check3[static_cast<std::size_t>(i)], [this, i] { Check3_Click(i); });
    for (int i = 0; i < static_cast<int>(Combo1.size()); ++i)
        OnClick(Combo1[static_cast<std::size_t>(i)], [this, i] { Combo1_Click(i); });
    // Only the first kBatchValueBoxes Text2 boxes are wired here.
    for (int i = 0; i < kBatchValueBoxes; ++i) {
        QLineEdit* b = Text2[static_cast<std::size_t>(i)];
        OnChange(b, [this, i] { Text2_Change(i); });
        OnGotFocus(b, [this, i] { Text2_GotFocus(i); });
        OnLostFocus(b, [this, i] { Text2_LostFocus(i); });
        OnKeyPress(b, [this, i](int& k) { Text2_KeyPress(i, k); });
    }
    OnGotFocus(Text3, [this] { Text3_GotFocus(); });
    OnLostFocus(Text3, [this] { Text3_LostFocus(); });
    OnKeyPress(Text3, [this](int& k) { Text3_KeyPress(k); });

    OnClick(CommandFun, [this] { CommandFun_Click(); });
    OnClick(CommandSelAll, [this] { CommandSelAll_Click(); });
    OnClick(CommandSelNone, [this] { CommandSelNone_Click(); });
    OnClick(CommandApply, [this] { CommandApply_Click(); });
    OnClick(CommandClose, [this] { CommandClose_Click(); });
    SetDialogKeys(this);
}

// ---- opening ------------------------------------------------------------------------

void FrmCHBatch::Form_Load()
{
    // The dialog always opens on the value page.
    ItemPageMode = false;
    // Only the check boxes change here; BatchFunFlags is written only in Check2_Click, so rows and
    // Apply still follow the stored flags.
    Check2[2]->setChecked(false);
    Check2[3]->setChecked(false);
    // Lists must be filled before SetShowData selects item 0 in each. Captions and label sizing
    // sit between the two steps.
    InitShowList();
    ChangShowByLanguage();
    SetShowData();
}

void FrmCHBatch::InitShowList()
{
    // Decode and encode tones: none, the CTCSS tones, then the DCS codes of
    // the tone table the main window holds now.
    std::vector<std::string> table;
    // Uses the items of the main window's tone display list when there is a main window and its
    // list is not empty; otherwise it builds the table from ToneTable(0).
    if (QComboBox* shown = Host() ? Host()->ToneDisplayList() : nullptr; shown && shown->count() > 0) {
        for (int i = 0; i < shown->count(); ++i)
            table.push_back(shown->itemText(i).toStdString());
    } else {
        table = ToneTable(0);
    }
    // Both tone lists get the same items, so one index means the same tone in each; ReadValues
    // copies these texts into BatchToneChoice.
    const std::vector<std::string> tones = BatchToneList(table, GetLangText(4070));
    for (QComboBox* l : {Combo1[0], Combo1[1]}) {
        l->clear();
        for (const std::string& t : tones)
            l->addItem(QString::fromStdString(t));
    }

    auto fill = [](QComboBox* l, const QStringList& items) {
        l->clear();
        l->addItems(items);
    };
    QStringList steps;
    for (const char* step : kStepTexts)
        steps << QString::fromLatin1(step);
    fill(Combo1[2], steps);
    // The bandwidth index read as bandWidth: 0 is 25 kHz and 1 is 12.5 kHz.
    fill(Combo1[3], {"25KHz", "12.5KHz"});
    fill(Combo1[4], {QGetLangText(4074), QGetLangText(4073), QGetLangText(4072)});
    fill(Combo1[5], {QGetLangText(4070), QStringLiteral("DTMF")});
    fill(Combo1[6], {QGetLangText(4075), QGetLangText(4076)});
    for (QComboBox* l : {Combo1[7], Combo1[8]})
        fill(l, {QGetLangText(4071), QGetLangText(4080), QGetLangText(4081), QGetLangText(4082)});
    fill(Combo1[9], {QGetLangText(4071), QGetLangText(4083)});
    fill(Combo1[10], {QGetLangText(4071), QGetLangText(4084), QGetLangText(4085)});

    // Only DTMF memories holding data are listed, named by their 1-based position. For example,
    // data in memories 2 and 5 give "M2" and "M5". ReadValues passes the text, not the index, so
    // the gaps do not matter.
    QStringList memories;
    for (std::size_t k = 0; k < DTMFData.Memory.size(); ++k)
        if (DTMFData.Memory[k].Len > 0)
            memories << QStringLiteral("M%1").arg(k + 1);
    fill(Combo1[11], memories);
    QStringList twoTone;
    // Two-tone and five-tone codes not marked empty are listed by their 0-based number.
    for (std::size_t n = 0; n < Tone2Data.Code.size(); ++n)
        if (Tone2Data.Code[n].Empty == 0)
            twoTone << QString::number(n);
    fill(Combo1[12], twoTone);
    QStringList fiveTone;
    for (std::size_t n = 0; n < Tone5Data.Code.size(); ++n)
        if (Tone5Data.Code[n].Empty == 0)
            fiveTone << QString::number(n);
    fill(Combo1[13], fiveTone);
}

void FrmCHBatch::ChangShowByLanguage()
{
    setWindowTitle(QGetLangText(4000));
    Label1->setText(QGetLangText(4001));
    Option1[0]->setText(QGetLangText(4002));
    Option1[1]->setText(QGetLangText(4003));
    Label2->setText(QGetLangText(4004));

    // ApplyPageRule captions CommandFun for the current page, so it is called here for the new
    // language.
    ApplyPageRule();

    CommandApply->setText(QGetLangText(4007));
    CommandClose->setText(QGetLangText(4008));
    CommandSelAll->setText(QGetLangText(4045));
    CommandSelNone->setText(QGetLangText(4046));
    Check4->setText(QGetLangText(4099));

    // Each loop depends on its caption table having one entry per control in the array.
    for (std::size_t i = 0; i < Label3.size(); ++i)
        Label3[i]->setText(QGetLangText(kLabel3Text[i]));
    for (std::size_t i = 0; i < Check1.size(); ++i)
        Check1[i]->setText(QGetLangText(kCheck1Text[i]));
    for (std::size_t i = 0; i < Check2.size(); ++i)
        Check2[i]->setText(QGetLangText(kCheck2Text[i]));

    // These six pairs share one pair of captions; for those read by ReadValues, the first button
    // is the increment choice.
    for (auto* pair : {&Option2, &Option5, &Option7, &Option8, &Option9, &Option10}) {
        (*pair)[0]->setText(QGetLangText(4040));
        (*pair)[1]->setText(QGetLangText(4041));
    }
    Option4[0]->setText(QGetLangText(4042));
    Option4[1]->setText(QGetLangText(4043));
    Check3[0]->setText(QGetLangText(4044));
    Check3[1]->setText(QGetLangText(4044));
    Check3[2]->setText(QGetLangText(4052));
    Option3[0]->setText(QGetLangText(4052));
    Option3[1]->setText(QGetLangText(4053));
    Option3[2]->setText(QGetLangText(4050));
    Option6[0]->setText(QGetLangText(4057));
    Option6[1]->setText(QGetLangText(4058));

    for (std::size_t i = 0; i < Label4.size(); ++i)
        Label4[i]->setText(QGetLangText(kLabel4Text[i]));
    Label5->setText(QGetLangText(4030));

    // Labels size themselves to their captions; each unit label ends a fixed
    // gap left of its box.
    for (QLabel* l : Label3)
        l->adjustSize();
    for (QLabel* l : {Label1, Label2, Label5})
        l->adjustSize();
    // Right-aligns Label1 to Option1[0]. For example, with the option at x 100 px, a label 60 px
    // wide and a 10 px gap, the label moves to x 30.
    Label1->move(Option1[0]->x() - Label1->width() - TwipsToPx(kUnitLabelGap), Label1->y());
    // unitBoxes[i] is the control right of Label4[i], so this order must follow Label4's indices;
    // for example, Label4[3] ends left of Combo1[0].
    QWidget* unitBoxes[10] = {Text2[0], Text2[1], Text2[4], Combo1[0], Text2[5],
                              Combo1[1], Text2[6], Text2[9], Text2[10], Text2[11]};
    for (std::size_t i = 0; i < Label4.size(); ++i) {
        QLabel* l = Label4[i];
        l->adjustSize();
        l->move(unitBoxes[i]->x() - l->width() - TwipsToPx(kUnitLabelGap), l->y());
    }
}

void FrmCHBatch::SetShowData()
{
    // Item boxes take their state from the stored flags through GetCheckValue, and the value-page
    // rows follow the same flags.
    for (int i = 0; i < kBatchFunCount; ++i)
        Check2[static_cast<std::size_t>(i)]->setChecked(GetCheckValue(BatchFunFlags[static_cast<std::size_t>(i)]) != 0);
    ShowBatchFun();

    // RX and TX start boxes show the first entries of RxFreLow and TxFreLow with five decimals;
    // the other boxes start at zero texts.
    SetText(Text2[0], QString::fromStdString(FormatFixed(RxFreLow[0], 5)));
    SetText(Text2[1], QStringLiteral("0"));
    SetText(Text2[2], QStringLiteral("0.00000"));
    SetText(Text2[3], QString::fromStdString(FormatFixed(TxFreLow[0], 5)));
    for (int i : {4, 5, 6, 8, 9})
        SetText(Text2[static_cast<std::size_t>(i)], QStringLiteral("0"));
    SetText(Text2[10], QStringLiteral("000"));
    SetText(Text2[11], QStringLiteral("0"));

    // Starts with encode same as decode, which ReadValues reports as encodeSameAsDecode.
    Check3[2]->setChecked(true);
    // Selects the first option of every group: all channels, increment in each pair, TX mode 0 and
    // text names.
    for (QRadioButton* o : {Option1[0], Option2[0], Option3[0], Option4[0], Option5[0], Option6[0], Option7[0],
                            Option8[0], Option9[0], Option10[0]})
        o->setChecked(true);
    // A list with no items, such as Combo1[11] when no DTMF memory has data, keeps index -1.
    for (QComboBox* l : Combo1)
        if (l->count() > 0)
            l->setCurrentIndex(0);

    // The decode and encode items start off at every opening.
    Check2[2]->setChecked(false);
    // As in Form_Load, this changes only the boxes and not BatchFunFlags.
    Check2[3]->setChecked(false);
}

// ---- items and pages ------------------------------------------------------------------

void FrmCHBatch::ShowRow(int item, bool visible)
{
    // Shows or hides every control recorded for the item's row.
    for (QWidget* w : rows_[static_cast<std::size_t>(item)])
        w->setVisible(visible);
}

void FrmCHBatch::ShowBatchFun()
{
    // A row is shown when its flag is non-zero, except row 11, which is always hidden.
    for (int i = 0; i < kBatchFunCount; ++i)
        ShowRow(i, i != 11 && BatchFunFlags[static_cast<std::size_t>(i)] != 0);
}

void FrmCHBatch::Check2_Click(int Index)
{
    // Indices outside the item range are ignored.
    if (Index < 0 || Index >= kBatchFunCount)
        return;
    if (Index == 11) {
        // 5Tone PTT ID: its row stays hidden and its flag as it is.
        ShowRow(11, false);
    } else {
        const auto i = static_cast<std::size_t>(Index);
        // The stored flag becomes 1 or 0 from the box, and the row follows the flag.
        BatchFunFlags[i] = Check2[i]->isChecked() ? 1 : 0;
        ShowRow(Index, BatchFunFlags[i] != 0);
    }
    WriteBatchFun();  // a failed write is not reported; the flag stays in memory
}

void FrmCHBatch::ApplyPageRule()
{
    // Exactly one page frame is visible at a time.
    Frame1->setVisible(!ItemPageMode);
    Frame2->setVisible(ItemPageMode);
    CommandFun->setText(ItemPageMode ? QGetLangText(4006) : QGetLangText(4005));
}

void FrmCHBatch::CommandFun_Click()
{
    // Flips between the two pages; ApplyPageRule swaps the frames and recaptions the button.
    ItemPageMode = !ItemPageMode;
    ApplyPageRule();
}

void FrmCHBatch::CommandSelAll_Click()
{
    // Boxes hidden explicitly, the items of kHiddenItems, are skipped; the same holds for Select
    // None below.
    for (QCheckBox* c : Check2)
        if (!c->isHidden())
            c->setChecked(true);
}

void FrmCHBatch::CommandSelNone_Click()
{
    for (QCheckBox* c : Check2)
        if (!c->isHidden())
            c->setChecked(false);
}

// ---- interlocks -------------------------------------------------------------------------

void FrmCHBatch::Option1_Click()
{
    // Option1[1] is the range choice, so the channel boxes can be edited only while it is
    // selected.
    const bool range = Option1[1]->isChecked();
    SetEnabled({Text1[0], Text1[1]}, range);
}

void FrmCHBatch::Option3_Click()
{
    // Offset mode enables the offset box and its direction; own-start mode enables the TX start,
    // step and their direction. Mode 0 leaves all of them disabled.
    const bool byOffset = Option3[1]->isChecked();
    const bool ownStart = Option3[2]->isChecked();
    SetEnabled({Text2[2], Option4[0], Option4[1]}, byOffset);
    SetEnabled({Text2[3], Text2[4], Option5[0], Option5[1]}, ownStart);
}

void FrmCHBatch::Option6_Click()
{
    // Numeric names enable the start id box, the id step box and the step direction.
    SetEnabled({Text2[8], Text2[9], Option7[0], Option7[1]}, Option6[1]->isChecked());
}

void FrmCHBatch::Check1_Click(int Index)
{
    // Reverse (3) and talkaround (4) exclude each other. Ticking 3 while 4 is ticked clears 4, and
    // the reverse also holds.
    if (Index == 3 && Check1[3]->isChecked() && Check1[4]->isChecked())
        Check1[4]->setChecked(false);
    else if (Index == 4 && Check1[4]->isChecked() && Check1[3]->isChecked())
        Check1[3]->setChecked(false);
}

void FrmCHBatch::Check3_Click(int Index)
{
    // A random tone disables its list, step box and direction. Same as decode (case 2) disables
    // the whole encode row, including its random box. Unticking it enables the random box again
    // and reapplies that box's state.
    switch (Index) {
    case 0:
        SetEnabled({Combo1[0], Text2[5], Option9[0], Option9[1]}, !Check3[0]->isChecked());
        break;
    case 1:
        SetEnabled({Combo1[1], Text2[6], Option10[0], Option10[1]}, !Check3[1]->isChecked());
        break;
    case 2:
        if (Check3[2]->isChecked()) {
            SetEnabled({Check3[1], Combo1[1], Text2[6], Option10[0], Option10[1]}, false);
        } else {
            Check3[1]->setEnabled(true);
            SetEnabled({Combo1[1], Text2[6], Option10[0], Option10[1]}, !Check3[1]->isChecked());
        }
        break;
    default:
        break;
    }
}

void FrmCHBatch::Combo1_Click(int Index)
{
    // Any change of the optional-signalling list disables the DTMF, two-tone and five-tone lists.
    // Only index 1 (DTMF) enables the DTMF memory list again.
    if (Index == 5) {
        SetEnabled({Combo1[11], Combo1[12], Combo1[13]}, false);
        if (Combo1[5]->currentIndex() == 1)
            Combo1[11]->setEnabled(true);
    } else if (Index == 7 || Index == 8) {
        // PTT-ID lists 7 and 8 exclude each other. For example, setting Combo1[7] to 2 while
        // Combo1[8] is 1 resets Combo1[8] to 0.
        QComboBox* other = Combo1[Index == 7 ? 8 : 7];
        if (Combo1[static_cast<std::size_t>(Index)]->currentIndex() > 0 && other->currentIndex() > 0)
            other->setCurrentIndex(0);
    }
}

// ---- value boxes --------------------------------------------------------------------------

QString FrmCHBatch::DefaultData(const QString& rData, const QString& rDef)
{
    // The member functions share their names with the free helpers, so the global scope operator
    // is needed; an unqualified call would call the member itself.
    return Q(::DefaultData(Std(rData), Std(rDef)));
}

double FrmCHBatch::StepDataFre(double rData, bool IsRx)
{
    return ::StepDataFre(rData, IsRx);
}

QString FrmCHBatch::StepDataFree(const QString& rData)
{
    return Q(::StepDataFree(Std(rData)));
}

QString FrmCHBatch::StepData(const QString& rData)
{
    return Q(::StepData(Std(rData)));
}

void FrmCHBatch::Text1_Change(int Index)
{
    QLineEdit* b = Text1[static_cast<std::size_t>(Index)];
    // Writes back only when ClampChannelText changed the text; a text already in range is left as
    // typed.
    const QString clamped = Q(ClampChannelText(Std(b->text())));
    if (clamped != b->text())
        SetText(b, clamped);
}

void FrmCHBatch::Text1_KeyPress(int /*Index*/, int& KeyAscii)
{
    // Enter is discarded and a Tab key is queued, moving the focus to the next control.
    if (KeyAscii == 13) {
        KeyAscii = 0;
        QueueTabKey();
        return;
    }
    KeyAscii = FilterChannelKey(KeyAscii);
}

void FrmCHBatch::Text2_Change(int Index)
{
    // Only the RX step (1) and TX step (4) boxes are clamped while typing; the other boxes are
    // normalised when they lose the focus.
    if (Index != 1 && Index != 4)
        return;
    QLineEdit* b = Text2[static_cast<std::size_t>(Index)];
    const QString clamped = Q(ClampStepText(Std(b->text())));
    if (clamped != b->text())
        SetText(b, clamped);
}

void FrmCHBatch::Text2_GotFocus(int Index)
{
    QLineEdit* b = Text2[static_cast<std::size_t>(Index)];
    // A non-empty box is selected whole on entry, so typing replaces its value.
    if (!b->text().isEmpty())
        b->selectAll();
}

void FrmCHBatch::Text2_KeyPress(int Index, int& KeyAscii)
{
    // Enter normalises the box first, then queues Tab to move the focus on.
    if (KeyAscii == 13) {
        Text2_LostFocus(Index);
        QueueTabKey();
        KeyAscii = 0;
        return;
    }
    // The filter depends on which value box has the key.
    KeyAscii = FilterValueKey(Index, KeyAscii);
}

void FrmCHBatch::Text2_LostFocus(int Index)
{
    // The range check matters because Apply also calls this directly with fixed indices.
    if (Index < 0 || Index >= kBatchValueBoxes)
        return;
    QLineEdit* b = Text2[static_cast<std::size_t>(Index)];
    QString partner;
    // The id step (9) is normalised with the start id (8) as its partner, and box 11 with box 10;
    // every other box gets an empty partner.
    if (Index == 9)
        partner = Text2[8]->text();
    else if (Index == 11)
        partner = Text2[10]->text();
    const QString normal = Q(NormaliseValueBox(Index, Std(b->text()), Std(partner)));
    if (normal != b->text())
        SetText(b, normal);
}

void FrmCHBatch::Text3_GotFocus()
{
    Text3->selectAll();
}

void FrmCHBatch::Text3_KeyPress(int& KeyAscii)
{
    // Ctrl+X, Ctrl+V and Ctrl+C arrive as character codes 24, 22 and 3 and are discarded here.
    if (KeyAscii == 24 || KeyAscii == 22 || KeyAscii == 3) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == 13) {
        KeyAscii = 0;
        QueueTabKey();
        return;
    }
    KeyAscii = FilterCustomToneKey(KeyAscii);
}

void FrmCHBatch::Text3_LostFocus()
{
    // CheckCTCSSDefine gives the normalised text; the box is rewritten only when it differs.
    const QString normal = Q(CheckCTCSSDefine(Std(Text3->text())));
    if (normal != Text3->text())
        SetText(Text3, normal);
}

// ---- apply and close ------------------------------------------------------------------------

BatchValues FrmCHBatch::ReadValues() const
{
    BatchValues v;
    // Takes every control's state regardless of which items are on; ApplyBatch uses the flags to
    // pick what it applies.
    v.allChannels = Option1[0]->isChecked();
    v.first = GetValByText(Std(Text1[0]->text()), 1);
    v.last = GetValByText(Std(Text1[1]->text()), 1);
    v.clearOutside = Check4->isChecked();

    v.rxStart = NumberOf(Text2[0]);
    v.rxStep = NumberOf(Text2[1]);
    v.rxIncrement = Option2[0]->isChecked();

    // TX mode 1 is by offset, 2 is own start and 0 is the remaining option.
    v.txMode = Option3[1]->isChecked() ? 1 : (Option3[2]->isChecked() ? 2 : 0);
    v.txOffset = NumberOf(Text2[2]);
    // Direction 2 comes from the first option, 1 from the second, and 0 only when neither is
    // selected.
    v.offsetDir = Option4[0]->isChecked() ? 2 : (Option4[1]->isChecked() ? 1 : 0);
    v.txStart = NumberOf(Text2[3]);
    v.txStep = NumberOf(Text2[4]);
    v.txIncrement = Option5[0]->isChecked();

    // Copies the full item texts so ApplyBatch works from the list as shown; start is the current
    // index, which is -1 for an empty list.
    auto tone = [](const QComboBox* list, const QLineEdit* step, const QRadioButton* increment,
                   const QCheckBox* random) {
        BatchToneChoice c;
        for (int i = 0; i < list->count(); ++i)
            c.list.push_back(list->itemText(i).toStdString());
        c.start = list->currentIndex();
        c.step = GetValByText(Std(step->text()), 0);
        c.increment = increment->isChecked();
        c.random = random->isChecked();
        return c;
    };
    v.decode = tone(Combo1[0], Text2[5], Option9[0], Check3[0]);
    v.encode = tone(Combo1[1], Text2[6], Option10[0], Check3[1]);
    v.encodeSameAsDecode = Check3[2]->isChecked();

    v.numericName = Option6[1]->isChecked();
    v.namePrefix = Std(Text2[7]->text());
    v.startId = Std(Text2[8]->text());
    v.idStep = Std(Text2[9]->text());
    v.idIncrement = Option7[0]->isChecked();

    v.stepIndex = Combo1[2]->currentIndex();
    v.bandWidth = Combo1[3]->currentIndex();
    v.txPower = Combo1[4]->currentIndex();
    v.optSig = Combo1[5]->currentIndex();
    // These lists pass the selected text, which is empty when the list has no items.
    v.dtmfMemory = Std(Combo1[11]->currentText());
    v.tone2Code = Std(Combo1[12]->currentText());
    v.tone5Code = Std(Combo1[13]->currentText());
    v.squelchMode = Combo1[6]->currentIndex();
    v.dtmfPttId = Combo1[7]->currentIndex();
    v.scramble = Combo1[9]->currentIndex();
    v.busyLock = Combo1[10]->currentIndex();
    // Each flag box becomes 1 or 0.
    v.txInhibit = Check1[0]->isChecked() ? 1 : 0;
    v.compander = Check1[1]->isChecked() ? 1 : 0;
    v.scanSkip = Check1[2]->isChecked() ? 1 : 0;
    v.reverse = Check1[3]->isChecked() ? 1 : 0;
    v.talkaround = Check1[4]->isChecked() ? 1 : 0;
    v.customCTCSS = Std(Text3->text());
    return v;
}

void FrmCHBatch::CommandApply_Click()
{
    // The main window may be absent; when it exists, its open grid editors are closed before
    // anything is written.
    MainHost* host = Host();
    if (host)
        host->CloseGridEditors();
    // Items count as on from the stored flags, not from the item boxes.
    auto on = [](int item) { return BatchFunFlags[static_cast<std::size_t>(item)] != 0; };

    // Every box Apply reads is made a valid number first, and shown so.
    if (on(0)) {
        Text2_LostFocus(0);
        Text2_LostFocus(1);
    }
    if (on(1)) {
        // Only the boxes of the selected TX mode are normalised, since only those are used.
        if (Option3[1]->isChecked()) {
            Text2_LostFocus(2);
        } else if (Option3[2]->isChecked()) {
            Text2_LostFocus(3);
            Text2_LostFocus(4);
        }
    }
    // A random source is built only when a tone item is on. It uses the MakeRandom hook if one is
    // set, and a clock-seeded source otherwise.
    BatchRandom random;
    if (on(2) || on(3)) {
        if (on(2))
            Text2_LostFocus(5);
        if (on(3))
            Text2_LostFocus(6);
        random = MakeRandom ? MakeRandom() : ClockSeededRandom();
    }
    if (on(4)) {
        Text2_LostFocus(7);
        if (Option6[1]->isChecked()) {
            Text2_LostFocus(8);
            Text2_LostFocus(9);
        }
    }
    // Item 19 is the user CTCSS frequency in Text3.
    if (on(19))
        Text3_LostFocus();

    // ReadValues runs after the normalising calls, so it reads the corrected texts.
    ApplyBatch(ReadValues(), BatchFunFlags, random);

    // Redraws the main window's channel list from the changed data.
    if (host)
        host->ReShowListByData();
}

void FrmCHBatch::CommandClose_Click()
{
    // Closes the modal dialog with a rejected result; Apply never closes it.
    reject();
}

void ShowFrmCHBatch(QWidget* parent)
{
    // The parent falls back to the main window's widget, or to none. The dialog lives on the
    // stack, so it is destroyed, running the destructor, once exec returns.
    FrmCHBatch dialog(parent ? parent : Host() ? Host()->HostWidget() : nullptr);
    dialog.exec();
}
