#pragma once
// Something a canvas draws for an element (a picture, a text) and the
// element's target for pointer hits. The colour drawn is the graphic's own
// colour times the tint of the widget that owns it (a pressed button
// darkens), with the alpha times a fade (a toggle's check mark shows only
// while on).
#include "engine/core/Math.h"
#include "engine/render/Animatable.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer2D;

/// Also Animatable: colour and alpha tracks of clips tint it, so a clip can
/// fade a picture or a text in and out.
class Graphic : public Component, public Animatable {
public:
    /// False lets pointer hits pass through to what lies below.
    bool RaycastTarget = true;

    const Color& GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    /// Colour multiplier set by the owning widget's state.
    void SetStateTint(Color tint) { m_StateTint = tint; }
    /// Alpha multiplier in [0, 1]; 0 hides the graphic (it still takes hits).
    void SetFadeAlpha(float alpha) { m_FadeAlpha = alpha; }
    /// The colour drawn now: own colour times tint times fade.
    Color DrawColor() const { return Shaded(m_Color); }
    /// `color` with the tint and fade applied.
    Color Shaded(Color color) const;

    /// Draws the graphic over `rect` (own space) placed on screen by
    /// `toScreen`; `pixelScale` is screen pixels per own-space unit.
    virtual void DrawGraphic(Renderer2D& renderer, const Rect& rect, const Affine& toScreen,
                             float pixelScale) const = 0;

    Color AnimatedColor() const override { return m_Color; }
    void SetAnimatedColor(Color color) override { m_Color = color; }
    /// Pictures take sprite tracks (Image); other graphics ignore them.
    void SetAnimatedSprite(const std::string&, int) override {}

protected:
    friend struct UiComponentFields;
    Color m_Color = Color::White();

private:
    Color m_StateTint = Color::White();
    float m_FadeAlpha = 1;
};

}  // namespace engine
