#pragma once
// One treasure position of the character panel: the treasure worn there
// (its cell, active or passive, its skill's icon and level), or an empty
// position to tap. Both lead to the treasure-wearing window through the
// action the panel gives.
#include <functional>
#include <optional>

#include "net/proto/Records.h"
#include "shell/item/ItemRoot.h"

class ItemGroup;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class MessageFaBaoItem : public ItemRoot {
public:
    static constexpr const char* kActive = "主动";
    static constexpr const char* kPassive = "被动";
    static constexpr const char* kEmpty = "未装备";

    engine::Text* UseTipText = nullptr;
    ::ItemGroup* ItemGroup = nullptr;
    engine::Node* SkillObj = nullptr;
    engine::Image* SkillImage = nullptr;
    engine::Text* SkillLevelText = nullptr;
    engine::Button* SkillClickButton = nullptr;
    engine::Button* ClickButton = nullptr;
    engine::Node* LockObj = nullptr;

    int m_Position = -1;
    std::optional<NetWork::FaBaoData> m_FBaoData;
    std::function<void(int position)> m_Action;
    std::function<void(int position)> m_OpenSkillIntroduce;

    void Start() override;

    using ItemRoot::Init;
    /// Shows `treasure` worn at `position`, or the empty position; `action`
    /// runs with the position on a tap, `openSkillIntroduce` on the skill.
    void Init(const std::optional<NetWork::FaBaoData>& treasure, int position, std::function<void(int)> action,
              std::function<void(int)> openSkillIntroduce, bool isLock);

private:
    void ShowTreasure(const NetWork::FaBaoData& treasure);
};
