/*
 * Grows a tree by ProductTime and, once it is ripe, runs a timing game for chopping it. Update
 * drives both: Grow until the tree is ripe, RunGame while a player who entered the ripe tree's
 * trigger stays there. The trigger also tells BuildingSys which tree is at hand, and each chop
 * arrives through KanShuHandle. A chop that uses up the life schedules Win, which drops the wood,
 * refills the life and puts the clock back to 0, so the cycle starts over.
 */
#include "estate/production/LingShuItem.h"

#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Node.h"
#include "estate/fx/DOMove.h"
#include "estate/scene/BuildingSys.h"
#include "res/ResSvc.h"
#include "shell/timer/TimerSvc.h"

namespace {
const char* const kPlayerTag = "Player";
constexpr float kShortestZone = 0.2f;
constexpr float kLongestZone = 0.5f;
constexpr float kDropSpread = 0.5f;  // pieces land within this of the tree's middle, x and y
constexpr float kDropLift = 0.5f;

engine::Random& Dice() { return engine::App::Get().GetRandom(); }

void ShowChopButton(bool shown) {
    if (BuildingSys::MainWndLingMuGame) BuildingSys::MainWndLingMuGame(shown);
}

void ShowCooldown(float seconds) {
    if (BuildingSys::MainWndKanShuTime) BuildingSys::MainWndKanShuTime(seconds);
}
}  // namespace

void LingShuItem::Init() {
    ItemRoot::Init();
    SetJieDuan(kYoung);
    ProductTime = kStartTime;
}

void LingShuItem::Update(float dt) {
    if (!IsChengShu) Grow(dt);
    if (IsGameActice) RunGame(dt);
}

void LingShuItem::Grow(float dt) {
    ProductTime += dt;
    // The stage is tested along with the time so that each change is made once. After felling, the
    // tree becomes a sapling at 10 s, young at 20 s and ripe at 30 s; a new one starts young at 25
    // s and skips the first two steps.
    if (ProductTime >= kSaplingTime && JieDuan == kFelled)
        SetJieDuan(kSapling);
    else if (ProductTime >= kYoungTime && JieDuan == kSapling)
        SetJieDuan(kYoung);
    if (ProductTime < kRipeTime) return;
    IsChengShu = true;
    SetJieDuan(kRipe);
    PlaceCriticalArea();
}

void LingShuItem::PlaceCriticalArea() {
    if (!CriticalAreaObj) return;
    const float h = Dice().Range(kShortestZone, kLongestZone);
    const engine::Vec3 scale = CriticalAreaObj->LocalScale();
    CriticalAreaObj->SetLocalScale({scale.x, h, scale.z});
    const engine::Vec3 at = CriticalAreaObj->LocalPosition();
    // The middle keeps half a zone away from both ends, so the whole zone lies on the gauge: a
    // height of 0.4 puts it between 0.2 and 1.3, covering 0 to 1.5 at the extremes.
    CriticalAreaObj->SetLocalPosition({at.x, Dice().Range(h / 2, kGaugeTop - h / 2), at.z});
}

void LingShuItem::RunGame(float dt) {
    if (MoveObj) {
        engine::Vec3 at = MoveObj->LocalPosition();
        // The marker may overshoot an end by up to one step; the flag flips there and the next
        // step brings it back.
        if (IsUp && at.y < kGaugeTop) {
            at.y += MoveSpeed * dt;
            if (at.y >= kGaugeTop) IsUp = false;
        } else {
            at.y -= MoveSpeed * dt;
            if (at.y <= 0) IsUp = true;
        }
        MoveObj->SetLocalPosition(at);
    }
    // The cooldown runs down only while the game is active, so stepping away pauses it and
    // OnTriggerEnter shows what is left.
    if (IsCanKanShu) return;
    KanShuTime -= dt;
    ShowCooldown(KanShuTime);
    if (KanShuTime <= 0) IsCanKanShu = true;
}

