/*
 * Tints a colour for widget state, then fades its alpha.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Color Graphic::Shaded(Color color) const {
    Color c = color * m_StateTint;
    c.a *= m_FadeAlpha;
    return c;
}

}  // namespace engine
