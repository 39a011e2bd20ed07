// The grade of a throw: the highest pattern the six dice match.
#include <gtest/gtest.h>

#include <set>

#include "server/game/dice/DiceJudge.h"

using NetWork::BoBingTouZiLevel;

namespace {

// Judges hand-picked six-dice throws with JudgeThrow and compares each grade with the expected
// one, where nullopt means that no pattern matches. Several rows fit two patterns at once, which
// pins the precedence between grades. A second test runs two generators from the same seed to pin
// the face range and repeatability of ThrowDice.
struct JudgeCase {
    DiceThrow dice;
    std::optional<BoBingTouZiLevel> grade;
};

TEST(DiceJudgeTest, GivenEveryPattern_WhenJudged_ThenTheHighestMatchingGradeWins) {
    const JudgeCase cases[] = {
        {{4, 4, 1, 4, 1, 4}, BoBingTouZiLevel::ChaJinHua},  // beats four 4s
        {{4, 4, 4, 4, 4, 4}, BoBingTouZiLevel::LiuBoHong},
        {{2, 2, 2, 2, 2, 2}, BoBingTouZiLevel::LiuBoHei},
        {{4, 4, 4, 4, 4, 6}, BoBingTouZiLevel::WuHong},
        {{3, 3, 3, 3, 3, 4}, BoBingTouZiLevel::WuZi},  // beats one 4
        {{4, 4, 4, 4, 2, 1}, BoBingTouZiLevel::SiHong},
        {{4, 4, 4, 4, 1, 2}, BoBingTouZiLevel::SiHong},
        {{6, 5, 4, 3, 2, 1}, BoBingTouZiLevel::DuiTang},  // beats one 4
        {{4, 4, 4, 1, 2, 3}, BoBingTouZiLevel::SanHong},
        {{1, 1, 1, 1, 4, 4}, BoBingTouZiLevel::SiJin},  // beats two 4s
        {{5, 5, 5, 5, 2, 3}, BoBingTouZiLevel::SiJin},
        {{4, 4, 1, 2, 3, 5}, BoBingTouZiLevel::ErJu},
        {{4, 1, 1, 2, 3, 5}, BoBingTouZiLevel::YiXiu},
        {{1, 1, 2, 2, 3, 5}, std::nullopt},
        {{6, 6, 6, 5, 5, 5}, std::nullopt},
    };
    for (const JudgeCase& c : cases) {
        EXPECT_EQ(JudgeThrow(c.dice), c.grade) << c.dice[0] << c.dice[1] << c.dice[2] << c.dice[3] << c.dice[4]
                                               << c.dice[5];
    }
}

TEST(DiceJudgeTest, GivenASeed_WhenThrown_ThenFacesStayIn1To6AndRepeat) {
    engine::Random a(7);
    engine::Random b(7);
    std::set<int> faces;
    for (int i = 0; i < 200; ++i) {
        const DiceThrow dice = ThrowDice(a);
        // Each round draws once from both generators, which keeps them in step; an extra draw from
        // either would make later throws differ.
        EXPECT_EQ(dice, ThrowDice(b));
        faces.insert(dice.begin(), dice.end());
    }
    // Set equality works both ways: a face outside 1 to 6 fails, and so does one missing from all
    // 1,200 dice.
    EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
