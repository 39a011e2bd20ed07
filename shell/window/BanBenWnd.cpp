/*
 * Appends the given version text to a fixed please-update notice.
 */
#include "shell/window/BanBenWnd.h"

#include "engine/ui/Text.h"

void BanBenWnd::SetTip(const std::string& text) {
    if (BanBenText) BanBenText->SetText("当前版本与运行版本不一致，请安装最新版本 : " + text);
}
