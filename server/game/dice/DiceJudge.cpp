/*
 * Throws six dice and grades them by counting faces, then testing patterns from the highest grade
 * down, where the first match wins.
 */
#include "server/game/dice/DiceJudge.h"

#include <algorithm>

using NetWork::BoBingTouZiLevel;

namespace {

constexpr int kRed = 4;

}  // namespace

DiceThrow ThrowDice(engine::Random& random) {
    DiceThrow dice{};
    for (int& face : dice) face = random.RangeInclusive(1, 6);
    return dice;
}

std::optional<BoBingTouZiLevel> JudgeThrow(const DiceThrow& dice) {
    std::array<int, 7> count{};
    for (const int face : dice)
        if (face >= 1 && face <= 6) ++count[face];
    const int red = count[kRed];
    int other = 0;  // the most dice showing one face other than red
    for (int face = 1; face <= 6; ++face)
        if (face != kRed) other = std::max(other, count[face]);
    const bool straight = std::all_of(count.begin() + 1, count.end(), [](int n) { return n == 1; });

    // Order matters because patterns overlap. 4,4,4,4,1,1 also has four reds, so it is tested
    // before SiHong; a straight holds one red, so it must precede YiXiu; 4,4,3,3,3,3 gives SiJin
    // because that test comes before the one for two reds.
    if (red == 4 && count[1] == 2) return BoBingTouZiLevel::ChaJinHua;
    if (red == 6) return BoBingTouZiLevel::LiuBoHong;
    if (other == 6) return BoBingTouZiLevel::LiuBoHei;
    if (red == 5) return BoBingTouZiLevel::WuHong;
    if (other == 5) return BoBingTouZiLevel::WuZi;
    if (red == 4) return BoBingTouZiLevel::SiHong;
    if (straight) return BoBingTouZiLevel::DuiTang;
    if (red == 3) return BoBingTouZiLevel::SanHong;
    if (other == 4) return BoBingTouZiLevel::SiJin;
    if (red == 2) return BoBingTouZiLevel::ErJu;
    if (red == 1) return BoBingTouZiLevel::YiXiu;
    return std::nullopt;
}
