/*
 * Runs the window over the estate and turns its input into movement. Start wires the controls and
 * event listeners, and InitWnd rebuilds what is shown from the saved settings and the player's
 * data. In wheel mode the touch pad's press, drag and release give a direction; in tap mode Update
 * steers toward MoveTargerPos. Wheel, taps and keys all end in SetMoveDir, which passes the
 * direction to BuildingSys, so an old target or direction has to be reset when control changes
 * hands.
 */
#include "mainscreen/MainWnd.h"

#include <cstdio>

#include "base/events/EventCenter.h"
#include "cultivation/XiuXingSys.h"
#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "estate/scene/BuildingSys.h"
#include "mainscreen/MainSys.h"
#include "res/ResSvc.h"
#include "shell/audio/AudioSvc.h"
#include "shell/ui/PEListener.h"
#include "state/DataSvc.h"

using engine::Vec2;

namespace {

const char* const kMoveType = "MoveType";
const char* const kAudio = "Audio";
constexpr float kClickDepth = 10;

engine::DeviceSettings& Settings() { return engine::App::Get().Settings(); }

}  // namespace

// ----- wiring -----

void MainWnd::Start() {
    if (DongFuToggle) DongFuToggle->OnValueChanged.AddListener([this](bool on) { OnDongFuToggle(on); });
    if (ZongMenToggle) ZongMenToggle->OnValueChanged.AddListener([this](bool on) { OnZongMenToggle(on); });
    if (XiuXingToggle) XiuXingToggle->OnValueChanged.AddListener([this](bool on) { OnXiuXingToggle(on); });
    if (MoveTypeToggle) MoveTypeToggle->OnValueChanged.AddListener([this](bool on) { OnMoveType(on); });
    if (SettingToggle) SettingToggle->OnValueChanged.AddListener([this](bool on) { OnSound(on); });
    if (KanShuButton) KanShuButton->OnClick.AddListener([this] { OnKanShu(); });
    if (KnapsackButton) KnapsackButton->OnClick.AddListener([] { MainSys::Instance->SetKnapsackWndStage(true); });
    LoadSound();
    // These stay registered while the window is closed, until OnDestroy, so the handlers must cope
    // with a closed window.
    EventCenter::AddListener(EventSysType::DuJie, CallBack<NetWork::DuJieResult>(this, &MainWnd::OnDuJie));
    EventCenter::AddListener(EventSysType::UpZhiWuLevel, CallBack<>(this, &MainWnd::RefreshTopGroup));
    EventCenter::AddListener(EventSysType::ChangeLevel, CallBack<>(this, &MainWnd::RefreshTopGroup));
    EventCenter::AddListener(EventSysType::ChangeEnergy, CallBack<>(this, &MainWnd::RefreshEnergy));
    EventCenter::AddListener(EventSysType::ChangeItemNum, CallBack<int>(this, &MainWnd::RefreshItem));
    m_Listening = true;
}

void MainWnd::OnDestroy() {
    // Start sets the flag last; if it has not run, there is nothing to remove.
    if (!m_Listening) return;
    EventCenter::RemoveListener(EventSysType::DuJie, CallBack<NetWork::DuJieResult>(this, &MainWnd::OnDuJie));
    EventCenter::RemoveListener(EventSysType::UpZhiWuLevel, CallBack<>(this, &MainWnd::RefreshTopGroup));
    EventCenter::RemoveListener(EventSysType::ChangeLevel, CallBack<>(this, &MainWnd::RefreshTopGroup));
    EventCenter::RemoveListener(EventSysType::ChangeEnergy, CallBack<>(this, &MainWnd::RefreshEnergy));
    EventCenter::RemoveListener(EventSysType::ChangeItemNum, CallBack<int>(this, &MainWnd::RefreshItem));
}

// ----- opening and closing -----

void MainWnd::InitWnd() {
    // Holds a reference to the node instead of a camera pointer. ClickMoveHandle looks the camera
    // up through it each time and ignores taps when there is none.
    if (engine::Camera2D* camera = engine::Camera2D::Main()) m_Camera = camera->node().Ref();
    WindowRoot::InitWnd();
    RefreshTopGroup();
    RefreshEnergy();
    ResetJoystick();
    RegisterTouchEvts();
    if (imgDirBg) SetActive(imgDirBg, false);
    // The chop button stays hidden until BuildingSys reports a tree through its hook.
    LingMuGame(false);
    if (MoveTypeToggle) SetActive(MoveTypeToggle, true);
    // The first run saves the wheel as the default. Any stored value other than "Click" also means
    // the wheel.
    if (!Settings().Has(kMoveType)) Settings().SetString(kMoveType, "Drag");
    SetMoveMode(Settings().GetString(kMoveType) == "Click");
    // Set silently, since OnMoveType would save the setting again and reset the movement.
    if (MoveTypeToggle) MoveTypeToggle->SetIsOnWithoutNotify(ClickMove);
    ShowSceneTabs();
    // Both amounts are read afresh because RefreshItem ignores changes while the window is closed.
    SetText(LingShiText, dataSvc->GetItemNum(kLingShi));
    SetText(LingYuText, dataSvc->GetItemNum(kLingYu));
    const Vec2 at = BuildingSys::Instance ? BuildingSys::Instance->GetPlayerPos() : Vec2{};
    // ClearWnd leaves the target at the origin. Starting from the player's own position keeps tap
    // mode from walking there on opening.
    MoveTargerPos = {at, 0};
}

