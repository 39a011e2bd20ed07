#pragma once
// Where typed text comes from: the on-screen keyboard or IME, opened while an
// input field is edited. The backend provides it; the UI opens and closes it.
#include "engine/core/Math.h"

namespace engine {

class TextInputHost {
public:
    virtual ~TextInputHost() = default;
    /// Opens the on-screen keyboard / IME near `screenRect` (pixels, y up).
    virtual void StartTextInput(const Rect& screenRect) = 0;
    virtual void StopTextInput() = 0;
};

}  // namespace engine
