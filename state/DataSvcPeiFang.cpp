// Learning a pill recipe: the one store operation that may ask the server,
// when the recipe map has not been loaded yet.
#include <algorithm>

#include "engine/core/Log.h"
#include "state/DataSvc.h"

namespace {

// A kind the recipe map does not list learns nothing. A recipe already held
// is not listed again: a map fetched after the server granted it holds it.
void AppendRecipe(DataSvc& store, NetWork::DanYaoType type, int danyaoID) {
    std::vector<int>* recipes = store.GetPeiFangList(type);
    if (recipes && std::find(recipes->begin(), recipes->end(), danyaoID) == recipes->end())
        recipes->push_back(danyaoID);
}

}  // namespace

void DataSvc::AddPeiFang(NetWork::DanYaoType type, int danyaoID) {
    if (m_Estate.PeifangDic) {
        AppendRecipe(*this, type, danyaoID);
        return;
    }
    if (!m_RequestPeiFang) {
        engine::Log::Error("AddPeiFang: no recipe request to load the recipe map with");
        return;
    }
    // The reply may come after this store is gone (the end of a run): it is
    // applied to the store alive then, if any.
    m_RequestPeiFang([type, danyaoID, tips = m_AddTips](NetWork::Result result,
                                                        std::map<NetWork::DanYaoType, std::vector<int>> dic) {
        if (result == NetWork::Result::Failed) {
            if (tips) tips("获取配方失败了？_ ？");
            return;
        }
        if (result != NetWork::Result::Success || !Instance) return;
        Instance->SetPeifangDic(std::move(dic));
        AppendRecipe(*Instance, type, danyaoID);
    });
}
