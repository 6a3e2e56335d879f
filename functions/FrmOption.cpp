/*
 * Builds every control in the constructor, lays them out, wires their events, then loads: captions
 * by language, list items, and finally the values of the working copy OptionDataEdit, freshly
 * copied from OptionData. While IsLoaded is false, selection changes made by the load reach
 * Combo1_Click and Check1_Click but store nothing. After the load, list picks and check clicks
 * write into the working copy only. OK moves the PF lists, Check1(7) and a picked Combo1(28)
 * position into FileData, the three box rows into the working copy, then commits the copy to
 * OptionData. Cancel leaves both records as they were.
 */
#include "functions/FrmOption.h"

#include "core/ChannelList.h"
#include "core/FreqCodec.h"
#include "core/LangText.h"
#include "core/Records.h"
#include "functions/OptionRules.h"
#include "ui/ControlEvents.h"
#include "ui/DialogHelpers.h"
#include "ui/FormLanguage.h"
#include "ui/MainHost.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Caption ids of Label1(0)..Label1(29).
constexpr int kLabelIds[30] = {
    TID(1702), TID(1703), TID(1704), TID(1705), TID(1706), TID(1707), TID(1708), TID(1709),
    TID(1710), TID(1711), TID(1712), TID(1713), TID(1714), TID(1715), TID(1716), TID(1717),
    TID(1718), TID(1719), TID(1728), TID(1720), TID(1721), TID(1722), TID(1723), TID(1724),
    TID(1725), TID(1726), TID(1727), TID(1820), TID(1821), TID(1739),
};
// Caption ids of Check1(0)..Check1(7).
constexpr int kCheckIds[8] = {TID(1730), TID(1731), TID(1732), TID(1733),
                              TID(1734), TID(1735), TID(1736), TID(8200)};

// These lists are hidden with their labels but are still filled and selected by the load, so
// hidden readers see their values. Combo1(25) and (26) still feed PF1Fun and PF2Fun on OK.
constexpr int kHiddenLists[] = {3, 6, 8, 10, 12, 17, 18, 19, 25, 26};
// Hidden boxes are still ticked by the load; Check1(7) still decides RadioFMOn on OK.
constexpr int kHiddenChecks[] = {1, 3, 4, 7};

// Gap between a label and its control.
const int kLabelGap = TwipsToPx(30);
// Horizontal gap between Label1(29) and the two text rows, a little wider than the list label gap.
const int kTextLabelGap = TwipsToPx(40);

// Takes exactly size() bytes, one character per byte, so embedded zero bytes are kept rather than
// ending the text.
QString Latin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The cast to unsigned char keeps bytes above 127 as the characters U+0080..U+00FF instead of
// negative values.
QString BoxTextOf(char c)
{
    return ShowsEmptyBox(c) ? QString() : QString(QChar(static_cast<unsigned char>(c)));
}

// Clearing first lets a list be refilled without its old items staying in front of the new ones.
void SetItems(QComboBox* list, const QStringList& items)
{
    list->clear();
    list->addItems(items);
}

// One language text per id, in the order given.
QStringList Texts(std::initializer_list<int> ids)
{
    QStringList items;
    for (int id : ids)
        items << QGetLangText(id);
    return items;
}

// The texts of a row of boxes as the bytes of a record text.
std::string RowText(const QLineEdit* const* boxes, int count)
{
    // Every box adds its text as Latin-1 bytes, an empty box an empty piece. JoinBoxChars then
    // turns the pieces into one record text.
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(boxes[i]->text().toLatin1().toStdString());
    return JoinBoxChars(texts);
}

}  // namespace

