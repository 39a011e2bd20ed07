/*
 * Passes each helper's value straight to the engine element, and keeps a node's pointer callbacks
 * in a single PEListener. The overloads taking a node look up the component and hand over to the
 * direct form, so the node must carry that component: a null result is not tested.
 */
#include "shell/ui/ElementOps.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "res/ResSvc.h"

void ElementOps::SetText(engine::Text* text, const std::string& value) { text->SetText(value); }
void ElementOps::SetText(engine::Node* node, const std::string& value) { SetText(node->Get<engine::Text>(), value); }

void ElementOps::SetSlider(engine::Slider* slider, float value) { slider->SetValue(value); }
void ElementOps::SetSlider(engine::Node* node, float value) { SetSlider(node->Get<engine::Slider>(), value); }

void ElementOps::SetImage(engine::Image* image, const std::string& path) { image->SpritePath = path; }
void ElementOps::SetImage(engine::Node* node, const std::string& path) { SetImage(node->Get<engine::Image>(), path); }
void ElementOps::SetImage(engine::SpriteRenderer* sprite, const std::string& path) { sprite->SpritePath = path; }

// Callback and argument are replaced together, so a call without args also clears the earlier
// argument.
void ElementOps::OnClick(engine::Node* node, PEListener::ClickAction action, std::any args) {
    PEListener& listener = node->GetOrAdd<PEListener>();
    listener.onClick = std::move(action);
    listener.args = std::move(args);
}

// Uses the same listener as OnClick, OnClickUp and OnDrag, each with its own slot, so wiring one
// leaves the others in place.
void ElementOps::OnClickDown(engine::Node* node, PEListener::PointerAction action) {
    node->GetOrAdd<PEListener>().onClickDown = std::move(action);
}

void ElementOps::OnClickUp(engine::Node* node, PEListener::PointerAction action) {
    node->GetOrAdd<PEListener>().onClickUp = std::move(action);
}

void ElementOps::OnDrag(engine::Node* node, PEListener::PointerAction action) {
    node->GetOrAdd<PEListener>().onDrag = std::move(action);
}

// Returns null when the resource service is not running; FillList treats that like a missing item
// component, logs it and stops filling.
engine::Node* ElementOps::AddEntry(engine::Node& container, const std::string& templatePath) {
    return ResSvc::Instance ? ResSvc::Instance->LoadTemplate(templatePath, true, &container) : nullptr;
}

// Names both the container's path and the template, since either may be the one to correct.
void ElementOps::ListEntryMissing(const engine::Node& container, const std::string& templatePath) {
    engine::Log::Error("list " + container.Path() + ": no entry with its item from " + templatePath);
}
