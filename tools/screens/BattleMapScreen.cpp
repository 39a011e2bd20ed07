#include "tools/screens/BattleMapScreen.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/App.h"
#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr float kMarginUnits = 0.3f;

void GrowBounds(const engine::Node& node, engine::Rect& bounds, bool& any) {
    if (const auto* sprite = node.Get<engine::SpriteRenderer>()) {
        const engine::Rect b = sprite->Bounds();
        if (!any) bounds = b;
        const float x = std::min(bounds.x, b.x), y = std::min(bounds.y, b.y);
        bounds = {x, y, std::max(bounds.xMax(), b.xMax()) - x, std::max(bounds.yMax(), b.yMax()) - y};
        any = true;
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) GrowBounds(*node.Child(i), bounds, any);
}

}  // namespace

const std::vector<std::string>& BattleMapScenes() {
    static const std::vector<std::string> scenes = {"Battle_Plot",    "Battle_ShenYuan01", "Battle_ShenYuan02",
                                                    "Battle_FuBen01", "Battle_FuBen02",    "Battle_Solo"};
    return scenes;
}

void FrameWholeMap(ScreenStage& stage) {
    engine::Rect bounds;
    bool any = false;
    GrowBounds(stage.At("MapRoot/Walls"), bounds, any);
    engine::Camera2D* camera = engine::Camera2D::Main();
    if (!any || !camera) throw std::runtime_error("screen: the map has no walls or no camera");
    const engine::Vec2i screen = stage.app.ScreenSize();
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    camera->OrthoHalfHeight = std::max(bounds.h, bounds.w / aspect) * 0.5f + kMarginUnits;
    const engine::Vec2 centre = bounds.Center();
    camera->node().SetWorldPosition({centre.x, centre.y, camera->node().WorldPosition().z});
}
