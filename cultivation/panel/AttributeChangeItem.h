#pragma once
// One attribute line of the equipment upgrade window: the attribute at the
// piece's level and, when there is a next level, an arrow to its value there.
#include <string>

#include "shell/item/ItemRoot.h"

struct EquipAttributeCfg;

namespace engine {
class Text;
}

class AttributeChangeItem : public ItemRoot {
public:
    engine::Text* OldAttributeText = nullptr;
    engine::Text* NewAttributeText = nullptr;
    engine::Node* ImageObj = nullptr;

    using ItemRoot::Init;
    /// Shows attribute pair `index` of `equipAttributeCfg` (and of
    /// `nextAttributeCfg` when given), each raw value times `quality`.
    void Init(const EquipAttributeCfg& equipAttributeCfg, const EquipAttributeCfg* nextAttributeCfg, int index,
              float quality);

private:
    /// "ShowName :  +value%" of attribute pair `index` of the row's list,
    /// the value times `quality`; empty (logged) without that pair.
    std::string Line(const EquipAttributeCfg& cfg, int index, float quality) const;
};