// Order matters: events are wired before Form_Load, so the selections made while loading reach the
// click handlers, and the IsLoaded guard keeps them from writing.
FrmOption::FrmOption(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmOption"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    for (int i = 0; i < static_cast<int>(Combo1.size()); ++i) {
        Combo1[i] = new QComboBox(this);
        NameControl(Combo1[i], QStringLiteral("Combo1"), i);
        Combo1[i]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        Combo1[i]->setMinimumWidth(96);
        KeepListIndex(Combo1[i]);
    }
    for (int i = 0; i < static_cast<int>(Label1.size()); ++i) {
        Label1[i] = new QLabel(this);
        NameControl(Label1[i], QStringLiteral("Label1"), i);
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Frame1 = new QGroupBox(this);
    NameControl(Frame1, QStringLiteral("Frame1"));
    for (int i = 0; i < static_cast<int>(Check1.size()); ++i) {
        Check1[i] = new QCheckBox(this);
        NameControl(Check1[i], QStringLiteral("Check1"), i);
    }
    Check2 = new QCheckBox(this);
    NameControl(Check2, QStringLiteral("Check2"));

    auto makeBox = [this](const char* base, int index) {
        auto* box = new QLineEdit(this);
        NameControl(box, QString::fromLatin1(base), index);
        box->setAlignment(Qt::AlignCenter);
        // One character per box, so a narrow fixed width is enough.
        box->setFixedWidth(22);
        return box;
    };
    for (int i = 0; i < 8; ++i) {
        txtText3[i] = makeBox("txtText3", i);
        txtA[i] = makeBox("txtA", i);
    }
    for (int i = 0; i < static_cast<int>(Text1.size()); ++i) {
        Text1[i] = makeBox("Text1", i);
        // Only Text1(0..11) ever receive text, in SetShowData; boxes 12..31 stay empty.
        SetMaxLength(Text1[i], 1);
        Text1[i]->setVisible(false);
    }
    Label2 = new QLabel(this);
    NameControl(Label2, QStringLiteral("Label2"));
    Text2 = new QLineEdit(this);
    NameControl(Text2, QStringLiteral("Text2"));
    // The hidden password box takes at most six characters.
    SetMaxLength(Text2, 6);
    Label3 = new QLabel(this);
    NameControl(Label3, QStringLiteral("Label3"));
    for (QWidget* w : std::initializer_list<QWidget*>{Check2, Label2, Text2, Label3})
        w->setVisible(false);
    // Hidden widgets take no room in the layouts built later, so the shown lists close up around
    // them.
    for (int i : kHiddenLists) {
        Combo1[i]->setVisible(false);
        Label1[i]->setVisible(false);
    }
    for (int i : kHiddenChecks)
        Check1[i]->setVisible(false);

    CommandOK = new QPushButton(this);
    NameControl(CommandOK, QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    NameControl(CommandCancel, QStringLiteral("CommandCancel"));
    for (QPushButton* b : {CommandOK, CommandCancel})
        b->setMinimumWidth(88);

    // The layout needs every control created, and the event wiring needs the boxes and lists to
    // exist.
    BuildLayout();
    WireEvents();
    SetDialogKeys(this);  // neither button is the default or the cancel button

    Form_Load();
    // Combo1(0) is also the first control in the tab chain built by BuildLayout.
    Combo1[0]->setFocus();
}

void FrmOption::BuildLayout()
{
    // The two text rows at the top left.
    auto* texts = new QGridLayout;
    texts->setHorizontalSpacing(kTextLabelGap);
    texts->setVerticalSpacing(2);
    auto row = [](const std::array<QLineEdit*, 8>& boxes) {
        auto* line = new QHBoxLayout;
        line->setSpacing(2);
        for (QLineEdit* box : boxes)
            line->addWidget(box);
        line->addStretch(1);
        return line;
    };
    // Only the first row has a label. The txtA row sits in column 1 of row 1, under txtText3, with
    // an empty cell at its left.
    texts->addWidget(Label1[29], 0, 0);
    texts->addLayout(row(txtText3), 0, 1);
    texts->addLayout(row(txtA), 1, 1);
    // Column 1 takes the spare width, and each row ends in a stretch, so the boxes stay packed at
    // the left.
    texts->setColumnStretch(1, 1);

    // Two columns of lists, each label right-aligned to its list; Frame1
    // below the second.
    auto column = [this](std::initializer_list<int> order) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(kLabelGap);
        grid->setVerticalSpacing(6);
        int r = 0;
        for (int i : order) {
            grid->addWidget(Label1[i], r, 0);
            grid->addWidget(Combo1[i], r, 1);
            ++r;
        }
        return grid;
    };
    auto* left = new QVBoxLayout;
    // Rows follow this order, not index order: for example Combo1(15) sits under Combo1(0). Hidden
    // lists such as 3 and 6 are simply left out.
    left->addLayout(column({0, 15, 1, 2, 4, 5, 7, 9, 11, 27, 28}));
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(column({14, 16, 20, 21, 24, 22, 23, 13}));
    auto* frame = new QVBoxLayout(Frame1);
    // Check1(3) is placed in the frame but hidden, so the frame shows four boxes.
    for (int i : {0, 2, 3, 5, 6})
        frame->addWidget(Check1[i]);
    right->addWidget(Frame1);
    right->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(16);
    lists->addLayout(left);
    lists->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    // The dialog takes the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(texts);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    // Tab order of the shown controls; after the last the focus returns to Combo1(0).
    std::vector<QWidget*> order;
    // Only shown lists are chained. Combo1(27) and (28) are left out here and come after the
    // buttons.
    for (int i : {0, 1, 2, 4, 5, 7, 9, 11, 13, 14, 15, 16, 20, 21, 22, 23, 24})
        order.push_back(Combo1[i]);
    for (int i : {0, 2, 5, 6})
        order.push_back(Check1[i]);
    order.push_back(CommandOK);
    order.push_back(CommandCancel);
    order.push_back(Combo1[27]);
    order.push_back(Combo1[28]);
    for (QLineEdit* box : txtText3)
        order.push_back(box);
    for (QLineEdit* box : txtA)
        order.push_back(box);
    // Each pair links one control to the next, so the chain follows the vector order exactly.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FrmOption::WireEvents()
{
    // Enter (13) is swallowed and replaced by a queued Tab, so Enter moves the focus on instead of
    // closing or confirming anything.
    auto enterMovesOn = [](int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            QueueTabKey();
        }
    };
    for (int i = 0; i < static_cast<int>(Combo1.size()); ++i) {
        // i is captured by value, so each list reports its own index.
        OnClick(Combo1[i], [this, i] { Combo1_Click(i); });
        OnKeyPress(Combo1[i], enterMovesOn);
    }
    for (int i = 0; i < static_cast<int>(Check1.size()); ++i) {
        OnClick(Check1[i], [this, i] { Check1_Click(i); });
        OnKeyPress(Check1[i], enterMovesOn);
    }

    // Selecting all on focus lets the next key replace the box's one character. OptionBoxKey
    // decides which key stays and whether the focus should move on.
    auto charBox = [](QLineEdit* box) {
        OnGotFocus(box, [box] { box->selectAll(); });
        OnKeyPress(box, [](int& KeyAscii) {
            bool moveOn = false;
            KeyAscii = OptionBoxKey(KeyAscii, moveOn);
            if (moveOn)
                QueueTabKey();
        });
        // A typed character takes the box's place in the text whole, even
        // when the mouse left the caret beside the old one.
        TypingReplacesText(box);
    };
    // The hidden Text1 boxes get the same handling as the shown rows.
    for (QLineEdit* box : Text1)
        charBox(box);
    for (QLineEdit* box : txtText3)
        charBox(box);
    for (QLineEdit* box : txtA)
        charBox(box);

    // An empty box is left without a selection; a filled one is selected so typing replaces it.
    OnGotFocus(Text2, [this] {
        if (!Text2->text().isEmpty())
            Text2->selectAll();
    });
    // PasswordBoxKey filters keys and sets moveOn; a queued Tab then moves the focus on.
    OnKeyPress(Text2, [](int& KeyAscii) {
        bool moveOn = false;
        KeyAscii = PasswordBoxKey(KeyAscii, moveOn);
        if (moveOn)
            QueueTabKey();
    });

    OnClick(CommandOK, [this] { CommandOK_Click(); });
    OnClick(CommandCancel, [this] { CommandCancel_Click(); });
}

