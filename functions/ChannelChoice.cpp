/*
 * Helpers the function dialogs use to build a choice of channels from the live channel list, and
 * to pick the list item that shows a stored value, falling back to the first item when that value
 * has no item.
 */
#include "functions/ChannelChoice.h"

#include "core/ChannelList.h"

#include <QComboBox>
#include <QString>

#include <algorithm>

std::vector<int> MemoryChannelNumbers()
{
    const int count = std::clamp<int>(UFreDataCount, 0, kMaxChannels);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        // Numbers below 1, numbers from kFirstSpecialChannel up, and repeats are skipped before
        // the final sort.
        const int number = UFreData[static_cast<std::size_t>(i)].FreNo;
        if (number >= 1 && number < kFirstSpecialChannel &&
            std::find(numbers.begin(), numbers.end(), number) == numbers.end())
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

int ItemAtOrFirst(int index, int count)
{
    if (count <= 0)
        return -1;
    return index >= 0 && index < count ? index : 0;
}

int ItemOfTextOrFirst(const QComboBox* list, const QString& text)
{
    if (!list || list->count() == 0)
        return -1;
    const int i = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return i >= 0 ? i : 0;
}
