#pragma once
// The dice of the dice game: six dice with faces 1-6 thrown by the server's
// seeded generator, and the grade a throw falls into. Face 4 is the red
// face; the highest grade whose pattern the throw matches is the grade.
#include <array>
#include <optional>

#include "engine/platform/Random.h"
#include "net/proto/NetEnums.h"

/// The faces of one throw, each 1-6.
using DiceThrow = std::array<int, 6>;

/// Six faces from random, in order.
DiceThrow ThrowDice(engine::Random& random);
/// The highest grade dice match, or nothing when they match none (faces outside 1-6 count as no face).
std::optional<NetWork::BoBingTouZiLevel> JudgeThrow(const DiceThrow& dice);