void FrmOption::Form_Load()
{
    // Both click handlers return while this is false. Lists are filled before SetShowData, because
    // ShowByPosition and ShowByText select nothing in an empty list.
    IsLoaded = false;
    ChangShowByLanguage();
    InitShowList();
    SetShowData();
    IsLoaded = true;
}

void FrmOption::ChangShowByLanguage()
{
    // Label1(29) and Label2 both get text 1739.
    setWindowTitle(QGetLangText(1701));
    for (int i = 0; i < static_cast<int>(Label1.size()); ++i)
        Label1[i]->setText(QGetLangText(kLabelIds[i]));
    Label2->setText(QGetLangText(1739));
    Check2->setText(QGetLangText(1737));
    Label3->setText(QGetLangText(1738));
    for (int k = 0; k < static_cast<int>(Check1.size()); ++k)
        Check1[k]->setText(QGetLangText(kCheckIds[k]));
    SetCommandOKCancelCaption(this);
}

void FrmOption::InitShowList()
{
    // One "off" text is shared by every list whose first item means off.
    const QString off = QGetLangText(1755);
    const QStringList styles = Texts({TID(1753), TID(1754)});
    QStringList digits;
    // Ten digit items, 0..9, so the position equals the digit for Combo1(7) and (8).
    for (int n = 0; n <= 9; ++n)
        digits << QString::number(n);

    SetItems(Combo1[0], Texts({TID(1750), TID(1751), TID(1752)}));
    SetItems(Combo1[1], styles);
    SetItems(Combo1[2], styles);
    SetItems(Combo1[3], styles);

    QStringList channels;
    // Combo1(4) and (5) share one channel list. SetShowData selects them by text, because a
    // channel's position in the list is not its stored word.
    for (int no : OptionChannelNumbers(UFreData, UFreDataCount))
        channels << Latin1(GetChannelTextByNo(no));
    SetItems(Combo1[4], channels);
    SetItems(Combo1[5], channels);

    QStringList fm;
    for (const std::string& item : FMMemoryItems(FMData))
        fm << Latin1(item);
    SetItems(Combo1[6], fm);

    SetItems(Combo1[7], digits);
    SetItems(Combo1[8], digits);
    SetItems(Combo1[9], {"5s", "10s", "15s", "SCP2s"});
    SetItems(Combo1[10], {QGetLangText(8103), "1s", "2s", "3s", QGetLangText(8104)});
    SetItems(Combo1[11], {"1", "2", "3", "4", "5"});
    SetItems(Combo1[12], Texts({TID(1758), TID(1759), TID(1760)}));
    SetItems(Combo1[13], {QGetLangText(8102), QGetLangText(8100), off});
    SetItems(Combo1[14], Texts({TID(1794), TID(1795)}));
    SetItems(Combo1[15], Texts({TID(1761), TID(1762)}));

    // Item 0 is off and item n reads n plus the minutes text, so the position equals the minutes:
    // position 5 shows "5" with that text.
    QStringList timeOut{off};
    const QString minutes = QGetLangText(1782);
    for (int n = 1; n <= 30; ++n)
        timeOut << QString::number(n) + minutes;
    SetItems(Combo1[16], timeOut);

    SetItems(Combo1[17], {off, QGetLangText(1768), QGetLangText(1769), QGetLangText(1770)});
    SetItems(Combo1[18], Texts({TID(1796), TID(1797)}));
    SetItems(Combo1[19], {off, "Repeater", "Busy"});
    SetItems(Combo1[20], Texts({TID(1813), TID(1814), TID(1815)}));
    SetItems(Combo1[21], {off, "1750 Hz", "2100 Hz", "1000 Hz", "1450 Hz"});

    // Position 0 is off, positions 1..9 show their own number.
    QStringList vox{off};
    for (int n = 1; n <= 9; ++n)
        vox << QString::number(n);
    SetItems(Combo1[22], vox);

    QStringList delays;
    for (const std::string& item : VoxDelayItems())
        delays << Latin1(item);
    SetItems(Combo1[23], delays);

    SetItems(Combo1[24], {off, QGetLangText(1763), QGetLangText(1764), QGetLangText(8300), "55hz"});
    // The PF key lists have fixed items of their own.
    const QStringList pfKeys{"Off", "VOLT", "CALL", "ALARM", "SUBPTT"};
    SetItems(Combo1[25], pfKeys);
    SetItems(Combo1[26], pfKeys);
    SetItems(Combo1[27], {off, "55.2Hz", "259.2Hz"});
    // Two items, so a pick stores position 0 or 1 into OptionByte30.
    SetItems(Combo1[28], {"134.4", "55.0"});
}

