/*
 * Holds one process-wide pointer, null until SetCurrent stores one; nothing here deletes the
 * object.
 */
#include "engine/platform/PlatformAccounts.h"

namespace engine {

namespace {
PlatformAccounts* g_Current = nullptr;
}

PlatformAccounts* PlatformAccounts::Current() { return g_Current; }

void PlatformAccounts::SetCurrent(PlatformAccounts* accounts) { g_Current = accounts; }

}  // namespace engine
