/*
 * Makes DataSvc known to the shared component registry under that name.
 */
#include "state/StateComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "state/DataSvc.h"

void RegisterStateComponents() { engine::ComponentRegistry::Instance().Register<DataSvc>("DataSvc"); }