void MainWnd::ClearWnd() {
    WindowRoot::ClearWnd();
    MoveTargerPos = {};
    if (MoveTypeToggle) SetActive(MoveTypeToggle, false);
}

// ----- the top bar -----

void MainWnd::RefreshTopGroup() {
    // Reads through the static instance and tests it, as an event can arrive when the window's own
    // dataSvc is not set.
    const NetWork::CharacterData* character = DataSvc::Instance ? DataSvc::Instance->CharacterData() : nullptr;
    if (!character || !ResSvc::Instance) return;
    if (const XiuLianCfg* row = ResSvc::Instance->GetXiuLianCfg(character->Level)) SetText(LevelText, row->Name);
}

void MainWnd::RefreshEnergy() {
    const NetWork::CharacterData* character = DataSvc::Instance ? DataSvc::Instance->CharacterData() : nullptr;
    if (character) SetText(EnergyText, character->Energy);
}

void MainWnd::RefreshItem(const int& itemID) {
    // An event can come while the window is closed; InitWnd catches up on the next opening.
    if (!isOpenWnd || !dataSvc) return;
    if (itemID == kLingShi) SetText(LingShiText, dataSvc->GetItemNum(kLingShi));
    SetText(LingYuText, dataSvc->GetItemNum(kLingYu));
}

// ----- scenes and sound -----

void MainWnd::OnDongFuToggle(bool on) {
    // The tab can light up while the player is already in the estate, which must not enter the
    // scene again.
    if (!on || isDongFuScenes) return;
    // Flipped before the scene change starts, so a second event for the same tab is ignored.
    isDongFuScenes = true;
    if (BuildingSys::Instance) BuildingSys::Instance->EnterDongfuScene();
}

// The tabs show where the player is: the sect, or somewhere of the estate.
void MainWnd::ShowSceneTabs() {
    const NetWork::CharacterData* character = dataSvc->CharacterData();
    // Missing character data counts as the estate, as does any stay scene other than the sect.
    isDongFuScenes = !character || character->StayScene != NetWork::StayScene::ZongMen;
    if (DongFuToggle) DongFuToggle->SetIsOnWithoutNotify(isDongFuScenes);
    if (ZongMenToggle) ZongMenToggle->SetIsOnWithoutNotify(!isDongFuScenes);
}

// The sect toggle is the way to the sect from anywhere in the estate.
void MainWnd::OnZongMenToggle(bool on) {
    if (!on || !isDongFuScenes) return;
    isDongFuScenes = false;
    if (BuildingSys::Instance) BuildingSys::Instance->EnterZongMenScene();
}

void MainWnd::OnXiuXingToggle(bool on) {
    if (on && XiuXingSys::Instance) XiuXingSys::Instance->SetXiuXingWndStage(true);
}

// The scene's tab takes the group's one lit place back from the cultivation tab.
void MainWnd::CloseXiuXingWndHandle() {
    if (XiuXingToggle) XiuXingToggle->SetIsOnWithoutNotify(false);
    ShowSceneTabs();
}

void MainWnd::LoadSound() {
    if (!Settings().Has(kAudio)) Settings().SetString(kAudio, "Open");
    // Sound is on only for the exact value "Open", which is also what a first run stores.
    const bool on = Settings().GetString(kAudio) == "Open";
    if (AudioSvc::Instance) AudioSvc::Instance->SetAudioVolume(on);
    if (SettingToggle) SettingToggle->SetIsOnWithoutNotify(on);
}

void MainWnd::OnSound(bool on) {
    if (AudioSvc::Instance) AudioSvc::Instance->SetAudioVolume(on);
    Settings().SetString(kAudio, on ? "Open" : "Close");
}

// ----- movement -----

void MainWnd::SetMoveMode(bool click) {
    ClickMove = click;
    // The label names the mode now in force, not the one a press would switch to.
    SetText(MoveYypeText, click ? "点击" : "轮盘");
    if (DownBottomPinObj) SetActive(DownBottomPinObj, !click);
}

void MainWnd::OnMoveType(bool click) {
    if (click) {
        // Entering tap mode, the target becomes the player's position, so no old point is walked
        // to.
        MoveTargerPos = {BuildingSys::Instance ? BuildingSys::Instance->GetPlayerPos() : Vec2{}, 0};
    } else {
        // Leaving tap mode, ClickMoveHandle no longer runs, so a walk under way has to be stopped
        // here.
        SetMoveDir({});
    }
    Settings().SetString(kMoveType, click ? "Click" : "Drag");
    SetMoveMode(click);
}

