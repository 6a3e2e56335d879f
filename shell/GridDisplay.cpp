// The channel grid's content: formatting of the three grids, the hidden lists
// behind the grid's editors, the window caption, and every cell of a channel
// row drawn from the channel list.
#include "shell/MainWindow.h"

#include "core/ChannelList.h"
#include "core/CNumber.h"
#include "core/DataFile.h"
#include "core/FreqCodec.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/Records.h"
#include "core/ToneCodec.h"
#include "ui/ControlEvents.h"
#include "ui/FormLanguage.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int kChannelRows = 506;        // rows 1..506 are channels 1..506
constexpr int kLastChannelCol = 11;      // columns 1..11 show a channel's values
constexpr int kEditCol = 12;             // ">>"
// Rows 1 to 100 are labelled 0 to 99 and row 101 VFO, so the last FM entry is the VFO.
constexpr int kFMRows = 101;             // grid 2: rows 1..101 are FMData 0..100

// Header row text, label column text, and the background of every second data row, all set by
// InitShowListContent.
const QColor kHeaderText(0, 0, 155);
const QColor kLabelText(0, 0, 255);
const QColor kEvenRowBack(250, 250, 240);

// Combo2's items in this order, so a channel's DCSSet is the position of its table name, and
// column 8 shows Combo2's text at that position.
const char* const kDCSTableNames[4] = {"STANDARD", "SD 0", "SD 1", "SD 2"};

// Copies at most count texts starting at index from, stopping at the vector's end: from 1 and
// count 50 on a 40-text vector give texts 1 to 39.
QStringList ToQStrings(const std::vector<std::string>& texts, std::size_t from, std::size_t count)
{
    QStringList list;
    list.reserve(qsizetype(count));
    for (std::size_t i = from; i < from + count && i < texts.size(); ++i)
        list.push_back(QString::fromStdString(texts[i]));
    return list;
}

QComboBox* HiddenList(QWidget* parent, const char* name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setVisible(false);
    return list;
}

// Item i of a list becomes text; a list too short for it is lengthened.
void SetListItem(QComboBox* list, int i, const QString& text)
{
    // Blank items pad the list up to index i first. An empty list with i 2 gets two blanks and
    // then text as item 2, and a later call for item 0 or 1 overwrites a blank in place.
    while (list->count() < i)
        list->addItem(QString());
    if (i < list->count())
        list->setItemText(i, text);
    else
        list->addItem(text);
}

// Whole 10 Hz units of a shown frequency ("445.12500" -> 44512500).
std::optional<long long> ShownUnits(const std::string& text)
{
    // Text ParseDouble cannot read gives nothing. Otherwise the MHz value times 100000 is rounded
    // half to even, so "145.50000" becomes 14550000.
    const std::optional<double> v = ParseDouble(text);
    if (!v)
        return std::nullopt;
    return RoundHalfEvenToInt(*v * 100000.0);
}

// Units of 10 Hz in the "#.00000" form: no leading zero before the point.
QString HashDotFive(long long units)
{
    // Negating in unsigned arithmetic keeps the smallest long long from overflowing. 14490000
    // splits into 144 and 90000 and gives "144.90000"; 500 has whole part 0 and gives ".00500";
    // -500 gives "-.00500".
    const bool negative = units < 0;
    const unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(units)
                                          : static_cast<unsigned long long>(units);
    const unsigned long long whole = u / 100000ULL;
    QString frac = QString::number(u % 100000ULL).rightJustified(5, QLatin1Char('0'));
    QString text = whole ? QString::number(whole) : QString();
    text += QLatin1Char('.') + frac;
    return negative ? QLatin1Char('-') + text : text;
}

