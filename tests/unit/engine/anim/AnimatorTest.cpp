// The animator's state machine driven by whole app frames (0.02 s each):
// conditions of every kind, triggers, "Any State", exit time, Play, speed,
// unknown parameters; and the single-clip AnimationPlayer.
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentError.h"
#include "engine/core/Log.h"
#include "tests/unit/engine/anim/AnimTestSupport.h"

using namespace engine;

namespace {

// Checks the animator's state machine and the single-clip player against small clips written as
// JSON. The fixture writes two clips and this controller into the content folder, then wakes an
// animator on a node called Hero. Tests set parameters, run frames and read back the state name,
// the state time and the node's position or rotation. A frame moves the current state on before it
// looks at transitions, so a state entered in a frame shows time 0 at the end of it. Frame counts
// in the tests are worked out from that order.
const char* kController = R"({
  "parameters": [
    {"name": "Run", "type": "bool"},
    {"name": "Level", "type": "int", "default": 0},
    {"name": "Blend", "type": "float", "default": 0.25},
    {"name": "Attack", "type": "trigger"},
    {"name": "Die", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Dead", "clip": "Anim/Once"},
    {"name": "Idle", "clip": "Anim/Loop"},
    {"name": "Run", "clip": "Anim/Loop"},
    {"name": "Two", "clip": "Anim/Loop"},
    {"name": "Many", "clip": "Anim/Loop"},
    {"name": "Blended", "clip": "Anim/Loop"},
    {"name": "Attack", "clip": "Anim/Once", "speed": 2},
    {"name": "Looped", "clip": "Anim/Once", "loop": true}
  ],
  "transitions": [
    {"from": "Any State", "to": "Attack", "conditions": [{"param": "Attack", "mode": "If"}]},
    {"from": "Any State", "to": "Dead", "canTransitionToSelf": false, "conditions": [{"param": "Die"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"param": "Run", "mode": "If"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"param": "Run", "mode": "IfNot"}]},
    {"from": "Idle", "to": "Two", "conditions": [{"param": "Level", "mode": "Equals", "value": 2}]},
    {"from": "Idle", "to": "Many", "conditions": [{"param": "Level", "mode": "Greater", "value": 5},
                                                  {"param": "Run", "mode": "IfNot"}]},
    {"from": "Two", "to": "Idle", "conditions": [{"param": "Level", "mode": "NotEqual", "value": 2}]},
    {"from": "Many", "to": "Idle", "conditions": [{"param": "Level", "mode": "Less", "value": 6}]},
    {"from": "Idle", "to": "Blended", "conditions": [{"param": "Blend", "mode": "Greater", "value": 0.5}]},
    {"from": "Attack", "to": "Idle", "hasExitTime": true}
  ]
})";

class AnimatorTest : public engine::testing::AnimTest {
protected:
    void Frames(int n) { T().Frames(n); }

