#include "cultivation/hall/DaDianWnd.h"

#include <charconv>
#include <string>
#include <vector>

#include "base/core/PathDefine.h"
#include "base/events/CallBack.h"
#include "base/events/EventCenter.h"
#include "base/text/StringTools.h"
#include "cultivation/hall/ChengJiuItem.h"
#include "cultivation/hall/FunctionItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "request/ProtocolMgr.h"
#include "request/RequestPattern.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"

using NetWork::BuildingType;
using NetWork::TaskType;
using NetWork::ZhiYeType;

namespace {

/// The item of a need (the first pair of a post's need list) and the amount needed; 0 and 0 when it has none.
std::pair<int, int> NeedOf(const std::string& list) {
    const auto pairs = request::Pairs(list);
    return pairs.empty() ? std::pair<int, int>{0, 0} : pairs.front();
}

/// `held` toward `needed` as a slider fraction; a need of nothing is met.
float Fraction(int held, int needed) { return needed > 0 ? static_cast<float>(held) / static_cast<float>(needed) : 1.0f; }

/// An achievement step's count to reach; a text that is no whole number is never reached.
bool Reached(int counter, const std::string& parameter) {
    long long needed = 0;
    const auto [end, error] = std::from_chars(parameter.data(), parameter.data() + parameter.size(), needed);
    return error == std::errc{} && end == parameter.data() + parameter.size() && counter >= needed;
}

const char* HallTitle(BuildingType hall) {
    switch (hall) {
        case BuildingType::ZongMen_DaDian: return "宗门大殿";
        case BuildingType::ZongMen_XianFengDaDian: return "仙峰大殿";
        default: return "";
    }
}

/// An achievement row on show and whether it can be collected.
struct ChengJiuRow {
    const ChengJiuCfg* cfg;
    bool canGet;
};

}  // namespace

void DaDianWnd::Start() {
    SetActive(ZhiWuGroupObj, false);
    MaskCloseButton->OnClick.AddListener([this] { Close(); });
    CloseButton->OnClick.AddListener([this] { Close(); });
    MessageToggle->OnValueChanged.AddListener([this](bool on) {
        if (on) ShowMessagePage();
        else SetActive(MessageGroupObj, false);
    });
    ZhiWuToggle->OnValueChanged.AddListener([this](bool on) {
        if (on) ShowZhiWuPage();
        else SetActive(ZhiWuGroupObj, false);
    });
    FaLingToggle->OnValueChanged.AddListener([this](bool on) {
        if (on) ClickFaLing();
    });
    JoinButton->OnClick.AddListener([this] { ClickJoin(); });
    EventCenter::AddListener(EventSysType::GetChengJiuAwardSuccess, CallBack<>(this, &DaDianWnd::OnChengJiuAward));
}

void DaDianWnd::OnDestroy() {
    if (!Started()) return;
    EventCenter::RemoveListener(EventSysType::GetChengJiuAwardSuccess, CallBack<>(this, &DaDianWnd::OnChengJiuAward));
}

void DaDianWnd::InitWnd() {
    WindowRoot::InitWnd();
    if (MessageToggle->IsOn()) ShowMessagePage();
    else MessageToggle->SetIsOn(true);
    FetchMessage();
}

void DaDianWnd::FetchMessage() {
    ProtocolMgr::GetZongMenMessage(
        [this](const std::optional<NetWork::ZongMenMessageData>& message) { OnMessage(message); });
}

void DaDianWnd::OnMessage(const std::optional<NetWork::ZongMenMessageData>& message) {
    if (!message || !dataSvc) return;
    dataSvc->SetZongMenMessageData(*message);
    if (!isOpenWnd) return;
    if (MessageToggle->IsOn()) ShowMessagePage();
    else if (ZhiWuToggle->IsOn()) ShowZhiWuPage();
}

const ZhiWuCfg& DaDianWnd::Post() const {
    return resSvc->GetZhiWuCfg(static_cast<int>(dataSvc->CharacterData()->ZhiWu));
}

// ----- the message page -----

void DaDianWnd::ShowMessagePage() {
    SetActive(MessageGroupObj, true);
    SetText(TipText, HallTitle(dataSvc->ClickZongMenBuilding()));
    const ZhiWuCfg& post = Post();
    SetText(ZhiWuText, "职务： " + post.Name);
    SetText(GongXianText, "贡献： " + std::to_string(dataSvc->GetItemNum(NeedOf(post.GongXianDian).first)));
    ShowProfessions();
    ShowFunctions(post);
}

