/*
 * Turns a fighter's wanted direction, bar ratios and effects into changes on its scene object. Dir
 * stores the raw direction and sets isMove; SetDir later derives LastDir from it, which GetMoveDir
 * reads. Animator, body, sprite and widgets are optional pointers, so a call that lacks its target
 * does nothing. Skill effects and damage numbers are built from templates, hidden by timer tasks
 * and reused, so Init has to supply the services before either can show.
 */
#include "battle/controller/Controller.h"

#include <algorithm>
#include <cstdio>

#include "base/text/StringTools.h"
#include "battle/entity/EntityBase.h"
#include "battle/flow/BattlerMgr.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/AnimController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "res/ResSvc.h"
#include "shell/timer/TimerSvc.h"
#include "tables/BattleCfgs.h"

using engine::Vec2;

namespace {

// Compared with a squared length, so it stands for a length of 1e-5, the same cutoff as
// kNormaliseMin, and spares Dir a square root.
constexpr float kZeroSq = 1e-10f;
const engine::Color kFriendColor = engine::Color::Hex(0x3fd08a);
const engine::Color kFoeColor = engine::Color::Hex(0xe0503c);
constexpr float kRingAlpha = 0.5f;
constexpr float kNormaliseMin = 1e-5f;
constexpr double kRemoveAfterDeathSec = 1.0;
const engine::Vec2 kDamageTextPosition{0, 70};

}  // namespace

void Controller::Init(TimerSvc* timer, ResSvc* res) {
    timerSvc = timer;
    resSvc = res;
    SetHp(1);
    SetMp(1);
    DamageTextGroup = node().Find("Canvas/DamageGroup");
}

// Cuts the link from both ends, so an entity that outlives its view is not left holding a dangling
// controller pointer.
void Controller::OnDestroy() {
    if (m_Entity) m_Entity->controller = nullptr;
    m_Entity = nullptr;
}

// ----- direction and motion -----

void Controller::Dir(Vec2 value) {
    if (Vec2::Dot(value, value) < kZeroSq) {
        StopBody();
        isMove = false;
    } else {
        isMove = true;
        // During a skill move the sprite keeps its facing, although the new direction is still
        // stored below.
        if (!skillMove) SetFlipX(value.x);
    }
    dir = value;
}

// A direction of (3, 4) gives (0.6, 0.8); one no longer than 1e-5 gives zero, which GetMoveDir
// reads as "no direction".
void Controller::SetDir() { LastDir = dir.Length() <= kNormaliseMin ? Vec2{} : dir.Normalized(); }

void Controller::SetSkillMoveState(bool on, float speed) {
    skillMove = on;
    skillMoveSpeed = speed;
    // A body keeps its last velocity until told otherwise, so ending the skill move has to stop it
    // here.
    if (!on) StopBody();
}

// Scaled by the fixed step, so it belongs in code that runs once per step: speed 5 with a step of
// 0.02 moves 0.1 units.
void Controller::SetMove() { Translate(dir.Normalized() * moveSpeed * engine::Clock::FixedDt()); }

// Returns a world position, not a direction; without a last direction it is the fighter's own
// position.
Vec2 Controller::GetMoveDir() {
    const Vec2 here = node().WorldPosition().xy();
    return LastDir == Vec2{} ? here : here + LastDir.Normalized();
}

void Controller::StopBody() {
    if (ctrl2d) ctrl2d->SetVelocity({});
}

void Controller::Translate(Vec2 delta) { node().Translate(delta, false); }

void Controller::SetFlipX(float x) {
    // Purely vertical movement has x == 0 and keeps the facing the fighter already had.
    if (!SpriteView || x == 0) return;
    SpriteView->FlipX = x < 0;
}

// ----- animation and labels -----

void Controller::SetBlend(float blend) {
    if (ani) ani->SetFloat("Blend", blend);
}

void Controller::SetRun(bool run) {
    if (ani) ani->SetBool("Run", run);
}

void Controller::SetAction(int action) {
    if (!ani) return;
    // The number goes in before the trigger, so the transition that "Attack" fires already sees
    // the new action.
    ani->SetInt("Action", action);
    ani->SetTrigger("Attack");
}

void Controller::SetHp(float ratio) {
    if (Hp) Hp->SetValue(ratio);
}

void Controller::SetMp(float ratio) {
    if (Mp) Mp->SetValue(ratio);
}

void Controller::SetMessage(const std::string& name, int level) {
    if (NameText) NameText->SetText(name);
    if (LevelText) LevelText->SetText(StringTools::SetStringLevel(level, false));
}

void Controller::SetDie() {
    // The object stays in the scene for another second, so its wanted direction and body velocity
    // are cleared first.
    Dir(Vec2{});
    if (engine::World* world = node().GetWorld()) world->Destroy(&node(), kRemoveAfterDeathSec);
}

