#include "shell/PortsPresent.h"

#include "core/Config.h"
#include "core/Globals.h"
#include "link/PortList.h"

void SettleComPortAtStart()
{
    const std::string saved = comPath;
    const SettledPort port = SettleSavedPort(comPort, saved);
    comPort = port.Number;
    comPath = port.Device;
    if ((saved.empty() || port.SavedPathPresent) && port.Device != saved)
        WriteComPathSetting(port.Device);
}
