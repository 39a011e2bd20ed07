#include "cultivation/CultivationComponents.h"

#include "cultivation/DanYaoItem.h"
#include "cultivation/DuJieWnd.h"
#include "cultivation/UseDanYaoWnd.h"
#include "cultivation/XiuXingSys.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
}
