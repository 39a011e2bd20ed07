#pragma once
// The unlock marker of a family's next locked plot: it lists what the plot
// still needs and, while a player who meets the plot's condition stands on
// it, takes the needed items from the inventory one piece per step after a
// first second. Paid in full, it unlocks the plot through the server; a
// visit that stops short reports what it fed when the player steps off.
#include <map>
#include <vector>

#include "net/proto/NetEnums.h"
#include "net/proto/Records.h"
#include "shell/item/ItemRoot.h"

namespace engine {
class Text;
}
struct BuildingPlotCfg;

class PlotUnLockItem : public ItemRoot {
public:
    static constexpr float kFirstFeedSec = 1;  // standing before the first piece is taken
    static constexpr float kFeedStepSec = 0.01f;

    int Position = 0;  // plot index within the family
    NetWork::BaseResType ResType = NetWork::BaseResType::LingCao;
    /// One display per price pair of the plot, in the pairs' order, each with
    /// the children "Consume_Image" and "Consume_Text".
    std::vector<engine::Node*> ConsumeList;
    engine::Text* UnLockContidionText = nullptr;

    bool IsConsumeItem = false;  // feeding
    float m_EnterTime = 0;
    float m_ReductTime = 0;

    using ItemRoot::Init;
    /// Shows what the plot still needs after what `plotData` has paid.
    void Init(const NetWork::PlotData& plotData);
    void Update(float dt) override;
    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerExit(const engine::Contact& contact) override;

private:
    /// The player stands on the marker of the family's next plot.
    bool IsNextPlot(const engine::Contact& contact);
    bool MeetsCondition() const;
    void FeedStep();
    void UnLock();
    void ReportFeed();

    std::map<int, engine::Node*> m_ConsumeObjToItemID;
    const BuildingPlotCfg* m_PlotCfg = nullptr;
};