void LingShuItem::SetJieDuan(int stage) {
    JieDuan = stage;
    if (Ani) Ani->SetInt("JieDuan", stage);
    // Felling closes the game here, whichever way the stage was reached.
    if (stage != kFelled) return;
    ShowGame(false);
    IsGameActice = false;
}

void LingShuItem::ShowGame(bool shown) {
    if (GameObj) SetActive(GameObj, shown);
}

void LingShuItem::OnTriggerEnter(const engine::Contact& contact) {
    // Ripeness is checked on entering only: a player already standing here when the tree ripens
    // must step out and in again to get the game.
    if (contact.otherTag != kPlayerTag || !IsChengShu) return;
    ShowGame(true);
    IsGameActice = true;
    ShowChopButton(true);
    ShowCooldown(KanShuTime);
    if (BuildingSys::Instance) BuildingSys::Instance->LingMuGame(this);
}

void LingShuItem::OnTriggerExit(const engine::Contact& contact) {
    if (contact.otherTag != kPlayerTag) return;
    ShowGame(false);
    IsGameActice = false;
    ShowChopButton(false);
    if (BuildingSys::Instance) BuildingSys::Instance->LingMuGame(nullptr);
}

// The zone is measured in the gauge's units: its 1-unit picture scaled on y, under an unscaled gauge.
bool LingShuItem::MarkerInCriticalArea() const {
    if (!MoveObj || !CriticalAreaObj) return false;
    const float y = MoveObj->LocalPosition().y;
    const float middle = CriticalAreaObj->LocalPosition().y;
    const float half = CriticalAreaObj->LocalScale().y / 2;
    return y > middle - half && y < middle + half;
}

bool LingShuItem::KanShuHandle() {
    if (!IsCanKanShu) return false;
    IsCanKanShu = false;
    KanShuTime = kCooldownSec;
    // The hits are negative, so they are added. From 100 life, two critical chops or five plain
    // ones fell the tree.
    CurrentHp += MarkerInCriticalArea() ? kCriticalHit : kPlainHit;
    if (CurrentHp <= 0) {
        CurrentHp = 0;
        ShowChopButton(false);
        if (timerSvc)
            timerSvc->AddTimeTask(
                [self = node().Ref(), this](int) {
                    // The node may be destroyed during the delay, so the ref is tested before this
                    // object is touched. The 0.5 s cooldown outlasts the 100 ms delay, which keeps
                    // a further chop from scheduling a second Win.
                    if (self.Get()) Win();
                },
                kWinDelayMs);
    }
    SetHpBar();
    return true;
}

void LingShuItem::SetHpBar() {
    if (!HpObj) return;
    const engine::Vec3 scale = HpObj->LocalScale();
    HpObj->SetLocalScale({CurrentHp / MaxHp, scale.y, scale.z});
}

void LingShuItem::Win() {
    const int pieces = Dice().RangeInclusive(kFewestPieces, kMostPieces);
    engine::Node* player = BuildingSys::Instance ? BuildingSys::Instance->GetPlayer() : nullptr;
    const engine::Vec3 at = node().WorldPosition();
    for (int i = 0; i < pieces && resSvc; ++i) {
        engine::Node* piece = resSvc->LoadTemplate(kWoodTemplate, true, node().Parent());
        if (!piece) break;
        // The lift offsets the downward spread: pieces appear from 0 to 1 unit above the tree's
        // position and up to 0.5 to either side.
        piece->SetWorldPosition({at.x + Dice().Range(-kDropSpread, kDropSpread),
                                 at.y + Dice().Range(-kDropSpread, kDropSpread) + kDropLift, 0});
        if (DOMove* fly = piece->Get<DOMove>(); fly && player) fly->Init(*player, false);
    }
    engine::Log::Info("count:  " + std::to_string(pieces));
    ShowGame(false);
    CurrentHp = MaxHp;
    ProductTime = 0;
    SetJieDuan(kFelled);
    IsChengShu = false;
    SetHpBar();
}
