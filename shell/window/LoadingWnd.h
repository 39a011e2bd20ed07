#pragma once
// The loading window: a passive cover while a scene loads (it shows no progress).
#include "shell/window/WindowRoot.h"

class LoadingWnd : public WindowRoot {
public:
    /// Progress is not shown.
    void SetProgress(float prg);
};
