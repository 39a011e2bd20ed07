#include "cultivation/panel/AttributeChangeItem.h"

#include <charconv>
#include <string>
#include <vector>

#include "base/text/StringTools.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "res/ResSvc.h"

namespace {

/// `value` in the shortest decimal form that reads back the same ("12.5", "10").
std::string Decimal(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

void AttributeChangeItem::Init(const EquipAttributeCfg& equipAttributeCfg, const EquipAttributeCfg* nextAttributeCfg,
                               int index, float quality) {
    ItemRoot::Init();
    SetText(OldAttributeText, Line(equipAttributeCfg, index, quality));
    SetActive(NewAttributeText, nextAttributeCfg != nullptr);
    SetActive(ImageObj, nextAttributeCfg != nullptr);
    if (nextAttributeCfg) SetText(NewAttributeText, Line(*nextAttributeCfg, index, quality));
}

std::string AttributeChangeItem::Line(const EquipAttributeCfg& cfg, int index, float quality) const {
    const std::vector<std::vector<int>> pairs = StringTools::SplitString(cfg.Attribute);
    if (index < 0 || static_cast<size_t>(index) >= pairs.size() || pairs[index].size() < 2) {
        engine::Log::Error("AttributeChangeItem: no attribute " + std::to_string(index) + " in \"" + cfg.Attribute +
                           "\"");
        return {};
    }
    const int raw = pairs[index][1];
    const AttributeEnumCfg& attribute = resSvc->GetAttributeEnumCfg(pairs[index][0]);
    return attribute.ShowName + " :  " + (raw >= 0 ? "+" : "") + Decimal(static_cast<float>(raw) * quality) +
           (attribute.IsPercent ? "%" : "");
}
