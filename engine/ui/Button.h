#pragma once
// A pressable element: raises OnClick on a completed click while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> OnClick;

    uint32_t HandledEvents() const override { return Selectable::HandledEvents() | kPointerClick; }
    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
