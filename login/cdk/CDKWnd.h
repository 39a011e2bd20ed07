#pragma once
// The redeem-code window: the player types a code and the server decides
// what it gives; the window shows the server's answer and, on success, the
// reward list.
#include <map>
#include <optional>
#include <string>

#include "net/proto/NetEnums.h"
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class CDKWnd : public WindowRoot {
public:
    /// The tip for a redeem with nothing typed.
    static constexpr const char* kEmptyCodeTip = "兑换码不能为空";

    engine::Button* MaskCloseButton = nullptr;
    engine::InputField* CDKInputField = nullptr;
    engine::Button* DuiHuanButton = nullptr;

    void Start() override;

protected:
    /// Empties the input on every opening.
    void InitWnd() override;

private:
    void ClickDuiHuan();
    void OnDuiHuan(const NetWork::CDKResult& result, const std::string& resultTip,
                   const std::optional<std::map<int, int>>& items);
};
