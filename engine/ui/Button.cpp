/*
 * Turns a pointer click into OnClick, unless interaction is off.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) OnClick.Invoke();
}

}  // namespace engine
