// Sampling animation clips: linear and step tracks, wrapping and holding,
// tracks on child nodes, and clip files that say something wrong.
#include <gtest/gtest.h>

#include "engine/anim/AnimClip.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/unit/engine/anim/AnimTestSupport.h"

using namespace engine;

namespace {

// Samples clips parsed from inline JSON onto a small node tree and compares the transforms,
// colours, pictures and active flags that come out. WrapTime turns elapsed time into a time inside
// the clip, and Apply then writes the value of each track at that time to the node its path names,
// counted from the node passed in. The shared clip fits the tree the fixture builds, so its paths
// and the constructor have to change together. Bad input shows up in two ways: Parse throws a
// ContentError, while Load logs an error and returns null.
const char* kClip = R"({
  "length": 1, "loop": true,
  "tracks": [
    {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 4]}]},
    {"property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [3, 1]}]},
    {"property": "rotation", "keys": [{"time": 0.5, "value": 0}, {"time": 1, "value": 90}]},
    {"property": "color", "keys": [{"time": 0, "value": "#000000ff"}, {"time": 1, "value": "#ffffff00"}]},
    {"property": "sprite", "keys": [{"time": 0, "value": "Anim/SpiritFlame_0"}, {"time": 0.5, "value": "Anim/SpiritFlame_1"}]},
    {"path": "Child/Sub", "property": "position", "keys": [{"time": 0, "value": [10, 0]}, {"time": 1, "value": [20, 0]}]},
    {"path": "Child/Sub", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}
  ]
})";

class AnimClipTest : public engine::testing::AnimTest {
protected:
    // The body runs after the member initializers below, so this assignment to sub replaces its
    // nullptr. The z of 5 is a marker: the position track holds two numbers per key, and the
    // sampling test checks that z comes through untouched.
    AnimClipTest() {
        root.SetLocalPosition({0, 0, 5});
        sub = &root.CreateChild("Child").CreateChild("Sub");
    }
    AnimClip clip = AnimClip::Parse("Anim/Test", nlohmann::json::parse(kClip));
    // The base class has built the app by now, so the world exists. sprite below is initialized
    // from root and must stay declared after it.
    Node& root = GetWorld().CreateNode("Root");
    SpriteRenderer& sprite = root.Add<SpriteRenderer>();
    Node* sub = nullptr;
};

// The expected state after one sample. grey stands for two channels: the color track runs from
// #000000ff to #ffffff00, so red equals grey while alpha is 1 - grey.
struct SampleCase {
    float elapsed;
    bool loop;
    float x, y, scaleX, rotation, grey;
    const char* picture;
    float subX;
    bool subActive;
};

