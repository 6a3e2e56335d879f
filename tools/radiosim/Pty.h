// A pseudo-terminal whose far end a test (or the simulated radio) plays.
//
// Both ends stay open until the object goes, also after the far end was
// closed to hang the line up. The system hands a pseudo-terminal's number out
// again only once every handle on both ends is closed, so while this object
// lives no other process gets its number, and the lock file a program made
// for it (which goes a moment after the program closed the port) is never
// seen beside another process's line of the same name. Keep the object until
// the program's port on it is closed.
#pragma once

#include <string>

namespace radiosim {

class Pty {
public:
    Pty() = default;
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    // Makes the pseudo-terminal, raw at 115200 baud. A number that still has
    // a lock file in /var/lock (left by a program that had it before, perhaps
    // another user's) is held aside while another is made, so no program is
    // told the line is busy.
    bool Open(std::string& error);

    int Master() const { return master_; }
    int Slave() const { return slave_; }
    const std::string& Path() const { return path_; }  // the serial end, such as /dev/pts/5

    // Closes the far end, as when a USB adapter is pulled out: the serial end
    // is hung up. Its handle stays until the object goes.
    void CloseMaster();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

}  // namespace radiosim