void MainWnd::RegisterTouchEvts() {
    if (!imgTouch) return;
    BuildingSys::MovePad = imgTouch->Ref();  // a press on the pad is a press on the scene's buildings too
    OnClickDown(imgTouch, [this](const engine::PointerEvent& e) { OnWheelDown(e); });
    OnDrag(imgTouch, [this](const engine::PointerEvent& e) { OnWheelDrag(e); });
    OnClickUp(imgTouch, [this](const engine::PointerEvent& e) { OnWheelUp(e); });
}

bool MainWnd::InsideBuilding() const {
    // Both flags have to be set; a tapped building that was not entered does not block movement.
    return dataSvc && dataSvc->IsClickBuilding() && dataSvc->IsEnterBuilding();
}

void MainWnd::SetMoveDir(Vec2 dir) {
    if (BuildingSys::Instance) BuildingSys::Instance->SetMoveDir(dir);
}

// The base shows only under the finger.
void MainWnd::OnWheelDown(const engine::PointerEvent& e) {
    if (ClickMove || InsideBuilding() || !imgDirBg) return;
    SetActive(imgDirBg, true);
    JoystickDown(e.position);
}

void MainWnd::OnWheelDrag(const engine::PointerEvent& e) {
    if (ClickMove || InsideBuilding()) return;
    SetMoveDir(JoystickDrag(e.position));
}

void MainWnd::OnWheelUp(const engine::PointerEvent&) {
    // Unlike press and drag, the release does not test InsideBuilding: a building entered during a
    // drag must not leave the wheel held and the direction set.
    if (ClickMove) return;
    JoystickUp();
    if (imgDirBg) SetActive(imgDirBg, false);
    LingMuGame(false);
    SetMoveDir({});
}

void MainWnd::Update(float) {
    if (!isOpenWnd) return;
    // No value means the keys leave control to the wheel or the tapped target. A zero direction is
    // still passed on but does not touch the target.
    if (const std::optional<Vec2> dir = SteerByKeys()) {
        // Keys take over from a walk to a tapped point.
        if (*dir != Vec2{}) MoveTargerPos = {BuildingSys::Instance ? BuildingSys::Instance->GetPlayerPos() : Vec2{}, 0};
        SetMoveDir(*dir);
    }
    if (ClickMove) ClickMoveHandle();
    // The space key works only while the chop button is showing, so LingMuGame governs both.
    if (KanShuButton && KanShuButton->node().ActiveSelf() && engine::App::Get().GetInput().KeyDown(engine::Key::Space))
        OnKanShu();
}

void MainWnd::ClickMoveHandle() {
    BuildingSys* building = BuildingSys::Instance;
    if (!building) return;
    const Vec2 player = building->GetPlayerPos();
    if (InsideBuilding()) {
        // The target follows the player while inside, so the old walk does not resume on leaving.
        // Returning here also keeps taps from setting a new one.
        MoveTargerPos = {player, 0};
        SetMoveDir({});
        return;
    }
    // Held keys keep their direction; otherwise this would overwrite it in the same frame.
    if (!KeysSteering()) {
        const Vec2 toTarget = MoveTargerPos.xy() - player;
        // From (2,1) to (5,5) the offset is (3,4), length 5, and the player walks. At (4.8,4.6)
        // about 0.45 is left, below kArrived, and the direction becomes zero.
        SetMoveDir(toTarget.Length() < kArrived ? Vec2{} : toTarget);
    }
    engine::App& app = engine::App::Get();
    const engine::Input& input = app.GetInput();
    const engine::Camera2D* camera = m_Camera ? m_Camera->Get<engine::Camera2D>() : nullptr;
    // Taps on the interface do not move the player. A new target is steered to from the next call,
    // as the steering above has already run.
    if (!input.PointerDown() || app.Ui().IsPointerOverUi() || !camera) return;
    MoveTargerPos = camera->ScreenToWorld(input.PointerPosition(), kClickDepth);
    // The conversion used a depth, but targets lie on the plane z = 0.
    MoveTargerPos.z = 0;
    building->LoadMoveEffect(MoveTargerPos.xy());
}

// ----- the chopping game -----

void MainWnd::LingMuGame(bool isAction) {
    if (KanShuButton) SetActive(KanShuButton, isAction);
}

void MainWnd::KanShuTime(float time) {
    if (!KanShuText) return;
    char text[16];
    // One decimal: 2.34 shows as 2.3. At zero or below the text is emptied, and snprintf cuts an
    // overlong number to the buffer.
    std::snprintf(text, sizeof text, "%.1f", time);
    SetText(KanShuText, time > 0 ? std::string(text) : std::string());
}

void MainWnd::OnKanShu() {
    if (BuildingSys::Instance) BuildingSys::Instance->OnClickKanShuButtonHandle();
}