// A tone code of a channel as the grid reads it: "0" and blank mean off.
std::string GridToneCode(const FixStr<4>& field)
{
    // The raw field is kept, blanks and all, unless its trimmed text without leading blanks is "0"
    // or empty; then the code becomes "FFFF". " 0" and "    " both turn into "FFFF", while " 12"
    // stays as stored.
    std::string code = field.Raw();
    const std::string trimmed = TrimFixStr(field);
    std::size_t b = trimmed.find_first_not_of(' ');
    const std::string bare = b == std::string::npos ? std::string() : trimmed.substr(b);
    if (bare == "0" || bare.empty())
        code = "FFFF";
    return code;
}

}  // namespace

// Language texts a row needs, looked up once per redraw.
struct FrmMain::RowTexts {
    // Built once per redraw, so 506 rows share each lookup. spare[i] is the text for Spare1 value
    // i, and power[i] the text for TxPower i, in the same order as ComboPower's items 0 to 2.
    QString none;                 // text 1206
    std::array<QString, 2> spare; // texts 1202, 1203
    std::array<QString, 3> power; // texts 1205, 1221, 1204

    RowTexts()
        : none(QGetLangText(1206)),
          spare{QGetLangText(1202), QGetLangText(1203)},
          power{QGetLangText(1205), QGetLangText(1221), QGetLangText(1204)}
    {
    }
};

// ---- lists ------------------------------------------------------------------------

void FrmMain::BuildHiddenLists()
{
    // Everything here hangs on the grid's parent widget, like the cell editors. The ten editor
    // lists get KeepListIndex; the other five hold texts that the grid code looks up or copies.
    QWidget* area = MSFlexGrid1[0]->parentWidget();
    Combo1 = HiddenList(area, "Combo1");
    Combo2 = HiddenList(area, "Combo2");
    Combo3 = HiddenList(area, "Combo3");
    ComboDCS = HiddenList(area, "ComboDCS");
    ComboCTCSS = HiddenList(area, "ComboCTCSS");
    ComboStep = HiddenList(area, "ComboStep");
    ComboWN = HiddenList(area, "ComboWN");
    ComboPower = HiddenList(area, "ComboPower");
    ComboDe_CTC_Type = HiddenList(area, "ComboDe_CTC_Type");
    ComboEn_CTC_Type = HiddenList(area, "ComboEn_CTC_Type");
    ComboDe_CTCSS = HiddenList(area, "ComboDe_CTCSS");
    ComboEn_CTCSS = HiddenList(area, "ComboEn_CTCSS");
    ComboDe_CDCSS = HiddenList(area, "ComboDe_CDCSS");
    ComboEn_CDCSS = HiddenList(area, "ComboEn_CDCSS");
    ComboOptSig = HiddenList(area, "ComboOptSig");
    for (QComboBox* editor : {ComboStep, ComboWN, ComboPower, ComboDe_CTC_Type, ComboEn_CTC_Type,
                              ComboDe_CTCSS, ComboEn_CTCSS, ComboDe_CDCSS, ComboEn_CDCSS, ComboOptSig})
        KeepListIndex(editor);

    // Fixed items.
    for (const char* name : kDCSTableNames)
        Combo2->addItem(QString::fromLatin1(name));
    // Combo3 keeps the whole alternative tone table. PutToneTableInPlace copies it into ComboDCS
    // when the last row drawn uses DCS table 2.
    const std::vector<std::string>& alternative = ToneTable(2);
    Combo3->addItems(ToQStrings(alternative, 0, alternative.size()));
    // Item 0 is blank, 1 is CTCSS and 2 is DCS; ShowToneValueList switches on this position.
    for (QComboBox* type : {ComboDe_CTC_Type, ComboEn_CTC_Type})
        type->addItems({QString(), QStringLiteral("CTCSS"), QStringLiteral("DCS")});
    for (QComboBox* tones : {ComboDe_CTCSS, ComboEn_CTCSS})
        tones->addItems(ToQStrings(alternative, 1, 50));  // "67.0" .. "254.1"
    ComboOptSig->addItems({QString(), QStringLiteral("DTMF")});
}

