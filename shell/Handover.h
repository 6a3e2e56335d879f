// Starting another installed program version (the hand-over of core/Version.h).
#pragma once

#include <functional>

// Tells core/Version.h this program's file name and installs the launcher
// that starts another version detached, in its own folder and without
// arguments, and then ends this process at once (no shut-down steps run).
// endProcess replaces that ending (tests); empty means std::_Exit(0).
void InstallSoftVersionLauncher(std::function<void()> endProcess = {});
