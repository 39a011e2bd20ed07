// The shipped animation content and the registered components: a template
// names SpriteRenderer, Animator and AnimationPlayer with their fields, the
// spirit flame's controller runs its idle and run clips, and every battle
// fighter's controller strikes, returns and dies over generated frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/unit/engine/anim/AnimTestSupport.h"

using namespace engine;

namespace {

// Checks the animation content from three sides: a template's JSON becomes component fields, the
// clip and controller files load without a log line, and a controller driven by parameters changes
// state as frames pass. The constructor registers the component types first, because the templates
// name them by string. Tests set Animator parameters and then run frames, since a change of state
// shows after a frame has run; one frame is 0.02 s. The fighter tests build on this fixture and
// run once for each name in kFighters.
class AnimContentTest : public engine::testing::AnimTest {
protected:
    AnimContentTest() { RegisterAnimComponents(); }
};

// The fields differ from one another so that a mix-up would show. The child has a SpriteRenderer
// of its own with just a picture, so the checks on size, pivot and sorting would fail if Get on
// the root returned the child's.
const char* kFlameTemplate = R"({
  "name": "Flame",
  "children": [{"name": "Label", "components": [{"type": "SpriteRenderer", "sprite": "Anim/SpiritFlame_0"}]}],
  "components": [
    {"type": "SpriteRenderer", "sprite": "Anim/SpiritFlame_0", "color": "#ffffffc0", "flipX": true,
     "size": [2, 2], "pivot": [0.5, 0], "sortingLayer": "Effects", "sortingOrder": 3, "ySort": true,
     "pixelsPerUnit": 64},
    {"type": "Animator", "controller": "Anim/SpiritFlame", "speed": 1},
    {"type": "AnimationPlayer", "clips": ["Anim/TipsShowAni", "Anim/ShowDamageText"]}
  ]
})";

TEST_F(AnimContentTest, GivenTemplateWithAnimComponents_WhenInstantiated_ThenFieldsAreSetAndTheFlameRuns) {
    // Opened before the template is parsed, so that a complaint from parsing, instantiating or
    // playing reaches the check at the end.
    LogCapture log;
    const auto asset = TemplateAsset::Parse("Prefab/Test/Flame", kFlameTemplate);
    Node* flame = T()->Instantiate(*asset);
    ASSERT_NE(flame, nullptr);
    const auto* sprite = flame->Get<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Color, Color::Hex(0xffffff, 0xc0 / 255.0f));
    EXPECT_TRUE(sprite->FlipX);
    EXPECT_EQ(sprite->Size, (Vec2{2, 2}));
    EXPECT_EQ(sprite->Pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(sprite->SortingLayer(), "Effects");
    // This 3 belongs to the layer named Effects. The 3 on the next line is the template's
    // sortingOrder, and the two agree by chance.
    EXPECT_EQ(sprite->SortingLayerIndex(), 3);
    EXPECT_EQ(sprite->SortingOrder, 3);
    EXPECT_TRUE(sprite->YSort);
    EXPECT_EQ(sprite->PixelsPerUnit, 64);
    ASSERT_NE(sprite->SpriteTexture(), nullptr);

    Animator* animator = flame->Get<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    T().Frames(5);  // 0.1 s: the second idle frame
    EXPECT_EQ(sprite->SpritePath, "Anim/SpiritFlame_1");
    animator->SetBool("Run", true);
    // The parameter alone changes nothing until a frame runs. This frame enters Run at the start
    // of its clip, so the five after it are 0.1 s into the clip: 0.1 / 0.05 = 2, the picture with
    // index 2.
    T().Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Run");
    T().Frames(5);  // 0.1 s of the run clip: frames every 0.05 s
    EXPECT_EQ(sprite->SpritePath, "Anim/SpiritFlame_2");
    EXPECT_GT(flame->LocalScale().y, 1.15f);
    animator->SetBool("Run", false);
    T().Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(flame->LocalScale().y, 1);  // the idle clip sets the scale back

    AnimationPlayer* player = flame->Get<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    // The template lists Anim/ShowDamageText, but Play takes the name without its folder.
    EXPECT_TRUE(player->Play("ShowDamageText"));
    EXPECT_TRUE(player->Play("TipsShowAni"));
    // The macro evaluates the streamed message just when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(AnimContentTest, GivenEveryShippedClipAndController_WhenLoaded_ThenEachParsesWithoutComplaint) {
    LogCapture log;
    int files = 0;
    for (const std::string& root : T()->GetResources().Roots()) {
        const std::filesystem::path folder = std::filesystem::path(root) / "Anim";
        // A root need not have an Anim folder, for example the empty private one of this test, and
        // directory_iterator throws on a missing path.
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // Turns a file name into the name Load expects: SpiritFlame.controller.json becomes
            // Anim/SpiritFlame. Call it after ends_with has matched, because the subtraction is
            // unsigned and would wrap for a name shorter than the suffix.
            const auto cut = [&](std::string_view suffix) { return "Anim/" + name.substr(0, name.size() - suffix.size()); };
            if (name.ends_with(".anim.json")) {
                EXPECT_NE(AnimClip::Load(cut(".anim.json")), nullptr) << name;
                ++files;
            } else if (name.ends_with(".controller.json")) {
                EXPECT_NE(AnimController::Load(cut(".controller.json")), nullptr) << name;
                ++files;
            }
        }
    }
    // Without a lower bound the test would pass when no folder was found and nothing was loaded.
    EXPECT_GE(files, 5);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// Each name is used both for the controller Anim/<name> and for the picture folder