// Items 1 to 51 of the standard table, with item 0 left out; both tone lists end hidden.
void FrmMain::FillComboCTCSS()
{
    ComboCTCSS->clear();
    ComboCTCSS->addItems(ToQStrings(ToneTable(0), 1, 51));  // "62.5" .. "254.1"
    ComboCTCSS->setVisible(false);
    ComboDCS->setVisible(false);
}

// ComboDCS gets the whole standard table. PutToneTableInPlace compares this length with
// kStandardToneCount to tell which table the list holds.
void FrmMain::CREATENOCTC1()
{
    const std::vector<std::string>& standard = ToneTable(0);
    ComboDCS->clear();
    ComboDCS->addItems(ToQStrings(standard, 0, standard.size()));
}

void FrmMain::SwitchToneTable(int dcsSet)
{
    // DCS table 2 needs the alternative tone table, every other one the
    // standard table.
    const bool alternative = dcsSet == 2;
    // Marks that a row was drawn. datatype 1 stands for the standard table and 0 for the
    // alternative, and it flips only when it disagrees: DCSSet 2 with datatype 1 makes it 0,
    // DCSSet 0 with datatype 0 makes it 1. Any other datatype value stays.
    toneTableDue_ = true;
    if (datatype == 0 && !alternative)
        datatype = 1;
    else if (datatype == 1 && alternative)
        datatype = 0;
}

void FrmMain::PutToneTableInPlace()
{
    // The list is filled after the rows are drawn: the cells take their texts
    // from each channel's own table, so only the last row's table must be left
    // in the list. Whatever refilled it meanwhile (the channel dialog), its
    // length tells which table it holds.
    if (!toneTableDue_)
        return;  // no row drawn: the list keeps what it holds
    toneTableDue_ = false;
    // For datatype 1, the standard table is rebuilt only when ComboDCS's length differs from
    // kStandardToneCount. Otherwise Combo3's table is copied in, unless the length already matches
    // kAlternativeToneCount. A list already holding the right table is not refilled.
    if (datatype == 1) {
        if (ComboDCS->count() != kStandardToneCount)
            CREATENOCTC1();
    } else if (ComboDCS->count() != kAlternativeToneCount) {
        ComboDCS->clear();
        for (int i = 0; i < Combo3->count(); ++i)
            ComboDCS->addItem(Combo3->itemText(i));
    }
}

// ---- formatting -------------------------------------------------------------------

void FrmMain::ShowListByData()
{
    InitShowListContent();
    ReShowListByData();
}

void FrmMain::InitShowListContent()
{
    // While this is set, MSFlexGrid1_EnterCell returns at once, so setting cells here neither
    // stores an editor nor opens Text2.
    IsGridFilling = true;
    // Only grids 1 and 2 are cleared. Grid 0's channel cells are rewritten or blanked by
    // ReShowListByData.
    MSFlexGrid1[1]->Clear();
    MSFlexGrid1[2]->Clear();
    for (Grid* grid : MSFlexGrid1) {
        grid->SetRedraw(false);
        const int rows = grid->Rows();
        const int cols = grid->Cols();
        for (int c = 0; c < cols; ++c)
            grid->SetCellForeColor(0, c, kHeaderText);
        for (int r = grid->FixedRows(); r < rows; ++r)
            grid->SetCellForeColor(r, 0, kLabelText);
        // Rows 2, 4, 6 and so on are tinted from column 1 on; the label column keeps its colour.
        for (int r = 2; r < rows; r += 2)
            for (int c = 1; c < cols; ++c)
                grid->SetCellBackColor(r, c, kEvenRowBack);
        grid->SetRedraw(true);
    }
    LoadShowList();

    Grid* channels = MSFlexGrid1[0];
    channels->SetRedraw(false);
    // Column 0 labels each row through GetChannelTextByNo, and every row, channel or not, carries
    // ">>" in the edit column.
    for (int r = 1; r <= kChannelRows; ++r) {
        channels->SetTextMatrix(r, 0, QString::fromStdString(GetChannelTextByNo(r)));
        channels->SetTextMatrix(r, kEditCol, QStringLiteral(">>"));
    }
    channels->SetRedraw(true);
    Grid* fm = MSFlexGrid1[2];
    // FM row r is labelled r - 1, matching FMData[r - 1] drawn by ReShowGrid.
    for (int r = 1; r <= 100; ++r)
        fm->SetTextMatrix(r, 0, QString::number(r - 1));
    fm->SetTextMatrix(kFMRows, 0, QStringLiteral("VFO"));
    IsGridFilling = false;
}

