#pragma once
// The one-line helpers every window and item uses on its elements: show and
// hide, set texts, numbers, slider values and pictures, wire pointer
// callbacks, and fill a list container from a template. Each is a single
// call with no checks of its own: the elements come from the template, and
// the content check proves that every bound element exists.
#include <any>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "shell/ui/PEListener.h"

namespace engine {
class Image;
class Slider;
class SpriteRenderer;
class Text;
}  // namespace engine

class ElementOps {
public:
    /// Shows or hides the node that carries the target.
    static void SetActive(engine::Node* node, bool active) { node->SetActive(active); }
    static void SetActive(engine::Component* target, bool active) { target->node().SetActive(active); }

    static void SetText(engine::Text* text, const std::string& value);
    /// The text on `node`.
    static void SetText(engine::Node* node, const std::string& value);
    static void SetText(engine::Text* text, int value) { SetText(text, std::to_string(value)); }
    static void SetText(engine::Node* node, int value) { SetText(node, std::to_string(value)); }

    static void SetSlider(engine::Slider* slider, float value);
    static void SetSlider(engine::Node* node, float value);

    /// Shows the picture at resource path `path`.
    static void SetImage(engine::Image* image, const std::string& path);
    static void SetImage(engine::Node* node, const std::string& path);
    static void SetImage(engine::SpriteRenderer* sprite, const std::string& path);

    /// The click callback of `node` (a PEListener added when missing), with
    /// the argument it passes; replaces the earlier ones.
    static void OnClick(engine::Node* node, PEListener::ClickAction action, std::any args = {});
    static void OnClickDown(engine::Node* node, PEListener::PointerAction action);
    static void OnClickUp(engine::Node* node, PEListener::PointerAction action);
    static void OnDrag(engine::Node* node, PEListener::PointerAction action);

    /// Fills `container` with `count` entries: child i is reused (and shown)
    /// when it exists, else a new instance of the template at `templatePath`
    /// is added after the others; `init` runs on child i's item component.
    /// Children past `count` are hidden, never destroyed, so a list only grows.
    template <class Item>
    static void FillList(engine::Node* container, size_t count, const std::string& templatePath,
                         const std::function<void(Item&, size_t)>& init) {
        const size_t oldCount = container->ChildCount();
        for (size_t i = 0; i < count; ++i) {
            engine::Node* child = i < oldCount ? container->Child(i) : AddEntry(*container, templatePath);
            Item* item = child ? child->Get<Item>() : nullptr;
            if (!item) return ListEntryMissing(*container, templatePath);  // the list shows what it has
            child->SetActive(true);
            init(*item, i);
        }
        for (size_t i = count; i < oldCount; ++i) container->Child(i)->SetActive(false);
    }

private:
    /// A new instance of the template as the last child of `container`.
    static engine::Node* AddEntry(engine::Node& container, const std::string& templatePath);
    /// Logs that the list's entry template is missing or lacks its item component.
    static void ListEntryMissing(const engine::Node& container, const std::string& templatePath);
};