TEST_F(AnimClipTest, GivenClip_WhenSampledAcrossTime_ThenLinearTracksBlendStepTracksHoldAndTheEndWrapsOrHolds) {
    // At 0.75 the position is (2 * 0.75, 4 * 0.75) = (1.5, 3). The first rotation key is at 0.5,
    // so the blend there is (0.75 - 0.5) / 0.5 = 0.5, which gives 45 degrees; before 0.5 the
    // rotation holds that key's 0. The row at exactly 0.5 shows that a step track switches at its
    // key's time, not after it.
    const SampleCase cases[] = {
        {0.0f, true, 0, 0, 1, 0, 0, "Anim/SpiritFlame_0", 10, true},
        {0.25f, true, 0.5f, 1, 1.5f, 0, 0.25f, "Anim/SpiritFlame_0", 12.5f, true},
        {0.5f, true, 1, 2, 2, 0, 0.5f, "Anim/SpiritFlame_1", 15, false},
        {0.75f, true, 1.5f, 3, 2.5f, 45, 0.75f, "Anim/SpiritFlame_1", 17.5f, false},
        {1.25f, true, 0.5f, 1, 1.5f, 0, 0.25f, "Anim/SpiritFlame_0", 12.5f, true},   // wrapped
        {1.25f, false, 2, 4, 3, 90, 1, "Anim/SpiritFlame_1", 20, false},             // held at the end
        {7.0f, false, 2, 4, 3, 90, 1, "Anim/SpiritFlame_1", 20, false},
    };
    // The rows share one tree and their order matters: the wrapped 1.25 row must turn Sub back on
    // and restore the first picture after the 0.75 row left them changed. It also proves that
    // tracks still reach a node that is inactive.
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "elapsed " << c.elapsed << (c.loop ? " looping" : " once"));
        // The loop flag comes from the row, not from the clip, which says it loops. An elapsed
        // 1.25 becomes 0.25 when looping and 1 when not.
        clip.Apply(root, clip.WrapTime(c.elapsed, c.loop));
        EXPECT_NEAR(root.LocalPosition().x, c.x, 1e-4);
        EXPECT_NEAR(root.LocalPosition().y, c.y, 1e-4);
        EXPECT_EQ(root.LocalPosition().z, 5);  // only x and y are animated
        EXPECT_NEAR(root.LocalScale().x, c.scaleX, 1e-4);
        EXPECT_NEAR(root.LocalScale().y, 1, 1e-4);
        EXPECT_NEAR(root.LocalRotation(), c.rotation, 1e-3);
        EXPECT_NEAR(sprite.Color.r, c.grey, 1e-4);
        EXPECT_NEAR(sprite.Color.a, 1 - c.grey, 1e-4);
        EXPECT_EQ(sprite.SpritePath, c.picture);
        EXPECT_NEAR(sub->LocalPosition().x, c.subX, 1e-4);
        EXPECT_EQ(sub->ActiveSelf(), c.subActive);
    }
    // An assert, because the next line dereferences the texture. The last row leaves SpiritFlame_1
    // as the picture.
    ASSERT_NE(sprite.SpriteTexture(), nullptr);
    EXPECT_EQ(sprite.SpriteTexture()->Width(), 128);
}

TEST_F(AnimClipTest, GivenAlphaTrack_WhenApplied_ThenOnlyAlphaChanges) {
    // Neither length nor loop is given, so the checks below see the defaults: the last key's time
    // and no looping.
    const AnimClip fade = AnimClip::Parse("Anim/Fade", nlohmann::json::parse(
        R"({"tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 2, "value": 0}]}]})"));
    sprite.Color = Color::Hex(0x336699);
    EXPECT_FLOAT_EQ(fade.Length(), 2);  // from the last key
    EXPECT_FALSE(fade.Loop());
    fade.Apply(root, 0.5f);
    // Alpha at 0.5 s of 2 s is 1 - 0.5 / 2 = 0.75. The comparison covers the whole colour, so a
    // changed red, green or blue would fail too.
    EXPECT_EQ(sprite.Color, Color::Hex(0x336699, 0.75f));
}

TEST_F(AnimClipTest, GivenAlphaAndSpriteTracks_WhenAppliedToUiGraphics_ThenPicturesAndTextsFadeToo) {
    // This local clip hides the fixture's member of the same name.
    const AnimClip clip = AnimClip::Parse("Anim/UiFade", nlohmann::json::parse(R"({"tracks": [
        {"path": "Picture", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 2, "value": 0}]},
        {"path": "Picture", "property": "sprite", "keys": [{"time": 0, "value": "UI/Icon/dan_red"}]},
        {"path": "Label", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 1}]}]})"));
    Image& picture = root.CreateChild("Picture").Add<Image>();
    Text& label = root.CreateChild("Label").Add<Text>();
    label.SetColor(Color::Hex(0xffe9a8));
    // 1.5 s is three quarters of the way: the picture fades to 0.25 and the label rises to 0.75.
    // The single sprite key at 0 is still in force this late.
    clip.Apply(root, 1.5f);
    EXPECT_NEAR(picture.GetColor().a, 0.25f, 1e-4);
    EXPECT_EQ(picture.SpritePath, "UI/Icon/dan_red");
    EXPECT_NEAR(label.GetColor().a, 0.75f, 1e-4);
    EXPECT_NEAR(label.GetColor().r, 1.0f, 1e-4) << "only the alpha changes";
}

