#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
UiSystem* g_Ui = nullptr;
}

struct UiSystem::Impl {};

UiSystem::UiSystem() : m_Impl(std::make_unique<Impl>()) { g_Ui = this; }
UiSystem::~UiSystem() {
    if (g_Ui == this) g_Ui = nullptr;
}
UiSystem* UiSystem::Current() { return g_Ui; }
void UiSystem::ProcessInput(const Input&, Backend&) {}
bool UiSystem::IsPointerOverUi() const { return false; }
Node* UiSystem::RaycastTop(Vec2) const { return nullptr; }

}  // namespace engine
