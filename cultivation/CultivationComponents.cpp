#include "cultivation/CultivationComponents.h"

#include "cultivation/DanYaoItem.h"
#include "cultivation/DuJieWnd.h"
#include "cultivation/UseDanYaoWnd.h"
#include "cultivation/XiuXingSys.h"
#include "cultivation/hall/ChengJiuItem.h"
#include "cultivation/hall/DaDianWnd.h"
#include "cultivation/hall/FunctionItem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/item/ItemGroup.h"

void RegisterCultivationComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<XiuXingSys>("XiuXingSys")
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
}