void FrmMain::LoadShowList()
{
    Grid* channels = MSFlexGrid1[0];
    // Header texts of columns 0 to 8 in order. Columns 9 and 10 share text 1107 on their first
    // line and differ on the second.
    const int ids[] = {TID(3006), TID(1101), TID(1140), TID(1103), TID(1104),
                       TID(1106), TID(1108), TID(1109), TID(2303)};
    for (int c = 0; c < 9; ++c)
        channels->SetTextMatrix(0, c, QGetLangText(ids[c]));
    channels->SetTextMatrix(0, 9, QGetLangText(1107) + QStringLiteral("\r\n") + QGetLangText(1112));
    channels->SetTextMatrix(0, 10, QGetLangText(1107) + QStringLiteral("\r\n") + QGetLangText(1113));
    channels->SetTextMatrix(0, 11, QGetLangText(1110));
    channels->SetTextMatrix(0, 12, QGetLangText(1118));

    // ComboStep copies Combo1 item by item, so both list the steps in kStepTexts order, whose
    // position is a channel's StepIndex.
    Combo1->clear();
    for (const char* step : kStepTexts)
        Combo1->addItem(QString::fromLatin1(step));
    Text1->setVisible(false);
    Text2->setVisible(false);
    Combo1->setVisible(false);

    MSFlexGrid1[2]->SetTextMatrix(0, 0, QStringLiteral("ID"));
    MSFlexGrid1[2]->SetTextMatrix(0, 1, QGetLangText(1101));

    ComboStep->clear();
    for (int i = 0; i < Combo1->count(); ++i)
        ComboStep->addItem(Combo1->itemText(i));
    // SetListItem rewrites each item in place, so calling LoadShowList again changes the texts
    // without emptying these lists or adding duplicates.
    SetListItem(ComboWN, 0, QStringLiteral("25KHz"));
    SetListItem(ComboWN, 1, QStringLiteral("12.5KHz"));
    SetListItem(ComboPower, 0, QGetLangText(1205));
    SetListItem(ComboPower, 1, QGetLangText(1221));
    SetListItem(ComboPower, 2, QGetLangText(1204));
    // Item 0 of the tone type and signalling lists gets text 1206, the same text a row with OptSig
    // 0 shows.
    const QString none = QGetLangText(1206);
    SetListItem(ComboDe_CTC_Type, 0, none);
    SetListItem(ComboEn_CTC_Type, 0, none);
    ComboDe_CDCSS->clear();
    ComboEn_CDCSS->clear();
    SetListItem(ComboOptSig, 0, none);
}

// ---- drawing ----------------------------------------------------------------------

QString FrmMain::DocumentCaption()
{
    // For ModelName "M", FreBandText "B" and DataFileName "F", the caption reads M[M:B][text
    // 2012:F], with the model name appearing twice.
    const QString model = QString::fromStdString(ModelName);
    return model + QLatin1Char('[') + model + QLatin1Char(':') + QString::fromStdString(FreBandText)
           + QStringLiteral("][") + QGetLangText(2012) + QLatin1Char(':') + QString::fromStdString(DataFileName)
           + QLatin1Char(']');
}

