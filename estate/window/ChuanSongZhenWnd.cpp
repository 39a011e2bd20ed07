/*
 * Connects the mask button to Close, if there is one.
 */
#include "estate/window/ChuanSongZhenWnd.h"

#include "engine/ui/Button.h"

void ChuanSongZhenWnd::Start() {
    if (MaskCloseButton) MaskCloseButton->OnClick.AddListener([this] { Close(); });
}
