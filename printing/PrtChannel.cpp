// The channel section: every channel in ascending order of its number, five
// channels to a page, each a heading line and ten rows of two label and
// value pairs. Captions and list texts come from the channel dialog, loaded
// hidden, so they read as the dialog shows them in the language in use.
#include "printing/PrtChannel.h"

#include "channels/FrmCHEdit.h"
#include "core/ChannelList.h"
#include "core/FreqCodec.h"
#include "core/Helpers.h"
#include "core/LangText.h"
#include "core/ToneCodec.h"
#include "printing/FormReader.h"
#include "printing/PrintRun.h"
#include "printing/PrintTexts.h"
#include "ui/MainHost.h"

#include <QComboBox>

#include <algorithm>
#include <memory>

namespace {
// A channel block is a heading line plus ten rows, 11 lines; five blocks fill a page.
constexpr int kChannelsPerPage = 5;
constexpr int kLinesPerChannel = 11;
// CTCSS positions run 0..50; ChannelToneText maps any other position to 0.
constexpr int kCTCSSCount = 51;
constexpr double kBodyPoints = 10;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}
QString Latin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
QString OnOff(int value)
{
    return Q(OnOffText(value));
}
// The font size for the blocks of a full page below the current position:
// 10 points, or less when five blocks at 10 points would reach the page
// number's line.
double ChannelBlockPoints(PagePrinter& p)
{
    const double bottom = PageFootY(p);
    double points = kBodyPoints;
    p.SetFontSize(points);
    // The size drops in steps of 0.25 points. At 4 points it stops, even if five blocks still do
    // not fit. Example: if 55 lines at 10 points end below the foot, 9.75, 9.5 and so on are tried
    // until they fit.
    while (points > 4 && p.Y() + kChannelsPerPage * kLinesPerChannel * p.LineHeight() > bottom) {
        points -= 0.25;
        p.SetFontSize(points);
    }
    // The printer is left at 10 points; the caller sets the returned size itself.
    p.SetFontSize(kBodyPoints);
    return points;
}
}  // namespace

QString ChannelToneText(int type, int ctcss, const FixStr<4>& code, int dcsSet)
{
    if (type == 1) {
        // Example: ctcss 60 lies outside 0..50 and falls back to position 0.
        const int position = ctcss >= 0 && ctcss < kCTCSSCount ? ctcss : 0;
        const QComboBox* tones = Host() ? Host()->CtcssDisplayList() : nullptr;
        if (tones && position < tones->count())
            return tones->itemText(position);
        // Without the main window: the same tone from the standard tone table.
        const std::vector<std::string>& table = ToneTable(0);
        // The fallback reads entry position + 1 of tone table 0, so position 0 takes table[1]. A
        // table too short gives an empty text.
        return static_cast<std::size_t>(position) + 1 < table.size() ? Q(table[static_cast<std::size_t>(position) + 1])
                                                                      : QString();
    }
    if (type == 2) {
        FixStr<4> copy = code;
        return Q(ToneCodeToShow(copy, dcsSet));
    }
    return Q(GetLangText(1206));
}

QString ChannelSignallingText(const FreDataType& ch)
{
    switch (ch.OptSig) {
    // DTMFCode counts from 0 and is printed from 1: 0 prints "DTMF M1". The two-tone and five-tone
    // codes are printed as stored.
    case 1: return QStringLiteral("DTMF M%1").arg(ch.DTMFCode + 1);
    case 2: return QStringLiteral("2tone %1").arg(ch.Tone2Code);
    case 3: return QStringLiteral("5tone %1").arg(ch.Tone5Code);
    default: return Q(GetLangText(1206));
    }
}

