#pragma once
// The character walking the estate's scenes: a fighter of the player's side
// that never fights, moved by the main window's wheel, click-to-move or keys.
#include "battle/entity/EntityBase.h"

class EntityYangCheng : public EntityBase {
public:
    static constexpr float kMoveSpeed = 4.5f;

    void Init() override;
    /// The carried counters: herbs for type 1, wood for type 2.
    void SetBaseResUI(int count, NetWork::BaseResType type);
};
