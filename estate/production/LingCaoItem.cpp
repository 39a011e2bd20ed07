/*
 * Runs a herb's cycle on one clock, ProductTime: Update advances it until the plant is ripe and
 * then stops, and a picking touch sets it back to 0.
 */
#include "estate/production/LingCaoItem.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Contact.h"
#include "estate/scene/BuildingSys.h"

void LingCaoItem::Init() {
    ItemRoot::Init();
    SetJieDuan(kGrowing);
    ProductTime = kStartTime;
}

void LingCaoItem::SetJieDuan(int stage) {
    LingCaoJieDuan = stage;
    if (Ani) Ani->SetInt("JieDuan", stage);
}

void LingCaoItem::Update(float dt) {
    if (IsChengShu) return;
    ProductTime += dt;
    // Serves picked plants: the picture returns at 10 s and ripeness follows at 25 s. A new plant
    // starts at 22, already growing.
    if (ProductTime >= kGrowingTime && LingCaoJieDuan == kPicked) {
        SetActive(LingCaoImage, true);
        SetJieDuan(kGrowing);
    }
    if (ProductTime < kRipeTime) return;
    IsChengShu = true;
    SetJieDuan(kRipe);
}

void LingCaoItem::OnTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag != "Player" || !IsChengShu || !BuildingSys::Instance) return;
    // Asked before anything is reset, so a herb refused at the carry cap stays ripe.
    if (!BuildingSys::Instance->ChangeBaseResCount(1, NetWork::BaseResType::LingCao)) return;
    IsChengShu = false;
    SetJieDuan(kPicked);
    ProductTime = 0;
    SetActive(LingCaoImage, false);
}
