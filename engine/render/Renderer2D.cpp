/*
 * Holds one non-owning pointer to the current renderer, so whoever sets it must clear it before
 * that renderer dies.
 */
#include "engine/render/Renderer2D.h"

namespace engine {
namespace {
Renderer2D* g_Current = nullptr;
}  // namespace

Renderer2D* Renderer2D::Current() { return g_Current; }
void Renderer2D::SetCurrent(Renderer2D* renderer) { g_Current = renderer; }

Vec2i Renderer2D::CurrentOutputSize() { return g_Current ? g_Current->OutputSize() : Vec2i{1080, 1920}; }

}  // namespace engine
