/*
 * Registers the sprite renderer and the two animation components with the component registry,
 * tying content field names to their members. Paths go through Asset with the kind of file they
 * name, plain values through Field, and the sorting layer through a reader of its own.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterAnimComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Asset("sprite", &SpriteRenderer::SpritePath, AssetKind::Picture)
        .Field("frame", &SpriteRenderer::Frame)
        .Field("color", &SpriteRenderer::Color)
        .Field("flipX", &SpriteRenderer::FlipX)
        .Field("flipY", &SpriteRenderer::FlipY)
        .Field("size", &SpriteRenderer::Size)
        .Field("pixelsPerUnit", &SpriteRenderer::PixelsPerUnit)
        .Field("pivot", &SpriteRenderer::Pivot)
        .Custom("sortingLayer",
                [](SpriteRenderer& s, const nlohmann::json& v, const std::string& where) {
                    // The type is checked by hand here because a custom reader receives the raw
                    // JSON value.
                    if (!v.is_string()) detail::FieldTypeError(where, "a sorting layer name", v);
                    // The layer is given by name and handed to a setter, not written straight into
                    // a member.
                    s.SetSortingLayer(v.get<std::string>());
                })
        .Field("sortingOrder", &SpriteRenderer::SortingOrder)
        .Field("ySort", &SpriteRenderer::YSort);
    registry.Register<Animator>("Animator")
        .Asset("controller", &Animator::ControllerPath, AssetKind::Controller)
        .Field("speed", &Animator::Speed);
    registry.Register<AnimationPlayer>("AnimationPlayer").Asset("clips", &AnimationPlayer::ClipPaths, AssetKind::Clip);
}

}  // namespace engine
