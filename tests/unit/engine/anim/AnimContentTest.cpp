// The shipped animation content and the registered components: a template
// names SpriteRenderer, Animator and AnimationPlayer with their fields, and
// the spirit flame's controller runs its idle and run clips.
#include <gtest/gtest.h>

#include <filesystem>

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

// Registers the animation components before any test body runs, because the template refers to
// them by type name.
class AnimContentTest : public engine::testing::AnimTest {
protected:
    AnimContentTest() { RegisterAnimComponents(); }
};

const char* kFlameTemplate = R"({
  "name": "Flame",
  "components": [
    {"type": "SpriteRenderer", "sprite": "Anim/SpiritFlame_0", "color": "#ffffffc0", "flipX": true,
     "size": [2, 2], "pivot": [0.5, 0], "sortingLayer": "Effects", "sortingOrder": 3, "ySort": true,
     "pixelsPerUnit": 64},
    {"type": "Animator", "controller": "Anim/SpiritFlame", "speed": 1},
    {"type": "AnimationPlayer", "clips": ["Anim/TipsShowAni", "Anim/ShowDamageText"]}
  ]
})";

TEST_F(AnimContentTest, GivenTemplateWithAnimComponents_WhenInstantiated_ThenFieldsAreSetAndTheFlameRuns) {
    // Opened before the parse, so the check at the end covers parsing, instantiating, running and
    // playing alike.
    LogCapture log;
    const auto asset = TemplateAsset::Parse("Prefab/Test/Flame", kFlameTemplate);
    Node* flame = T()->Instantiate(*asset);
    ASSERT_NE(flame, nullptr);
    const auto* sprite = flame->Get<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // The last two digits of the template's colour are alpha: 0xc0 is 192, and 192 / 255 is about
    // 0.753.
    EXPECT_EQ(sprite->Color, Color::Hex(0xffffff, 0xc0 / 255.0f));
    EXPECT_TRUE(sprite->FlipX);
    EXPECT_EQ(sprite->Size, (Vec2{2, 2}));
    EXPECT_EQ(sprite->Pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(sprite->SortingLayer(), "Effects");
    // The template gives the layer by name and the index follows from it. That the sorting order
    // is 3 too is a coincidence of values; they are separate fields.
    EXPECT_EQ(sprite->SortingLayerIndex(), 3);
    EXPECT_EQ(sprite->SortingOrder, 3);
    EXPECT_TRUE(sprite->YSort);
    EXPECT_EQ(sprite->PixelsPerUnit, 64);
    ASSERT_NE(sprite->SpriteTexture(), nullptr);

    Animator* animator = flame->Get<Animator>();
    ASSERT_NE(animator, nullptr);
    // The first state is already set before a single frame has run.
    EXPECT_EQ(animator->CurrentState(), "Idle");
    T().Frames(5);  // 0.1 s: the second idle frame
    EXPECT_EQ(sprite->SpritePath, "Anim/SpiritFlame_1");
    animator->SetBool("Run", true);
    // The animator gets one frame to act on the parameter before its state is read.
    T().Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Run");
    // Five frames of 0.02 s make 0.1 s, and 0.1 / 0.05 = 2 steps lead from picture 0 to picture 2.
    T().Frames(5);  // 0.1 s of the run clip: frames every 0.05 s
    EXPECT_EQ(sprite->SpritePath, "Anim/SpiritFlame_2");
    EXPECT_GT(flame->LocalScale().y, 1.15f);
    animator->SetBool("Run", false);
    T().Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(flame->LocalScale().y, 1);  // the idle clip sets the scale back

    AnimationPlayer* player = flame->Get<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    // Clips are played by the last part of their path, so Anim/ShowDamageText answers to
    // ShowDamageText.
    EXPECT_TRUE(player->Play("ShowDamageText"));
    EXPECT_TRUE(player->Play("TipsShowAni"));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(AnimContentTest, GivenEveryShippedClipAndController_WhenLoaded_ThenEachParsesWithoutComplaint) {
    LogCapture log;
    int files = 0;
    for (const std::string& root : T()->GetResources().Roots()) {
        const std::filesystem::path folder = std::filesystem::path(root) / "Anim";
        if (!std::filesystem::is_directory(folder)) continue;
        // Not recursive: only files directly in Anim are tried, and those with other endings are
        // passed over uncounted.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // Load takes the path without its ending, so SpiritFlame.controller.json becomes
            // Anim/SpiritFlame. The name must end in the given suffix, or the subtraction could
            // wrap around; both calls sit behind an ends_with check.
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
    // Without a minimum the test would pass with no file loaded, for example when no root has an
    // Anim folder.
    EXPECT_GE(files, 5);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

}  // namespace
