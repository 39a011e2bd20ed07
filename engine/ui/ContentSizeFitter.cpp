/*
 * Turns the preferred size of a layout group or, failing that, a text on the same node into the
 * size delta of the axes set to fit.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void ContentSizeFitter::Fit(RectTransform& rt, const Rect& parentRect, float pixelScale) {
    const bool fitX = HorizontalFit == FitMode::PreferredSize;
    const bool fitY = VerticalFit == FitMode::PreferredSize;
    if (!fitX && !fitY) return;
    const Rect current = rt.ComputeRect(parentRect);
    Vec2 preferred;
    if (LayoutGroup* group = node().Get<LayoutGroup>())
        preferred = group->PreferredSize(current, pixelScale);
    else if (const Text* text = node().Get<Text>())
        preferred = text->Measure(fitX ? -1 : current.w, pixelScale);
    else
        return;
    // The size delta is what the size adds to the span between the anchors.
    if (fitX) rt.SizeDelta.x = preferred.x - (rt.AnchorMax.x - rt.AnchorMin.x) * parentRect.w;
    // With anchors 0 to 1 in a parent 200 high and a preferred height of 300, the delta is 300 -
    // 200 = 100.
    if (fitY) rt.SizeDelta.y = preferred.y - (rt.AnchorMax.y - rt.AnchorMin.y) * parentRect.h;
}

}  // namespace engine
