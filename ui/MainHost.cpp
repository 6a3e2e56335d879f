/*
 * Keeps the one main-window host that dialogs reach through Host().
 */
#include "ui/MainHost.h"

namespace {
MainHost* g_host = nullptr;
}

MainHost* Host() { return g_host; }

void SetHost(MainHost* host) { g_host = host; }
