#pragma once
// The fighter behind a map trap's hits: an attacker with attributes for its
// level, without a view or a decision step.
#include "battle/entity/EntityBase.h"

class EntityTrap : public EntityBase {
public:
    void Init() override;
};