    // A looping 0.5 s clip that turns the node and a one-shot 0.2 s clip
    // that moves it; the animator is woken with its controller path set.
    Animator& Build() {
        // The rotation rises by 100 per second, so 10 frames of 0.02 s at speed 1 give 20. Tests
        // read progress from the angle this way.
        WriteContent("Anim/Loop.anim", R"({"length": 0.5, "loop": true,
            "tracks": [{"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 50}]}]})");
        // The node moves 10 units per second along x, or 0.2 per frame at speed 1. With no "loop"
        // key the clip runs once.
        WriteContent("Anim/Once.anim", R"({"length": 0.2,
            "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.2, "value": [2, 0]}]}]})");
        WriteContent("Anim/Hero.controller", kController);
        // The node sleeps while the component is added, so the animator does not wake before
        // ControllerPath is filled in. The content files must also exist by then, as waking puts
        // the animator in its default state.
        hero.SetActive(false);
        Animator& a = hero.Add<Animator>();
        a.ControllerPath = "Anim/Hero";
        hero.SetActive(true);
        return a;
    }

    Node& hero = GetWorld().CreateNode("Hero");
    // Build uses hero, and members are initialised in the order they are declared, so this line
    // has to stay below hero.
    Animator& animator = Build();
};

// No frame is run here: waking alone must load the controller. "Idle" is the second state listed,
// so falling back to the first one, "Dead", would be noticed.
TEST_F(AnimatorTest, GivenController_WhenAwake_ThenDefaultStateAndDefaultsAreSet) {
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_FALSE(animator.GetBool("Run"));
    EXPECT_EQ(animator.GetInt("Level"), 0);
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 0.25f);
    EXPECT_TRUE(animator.IsPlaying());
}

TEST_F(AnimatorTest, GivenBool_WhenSetAndCleared_ThenStateFollowsOnTheNextFrame) {
    animator.SetBool("Run", true);
    EXPECT_EQ(animator.CurrentState(), "Idle");  // evaluated in Update
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Run");
    EXPECT_TRUE(animator.GetBool("Run"));
    animator.SetBool("Run", false);
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

// The steps build on each other, as each starts from the state the last one left. A frame takes
// one transition at most: going from {6, true} to {6, false} leads from Run to Idle, and the same
// values need a second frame to reach Many. "Greater" is strict, so a Blend of exactly 0.5 stays
// in Idle while 0.75 moves on.
TEST_F(AnimatorTest, GivenNumberConditions_WhenParametersChange_ThenEveryConditionOfATransitionMustHold) {
    struct Step { int level; bool run; float blend; const char* state; };
    const Step steps[] = {
        {1, false, 0.25f, "Idle"},  {2, false, 0.25f, "Two"},  {2, false, 0.25f, "Two"},
        {3, false, 0.25f, "Idle"},  {6, true, 0.25f, "Run"},   // Many also needs Run off
        {6, false, 0.25f, "Idle"},  {6, false, 0.25f, "Many"}, {5, false, 0.25f, "Idle"},
        {0, false, 0.5f, "Idle"},   {0, false, 0.75f, "Blended"},
    };
    for (const Step& s : steps) {
        animator.SetInt("Level", s.level);
        animator.SetBool("Run", s.run);
        animator.SetFloat("Blend", s.blend);
        Frames(1);
        EXPECT_EQ(animator.CurrentState(), s.state) << "level " << s.level << " run " << s.run << " blend " << s.blend;
    }
}

// A trigger stays set until a transition takes it or ResetTrigger clears it. The Run bool is left
// on throughout, otherwise the Run state would fall back to Idle and hide the result.
TEST_F(AnimatorTest, GivenTrigger_WhenATransitionUsesIt_ThenItIsConsumedOnce) {
    animator.SetBool("Run", true);
    Frames(1);
    animator.SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Attack");  // from Run through "Any State"
    // Leaves Attack by hand before its exit time. Had the trigger still been set, the next frame
    // would enter Attack again through "Any State".
    animator.Play("Run");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Run");  // the trigger was used up

    animator.SetTrigger("Attack");
    animator.ResetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Run");
}

TEST_F(AnimatorTest, GivenAnyStateTransition_WhenItTargetsTheCurrentState_ThenItRestartsUnlessSelfIsRefused) {
    animator.SetTrigger("Attack");
    Frames(3);
    // One frame entered the state and two moved it on, so this is above 0 and a restart can be
    // told from it.
    const float played = animator.StateTime();
    animator.SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Attack");
    EXPECT_LT(animator.StateTime(), played);  // re-entered

    animator.SetTrigger("Die");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Dead");
    animator.SetTrigger("Die");
    // Dead was entered at time 0, so three frames of 0.02 s give 0.06. A restart in the first of
    // them would leave 0.04.
    Frames(3);
    EXPECT_EQ(animator.CurrentState(), "Dead");
    EXPECT_NEAR(animator.StateTime(), 0.06f, 1e-5);  // not restarted
}

// The Attack transition has an exit time and no conditions, so the end of the clip alone must fire
// it, in the very frame that reaches the end.
TEST_F(AnimatorTest, GivenExitTime_WhenTheOneShotClipEnds_ThenItReturnsToIdleAndNotBefore) {
    animator.SetTrigger("Attack");
    Frames(1);  // enters Attack at time 0
    ASSERT_EQ(animator.CurrentState(), "Attack");
    // The 0.2 s clip at state speed 2 lasts 0.1 s = 5 frames.
    Frames(4);
    EXPECT_EQ(animator.CurrentState(), "Attack");
    EXPECT_TRUE(animator.IsPlaying());
    // Four frames at state speed 2 reach 0.16 s in the clip, and 0.16 / 0.2 of the way to x = 2 is
    // 1.6.
    EXPECT_NEAR(hero.LocalPosition().x, 1.6f, 1e-4);
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

// Dead has no transition of its own leading out, so the animator stays there after the clip ends.
// Ten frames make exactly the 0.2 s of the clip, which leaves x at its last key, 2.
TEST_F(AnimatorTest, GivenOneShotState_WhenItsClipEnds_ThenItHoldsTheLastValuesAndStopsPlaying) {
    animator.Play("Dead");
    Frames(10);
    EXPECT_EQ(animator.CurrentState(), "Dead");
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_NEAR(hero.LocalPosition().x, 2, 1e-5);

    animator.Play("Looped");  // the state's loop flag overrides the clip's
    Frames(15);
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_NEAR(hero.LocalPosition().x, 1, 1e-4);  // 0.3 s = 0.1 s into the second loop
}

// Play takes effect inside the call: state time and rotation are both back at 0 before another
// frame runs. An unknown name returns false with a warning and leaves the current state alone.
TEST_F(AnimatorTest, GivenPlay_WhenCalled_ThenTheStateStartsAtOnceFromItsBeginning) {
    Frames(10);
    EXPECT_NEAR(hero.LocalRotation(), 20, 1e-3);
    EXPECT_TRUE(animator.Play("Idle"));
    EXPECT_EQ(animator.StateTime(), 0);
    EXPECT_EQ(hero.LocalRotation(), 0);  // applied without waiting for a frame

    LogCapture log;
    EXPECT_FALSE(animator.Play("Fly"));
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_TRUE(log.Contains("no state 'Fly'", LogLevel::Warn));
}

TEST_F(AnimatorTest, GivenSpeed_WhenFramesRun_ThenProgressScalesWithIt) {
    const std::pair<float, float> cases[] = {{1.0f, 0.2f}, {0.5f, 0.1f}, {2.0f, 0.4f}};
    for (const auto& [speed, expected] : cases) {
        animator.Speed = speed;
        // Starts the state again from 0, so a case does not carry on from the time the one before
        // it reached.
        animator.Play("Idle");
        Frames(10);
        EXPECT_NEAR(animator.StateTime(), expected, 1e-5) << "speed " << speed;
        EXPECT_NEAR(hero.LocalRotation(), expected * 100, 1e-3) << "speed " << speed;
    }
    // The exit time stretches with it: the 0.2 s clip at state speed 2 and speed 0.5 lasts 10 frames.
    animator.Speed = 0.5f;
    // The two speeds multiply to 2 * 0.5 = 1, so the clip takes its full 0.2 s. One frame enters
    // the state, nine more reach 0.18 s, and the tenth ends it.
    animator.SetTrigger("Attack");
    Frames(1);
    Frames(9);
    EXPECT_EQ(animator.CurrentState(), "Attack");
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

// "Jump" is used four times through three different methods and must give a single warning. The
// second line comes from setting the bool "Run" as an int. Reading an unknown bool gives false.
TEST_F(AnimatorTest, GivenUnknownOrMistypedParameter_WhenUsedRepeatedly_ThenOneWarningPerNameAndNothingChanges) {
    LogCapture log;
    animator.SetBool("Jump", true);
    animator.SetBool("Jump", true);
    EXPECT_FALSE(animator.GetBool("Jump"));
    animator.SetTrigger("Jump");
    animator.SetInt("Run", 3);
    animator.SetBool("Run", true);  // the right type still works
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("animator on Hero: no parameter 'Jump' in Anim/Hero", LogLevel::Warn));
    EXPECT_TRUE(log.Contains("parameter 'Run' is bool, not int", LogLevel::Warn));
    EXPECT_TRUE(animator.GetBool("Run"));
}

// The right-hand text is a piece of the expected message, so a case fails if the parser refuses
// the controller for another reason. An int parameter, for example, takes neither the mode "If"
// nor the value 0.5.
TEST_F(AnimatorTest, GivenBadControllerText_WhenParsed_ThenContentErrorNamesTheProblem) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "'A' is taken"},
        {R"({"parameters": [{"name": "X", "type": "vector"}], "states": [{"name": "A"}]})", "one of float, int"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "the name of a state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "conditions or \"hasExitTime\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
            "conditions": [{"param": "Q"}]}]})", "no parameter 'Q'"},
        {R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "N", "mode": "If"}]}]})", "does not fit"},
        {R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "N", "mode": "Less", "value": 0.5}]}]})",
         "whole number"},
    };
    // The parsed controller is dropped, since the exception is what counts. The texts must be
    // valid JSON: a syntax error throws a different type, which the helper does not catch.
    for (const auto& [text, message] : cases)
        engine::testing::ExpectContentError(text, message,
                                            [](const nlohmann::json& j) { AnimController::Parse("Anim/Bad", j); });
}

