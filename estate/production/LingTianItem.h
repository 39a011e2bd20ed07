#pragma once
// A herb field of the estate: once its plot is unlocked it is planted with
// a 4 x 4 grid of herbs; a locked one shows its lock decoration with its
// condition and price, and waits for its plot to unlock.
#include "net/proto/NetEnums.h"
#include "shell/item/ItemRoot.h"

namespace engine {
class Text;
}

class LingTianItem : public ItemRoot {
public:
    static constexpr const char* kPlantTemplate = "Prefab/BuildItem/LingCaoItem";
    static constexpr int kGridSide = 4;
    static constexpr float kSpacing = 0.25f;  // world units between plants

    int Position = 0;  // the plot index among the herb plots
    engine::Node* LockObj = nullptr;
    engine::Text* LingShiText = nullptr;
    engine::Text* LingMuText = nullptr;
    engine::Text* UnLockContidionText = nullptr;
    bool IsInit = false;  // planted

    void Start() override;
    void OnDestroy() override;
    /// Plants the field when its plot is unlocked; a planted field stays as it is.
    void Init() override;

private:
    void OnUnLockPlot(NetWork::BaseResType type);
    void ShowPrice(bool markerShows);
    void Plant();
};
