/*
 * Accepts a progress value and discards it, changing nothing.
 */
#include "shell/window/LoadingWnd.h"

void LoadingWnd::SetProgress(float) {}
