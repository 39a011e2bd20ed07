#pragma once
// What an animation clip drives on a component other than the transform: its
// colour and its picture. Sprite renderers implement it, and so can any other
// module's components (UI pictures, texts), so clips never need to know them.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Animatable {
public:
    virtual ~Animatable() = default;
    /// The colour a colour or alpha track starts from.
    virtual Color AnimatedColor() const = 0;
    /// Sets the colour (tint) from a colour or alpha track.
    virtual void SetAnimatedColor(Color color) = 0;
    /// Shows the picture at `path`, or frame `frame` of its sprite sheet when `frame` >= 0.
    virtual void SetAnimatedSprite(const std::string& path, int frame) = 0;
};

}  // namespace engine
