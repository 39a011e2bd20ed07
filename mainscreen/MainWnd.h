#pragma once
// The heads-up window over the estate: realm, energy and the two
// currencies, the movement control (a wheel, or walking to a tapped point,
// or the arrow keys), the estate and sect toggles and the sound switch. The
// buttons to the other windows join it as those windows come; the
// cultivation tab beside the scene tabs opens the cultivation window.
#include "engine/core/Math.h"
#include "engine/scene/NodeRef.h"
#include "net/proto/NetEnums.h"
#include "shell/ui/FloatingJoystick.h"
#include "shell/window/WindowRoot.h"

namespace engine {
class Button;
class Text;
class Toggle;
struct PointerEvent;
}  // namespace engine

class MainWnd : public WindowRoot, public FloatingJoystick {
public:
    static constexpr int kLingShi = 10010001;
    static constexpr int kLingYu = 10020001;
    /// Within this many world units of its target, click-to-move stops.
    static constexpr float kArrived = 0.5f;

    engine::Text* LevelText = nullptr;
    engine::Text* LingShiText = nullptr;
    engine::Text* LingYuText = nullptr;
    engine::Text* EnergyText = nullptr;
    engine::Toggle* DongFuToggle = nullptr;
    engine::Toggle* ZongMenToggle = nullptr;
    engine::Toggle* XiuXingToggle = nullptr;  // opens the cultivation window
    engine::Toggle* SettingToggle = nullptr;
    engine::Toggle* MoveTypeToggle = nullptr;
    engine::Text* MoveYypeText = nullptr;
    engine::Button* KanShuButton = nullptr;  // chops the tree the player stands at (or the space key)
    engine::Text* KanShuText = nullptr;      // the chop's cooldown
    engine::Button* KnapsackButton = nullptr;

    bool isDongFuScenes = true;
    bool ClickMove = false;
    engine::Vec3 MoveTargerPos{};

    void Start() override;
    void OnDestroy() override;
    void Update(float dt) override;

    void RefreshTopGroup();
    void RefreshItem(const int& itemID);
    void RefreshEnergy();
    /// The cultivation window was left: its tab goes off, the scene's tab on.
    void CloseXiuXingWndHandle();
    void RegisterTouchEvts();
    void ClickMoveHandle();
    /// Shows (true) or hides the chop button, as the player reaches or leaves a ripe tree.
    void LingMuGame(bool isAction);
    /// Shows the chop's cooldown left, in seconds; nothing once it is over.
    void KanShuTime(float time);

protected:
    void InitWnd() override;
    void ClearWnd() override;

private:
    void OnDuJie(const NetWork::DuJieResult&) { RefreshTopGroup(); }
    void ShowSceneTabs();
    void OnDongFuToggle(bool on);
    void OnZongMenToggle(bool on);
    void OnXiuXingToggle(bool on);
    void OnMoveType(bool click);
    void OnSound(bool on);
    void SetMoveMode(bool click);
    void LoadSound();
    void OnWheelDown(const engine::PointerEvent& e);
    void OnWheelDrag(const engine::PointerEvent& e);
    void OnWheelUp(const engine::PointerEvent& e);
    bool InsideBuilding() const;
    void SetMoveDir(engine::Vec2 dir);
    void OnKanShu();

    engine::NodeRef m_Camera;
    bool m_Listening = false;
};