TEST_F(AnimClipTest, GivenTrackOnMissingNode_WhenAppliedTwice_ThenOtherTracksApplyAndOneWarning) {
    // The track with the missing node comes first, so the root would keep its rotation if Apply
    // gave up there.
    const AnimClip partial = AnimClip::Parse("Anim/Partial", nlohmann::json::parse(R"({"tracks": [
        {"path": "Nobody", "property": "rotation", "keys": [{"time": 0, "value": 30}]},
        {"property": "rotation", "keys": [{"time": 0, "value": 60}]}]})"));
    LogCapture log;
    partial.Apply(root, 0);
    // The second pass repeats the miss but must not log it again, otherwise a clip played over
    // many frames would flood the log.
    partial.Apply(root, 0);
    EXPECT_EQ(root.LocalRotation(), 60);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no node 'Nobody'", LogLevel::Warn));
}

TEST_F(AnimClipTest, GivenBadClipText_WhenParsed_ThenContentErrorNamesTheProblem) {
    // Each pair is a clip text and a fragment its error message must contain. The texts are valid
    // JSON on purpose: ExpectContentError parses them before Parse sees them and catches only
    // ContentError.
    const std::pair<const char*, const char*> cases[] = {
        {R"([1, 2])", "must be an object"},
        {R"({"tracks": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]})", "property: expected one of sprite, position"},
        {R"({"tracks": [{"property": "alpha", "keys": []}]})", "non-empty list"},
        {R"({"tracks": [{"property": "alpha", "keys": [{"time": 1, "value": 1}, {"time": 0.5, "value": 0}]}]})",
         "in order"},
        {R"({"tracks": [{"property": "position", "keys": [{"time": 0, "value": 3}]}]})", "tracks[0].keys[0].value"},
        {R"({"tracks": [{"property": "sprite", "keys": [{"time": 0, "value": {"frame": 2}}]}]})", "a picture path"},
        {R"({"length": -1, "tracks": []})", "must not be negative"},
    };
    for (const auto& [text, message] : cases)
        engine::testing::ExpectContentError(text, message, [](const nlohmann::json& j) { AnimClip::Parse("Anim/Bad", j); });
}

TEST_F(AnimClipTest, GivenClipFiles_WhenLoaded_ThenParsedOnceAndMissingOrBrokenGiveNullWithOneError) {
    // WriteContent appends .json, so this becomes Anim/Blink.anim.json, the file that Load finds
    // under the name Anim/Blink.
    WriteContent("Anim/Blink.anim", R"({"loop": true, "tracks": [{"property": "alpha", "keys": [{"time": 0.3, "value": 0}]}]})");
    WriteContent("Anim/Broken.anim", R"({"tracks": [)");
    const auto blink = AnimClip::Load("Anim/Blink");
    ASSERT_NE(blink, nullptr);
    // The same pointer again means the second Load reused the parsed clip.
    EXPECT_EQ(AnimClip::Load("Anim/Blink"), blink);
    EXPECT_EQ(blink->Name(), "Blink");
    EXPECT_TRUE(blink->Loop());

    LogCapture log;
    EXPECT_EQ(AnimClip::Load("Anim/Broken"), nullptr);
    EXPECT_EQ(AnimClip::Load("Anim/Broken"), nullptr);
    EXPECT_EQ(AnimClip::Load("Anim/Nothing"), nullptr);
    // Three failed loads give two lines, because the second try at Broken stays silent.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("Broken.anim.json: not JSON", LogLevel::Error));
    EXPECT_TRUE(log.Contains("missing animation clip: Anim/Nothing.anim.json", LogLevel::Error));
}

}  // namespace
