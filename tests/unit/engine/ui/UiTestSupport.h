#pragma once
// Small builders for UI tests: a screen canvas and rectangles on it.
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

/// A top-level screen canvas.
inline Canvas& MakeCanvas(World& world, const std::string& name = "Canvas", int order = 0) {
    Node& node = world.CreateNode(name);
    node.Add<RectTransform>();
    Canvas& canvas = node.Add<Canvas>();
    canvas.SortingOrder = order;
    return canvas;
}

/// A child rectangle anchored at `anchorMin`..`anchorMax` (centre by default).
inline Node& MakeRect(Node& parent, const std::string& name, Vec2 position, Vec2 size, Vec2 anchorMin = {0.5f, 0.5f},
                      Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    Node& node = parent.CreateChild(name);
    RectTransform& rt = node.Add<RectTransform>();
    rt.AnchorMin = anchorMin;
    rt.AnchorMax = anchorMax;
    rt.Pivot = pivot;
    rt.AnchoredPosition = position;
    rt.SizeDelta = size;
    return node;
}

/// A rectangle with a flat-colour image (a raycast target).
inline Node& MakeImage(Node& parent, const std::string& name, Vec2 position, Vec2 size, Color color = Color::White()) {
    Node& node = MakeRect(parent, name, position, size);
    node.Add<Image>().SetColor(color);
    return node;
}

/// Centre of a node on screen, pixels.
inline Vec2 CentreOf(const Node& node) { return node.Get<RectTransform>()->ScreenRect().Center(); }

/// Records every pointer event it takes, as "Kind" strings.
struct PointerProbe : Component, PointerHandler {
    explicit PointerProbe(uint32_t kinds = kAllPointerEvents) : kinds(kinds) {}
    uint32_t HandledEvents() const override { return kinds; }
    void OnPointerDown(const PointerEvent& e) override { Note("Down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("Up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("Click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("BeginDrag", e); }
    void OnDrag(const PointerEvent& e) override { Note("Drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("EndDrag", e); }
    void OnScroll(const PointerEvent& e) override { Note("Scroll", e); }
    void Note(const char* kind, const PointerEvent& e) {
        events.push_back(kind);
        last = e;
    }

    uint32_t kinds;
    std::vector<std::string> events;
    PointerEvent last;
};

}  // namespace engine::testing

#include <gtest/gtest.h>

#include "engine/content/TemplateAsset.h"
#include "engine/ui/UiComponents.h"

namespace engine::testing {

/// Builds a node tree from template JSON under `parent` (UI components registered).
inline Node& BuildUi(Node& parent, const std::string& json) {
    RegisterUiComponents();
    auto asset = TemplateAsset::Parse("test", json);
    std::unique_ptr<Node> tree = asset->Instantiate();
    if (!tree) {
        ADD_FAILURE() << "template did not build: " << json;
        return parent.CreateChild("Broken");
    }
    return parent.AddChild(std::move(tree));
}

}  // namespace engine::testing
