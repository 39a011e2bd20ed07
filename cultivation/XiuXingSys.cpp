#include "cultivation/XiuXingSys.h"

void XiuXingSys::InitSys() {
    SystemRoot::InitSys();
    Instance = this;
    LogInit("XiuXingSys");
}

void XiuXingSys::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
