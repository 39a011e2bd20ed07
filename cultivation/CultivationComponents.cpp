#include "cultivation/CultivationComponents.h"

#include "cultivation/XiuXingSys.h"
#include "engine/content/ComponentRegistry.h"

void RegisterCultivationComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<XiuXingSys>("XiuXingSys");
}
