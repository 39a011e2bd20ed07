#pragma once
// Table texts a battle reads on every hit and every frame ("1;10001_3005",
// "1_50"), split once per distinct text and kept for the run, so a hit or a
// buff step splits nothing and allocates nothing. Main thread only.
#include <string_view>
#include <vector>

#include "battle/damage/BattleTypes.h"

namespace SplitTexts {

/// One group of an effect list: its code and the numbers after it.
struct Effect {
    BulletEffect code = BulletEffect::None;
    std::vector<float> parameters;
};

/// The groups of `text`, as StringTools::SplitString reads them.
const std::vector<std::vector<int>>& Groups(std::string_view text);
/// The effect list `text` (bullets and traps).
const std::vector<Effect>& Effects(std::string_view text);

}  // namespace SplitTexts
