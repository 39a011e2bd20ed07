/*
 * Forwards a tap when the estate's system exists and TapReachesScene lets it through.
 */
#include "estate/building/ZongMenBuildingItem.h"

#include "estate/scene/BuildingSys.h"

void ZongMenBuildingItem::OnPointerUpAsButtonWorld() {
    if (BuildingSys::Instance && BuildingSys::TapReachesScene()) BuildingSys::Instance->ZongMenBuildingOnClickHandle(BuildingType);
}
