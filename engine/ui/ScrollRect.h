#pragma once
// A scroll view: the content moves inside the viewport (which clips it) by
// dragging and by the wheel, with inertia after a fling. Elastic lets the
// content be pulled past its ends and springs back; Clamped stops at the
// ends. Scrollbars follow the position and move it.
//
// Normalized positions are in [0, 1]: vertically 1 shows the top of the
// content and 0 its bottom; horizontally 0 shows the left end.
#include "engine/ui/ComponentRef.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public PointerHandler {
public:
    bool Horizontal = true;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    /// Seconds the content takes to spring back (Elastic).
    float Elasticity = 0.1f;
    bool Inertia = true;
    /// Fraction of the speed kept after one second of coasting.
    float DecelerationRate = 0.135f;
    /// Canvas units moved per wheel step.
    float ScrollSensitivity = 40;
    UiEvent<Vec2> OnValueChanged;

    RectTransform* Content() const { return m_ContentRef.Get(); }
    void SetContent(RectTransform* content);
    /// The clipping rectangle (the scroll view's own by default).
    RectTransform* Viewport() const;
    Scrollbar* VerticalScrollbar() const { return m_VerticalRef.Get(); }
    Scrollbar* HorizontalScrollbar() const { return m_HorizontalRef.Get(); }

    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    /// 1 = the top of the content shows, 0 = its bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    /// 0 = the left end shows, 1 = the right end.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    /// Content speed, canvas units per second.
    Vec2 Velocity() const { return m_Velocity; }
    void StopMovement() { m_Velocity = {}; }
    bool Dragging() const { return m_Dragging; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;
    uint32_t HandledEvents() const override { return kBeginDrag | kDrag | kEndDrag | kScroll; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

private:
    friend struct UiComponentFields;
    struct Bounds {
        Rect view;     // viewport rectangle, viewport space
        Rect content;  // content bounds in viewport space, grown to the view where smaller
    };
    std::optional<Bounds> CurrentBounds() const;
    /// Offset that would bring the content, moved by `delta`, back inside the view.
    Vec2 CalculateOffset(const Bounds& b, Vec2 delta) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentPosition(Vec2 position);
    std::optional<Vec2> ViewportPoint(Vec2 screenPx) const;
    void UpdateScrollbars(const Bounds& b, Vec2 offset);
    void ConnectScrollbars();
    void DisconnectScrollbars();

    RectTransform* m_Content = nullptr;          // set by content before Awake
    RectTransform* m_Viewport = nullptr;         // set by content before Awake
    Scrollbar* m_VerticalScrollbar = nullptr;    // set by content before Awake
    Scrollbar* m_HorizontalScrollbar = nullptr;  // set by content before Awake
    ComponentRef<RectTransform> m_ContentRef;
    ComponentRef<RectTransform> m_ViewportRef;
    ComponentRef<Scrollbar> m_VerticalRef;
    ComponentRef<Scrollbar> m_HorizontalRef;
    int m_VerticalListener = 0;
    int m_HorizontalListener = 0;

    bool m_Dragging = false;
    Vec2 m_PointerStart;  // viewport space
    Vec2 m_ContentStart;  // anchored position when the drag began
    Vec2 m_PrevPosition;  // anchored position last frame
    Vec2 m_Velocity;
};

}  // namespace engine
