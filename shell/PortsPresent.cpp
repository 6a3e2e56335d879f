#include "shell/PortsPresent.h"

#include "core/Config.h"
#include "core/Globals.h"
#include "link/PortList.h"

void SettleComPortAtStart()
{
    const std::string saved = comPath;
    const SettledPort port = SettleSavedPort(comPort, saved);
    comPort = port.Number;
    if (!saved.empty() && !port.SavedPathPresent) {
        // The chosen device is not there now: it stays the choice, so a
        // transfer opens it or nothing, never the port that has the number.
        comPath = saved;
        return;
    }
    comPath = port.Device;
    if (port.Device != saved)
        WriteComPathSetting(port.Device);
}
