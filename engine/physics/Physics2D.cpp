#include "engine/physics/Physics2D.h"

namespace engine {
namespace {
Physics2D* g_Physics = nullptr;
}

struct Physics2D::Impl {};

Physics2D::Physics2D() : m_Impl(std::make_unique<Impl>()) { g_Physics = this; }
Physics2D::~Physics2D() {
    if (g_Physics == this) g_Physics = nullptr;
}
Physics2D* Physics2D::Current() { return g_Physics; }
void Physics2D::Step(float) {}
void Physics2D::ProcessPointer(const Input&, const Camera2D*) {}

}  // namespace engine
