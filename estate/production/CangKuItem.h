#pragma once
// A storage of the estate (herbs or wood): while the player stands in it,
// what the player carries of its kind is unloaded into the inventory one
// piece every 0.05 s, each piece flying from the player into the storage;
// stepping out reports what was unloaded. Its plate shows how much of the
// kind the inventory holds against the storage's capacity (shown only:
// unloading is not limited by it).
#include "net/proto/NetEnums.h"
#include "net/proto/Records.h"
#include "shell/item/ItemRoot.h"

namespace engine {
class Text;
}
struct CangKuCfg;

class CangKuItem : public ItemRoot {
public:
    static constexpr const char* kLingMuIcon = "Prefab/BuildItem/LingMuUIItem";
    static constexpr const char* kLingCaoIcon = "Prefab/BuildItem/LingCaoUIItem";

    NetWork::BaseResType BaseResType = NetWork::BaseResType::LingCao;
    engine::Text* CapacityText = nullptr;
    float m_ReductTime = 0.05f;  // seconds per unloaded piece
    float ReductTime = 0;        // since the last piece

    void Start() override;
    void OnDestroy() override;
    void Init() override;
    void OnTriggerStay(const engine::Contact& contact, float dt) override;
    void OnTriggerExit(const engine::Contact& contact) override;

private:
    void OnChangeItemNum(const int& itemID);
    void RefreshCapacity();
    void FlyIcon();

    const CangKuCfg* m_CangKuCfg = nullptr;
    NetWork::BuildingData m_BuildingData;
};
