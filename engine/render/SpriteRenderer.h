#pragma once
// A picture in the world: a whole texture or one frame of its sprite sheet,
// drawn as a rectangle around the node's pivot, tinted, optionally mirrored,
// sorted by named sorting layer and order (or by height for walkable scenes).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Animatable.h"
#include "engine/scene/Component.h"

namespace engine {

class Texture;
class SpriteSheet;

/// Named sorting layers, drawn from the lowest index up. The fixed table is
/// "Background" 0, "Default" 1, "Foreground" 2, "Effects" 3, "UI" 4; any other
/// name gets the next index the first time it is asked for (so it draws above
/// every layer named before it). Main thread only.
class SortingLayers {
public:
    /// Index of the layer called `name`, adding it when it is new.
    static int Index(std::string_view name);
    /// Name of the layer at `index`; "" when there is none.
    static std::string Name(int index);
};

class SpriteRenderer : public Component, public Animatable {
public:
    /// With YSort, world units of height that make one step of draw order.
    static constexpr float kYSortStepsPerUnit = 100.0f;

    /// Resource path of the picture ("Anim/SpiritFlame_0"), read on Awake.
    std::string SpritePath;
    /// Frame of the picture's sprite sheet, or -1 for the whole picture; read on Awake.
    int Frame = -1;
    engine::Color Color = engine::Color::White();
    /// Mirrors the picture about the pivot, left-right / top-bottom.
    bool FlipX = false;
    bool FlipY = false;
    /// Size in world units; zero = the picture's pixels / PixelsPerUnit.
    Vec2 Size{};
    float PixelsPerUnit = 100.0f;
    /// Point of the picture on the node's position, as a fraction of its size (0, 0 = bottom-left).
    Vec2 Pivot{0.5f, 0.5f};
    /// Order within the sorting layer; higher draws later (on top).
    int SortingOrder = 0;
    /// Draw order = SortingOrder + round(-world y * kYSortStepsPerUnit): lower on screen draws on top.
    bool YSort = false;

    /// Shows the picture at `path` (a resource path), or frame `frame` of its
    /// sprite sheet when `frame` >= 0. False (logged) when the picture, the
    /// sheet or the frame is missing; the sprite then draws nothing.
    bool LoadSprite(const std::string& path, int frame = -1);
    /// The texture shown, or null.
    const std::shared_ptr<Texture>& SpriteTexture() const { return m_Texture; }

    /// Uses the named sorting layer (see SortingLayers).
    void SetSortingLayer(std::string_view name);
    const std::string& SortingLayer() const { return m_SortingLayerName; }
    int SortingLayerIndex() const { return m_SortingLayer; }
    /// The order this sprite is drawn with inside its layer (SortingOrder, or the y-sorted order).
    int DrawOrder() const;

    /// Size of the drawn rectangle in the node's local units.
    Vec2 SpriteSize() const;
    /// The drawn rectangle in the node's local units (pivot at the origin).
    Rect LocalRect() const;
    /// World-space axis-aligned box around the drawn rectangle.
    Rect Bounds() const;

    engine::Color AnimatedColor() const override { return Color; }
    void SetAnimatedColor(engine::Color color) override { Color = color; }
    void SetAnimatedSprite(const std::string& path, int frame) override;

    void Awake() override;
    bool CollectDraw(DrawList& list) override;
    void Draw(RenderContext& context) const override;

private:
    std::shared_ptr<Texture> m_Texture;
    std::shared_ptr<const SpriteSheet> m_Sheet;
    std::string m_LoadedPath;
    int m_LoadedFrame = -1;
    Rect m_Uv{0, 0, 1, 1};
    Vec2 m_PixelSize{};  // of the picture or frame
    std::string m_SortingLayerName = "Default";
    int m_SortingLayer = SortingLayers::Index("Default");
};

}  // namespace engine
