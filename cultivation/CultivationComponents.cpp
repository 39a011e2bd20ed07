#include "cultivation/CultivationComponents.h"

#include "cultivation/DanYaoItem.h"
#include "cultivation/DuJieWnd.h"
#include "cultivation/UseDanYaoWnd.h"
#include "cultivation/XiuXingSys.h"
#include "cultivation/hall/ChengJiuItem.h"
#include "cultivation/hall/DaDianWnd.h"
#include "cultivation/hall/FunctionItem.h"
#include "cultivation/XiuXingWnd.h"
#include "cultivation/panel/AttributeChangeItem.h"
#include "cultivation/panel/CharacterMessageWnd.h"
#include "cultivation/panel/MessageFaBaoItem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/item/ItemGroup.h"

namespace {

void RegisterXiuXingWnd(engine::ComponentRegistry& r) {
    using W = XiuXingWnd;
    r.Register<W>("XiuXingWnd")
        .Element("NameText", &W::NameText)
        .Element("MessageToggle", &W::MessageToggle)
        .Element("AttribugeToggle", &W::AttribugeToggle)
        .Element("EquipToggle", &W::EquipToggle)
        .Element("SkillToggle", &W::SkillToggle)
        .Element("LingGenToggle", &W::LingGenToggle)
        .Element("ReturnButton", &W::ReturnButton);
}

void RegisterCharacterPanel(engine::ComponentRegistry& r) {
    using W = CharacterMessageWnd;
    r.Register<W>("CharacterMessageWnd")
        .Element("CharacterImage", &W::CharacterImage)
        .Element("RealmImage", &W::RealmImage)
        .Element("MessageToggle", &W::MessageToggle)
        .Element("EquipToggle", &W::EquipToggle)
        .Element("FaBaoToggle", &W::FaBaoToggle)
        .Element("MessageGroupObj", &W::MessageGroupObj)
        .Element("AttributeGroupObj", &W::AttributeGroupObj)
        .Element("LevelText", &W::LevelText)
        .Element("LevelSlider", &W::LevelSlider)
        .Element("XiuWeiZhiText", &W::XiuWeiZhiText)
        .Element("UseDanYaoButton", &W::UseDanYaoButton)
        .Element("DuJieButton", &W::DuJieButton)
        .Element("EquipGroupObj", &W::EquipGroupObj)
        .Element("WuQiEquipItem", &W::WuQiEquipItem)
        .Element("HuJiaEquipItem", &W::HuJiaEquipItem)
        .Element("YaoShiEquipItem", &W::YaoShiEquipItem)
        .Element("XieZiEquipItem", &W::XieZiEquipItem)
        .Element("WuQiClickButton", &W::WuQiClickButton)
        .Element("HuJiaClickButton", &W::HuJiaClickButton)
        .Element("YaoShiClickButton", &W::YaoShiClickButton)
        .Element("XieZiClickButton", &W::XieZiClickButton)
        .Element("FaBaoGroupObj", &W::FaBaoGroupObj)
        .Element("FaBaoItemList", &W::FaBaoItemList);
    using F = MessageFaBaoItem;
    r.Register<F>("MessageFaBaoItem")
        .Element("UseTipText", &F::UseTipText)
        .Element("ItemGroup", &F::ItemGroup)
        .Element("SkillObj", &F::SkillObj)
        .Element("SkillImage", &F::SkillImage)
        .Element("SkillLevelText", &F::SkillLevelText)
        .Element("SkillClickButton", &F::SkillClickButton)
        .Element("ClickButton", &F::ClickButton)
        .Element("LockObj", &F::LockObj);
    using A = AttributeChangeItem;
    r.Register<A>("AttributeChangeItem")
        .Element("OldAttributeText", &A::OldAttributeText)
        .Element("NewAttributeText", &A::NewAttributeText)
        .Element("ImageObj", &A::ImageObj);
}

}  // namespace

void RegisterCultivationComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<XiuXingSys>("XiuXingSys")
        .Field("xiuXingWnd", &XiuXingSys::xiuXingWnd)
        .Field("characterMessageWnd", &XiuXingSys::characterMessageWnd)
        .Element("useDanYaoWnd", &XiuXingSys::useDanYaoWnd)
        .Element("duJieWnd", &XiuXingSys::duJieWnd);
    r.Register<UseDanYaoWnd>("UseDanYaoWnd")
        .Element("MaskCloseButton", &UseDanYaoWnd::MaskCloseButton)
        .Element("CloseButton", &UseDanYaoWnd::CloseButton)
        .Element("LevelText", &UseDanYaoWnd::LevelText)
        .Element("XiuWeiZhiSlider", &UseDanYaoWnd::XiuWeiZhiSlider)
        .Element("DuJieButton", &UseDanYaoWnd::DuJieButton)
        .Element("XiuWeiZhiNumText", &UseDanYaoWnd::XiuWeiZhiNumText)
        .Element("AttributeGroupObj", &UseDanYaoWnd::AttributeGroupObj)
        .Element("DanYaoContent", &UseDanYaoWnd::DanYaoContent)
        .Element("BaoShiDuText", &UseDanYaoWnd::BaoShiDuText);
    r.Register<DanYaoItem>("DanYaoItem")
        .Element("ItemGroup", &DanYaoItem::ItemGroup)
        .Element("ItemNameText", &DanYaoItem::ItemNameText)
        .Element("AddXiuWeiZhiText", &DanYaoItem::AddXiuWeiZhiText)
        .Element("UseButton", &DanYaoItem::UseButton);
    r.Register<DuJieWnd>("DuJieWnd")
        .Element("MessageGroupObj", &DuJieWnd::MessageGroupObj)
        .Element("LevelText", &DuJieWnd::LevelText)
        .Element("DuJieButton", &DuJieWnd::DuJieButton)
        .Element("DanYaoGroupObj", &DuJieWnd::DanYaoGroupObj)
        .Element("DuJieProbabilityText", &DuJieWnd::DuJieProbabilityText)
        .Element("ReturnButton", &DuJieWnd::ReturnButton)
        .Element("UseDanYaoNumText", &DuJieWnd::UseDanYaoNumText);
    // The sect hall and its list entries.
    r.Register<DaDianWnd>("DaDianWnd")
        .Element("MaskCloseButton", &DaDianWnd::MaskCloseButton)
        .Element("MessageToggle", &DaDianWnd::MessageToggle)
        .Element("ZhiWuToggle", &DaDianWnd::ZhiWuToggle)
        .Element("FaLingToggle", &DaDianWnd::FaLingToggle)
        .Element("TipText", &DaDianWnd::TipText)
        .Element("CloseButton", &DaDianWnd::CloseButton)
        .Element("ZongMenDaDianImage", &DaDianWnd::ZongMenDaDianImage)
        .Element("ZhiWuText", &DaDianWnd::ZhiWuText)
        .Element("GongXianText", &DaDianWnd::GongXianText)
        .Element("MessageGroupObj", &DaDianWnd::MessageGroupObj)
        .Element("ZhanXiuLevel_Text", &DaDianWnd::ZhanXiuLevel_Text)
        .Element("NongZhiFuLevel_Text", &DaDianWnd::NongZhiFuLevel_Text)
        .Element("LinZhiFuLevel_Text", &DaDianWnd::LinZhiFuLevel_Text)
        .Element("LianDanShiLevel_Text", &DaDianWnd::LianDanShiLevel_Text)
        .Element("CaiKuangShiLevel_Text", &DaDianWnd::CaiKuangShiLevel_Text)
        .Element("FunctionContent", &DaDianWnd::FunctionContent)
        .Element("ZhiWuGroupObj", &DaDianWnd::ZhiWuGroupObj)
        .Element("ZhiWuNameText", &DaDianWnd::ZhiWuNameText)
        .Element("GongXianNumText", &DaDianWnd::GongXianNumText)
        .Element("GongxianSlider", &DaDianWnd::GongxianSlider)
        .Element("ChengJiuNumText", &DaDianWnd::ChengJiuNumText)
        .Element("ChengJiuSlider", &DaDianWnd::ChengJiuSlider)
        .Element("ChengJiuContent", &DaDianWnd::ChengJiuContent)
        .Element("AwardGroupObj", &DaDianWnd::AwardGroupObj)
        .Element("JoinButton", &DaDianWnd::JoinButton)
        .Element("JoinMaskObj", &DaDianWnd::JoinMaskObj);
    r.Register<FunctionItem>("FunctionItem")
        .Element("FunctionImage", &FunctionItem::FunctionImage)
        .Element("FunctionNameText", &FunctionItem::FunctionNameText)
        .Element("FunctionParameterText", &FunctionItem::FunctionParameterText);
    r.Register<ChengJiuItem>("ChengJiuItem")
        .Element("TipText", &ChengJiuItem::TipText)
        .Element("ItemGroup1", &ChengJiuItem::ItemGroup1)
        .Element("ItemGroup2", &ChengJiuItem::ItemGroup2)
        .Element("GetButton", &ChengJiuItem::GetButton)
        .Element("GetButtonMaskObj", &ChengJiuItem::GetButtonMaskObj)
        .Element("IntroductText", &ChengJiuItem::IntroductText);
    RegisterXiuXingWnd(r);
    RegisterCharacterPanel(r);
}
