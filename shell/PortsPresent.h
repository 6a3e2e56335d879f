// The serial ports present on this machine, as the program numbers them.
#pragma once

#include <vector>

// The numbers of the present ports, in the order the port list shows them.
std::vector<int> PresentPortNumbers();
