#pragma once
// The character panel, laid over the cultivation window's Message page:
// the portrait, the four main attributes, the realm with its progress and
// the ways on (eat pills, face the tribulation), the four worn equipment
// slots and the worn magic treasures. A slot and a treasure position lead
// to the equipment and treasure-wearing windows through the two hooks
// below, which the equipment work sets when those windows come; until then
// a tap on them does nothing.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "net/proto/Records.h"
#include "shell/window/WindowRoot.h"

class ItemGroup;

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine

class CharacterMessageWnd : public WindowRoot {
public:
    static constexpr const char* kGetEquipFailedTip = "获取装备数据失败了QAQ";
    static constexpr const char* kPortraitPath = "UI/Character/";
    /// The realm emblem behind the portrait, by major realm.
    static constexpr const char* kRealmEmblemPath = "UI/Realm/";

    /// Opens the equipment window of an equipment slot (EquipSlot value).
    static inline std::function<void(int equipSlot)> OpenEquipWnd;
    /// Opens the treasure-wearing window for a position and what is worn there.
    static inline std::function<void(const std::optional<NetWork::FaBaoData>& worn, int position)> OpenUseFaBaoWnd;

    engine::Image* CharacterImage = nullptr;
    engine::Image* RealmImage = nullptr;
    engine::Toggle* MessageToggle = nullptr;
    engine::Toggle* EquipToggle = nullptr;
    engine::Toggle* FaBaoToggle = nullptr;
    engine::Node* MessageGroupObj = nullptr;
    engine::Node* AttributeGroupObj = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Slider* LevelSlider = nullptr;
    engine::Text* XiuWeiZhiText = nullptr;
    engine::Button* UseDanYaoButton = nullptr;
    engine::Button* DuJieButton = nullptr;
    engine::Node* EquipGroupObj = nullptr;
    ItemGroup* WuQiEquipItem = nullptr;
    ItemGroup* HuJiaEquipItem = nullptr;
    ItemGroup* YaoShiEquipItem = nullptr;
    ItemGroup* XieZiEquipItem = nullptr;
    engine::Button* WuQiClickButton = nullptr;
    engine::Button* HuJiaClickButton = nullptr;
    engine::Button* YaoShiClickButton = nullptr;
    engine::Button* XieZiClickButton = nullptr;
    engine::Node* FaBaoGroupObj = nullptr;
    /// Holds one treasure position item per position, in position order.
    engine::Node* FaBaoItemList = nullptr;

    /// The equipment pieces worn, as last drawn.
    std::vector<NetWork::EquipData> UseEquipList;
    /// The slots for which the player owns any equipment.
    std::set<int> m_EquipSlots;
    /// The treasures worn, by position.
    std::map<int, NetWork::FaBaoData> m_UseFaBaoDic;

    void Start() override;
    void OnDestroy() override;

    /// Redraws the equipment slots from the store.
    void InitEquip();
    /// Redraws the treasure positions from the store.
    void FaBaoGroupInit();

protected:
    /// Opens on the Message page with the character's portrait.
    void InitWnd() override;

private:
    void OnPage(engine::Node* group, bool isOn);
    void ShowMessagePage();
    void ShowAttributes();
    void ShowRealm();
    void ShowEquipPage();
    void OnGetEquipData(const NetWork::Result& result);
    void ClickSlot(int equipSlot);
    void ClickFaBaoPosition(int position);
    ItemGroup* SlotCell(int equipSlot) const;

    bool m_Listening = false;
};