void FrmMain::ReShowListByData()
{
    // The document below an open cell editor is replaced: drop the editor's text.
    CloseGridEditors();
    setWindowTitle(DocumentCaption());

    Grid* grid = MSFlexGrid1[0];
    const RowTexts texts;
    // Indexed by row number, with slot 0 unused. A row no channel claims is blanked after the
    // loop, so rows of deleted channels lose their old texts.
    std::array<bool, kChannelRows + 1> present{};
    // Only the first UFreDataCount entries, bounded to 0..kMaxChannels, are read, so a negative or
    // too large count cannot run past the list.
    const int count = std::clamp<int>(UFreDataCount, 0, kMaxChannels);
    // The grid's redraw state is restored as it was, so a caller that turned redraw off keeps it
    // off.
    const bool redraw = grid->Redraw();
    grid->SetRedraw(false);
    for (int i = 0; i < count; ++i) {
        const FreDataType& ch = UFreData[static_cast<std::size_t>(i)];
        // A channel numbered outside 1 to 506 has no row and is skipped. When two entries share a
        // FreNo, both draw and the later one's cells remain.
        if (ch.FreNo < 1 || ch.FreNo > kChannelRows)
            continue;
        present[static_cast<std::size_t>(ch.FreNo)] = true;
        ShowChannelRow(ch, texts);
    }
    for (int r = 1; r <= kChannelRows; ++r)
        if (!present[static_cast<std::size_t>(r)])
            BlankChannelRow(r);
    grid->SetRedraw(redraw);
    // Runs once after all rows, so ComboDCS ends up holding the table of the last row drawn.
    PutToneTableInPlace();

    LoadShowTree();
}

// Redraws one row of grid 0 (channels) or grid 2 (FM). Any other grid index does nothing, and rCol
// is not used.
void FrmMain::ReShowGrid(int rIndex, int rRow, int /*rCol*/)
{
    if (rIndex == 0) {
        if (rRow < 1 || rRow > kChannelRows)
            return;
        const int index = GetFreDataIndex(rRow);
        if (index < 0) {
            BlankChannelRow(rRow);
            return;
        }
        // A copy: a receive code "-1" shows both tones as "FFFF" without changing the stored
        // channel.
        FreDataType ch = UFreData[static_cast<std::size_t>(index)];
        std::string de = TrimFixStr(ch.De_CDCSS);
        const std::size_t b = de.find_first_not_of(' ');
        if (b != std::string::npos && de.substr(b) == "-1") {
            ch.De_CDCSS = "FFFF";
            ch.En_CDCSS = "FFFF";
        }
        ShowChannelRow(ch, RowTexts());
        PutToneTableInPlace();
    } else if (rIndex == 2) {
        if (rRow < 1 || rRow > kFMRows)
            return;
        // FM row rRow shows FMData[rRow - 1]. An open Text2 takes the new text too, so the editor
        // shows what the cell shows.
        const FMEntryType& entry = FMData[static_cast<std::size_t>(rRow - 1)];
        Grid* fm = MSFlexGrid1[2];
        fm->SetTextMatrix(rRow, 1, QString::fromStdString(FMSaveToShow(entry.Freq.Raw())));
        if (!Text2->isHidden())
            SetText(Text2, fm->TextMatrix(rRow, 1));
    }
}

void FrmMain::BlankChannelRow(int row)
{
    // Any row without a channel is emptied, whatever it showed before.
    Grid* grid = MSFlexGrid1[0];
    // Only non-empty cells are written, which spares rows that are already empty any cell update.
    for (int c = 1; c <= kLastChannelCol; ++c)
        if (!grid->TextMatrix(row, c).isEmpty())
            grid->SetTextMatrix(row, c, QString());
}

