/*
 * Makes ResSvc known to the component registry under the name "ResSvc".
 */
#include "res/ResComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "res/ResSvc.h"

void RegisterResComponents() { engine::ComponentRegistry::Instance().Register<ResSvc>("ResSvc"); }
