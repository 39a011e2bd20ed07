#include "shell/ui/PEListener.h"

uint32_t PEListener::HandledEvents() const {
    uint32_t kinds = 0;
    if (onClick) kinds |= engine::kPointerClick;
    if (onClickDown) kinds |= engine::kPointerDown;
    if (onClickUp) kinds |= engine::kPointerUp;
    // A drag starts where its first movement is taken.
    if (onDrag) kinds |= engine::kBeginDrag | engine::kDrag;
    return kinds;
}

void PEListener::OnPointerClick(const engine::PointerEvent&) {
    // A copy: the callback may replace itself.
    if (ClickAction call = onClick) call(args);
}

void PEListener::OnPointerDown(const engine::PointerEvent& e) {
    if (PointerAction call = onClickDown) call(e);
}

void PEListener::OnPointerUp(const engine::PointerEvent& e) {
    if (PointerAction call = onClickUp) call(e);
}

void PEListener::OnDrag(const engine::PointerEvent& e) {
    if (PointerAction call = onDrag) call(e);
}
