#pragma once
// One family of resource plots in a scene (herb fields, wood plots or the
// forge's fire sources): it shows the unlock marker of the family's next
// locked plot only, and moves it on whenever a plot of the family unlocks.
#include <vector>

#include "engine/scene/Component.h"
#include "net/proto/NetEnums.h"
#include "shell/core/ServiceRefs.h"

class PlotUnLockItem;

class PlotManager : public engine::Component, public ServiceRefs {
public:
    NetWork::BaseResType ResType = NetWork::BaseResType::LingCao;
    /// The family's markers in plot-index order.
    std::vector<PlotUnLockItem*> PlotItemList;

    void Start() override;
    void OnDestroy() override;
    /// Shows the next plot's marker, asking the server for the family's record when the store has none.
    void Init();

private:
    void OnUnLockPlot(NetWork::BaseResType type);
    void ShowNextPlot();
};
