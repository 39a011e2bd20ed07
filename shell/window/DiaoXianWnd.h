#pragma once
// The disconnect notice, shown while there is no usable connection; its
// text and look come from its template.
#include "shell/window/WindowRoot.h"

class DiaoXianWnd : public WindowRoot {};