void DaDianWnd::ShowProfessions() {
    const NetWork::ZongMenMessageData* sect = dataSvc->GetZongMenMessageData();
    const auto show = [sect](engine::Text* text, ZhiYeType type) {
        int level = 0;
        if (sect)
            if (auto found = sect->ZhiYeDic.find(type); found != sect->ZhiYeDic.end()) level = found->second.ZhiYeLevel;
        SetText(text, "Lv: " + std::to_string(level));
    };
    show(ZhanXiuLevel_Text, ZhiYeType::ZhanXiu);
    show(NongZhiFuLevel_Text, ZhiYeType::NongZhiFu);
    show(LinZhiFuLevel_Text, ZhiYeType::LinZhiFu);
    show(LianDanShiLevel_Text, ZhiYeType::LianDanShi);
    show(CaiKuangShiLevel_Text, ZhiYeType::CaiKuangShi);
}

void DaDianWnd::ShowFunctions(const ZhiWuCfg& post) {
    const std::vector<std::vector<int>> groups = StringTools::SplitString(post.FunctionType);
    FillList<FunctionItem>(FunctionContent, groups.size(), PathDefine::FunctionItem, [&](FunctionItem& entry, size_t i) {
        if (!groups[i].empty()) entry.Init(groups[i].front());
    });
}

void DaDianWnd::ClickFaLing() {
    MessageToggle->SetIsOn(true);
    GameRoot::AddTips(kFaLingLockedTip);
    ShowMessagePage();
}

// ----- the post page -----

void DaDianWnd::ShowZhiWuPage() {
    SetActive(ZhiWuGroupObj, true);
    SetText(TipText, "职务");
    const ZhiWuCfg& post = Post();
    SetText(ZhiWuNameText, post.Name);
    const auto [gongXianItem, gongXianNeeded] = NeedOf(post.GongXianDian);
    const int gongXian = dataSvc->GetItemNum(gongXianItem);
    SetText(GongXianNumText, "贡献: " + std::to_string(gongXian));
    SetSlider(GongxianSlider, Fraction(gongXian, gongXianNeeded));
    const auto [chengJiuItem, chengJiuNeeded] = NeedOf(post.ChengJiuDian);
    const int chengJiu = dataSvc->GetItemNum(chengJiuItem);
    SetText(ChengJiuNumText, "成就: " + std::to_string(chengJiu));
    SetSlider(ChengJiuSlider, Fraction(chengJiu, chengJiuNeeded));
    ShowChengJiu();
    ShowUpLevelAward();
    m_CanJoin = chengJiu >= chengJiuNeeded && gongXian >= gongXianNeeded;
    SetActive(JoinMaskObj, !m_CanJoin);
}

void DaDianWnd::ShowChengJiu() {
    const NetWork::ZongMenMessageData* sect = dataSvc->GetZongMenMessageData();
    std::vector<ChengJiuRow> rows;
    for (const auto& [type, chain] : resSvc->GetChengJiuCfgDic(static_cast<int>(dataSvc->ClickZongMenBuilding()))) {
        if (chain.empty()) continue;
        // A chain the record does not name yet stands at its first step, as the server starts it.
        int step = chain.front()->Order;
        if (sect)
            if (auto found = sect->ChengJiuOrder.find(TaskType(type)); found != sect->ChengJiuOrder.end())
                step = found->second;
        for (const ChengJiuCfg* row : chain)
            if (row->Order == step)
                rows.push_back({row, Reached(dataSvc->GetTask(TaskType(type), std::nullopt), row->Parameter)});
    }
    FillList<ChengJiuItem>(ChengJiuContent, rows.size(), PathDefine::ChengJiuItem,
                           [&](ChengJiuItem& item, size_t i) { item.Init(*rows[i].cfg, rows[i].canGet); });
}

void DaDianWnd::ShowUpLevelAward() {
    // The award of the post promotion leads to, which is what the promotion credits; none at the top post.
    const int rank = static_cast<int>(dataSvc->CharacterData()->ZhiWu);
    const bool top = rank >= static_cast<int>(NetWork::ZhiWuType::FengZhu);
    const auto award = top ? std::vector<std::pair<int, int>>{} : request::Pairs(resSvc->GetZhiWuCfg(rank + 1).UpLevelAward);
    FillList<ItemGroup>(AwardGroupObj, award.size(), PathDefine::ItemGroup, [&](ItemGroup& cell, size_t i) {
        cell.Init(award[i].first, award[i].second, ShowItemType::Harvest, nullptr, ClickItemType::None);
    });
}

void DaDianWnd::ClickJoin() {
    if (!m_CanJoin) {
        GameRoot::AddTips(kCannotJoinTip);
        return;
    }
    ProtocolMgr::UpZhiWuLevel([this](NetWork::Result result) { OnUpZhiWu(result); });
}

void DaDianWnd::OnUpZhiWu(NetWork::Result result) {
    if (result != NetWork::Result::Success) {
        GameRoot::AddTips(kJoinFailedTip);
        return;
    }
    ShowZhiWuPage();
    EventCenter::Broadcast(EventSysType::UpZhiWuLevel);
}

void DaDianWnd::OnChengJiuAward() {
    if (isOpenWnd && ZhiWuToggle->IsOn()) ShowZhiWuPage();
}