// The player has no states, so a clip is chosen by its short name or its full path. Once a clip
// has run out, the node is free to be moved by others.
TEST_F(AnimatorTest, GivenAnimationPlayer_WhenAClipIsPlayedByName_ThenItRestartsRunsOnceAndLetsGo) {
    Node& tip = GetWorld().CreateNode("Tip");
    auto& player = tip.Add<AnimationPlayer>();
    player.ClipPaths = {"Anim/Loop", "Anim/Once"};
    EXPECT_FALSE(player.IsPlaying());

    // Five frames are 0.1 s, half of the clip, hence x = 1.
    EXPECT_TRUE(player.Play("Once"));
    Frames(5);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(tip.LocalPosition().x, 1, 1e-4);
    // The first key is applied inside the call, so x is 0 with no frame in between. Ten more
    // frames then play the full 0.2 s.
    EXPECT_TRUE(player.Play("Once"));  // restart
    EXPECT_EQ(tip.LocalPosition().x, 0);
    Frames(10);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(tip.LocalPosition().x, 2, 1e-5);
    tip.SetLocalPosition({7, 0, 0});
    Frames(1);
    EXPECT_EQ(tip.LocalPosition().x, 7);  // a finished clip no longer writes

    EXPECT_TRUE(player.Play("Anim/Loop"));
    EXPECT_EQ(player.CurrentClip()->Name(), "Loop");
    LogCapture log;
    // A name that is not in ClipPaths is refused with a warning, and the clip chosen before stays
    // current.
    EXPECT_FALSE(player.Play("TipsShowAni"));
    EXPECT_TRUE(log.Contains("no clip 'TipsShowAni'", LogLevel::Warn));
    EXPECT_EQ(player.CurrentClip()->Name(), "Loop");
}

}  // namespace
