// Choices the function dialogs offer from the channel list and the way their
// lists show a stored value.
#pragma once

#include <vector>

class QComboBox;
class QString;

// The memory channels (numbers 1..500) of the live channel list, each number
// once, ascending. Special channels are left out; a channel count outside
// 0..506 is taken as the nearest bound.
std::vector<int> MemoryChannelNumbers();

// The item a list shows for a stored position: index when it is an item,
// else the first item; -1 for an empty list.
int ItemAtOrFirst(int index, int count);

// The item equal to text (exact, case counts), else the first item; -1 for an
// empty list.
int ItemOfTextOrFirst(const QComboBox* list, const QString& text);