void FrmOption::ShowByPosition(int list, int value)
{
    QComboBox* combo = Combo1[list];
    if (combo->count() == 0)
        return;
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : 0);
}

void FrmOption::ShowByText(int list, const QString& text)
{
    QComboBox* combo = Combo1[list];
    if (combo->count() == 0)
        return;
    const int i = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(i >= 0 ? i : 0);
}

void FrmOption::SetShowData()
{
    // Each load starts from OptionData, so edits left in a cancelled earlier dialog are dropped.
    OptionDataEdit = OptionData;
    const OptionDataType& o = OptionDataEdit;

    // Most lists show a word of the option record by position. Lists 4, 5 and 6 match item text
    // built from their value, and lists 25, 26 and 28 show bytes of FileData instead.
    auto showList = [&](int i) {
        switch (i) {
        case 4:
        case 5:
            ShowByText(i, Latin1(MemoryChannelItem(o.Word(OptionListWord(i)))));
            break;
        case 6:
            ShowByText(i, Latin1(FMMemoryItem(o.RadioMemChannel)));
            break;
        case 25:
            ShowByPosition(i, FileData.PF1Fun);
            break;
        case 26:
            ShowByPosition(i, FileData.PF2Fun);
            break;
        case 28:
            ShowByPosition(i, FileData.OptionByte30);
            break;
        default:
            ShowByPosition(i, o.Word(OptionListWord(i)));
            break;
        }
    };
    // Lists 0 and 18 are shown before lists 1 and 2, and the enabled state of 1 and 2 then follows
    // Combo1(0): they are disabled while its position is 1.
    for (int i : {0, 18, 1, 2})
        showList(i);
    const bool stylesFree = Combo1[0]->currentIndex() != 1;
    Combo1[1]->setEnabled(stylesFree);
    Combo1[2]->setEnabled(stylesFree);
    // List 18 was already shown above, so it is skipped here.
    for (int i = 3; i < static_cast<int>(Combo1.size()); ++i)
        if (i != 18)
            showList(i);

    // A word other than 0 or 1 shows a ticked box and stays as it is until
    // the box is clicked.
    for (int k : {0, 1, 2, 4, 5, 6})
        Check1[k]->setChecked(o.Word(OptionCheckShownWord(k)) != 0);
    Check1[7]->setChecked(FileData.RadioFMOn != 0);

    const std::string text12 = Text12BoxChars(o.OptionText12);
    // Only the first 12 characters fill Text1(0..11). BoxTextOf leaves a box empty where
    // ShowsEmptyBox says so.
    for (int i = 0; i < 12; ++i)
        SetText(Text1[i], BoxTextOf(text12[static_cast<std::size_t>(i)]));
    for (int j = 0; j < 8; ++j) {
        SetText(txtText3[j], BoxTextOf(o.OptionText8A[static_cast<std::size_t>(j)]));
        SetText(txtA[j], BoxTextOf(o.OptionText8B[static_cast<std::size_t>(j)]));
    }
}