void Controller::SetSide(EntityType side) {
    // Any side other than Teammate gets the foe colour.
    const engine::Color color = side == EntityType::Teammate ? kFriendColor : kFoeColor;
    if (Hp && Hp->FillRect())
        if (auto* fill = Hp->FillRect()->node().Get<engine::Image>()) fill->SetColor(color);
    if (engine::Node* ring = node().FindChild("SideRing"))
        if (auto* sprite = ring->Get<engine::SpriteRenderer>()) sprite->Color = {color.r, color.g, color.b, kRingAlpha};
}

void Controller::SetLook(const std::string& look) {
    if (SpriteView) SpriteView->LoadSprite("Art/Sprite/" + look + "/idle_0");
    if (ani)
        if (auto controller = engine::AnimController::Load("Anim/" + look)) ani->SetController(std::move(controller));
}

// ----- effects, numbers and loot -----

void Controller::SetFX(const SkillCfg& skill) {
    if (skill.ReleaseFX.empty() || !resSvc) return;
    engine::Node* fx = nullptr;
    // The cached reference yields null once its node is destroyed; the effect is then loaded again
    // and the stale entry overwritten.
    if (auto found = fxDic.find(skill.ReleaseFX); found != fxDic.end()) fx = found->second.Get();
    if (!fx) {
        fx = resSvc->LoadTemplate("Prefab/FX/" + skill.ReleaseFX, true, &node());
        if (!fx) return;
        fxDic[skill.ReleaseFX] = fx->Ref();
    }
    fx->SetActive(true);
    if (auto* player = fx->Get<engine::AnimationPlayer>(); player && !player->ClipPaths.empty())
        player->Play(player->ClipPaths.front());
    if (!timerSvc) return;
    timerSvc->AddTimeTask(
        [ref = fx->Ref()](int) {
            if (engine::Node* n = ref.Get()) n->SetActive(false);
        },
        skill.ReleaseTime);
}

std::string Controller::DamageText(BulletEffect effect, float count) {
    // Seven significant digits, as a float prints by default: 120, -66.36,
    // never the 120.00001 that the full round-trip form would show.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(count));
    // snprintf returns a negative number on failure, which becomes an empty text here. The longest
    // outputs, such as -1.234567e+38, take 13 characters and fit the buffer.
    const std::string_view text(buffer, static_cast<size_t>(std::max(length, 0)));
    switch (effect) {
        case BulletEffect::ReduceHp: return StringTools::SetStringColor(text, StringTools::TextColor::Red);
        case BulletEffect::AddHp: return StringTools::SetStringColor(text, StringTools::TextColor::Lv);
        default: return std::string(text);
    }
}

void Controller::ShowDamageText(BulletEffect effect, float count) {
    if (!DamageTextGroup || !resSvc) return;
    std::pair<engine::NodeRef, bool>* slot = nullptr;
    // Reuses the first number that is alive but hidden. Three hits in quick succession therefore
    // make three numbers, and a later hit takes one of them again.
    for (auto& entry : DamageTextDic)
        if (engine::Node* n = entry.first.Get(); n && !n->ActiveSelf()) {
            slot = &entry;
            break;
        }
    if (!slot) {
        engine::Node* made = resSvc->LoadTemplate(kDamageTextTemplate, true, DamageTextGroup);
        if (!made) return;
        if (auto* rect = made->Get<engine::RectTransform>()) rect->AnchoredPosition = kDamageTextPosition;
        made->SetLocalScale({1, 1, 1});
        // The vector may move its entries when it grows, so the pointer is taken from the entry
        // just added, and nothing is added after it in this call.
        slot = &DamageTextDic.emplace_back(made->Ref(), false);
    }
    engine::Node* number = slot->first.Get();
    if (auto* text = number->GetInChildren<engine::Text>(true)) text->SetText(DamageText(effect, count));
    number->SetActive(true);
    if (auto* player = number->Get<engine::AnimationPlayer>()) player->Play("ShowDamageText");
    slot->second = true;
    if (!timerSvc) return;
    timerSvc->AddTimeTask(
        [this, ref = slot->first, guard = node().Ref()](int) {
            if (!guard.Alive()) return;
            for (auto& entry : DamageTextDic)
                if (entry.first == ref) {
                    if (engine::Node* n = ref.Get()) n->SetActive(false);
                    entry.second = false;
                }
        },
        kDamageTextMs);
}

void Controller::CreatItem(const std::map<int, int>& items) {
    // The battle manager is reached through the entity, so loot has to be dropped before the link
    // is cut.
    if (m_Entity) m_Entity->battlerMgr->CreatItem(node().WorldPosition().xy(), items);
}
