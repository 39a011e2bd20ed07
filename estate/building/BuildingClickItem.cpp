/*
 * Passes pointer events on to the entrance, and keeps its own over flag so that the entrance can
 * ask for it when the player walks in.
 */
#include "estate/building/BuildingClickItem.h"

#include "estate/building/BuildingEnterItem.h"
#include "estate/scene/BuildingSys.h"

void BuildingClickItem::OnPointerEnterWorld() {
    m_PointerOver = true;
    if (Entrance) Entrance->SetPointerOver(true);
}

void BuildingClickItem::OnPointerExitWorld() {
    m_PointerOver = false;
    if (Entrance) Entrance->SetPointerOver(false);
}

void BuildingClickItem::OnPointerUpAsButtonWorld() {
    if (Entrance && BuildingSys::TapReachesScene()) Entrance->OnClickBuilding();
}