void FrmMain::ShowChannelRow(FreDataType ch, const RowTexts& texts)
{
    Grid* grid = MSFlexGrid1[0];
    const int row = ch.FreNo;
    auto set = [&](int col, const QString& text) { grid->SetTextMatrix(row, col, text); };

    // 1, 2: receive and transmit frequency.
    const std::string rx = FreSaveToShow(ch.RxFre.Raw());
    set(1, QString::fromStdString(rx));
    const std::string offset = OffsetSaveToShow(ch.OffsetFre.Raw());
    // Without an offset, or with OffsetDir other than 1 or 2, transmit equals receive. Direction 1
    // subtracts and 2 adds, in 10 Hz units: receive "145.50000" with offset "0.60000" and
    // direction 1 gives 14550000 - 60000 = 14490000, shown as "144.90000".
    if (offset.empty() || (ch.OffsetDir != 1 && ch.OffsetDir != 2)) {
        set(2, QString::fromStdString(rx));
    } else {
        const std::optional<long long> rxUnits = ShownUnits(rx);
        const std::optional<long long> offUnits = ShownUnits(offset);
        if (rxUnits && offUnits)
            set(2, HashDotFive(ch.OffsetDir == 1 ? *rxUnits - *offUnits : *rxUnits + *offUnits));
        else
            set(2, QString());  // no receive frequency to shift
    }

    // 3: name; 4: step; 5: bandwidth; 6: the spare flag; 7: power.
    // Here and in columns 8 and 11 a stored value outside its list shows an
    // empty cell, never a text left from an earlier row or a made-up one.
    set(3, QString::fromLatin1(TrimFixStr(ch.FreName)));
    set(4, ch.StepIndex >= 0 && ch.StepIndex < kStepCount ? QString::fromLatin1(kStepTexts[ch.StepIndex]) : QString());
    set(5, ch.BandWidth != 0 ? QStringLiteral("12.5K") : QStringLiteral("25K"));
    // Spare1 of 2 or more shows as value 0 (5 shows spare[0]); a negative value leaves the cell
    // empty.
    const int spare = ch.Spare1 >= 2 ? 0 : ch.Spare1;
    set(6, spare >= 0 ? texts.spare[static_cast<std::size_t>(spare)] : QString());
    set(7, ch.TxPower >= 0 && ch.TxPower < 3 ? texts.power[static_cast<std::size_t>(ch.TxPower)] : QString());

    // 8: DCS table; then the tone table for this row.
    const bool knownTable = ch.DCSSet >= 0 && ch.DCSSet < Combo2->count();
    // Combo2 turns DCSSet into its table name. An unknown set leaves no item selected and an empty
    // cell.
    Combo2->setCurrentIndex(knownTable ? ch.DCSSet : -1);
    set(8, knownTable ? Combo2->currentText() : QString());
    // Called for every row, so once the loop ends, datatype names the table of the last row drawn.
    SwitchToneTable(ch.DCSSet);

    // 9, 10: receive and transmit tone, each from the channel's own table.
    std::string de = GridToneCode(ch.De_CDCSS);
    set(9, QString::fromStdString(ToneCodeToShow(de, ch.DCSSet)));
    std::string en = GridToneCode(ch.En_CDCSS);
    set(10, QString::fromStdString(ToneCodeToShow(en, ch.DCSSet)));

    // 11: optional signalling.
    QString signalling;
    // OptSig 1 shows DTMF M1 to M16 for DTMFCode 0 to 15, 2 shows "2tone n" for 0 to 31, and 3
    // shows "5tone n" for 0 to 99. OptSig 1 with DTMFCode 4 shows "DTMF M5". A code outside its
    // range leaves the cell empty, and any OptSig other than 1 to 3 shows the none text.
    switch (ch.OptSig) {
    case 0:
        signalling = texts.none;
        break;
    case 1:
        if (ch.DTMFCode >= 0 && ch.DTMFCode < 16)
            signalling = QStringLiteral("DTMF M") + QString::number(ch.DTMFCode + 1);
        break;
    case 2:
        if (ch.Tone2Code >= 0 && ch.Tone2Code < 32)
            signalling = QStringLiteral("2tone ") + QString::number(ch.Tone2Code);
        break;
    case 3:
        if (ch.Tone5Code >= 0 && ch.Tone5Code < 100)
            signalling = QStringLiteral("5tone ") + QString::number(ch.Tone5Code);
        break;
    default:
        signalling = texts.none;
        break;
    }
    set(11, signalling);
}