// Art/Sprite/<name>. A name added here goes through the clip checks and the whole
// FighterAnimatorTest.
const char* const kFighters[] = {"m_wolf",     "m_spider",   "m_wolfking",    "m_shanxiao", "m_imp",
                                 "m_snowwolf", "m_spiritfox", "m_python",     "m_jiao",     "m_spiderqueen",
                                 "m_skeleton", "m_boneking",  "m_shuiyao",    "m_fengzu",   "player_boy",
                                 "player_girl"};

// Every picture a clip's sprite tracks name must be one the generator made.
void ExpectSpritesExist(const Resources& resources, const AnimClip& clip) {
    // The count makes a clip with no sprite keys fail, where the loop alone would pass without
    // checking a thing.
    int sprites = 0;
    for (const AnimClip::Track& track : clip.Tracks())
        for (const SpriteFrameRef& sprite : track.sprites) {
            EXPECT_TRUE(resources.Resolve(sprite.path, {".png"})) << clip.Path() << " names " << sprite.path;
            ++sprites;
        }
    EXPECT_GT(sprites, 0) << clip.Path();
}

TEST_F(AnimContentTest, GivenEveryBattleClipAndController_WhenLoaded_ThenTheyHoldTheirStatesOverGeneratedFrames) {
    LogCapture log;
    struct Expected {
        const char* state;
        float length;
        bool loops;
        size_t frames;
    };
    // Every fighter must match this table. Other numbers in this file depend on it: the strike
    // test's frame counts rest on the 0.4 s of Attack, and its last picture, die_4, is the fifth
    // of Die's five frames.
    const Expected states[] = {{"Idle", 0.8f, true, 4}, {"Run", 0.5f, true, 6}, {"Attack", 0.4f, false, 5},
                               {"Die", 0.6f, false, 5}};
    for (const char* fighter : kFighters) {
        SCOPED_TRACE(fighter);
        const auto controller = AnimController::Load(std::string("Anim/") + fighter);
        ASSERT_NE(controller, nullptr);
        for (const char* param : {"Run", "Action", "Attack", "Die", "Blend"}) EXPECT_TRUE(controller->FindParam(param)) << param;
        for (const Expected& e : states) {
            const std::optional<size_t> index = controller->FindState(e.state);
            // The asserts guard the dereferences that follow. They leave the test at once, so one
            // broken fighter hides the results of those after it.
            ASSERT_TRUE(index) << e.state;
            const AnimState& state = controller->States()[*index];
            ASSERT_NE(state.clip, nullptr) << e.state;
            EXPECT_FLOAT_EQ(state.clip->Length(), e.length) << e.state;
            EXPECT_EQ(state.Loops(), e.loops) << e.state;
            // Exactly one track, which also makes the index 0 on the next line valid.
            ASSERT_EQ(state.clip->Tracks().size(), 1u) << e.state;
            EXPECT_EQ(state.clip->Tracks()[0].sprites.size(), e.frames) << e.state;
            ExpectSpritesExist(T()->GetResources(), *state.clip);
        }
    }
    for (const char* effect : {"Anim/fx_slash", "Anim/fx_cast", "Anim/warn_circle"}) {
        const auto clip = AnimClip::Load(effect);
        ASSERT_NE(clip, nullptr) << effect;
        // The effects play once and end, unlike Idle and Run.
        EXPECT_FALSE(clip->Loop()) << effect;
        ExpectSpritesExist(T()->GetResources(), *clip);
    }
    EXPECT_FLOAT_EQ(AnimClip::Load("Anim/warn_circle")->Length(), 1.0f);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// AnimContentTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class FighterAnimatorTest : public AnimContentTest, public ::testing::WithParamInterface<const char*> {
protected:
    // This is SetUp and not a constructor because ASSERT macros return from the function, which a
    // constructor does not allow.
    void SetUp() override {
        const auto asset = TemplateAsset::Parse("Prefab/Test/Fighter", R"({"name": "Fighter", "components": [
            {"type": "SpriteRenderer"}, {"type": "Animator", "controller": "Anim/)" + std::string(GetParam()) + R"("}]})");
        Node* fighter = T()->Instantiate(*asset);
        ASSERT_NE(fighter, nullptr);
        m_Animator = fighter->Get<Animator>();
        m_Sprite = fighter->Get<SpriteRenderer>();
        ASSERT_NE(m_Animator, nullptr);
    }
    // Frame("attack", 0) for m_wolf gives Art/Sprite/m_wolf/attack_0. The picture names are in
    // lower case, unlike the controller's state names.
    std::string Frame(const char* state, int index) const {
        return "Art/Sprite/" + std::string(GetParam()) + "/" + state + "_" + std::to_string(index);
    }

    Animator* m_Animator = nullptr;
    SpriteRenderer* m_Sprite = nullptr;
};