void FrmOption::Combo1_Click(int Index)
{
    if (!IsLoaded || Index < 0 || Index >= static_cast<int>(Combo1.size()))
        return;
    // No current item, as in an empty list, stores nothing.
    const int p = Combo1[Index]->currentIndex();
    if (p < 0)
        return;
    OptionDataType& o = OptionDataEdit;
    switch (Index) {
    case 0: {
        // The display mode fixes both style lists: they are set to the lock's position and enabled
        // or disabled by it.
        const DisplayStyleLock lock = DisplayStyleLockFor(p);
        for (int k : {1, 2}) {
            Combo1[k]->setCurrentIndex(lock.position);
            Combo1[k]->setEnabled(lock.enabled);
            // Also when the list already showed that position over a stored
            // value outside the list, which a pick would not replace.
            o.Word(k) = static_cast<int16_t>(lock.position);
        }
        // The display mode also goes into DisplayMode, beside the words written above.
        o.DisplayMode = static_cast<int16_t>(p);
        break;
    }
    case 4:
    case 5:
        // The word is recovered from the shown item text, the reverse of the text match used when
        // loading.
        o.Word(Index) = MemoryChannelWord(Combo1[Index]->currentText().toLatin1().toStdString());
        break;
    case 6:
        o.RadioMemChannel = FMMemoryWord(Combo1[Index]->currentText().toLatin1().toStdString());
        break;
    case 25:
    case 26:
        break;  // OK takes the position
    case 28:
        // Kept with the working copy; OK stores it.
        pickedOptionByte30_ = static_cast<uint8_t>(p);
        break;
    default:
        // Every other list stores its position in the word OptionListWord maps it to.
        o.Word(OptionListWord(Index)) = static_cast<int16_t>(p);
        break;
    }
}

