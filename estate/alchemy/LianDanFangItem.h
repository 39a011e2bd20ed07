#pragma once
// The alchemy room's door in the estate: standing in front of it for a
// tenth of a second opens the room window, unless the room is still locked;
// stepping away hides the window again.
#include "net/proto/Records.h"
#include "shell/item/ItemRoot.h"

struct BuildingCfg;

class LianDanFangItem : public ItemRoot {
public:
    /// Seconds the player stands in the area before the window opens.
    static constexpr float kOpenSec = 0.1f;

    /// The room's row at its level, or null when the tables lack it.
    const BuildingCfg* m_BulidingCfg = nullptr;
    /// The player's alchemy room (building type 7, position 0).
    NetWork::BuildingData m_BuildingData;
    float m_EnterTime = 0;
    bool isOpenWnd = false;  // waiting to open the window

    /// Takes the room's record and its row from the store and the tables.
    void Init() override;
    void Update(float dt) override;
    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerExit(const engine::Contact& contact) override;
};
