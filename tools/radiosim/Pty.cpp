/*
 * Opens a pseudo-terminal pair set raw at 115200 baud. Pairs whose number already has a lock file
 * in /var/lock are kept open while another is made, so the system cannot hand that number out
 * again in the meantime. All such pairs are closed once a free pair is taken or the tries are used
 * up. The destructor closes both ends of the kept pair, and CloseMaster closes only the master.
 */
#include "tools/radiosim/Pty.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace radiosim {

namespace {
// Numbers held aside at most before giving up.
constexpr int kTries = 64;

// The lock file a terminal program or Qt makes for `device` in /var/lock.
std::string LockFileOf(const std::string& device)
{
    // For example, "/dev/pts/5" becomes "pts/5", then "pts_5", giving "/var/lock/LCK..pts_5".
    std::string name = device.rfind("/dev/", 0) == 0 ? device.substr(5) : device;
    std::replace(name.begin(), name.end(), '/', '_');
    return "/var/lock/LCK.." + name;
}
}  // namespace

Pty::~Pty()
{
    CloseMaster();
    if (slave_ >= 0)
        ::close(slave_);
}

bool Pty::Open(std::string& error)
{
    termios raw{};
    ::cfmakeraw(&raw);
    ::cfsetispeed(&raw, B115200);
    ::cfsetospeed(&raw, B115200);
    std::vector<int> heldAside;  // both ends of each
    // Ends after kTries pairs or as soon as one is kept in master_.
    for (int i = 0; i < kTries && master_ < 0; ++i) {
        int master = -1, slave = -1;
        if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) {
            error = std::string("openpty: ") + std::strerror(errno);
            break;
        }
        const char* name = ::ptsname(master);
        if (!name) {
            error = std::string("ptsname: ") + std::strerror(errno);
            heldAside.insert(heldAside.end(), {master, slave});
            break;
        }
        if (::access(LockFileOf(name).c_str(), F_OK) == 0) {
            heldAside.insert(heldAside.end(), {master, slave});
            continue;
        }
        master_ = master;
        slave_ = slave;
        path_ = name;
    }
    // The pairs held aside are closed only here, after the loop, so no number rejected in this
    // call can come back within it.
    for (int fd : heldAside)
        ::close(fd);
    if (master_ < 0 && error.empty())
        error = "every pseudo-terminal made has a lock file in /var/lock";
    return master_ >= 0;
}

void Pty::CloseMaster()
{
    if (master_ >= 0)
        ::close(master_);
    // Resetting to -1 makes a second call, or the destructor's call, do nothing.
    master_ = -1;
}

}  // namespace radiosim
