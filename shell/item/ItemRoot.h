#pragma once
// Base of every item: a reusable list entry or scene piece with its own
// behaviour (a shop row, an item cell, a building). Init takes the services
// (derived items call it first in each of their own Init overloads);
// ClearItem drops them.
#include "engine/scene/Component.h"
#include "shell/core/ServiceRefs.h"
#include "shell/ui/ElementOps.h"

class ItemRoot : public engine::Component, public ServiceRefs, protected ElementOps {
public:

    virtual void Init();
    virtual void ClearItem();
};