void PrintCHInfo(PagePrinter& p, const FormReader& dialog, const std::vector<int16_t>& numbers, int page,
                 int count, int perPage)
{
    for (int i = 0; i < perPage; ++i) {
        // Example: page 2 with perPage 5 covers k = 5..9. The loop returns early at count or at
        // the end of numbers, so the last page can hold fewer blocks.
        const int k = perPage * (page - 1) + i;
        if (k >= count || k >= static_cast<int>(numbers.size()))
            return;
        const int n = numbers[static_cast<std::size_t>(k)];
        p.PrintColumn(5);
        p.PrintLine(Q(GetLangText(1751)) + QLatin1Char(' ') + Q(GetChannelTextByNo(n)));

        // A number with no record prints a block of default values.
        const int index = GetFreDataIndex(n);
        const FreDataType ch = index >= 0 ? UFreData[static_cast<std::size_t>(index)] : FreDataType{};
        // List texts come from the dialog's lists at the stored position, so they read in the
        // dialog's language.
        auto item = [&dialog](const char* list, int position) { return dialog.ListItem(QLatin1String(list), position); };

        // Every row puts its labels at columns 10 and 55 and its values at 30 and 75.
        p.PrintRow({{10, Q(GetLangText(1101))},
                    {30, Q(FreSaveToShow(ch.RxFre.Raw())) + QStringLiteral(" MHz")},
                    {55, Q(GetLangText(1102))},
                    {75, item("Combo2", ch.OffsetDir) + QLatin1Char(' ') + Q(OffsetSaveToShow(ch.OffsetFre.Raw()))
                             + QStringLiteral(" MHz")}});
        p.PrintRow({{10, dialog.Caption(QStringLiteral("Label1(2)"))},
                    {30, Latin1(TrimFixStr(ch.FreName))},
                    {55, Q(GetLangText(1104))},
                    {75, item("Combo1(0)", ch.StepIndex)}});
        p.PrintRow({{10, Q(GetLangText(1106))},
                    {30, item("Combo1(1)", ch.BandWidth)},
                    {55, Q(GetLangText(1109))},
                    {75, item("Combo1(2)", ch.TxPower)}});
        p.PrintRow({{10, dialog.Caption(QStringLiteral("Label2(5)"))},
                    {30, ChannelToneText(ch.De_CTC_Type, ch.De_CTCSS, ch.De_CDCSS, ch.DCSSet)},
                    {55, dialog.Caption(QStringLiteral("Label2(10)"))},
                    {75, ChannelToneText(ch.En_CTC_Type, ch.En_CTCSS, ch.En_CDCSS, ch.DCSSet)}});
        p.PrintRow({{10, dialog.Caption(QStringLiteral("Label2(4)"))},
                    {30, ChannelSignallingText(ch)},
                    {55, dialog.Caption(QStringLiteral("Label2(9)"))},
                    {75, item("Combo1(11)", ch.SquelchMode)}});
        p.PrintRow({{10, dialog.Caption(QStringLiteral("Label2(7)"))},
                    {30, item("Combo1(7)", ch.DTMFPttId)},
                    {55, dialog.Caption(QStringLiteral("Label2(8)"))},
                    {75, item("Combo1(8)", ch.Tone5PttId)}});
        p.PrintRow({{10, dialog.Caption(QStringLiteral("Label2(13)"))},
                    {30, item("Combo1(13)", ch.BusyLock)},
                    {55, dialog.Caption(QStringLiteral("Label2(6)"))},
                    {75, item("Combo1(6)", ch.Scramble)}});
        p.PrintRow({{10, dialog.Caption(QStringLiteral("Check1"))},
                    {30, OnOff(ch.TxInhibit)},
                    {55, dialog.Caption(QStringLiteral("Check5"))},
                    {75, OnOff(ch.Compander)}});
        p.PrintRow({{10, dialog.Caption(QStringLiteral("Check4(0)"))},
                    {30, OnOff(ch.Reverse)},
                    {55, dialog.Caption(QStringLiteral("Check4(1)"))},
                    {75, OnOff(ch.Talkaround)}});
        // The tenth row has only one pair.
        p.PrintRow({{10, dialog.Caption(QStringLiteral("Check6"))}, {30, OnOff(ch.ScanSkip)}});
    }
}

void Prt_UHFChannel(PagePrinter& p)
{
    // The count is clamped to 0..kMaxChannels before UFreData is indexed.
    const int count = std::clamp<int>(UFreDataCount, 0, kMaxChannels);
    // Pages round up: 12 channels give (12 + 4) / 5 = 3 pages, the last with 2 blocks.
    const int pages = (count + kChannelsPerPage - 1) / kChannelsPerPage;
    std::vector<int16_t> numbers;
    numbers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        numbers.push_back(UFreData[static_cast<std::size_t>(i)].FreNo);
    // Sorting the numbers gives the ascending order. Each block looks its record up again by
    // number.
    std::sort(numbers.begin(), numbers.end());

    // The channel dialog, loaded and never shown; it goes when the section
    // ends, also when the section fails.
    std::unique_ptr<FrmCHEdit> form;
    // With no channels no dialog is loaded, and FormReader gets a null form.
    if (pages > 0)
        form = std::make_unique<FrmCHEdit>();
    const FormReader dialog(form.get());
    const QString title = Q(GetLangText(3009));

    for (int page = 1; page <= pages; ++page) {
        PrintPageHead(p);
        p.PrintColumn(5);
        p.PrintLine(title + QStringLiteral("\r\n\r\n"));
        // Five blocks end above the page number.
        p.SetFontSize(ChannelBlockPoints(p));
        PrintCHInfo(p, dialog, numbers, page, count, kChannelsPerPage);
        // The body size is restored before PrintPage finishes the page.
        p.SetFontSize(kBodyPoints);
        PrintPage(p);
        p.NewPage();
    }
    // With no channels the section still prints one page with only the title.
    if (pages == 0) {
        PrintPageHead(p);
        p.PrintColumn(5);
        p.PrintLine(title + QStringLiteral("\r\n"));
        PrintPage(p);
        p.NewPage();
    }
}
