#include "shell/PortsPresent.h"

#include "link/PortList.h"

std::vector<int> PresentPortNumbers()
{
    // The serial layer's numbering: the system's ports sorted by device path,
    // then any device path the user typed in this run.
    std::vector<int> numbers;
    for (const PortEntry& p : ListComPorts())
        numbers.push_back(p.Number);
    return numbers;
}
