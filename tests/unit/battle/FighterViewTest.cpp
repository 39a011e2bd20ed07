// What a player sees of a fighter and its casts: every picture at one
// scale, so bosses drawn bigger stand taller, the bars as high over each;
// over every head the floating number, the name, the realm and the bars lie
// apart, the number above the name; ground effects draw under the fighters
// and flying bullets over them.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/controller/Controller.h"
#include "battle/entity/EntityMonster.h"
#include "battle/entity/EntitySoloPlayer.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "res/ResSvc.h"
#include "tables/ConfigTables.h"
#include "tests/unit/battle/BattleBench.h"

namespace battletest {
namespace {

/// An axis-aligned box in world units.
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box RectBox(const engine::Node& node) {
    const auto corners = node.Get<engine::RectTransform>()->GetWorldCorners();  // bottom-left first, top-right third
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// The glyphs of a one-line text centred in its rectangle: as wide as the
// text and as tall as its font.
Box GlyphBox(const engine::Text& text) {
    const Box rect = RectBox(text.node());
    const engine::Vec2 size = text.node().Get<engine::RectTransform>()->Size();
    const float perUnitX = (rect.right - rect.left) / size.x, perUnitY = (rect.top - rect.bottom) / size.y;
    const float halfWidth = text.PreferredWidth() * perUnitX / 2,
                halfHeight = static_cast<float>(text.FontSize) * perUnitY / 2;
    const float midX = (rect.left + rect.right) / 2, midY = (rect.bottom + rect.top) / 2;
    return {midX - halfWidth, midY - halfHeight, midX + halfWidth, midY + halfHeight};
}

class FighterViewTest : public BattleBench {
protected:
    /// Every fighter there is: the player's, a shop battle's and one of each monster row.
    std::vector<EntityBase*> OneOfEach() {
        std::vector<EntityBase*> fighters{&Player({0, 0})};
        NetWork::CharacterBattleItem rival;
        rival.Level = 10;
        rival.Name = "擂台客";
        fighters.push_back(&Battle().LoadSoloPlayer(rival, EntityType::Enemy, false));
        for (const ::MonsterCfg& row : Battle().Tables().MonsterCfg)
            fighters.push_back(&Battle().SpawnMonster(row.ID, 1, EntityType::Enemy, {0, 0}));
        return fighters;
    }
};

TEST_F(FighterViewTest, GivenEachFighter_ThenItsPictureIsDrawnAtThePlayersScaleAndItsBarsAsHighOverIt) {
    // World units per picture pixel, and from the picture's top edge to the bars' bottom.
    const auto measure = [](const EntityBase& fighter) {
        const engine::SpriteRenderer& sprite = *fighter.controller->SpriteView;
        const float top = sprite.Bounds().y + sprite.Bounds().h;
        return std::pair{sprite.SpriteSize().x / static_cast<float>(sprite.SpriteTexture()->Width()),
                         RectBox(*fighter.Object()->FindChild("Canvas")).bottom - top};
    };
    const std::vector<EntityBase*> fighters = OneOfEach();
    Frames(1);
    const auto [scale, gap] = measure(*fighters.front());
    for (const EntityBase* fighter : fighters) {
        const auto [fighterScale, fighterGap] = measure(*fighter);
        EXPECT_FLOAT_EQ(fighterScale, scale) << fighter->Object()->Name();
        EXPECT_NEAR(fighterGap, gap, 0.02f) << fighter->Object()->Name();
    }
}

TEST_F(FighterViewTest, GivenEachFighter_WhenANumberFloats_ThenNumberNameRealmAndBarsLieApartTheNumberOnTop) {
    const std::vector<EntityBase*> fighters = OneOfEach();
    for (EntityBase* fighter : fighters) fighter->RefreshUI(BulletEffect::ReduceHp, -1234);
    Frames(1);  // lays the canvases out
    for (EntityBase* fighter : fighters) {
        const engine::Node& canvas = *fighter->Object()->FindChild("Canvas");
        SCOPED_TRACE(fighter->Object()->Name());
        const Controller& view = *fighter->controller;
        ASSERT_TRUE(view.NameText && view.LevelText && view.Hp);
        const engine::Node* number = canvas.Find("DamageGroup")->Child(0);
        ASSERT_NE(number, nullptr);
        std::vector<std::pair<std::string, Box>> parts = {
            {"number", GlyphBox(*number->GetInChildren<engine::Text>())},
            {"name", GlyphBox(*view.NameText)},
            {"realm", RectBox(*view.LevelText->node().Parent())},  // its plate
            {"health", RectBox(view.Hp->node())}};
        if (view.Mp) parts.emplace_back("mana", RectBox(view.Mp->node()));
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second)) << parts[i].first << " and " << parts[j].first;
        EXPECT_GE(parts[0].second.bottom, parts[1].second.top) << "the number rises from above the name";
    }
}

// The sorting layer every sprite of a template draws in, lowest first.
std::vector<int> Layers(engine::Node& node) {
    std::vector<int> layers;
    node.ForEach([&](engine::Node& n) {
        if (const auto* sprite = n.Get<engine::SpriteRenderer>()) layers.push_back(sprite->SortingLayerIndex());
    });
    std::sort(layers.begin(), layers.end());
    return layers;
}

TEST_F(FighterViewTest, GivenCastEffects_ThenGroundEffectsDrawUnderFightersAndFlyingBulletsOverThem) {
    const int fighter = Layers(*Monster(EntityType::Enemy, {0, 0}).Object()).back();
    struct Case {
        const char* templatePath;
        bool onTheGround;
    };
    for (const Case& c : {Case{"Prefab/WarningFX/warn_circle", true}, Case{"Prefab/WarningFX/warn_line", true},
                          Case{"Prefab/BulletItem/bl_quake", true}, Case{"Prefab/BulletItem/bl_summon", true},
                          Case{"Prefab/BulletItem/bl_arrow", false}, Case{"Prefab/BulletItem/bl_feijian", false},
                          Case{"Prefab/BulletItem/bl_bone", false}, Case{"Prefab/BulletItem/bl_venom", false}}) {
        engine::Node* effect = ResSvc::Instance->LoadTemplate(c.templatePath, true);
        ASSERT_NE(effect, nullptr) << c.templatePath;
        const std::vector<int> layers = Layers(*effect);
        ASSERT_FALSE(layers.empty()) << c.templatePath;
        if (c.onTheGround) {
            EXPECT_LT(layers.back(), fighter) << c.templatePath;
        } else {
            EXPECT_GT(layers.front(), fighter) << c.templatePath;
        }
    }
}

}  // namespace
}  // namespace battletest