void FrmOption::Check1_Click(int Index)
{
    // While loading, a box only shows its word; the word keeps its value.
    if (!IsLoaded)
        return;
    // A negative word number stores nothing. Otherwise a click writes 1 or 0, so a stored word
    // such as 2 becomes 0 or 1.
    const int word = OptionCheckStoredWord(Index);
    if (word >= 0)
        OptionDataEdit.Word(word) = Check1[Index]->isChecked() ? 1 : 0;
}

void FrmOption::CommandOK_Click()
{
    auto position = [](const QComboBox* list) {
        // A list with no current item (-1) stores position 0.
        return static_cast<uint8_t>(list->currentIndex() < 0 ? 0 : list->currentIndex());
    };
    FileData.PF1Fun = position(Combo1[25]);
    FileData.PF2Fun = position(Combo1[26]);
    // Without a pick since the load, OptionByte30 keeps its value.
    if (pickedOptionByte30_)
        FileData.OptionByte30 = *pickedOptionByte30_;
    FileData.RadioFMOn = Check1[7]->isChecked() ? 1 : 0;

    // The 12-character row comes from the hidden Text1 boxes, which still hold what the load put
    // there.
    OptionDataEdit.OptionText12 = RowText(Text1.data(), 12);
    OptionDataEdit.OptionText8A = RowText(txtText3.data(), 8);
    OptionDataEdit.OptionText8B = RowText(txtA.data(), 8);
    // The copy is committed only after the texts are in it, so OptionData gets every change at
    // once.
    OptionData = OptionDataEdit;

    // The tree is rebuilt only when there is a host window.
    if (MainHost* host = Host())
        host->LoadShowTree();
    accept();
}

void FrmOption::CommandCancel_Click()
{
    reject();
}

void ShowFrmOption()
{
    // The dialog lives on the stack; exec blocks until OK or Cancel closes it.
    FrmOption dialog(QApplication::activeWindow());
    dialog.exec();
}
