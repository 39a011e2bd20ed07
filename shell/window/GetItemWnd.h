#pragma once
// The reward list: one item cell per reward, each showing the amount gained;
// a tap on a cell describes the item.
#include <map>

#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
}

class GetItemWnd : public WindowRoot {
public:
    engine::Button* MaskCloseButton = nullptr;
    engine::Node* ContentObj = nullptr;

    /// Shows item id → amount gained, in the map's order.
    void Init(const std::map<int, int>& items);

    void Start() override;
};
