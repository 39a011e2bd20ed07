/*
 * Sizes a picture once, at start, so that it covers the whole canvas with its aspect kept, centred
 * and with any excess hanging over the edges. Nothing is changed when the canvas or rectangle is
 * missing or a size is unusable.
 */
#include "shell/ui/BackgroundScaler.h"

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// The picture's own size: its pixels when it has one, else its rectangle.
engine::Vec2 PictureSize(const engine::Node& node, const engine::RectTransform& rect) {
    if (auto* image = node.Get<engine::Image>()) {
        engine::Vec2 native = image->NativeSize();
        if (native.x > 0 && native.y > 0) return native;
    }
    return rect.Size();
}

}  // namespace

void BackgroundScaler::Start() {
    backgroundImage = node().Get<engine::RectTransform>();
    if (!BackgroundCanvas) {
        if (engine::Node* root = engine::App::Get().GetWorld().FindWithTag("GameRoot"))
            BackgroundCanvas = root->GetInChildren<engine::Canvas>();
    }
    if (!BackgroundCanvas || !backgroundImage) return;

    engine::Vec2 canvas = BackgroundCanvas->Size();
    engine::Vec2 picture = PictureSize(node(), *backgroundImage);
    // These three values are divisors further down, so zero or less must stop here.
    if (canvas.y <= 0 || picture.x <= 0 || picture.y <= 0) return;
    float canvasAspect = canvas.x / canvas.y;
    float pictureAspect = picture.x / picture.y;
    // A 2000x1000 canvas (aspect 2) is wider than a 1000x1000 picture (aspect 1), so the width
    // decides: factor 2 gives 2000x2000, which covers the height too.
    bool wider = canvasAspect > pictureAspect;

    // With both anchors on the centre point, SizeDelta is the rectangle's full size rather than a
    // margin.
    backgroundImage->AnchorMin = backgroundImage->AnchorMax = {0.5f, 0.5f};
    if (isUseScale) {
        float factor = wider ? canvas.x / picture.x : canvas.y / picture.y;
        backgroundImage->SizeDelta = picture;
        node().SetLocalScale({factor, factor, 0});
    } else {
        backgroundImage->SizeDelta =
            wider ? engine::Vec2{canvas.x, canvas.x / pictureAspect} : engine::Vec2{canvas.y * pictureAspect, canvas.y};
    }
    backgroundImage->AnchoredPosition = {0, 0};
}
