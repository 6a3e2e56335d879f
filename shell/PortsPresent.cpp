#include "shell/PortsPresent.h"

#include <QSerialPortInfo>
#include <algorithm>

std::vector<int> PresentPortNumbers()
{
    // The ports are numbered 1..n in the order of their device paths.
    QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    std::sort(ports.begin(), ports.end(), [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
        return a.systemLocation() < b.systemLocation();
    });
    std::vector<int> numbers;
    for (int i = 0; i < int(ports.size()); ++i)
        numbers.push_back(i + 1);
    return numbers;
}