TEST_P(FighterAnimatorTest, GivenFighter_WhenItStrikesRunsAndDies_ThenItsStatesFollowAndDeathHoldsTheLastFrame) {
    EXPECT_EQ(m_Animator->CurrentState(), "Idle");
    // A strike needs the trigger together with a suitable Action. The integer keeps its value
    // between strikes, while the trigger has to be set again for each one.
    m_Animator->SetInt("Action", 1);
    m_Animator->SetTrigger("Attack");
    T().Frames(1);
    EXPECT_EQ(m_Animator->CurrentState(), "Attack");
    EXPECT_EQ(m_Sprite->SpritePath, Frame("attack", 0));
    T().Frames(25);  // 0.5 s: the 0.4 s strike has ended
    EXPECT_EQ(m_Animator->CurrentState(), "Idle");

    // The end of a cast (action -1 with the trigger) cuts a strike short and starts none.
    m_Animator->SetTrigger("Attack");
    T().Frames(3);
    EXPECT_EQ(m_Animator->CurrentState(), "Attack");
    m_Animator->SetInt("Action", -1);
    m_Animator->SetTrigger("Attack");
    T().Frames(1);
    // Idle after a single frame shows both halves: the running strike was left, and the new
    // trigger did not start another.
    EXPECT_EQ(m_Animator->CurrentState(), "Idle");
    // Action would stay at -1 and block the strikes below, so it is put back.
    m_Animator->SetInt("Action", 1);

    m_Animator->SetBool("Run", true);
    T().Frames(1);
    EXPECT_EQ(m_Animator->CurrentState(), "Run");
    m_Animator->SetTrigger("Attack");
    T().Frames(1);
    EXPECT_EQ(m_Animator->CurrentState(), "Attack");
    T().Frames(10);  // still striking: running does not cut it short
    EXPECT_EQ(m_Animator->CurrentState(), "Attack");
    // 10 + 15 frames make 0.5 s, past the 0.4 s strike. Run is still true, so the fighter ends up
    // running and not idle.
    T().Frames(15);
    EXPECT_EQ(m_Animator->CurrentState(), "Run");

    m_Animator->SetTrigger("Die");
    T().Frames(1);
    EXPECT_EQ(m_Animator->CurrentState(), "Die");
    m_Animator->SetTrigger("Attack");
    m_Animator->SetTrigger("Die");
    // Die lasts 0.6 s, so after 1 s the clip is over. Both triggers were set while dying and must
    // neither change the state nor restart the clip, which would show an earlier picture.
    T().Frames(50);  // 1 s: the dead neither strike nor die again
    EXPECT_EQ(m_Animator->CurrentState(), "Die");
    EXPECT_EQ(m_Sprite->SpritePath, Frame("die", 4));
}

INSTANTIATE_TEST_SUITE_P(EveryFighter, FighterAnimatorTest, ::testing::ValuesIn(kFighters));

}  // namespace
