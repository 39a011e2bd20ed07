// Toggles and groups, sliders and input fields, driven by real pointer and
// text input.
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Common base of the widget fixtures: each test gets a fresh app with one canvas in its world.
class WidgetTest : public ::testing::Test {
protected:
    // Must be declared before the canvas, whose initialiser uses it. As a base-class member it is
    // also destroyed after the members of derived fixtures, so listeners that write to those must
    // not fire during its shutdown.
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
};

// ----- toggles -----

class ToggleGroupTest : public WidgetTest {
protected:
    void SetUp() override {
        // Node references are paths from the template's root, not from the node that holds them:
        // "." is the group itself, and a toggle names its own mark as "T0/Mark". No toggle is set
        // on, which leaves the first choice to the group.
        Node& groupNode = BuildUi(canvas.node(), R"({
            "name": "Group", "components": [{"type": "RectTransform", "sizeDelta": [900, 200]},
                                            {"type": "ToggleGroup"}],
            "children": [
              {"name": "T0", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0]},
                  {"type": "Image"}, {"type": "Toggle", "group": ".", "graphic": "T0/Mark"}],
               "children": [{"name": "Mark", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
              {"name": "T1", "components": [{"type": "RectTransform"},
                  {"type": "Image"}, {"type": "Toggle", "group": ".", "graphic": "T1/Mark"}],
               "children": [{"name": "Mark", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
              {"name": "T2", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0]},
                  {"type": "Image"}, {"type": "Toggle", "group": ".", "graphic": "T2/Mark"}],
               "children": [{"name": "Mark", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
            ]})");
        group = groupNode.Get<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            Toggle* t = groupNode.Child(i)->Get<Toggle>();
            toggles.push_back(t);
            // The index is captured by value, because the loop variable is gone by the time a
            // toggle reports. An entry reads "2+" when toggle 2 goes on and "2-" when it goes off.
            t->OnValueChanged.AddListener(
                [this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        }
        // Lets the group start and switch on its first toggle. The report from that is then
        // cleared, so each test sees only the changes it causes itself.
        app.Frames();
        changes.clear();
    }
    void Click(int i) { app.Click(CentreOf(toggles[i]->node())); }
    std::vector<bool> States() const {
        std::vector<bool> on;
        for (const Toggle* t : toggles) on.push_back(t->IsOn());
        return on;
    }
    // The mark is shown and hidden through its drawn alpha, 1 for on and 0 for off; its node stays
    // in place.
    std::vector<float> MarkAlphas() const {
        std::vector<float> alpha;
        for (const Toggle* t : toggles) alpha.push_back(t->Checkmark()->DrawColor().a);
        return alpha;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(ToggleGroupTest, GivenGroupWithNoneOn_WhenStarted_ThenTheFirstIsSwitchedOn) {
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(MarkAlphas(), (std::vector<float>{1, 0, 0}));
}

TEST_F(ToggleGroupTest, GivenOneOn_WhenAnotherIsClicked_ThenOnlyThatOneIsOn_AndBothChangesReport) {
    Click(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(MarkAlphas(), (std::vector<float>{0, 0, 1}));
    // The order matters: the old toggle reports going off before the new one reports going on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
}

// AllowSwitchOff is false by default, so a click on the only active toggle is refused, and a
// refused click reports nothing.
TEST_F(ToggleGroupTest, GivenNoSwitchOff_WhenTheOnToggleIsClicked_ThenItStaysOn) {
    Click(0);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleGroupTest, GivenAllowSwitchOff_WhenTheOnToggleIsClicked_ThenAllAreOff) {
    group->AllowSwitchOff = true;
    Click(0);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0-"}));
}

TEST_F(ToggleGroupTest, GivenSetWithoutNotify_ThenGroupStaysExclusive_AndNothingReports) {
    // Leaving out the notification does not leave out the group's rule: toggle 0 goes off as well,
    // also in silence.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());
    toggles[1]->SetIsOnWithoutNotify(false);  // the last one on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    // This call is stronger than the rule that one toggle stays on: it clears them all although
    // AllowSwitchOff is still false.
    group->SetAllTogglesOff();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
}

TEST_F(ToggleGroupTest, GivenInactiveToggle_ThenTheGroupIgnoresIt_UntilItReturnsOn) {
    toggles[2]->node().SetActive(false);
    // Toggle 1 is on inside the group while toggle 2 is switched on outside it. Both are on for a
    // while, and the group lists only its active member.
    toggles[1]->SetIsOn(true);
    toggles[2]->SetIsOnWithoutNotify(true);  // outside the group while inactive
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
    toggles[2]->node().SetActive(true);  // joining while on: the others go off
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleGroupTest, GivenGroupDestroyed_ThenTheToggleWorksAlone) {
    Node& lone = BuildUi(canvas.node(), R"({"name": "Other", "components": [{"type": "RectTransform"},
        {"type": "ToggleGroup"}]})");
    // Moves the toggle, still on, into a second group that has no other members, so that this
    // group can be destroyed without touching the first.
    toggles[0]->SetGroup(lone.Get<ToggleGroup>());
    app->GetWorld().Destroy(&lone);
    // Gives the world a frame to carry out the destruction. Afterwards the toggle must read null
    // for its group and not keep a pointer to the dead one.
    app.Frames();
    EXPECT_EQ(toggles[0]->Group(), nullptr);
    // In a group this would be refused, since toggle 0 is the only one on. That it works shows no
    // group rule applies any more.
    toggles[0]->SetIsOn(false);
    EXPECT_FALSE(toggles[0]->IsOn());
}

// ----- sliders -----

struct SliderCase {
    float min, max;
    bool whole;
    float set, expect;
};

class SliderClamp : public ::testing::TestWithParam<SliderCase> {};

// The slider has neither fill nor handle here, so its value logic has to work without them. The
// range and rounding are set before the value, so only the final SetValue decides the result.
TEST_P(SliderClamp, GivenRangeAndWholeNumbers_WhenValueSet_ThenItIsClampedAndRounded) {
    const SliderCase& c = GetParam();
    TestApp app;
    Canvas& canvas = MakeCanvas(app->GetWorld());
    Slider& s = MakeRect(canvas.node(), "S", {}, {400, 40}).Add<Slider>();
    s.SetMinValue(c.min);
    s.SetMaxValue(c.max);
    s.SetWholeNumbers(c.whole);
    s.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.Value(), c.expect);
}

// Values beyond an end stop at that end: 12 in 0..10 gives 10, and 0 in 1..99 gives 1. With whole
// numbers the nearest one is taken: 3.6 gives 4 and 3.4 gives 3.
INSTANTIATE_TEST_SUITE_P(Slider, SliderClamp,
                         ::testing::Values(SliderCase{0, 1, false, 0.25f, 0.25f}, SliderCase{0, 1, false, 2, 1},
                                           SliderCase{0, 1, false, -1, 0}, SliderCase{0, 10, true, 3.6f, 4},
                                           SliderCase{0, 10, true, 3.4f, 3}, SliderCase{1, 99, true, 0, 1},
                                           SliderCase{0, 10, true, 12, 10}));

class SliderTest : public WidgetTest {
protected:
    void SetUp() override {
        // Both inner areas stretch over the whole root, so a fraction of the value range is the
        // same fraction of the 1000-unit track. The minimum is not given and stays at its default.
        Node& root = BuildUi(canvas.node(), R"({
            "name": "Slider", "components": [{"type": "RectTransform", "sizeDelta": [1000, 40]}, {"type": "Image"},
                {"type": "Slider", "fillRect": "FillArea/Fill", "handleRect": "HandleArea/Handle",
                 "maxValue": 100, "wholeNumbers": true}],
            "children": [
              {"name": "FillArea", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                  "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
               "children": [{"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
                  {"type": "Image"}]}]},
              {"name": "HandleArea", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                  "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
               "children": [{"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [40, 0]},
                  {"type": "Image"}]}]}
            ]})");
        slider = root.Get<Slider>();
        fill = slider->FillRect();
        handle = slider->HandleRect();
        // Unlike the toggle fixture, nothing is cleared after the first frame: the tests compare
        // the full list, so starting up must not report a value.
        slider->OnValueChanged.AddListener([this](float v) { reported.push_back(v); });
        app.Frames();
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> reported;
};

TEST_F(SliderTest, GivenPressOnTheTrack_ThenValueIsUnderThePointer_AndFillAndHandleFollow) {
    // The track spans x 40..1040.
    app.PointerDown({290, 960});
    app.Frames();
    // 290 lies 250 pixels into the 1000-pixel track, a quarter of the way, which is 25 of 100.
    EXPECT_FLOAT_EQ(slider->Value(), 25);
    // The slider moves the anchors of its parts and not their sizes, so they keep the right
    // fraction if the track is resized.
    EXPECT_FLOAT_EQ(fill->AnchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(handle->AnchorMin.x, 0.25f);
    // A further frame lets the layout take up the new anchors before the handle's screen position
    // is read: 40 + 0.25 * 1000 = 290.
    app.Frames();
    EXPECT_NEAR(handle->ScreenPosition().x, 290, 0.01f);
    app.PointerUp({290, 960});
    app.Frames();
}

// The pointer stays bound to the slider after it leaves the track: x = 540 gives 50, 790 gives 75,
// and 2000 is clamped to 100. The release at the same place adds no further report.
TEST_F(SliderTest, GivenDragPastTheEnd_ThenValueStopsAtTheMaximum_AndEachChangeReportsOnce) {
    app.PointerDown({540, 960});
    app.Frames();
    app.PointerMove({790, 960});
    app.Frames();
    app.PointerMove({2000, 960});
    app.Frames();
    app.PointerUp({2000, 960});
    app.Frames();
    EXPECT_EQ(reported, (std::vector<float>{50, 75, 100}));
}

TEST_F(SliderTest, GivenMaximumLowered_ThenValueIsClampedAndReported) {
    slider->SetValue(60);
    // Lowering the maximum counts as a change of value when it forces a clamp, so 10 is reported
    // although SetValue was not called.
    slider->SetMaxValue(10);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    EXPECT_EQ(reported, (std::vector<float>{60, 10}));
    slider->SetValueWithoutNotify(3);
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.3f);
}

// ----- input fields -----

class InputFieldTest : public WidgetTest {
protected:
    void SetUp() override {
        // The typed text and the placeholder are two overlaid Text nodes, each stretched over the
        // field. The root's image gives clicks something to hit.
        Node& root = BuildUi(canvas.node(), R"({
            "name": "Input", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300],
                "sizeDelta": [600, 100]}, {"type": "Image"},
                {"type": "InputField", "textComponent": "Text", "placeholder": "Placeholder"}],
            "children": [
              {"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                  "sizeDelta": [0, 0]}, {"type": "Text"}]},
              {"name": "Placeholder", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                  "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text", "text": "请输入"}]}
            ]})");
        field = root.Get<InputField>();
        text = field->TextComponent();
        // The field holds its placeholder as a more general type, so it is cast to Text here; the
        // result would be null for any other kind.
        placeholder = dynamic_cast<Text*>(field->Placeholder());
        field->OnValueChanged.AddListener([this](const std::string& s) { values.push_back(s); });
        field->OnEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        // A second click target, well below the field, for the test that leaves the field by
        // pressing somewhere else.
        MakeImage(canvas.node(), "Elsewhere", {0, -400}, {600, 100});
        app.Frames();
    }
    // The app outlives this fixture's members, and closing it ends the edit.
    void TearDown() override { field->OnEndEdit.RemoveAllListeners(); }
    // Gives focus by a real click at the field's centre, so the tests depend on hit testing and
    // not on a direct call.
    void Focus() { app.Click(CentreOf(field->node())); }

    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> values;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, GivenClick_ThenFieldIsFocused_AndTextInputOpensOverIt) {
    // An empty optional means that text input is closed; while it is open, it holds the screen
    // area being edited.
    EXPECT_FALSE(app.Backend().TextInputRect().has_value());
    Focus();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(app->Ui().FocusedField(), field);
    // An assertion that stops the test, because the next line dereferences the optional.
    ASSERT_TRUE(app.Backend().TextInputRect().has_value());
    EXPECT_EQ(*app.Backend().TextInputRect(), field->node().Get<RectTransform>()->ScreenRect());
}

TEST_F(InputFieldTest, GivenTyping_ThenTextGrows_AndBackspaceDeletesOneWholeCharacter) {
    Focus();
    app.Type("ab");
    app.Type("你");
    EXPECT_EQ(field->GetText(), "ab你");
    EXPECT_EQ(text->GetText(), "ab你");
    app.Press(Key::Backspace);
    EXPECT_EQ(field->GetText(), "ab");
    // Text that arrives in one piece is reported once, so "ab" makes one entry and not two.
    // Backspace removes all three bytes of 你, leaving valid UTF-8.
    EXPECT_EQ(values, (std::vector<std::string>{"ab", "ab你", "ab"}));
}

TEST_F(InputFieldTest, GivenUnfocusedField_ThenTypingIsIgnored) {
    app.Type("x");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(values.empty());
}

// One bullet is shown per character, not per byte: "pä5" has four bytes but three bullets. Only
// the displayed Text is masked; GetText keeps the real value.
TEST_F(InputFieldTest, GivenPasswordMode_ThenBulletsShow_ButTheTextIsKept) {
    field->Content = ContentType::Password;
    Focus();
    app.Type("pä5");
    EXPECT_EQ(field->GetText(), "pä5");
    EXPECT_EQ(text->GetText(), "•••");
}

// The limit counts characters, so 修仙ab fits although it is eight bytes long. Input that is too
// long is cut at the limit and not refused as a whole, and SetText follows the same rule.
TEST_F(InputFieldTest, GivenCharacterLimit_ThenExtraCharactersAreDropped) {
    field->CharacterLimit = 4;
    Focus();
    app.Type("修仙abcdef");
    EXPECT_EQ(field->GetText(), "修仙ab");
    app.Type("z");
    EXPECT_EQ(field->GetText(), "修仙ab");
    field->SetText("123456");
    EXPECT_EQ(field->GetText(), "1234");
}

TEST_F(InputFieldTest, GivenIntegerNumberField_ThenOnlyDigitsAndALeadingMinusAreTaken) {
    field->Content = ContentType::IntegerNumber;
    Focus();
    app.Type("-1a2-3");
    // Each character is judged on its own: the letter is dropped, and so is the second minus, as
    // it would not stand first. The digits around them are kept.
    EXPECT_EQ(field->GetText(), "-123");
}

TEST_F(InputFieldTest, GivenReturn_ThenEditEndsOnce_AndTextInputCloses) {
    Focus();
    app.Type("abc");
    app.Press(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    EXPECT_FALSE(app.Backend().TextInputRect().has_value());
    // The field has lost its focus by now, so a second Return must not report the end of the edit
    // again.
    app.Press(Key::Return);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, GivenPressElsewhere_ThenEditEnds) {
    Focus();
    app.Type("x");
    // The press lands on the other image. That image handles no text itself; pressing outside the
    // field is enough to end the edit and report the text.
    app.Click(CentreOf(*canvas.node().FindChild("Elsewhere")));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"x"}));
}

TEST_F(InputFieldTest, GivenComposition_ThenPreviewShowsAfterTheText_UntilCommitted) {
    Focus();
    app.Type("a");
    // Unfinished input method text is shown after the committed text but is not part of it, so
    // GetText still returns "a".
    app.Backend().Inject(InputEvent::TextEvent(InputEvent::Type::Composition, "xiu"));
    app.Frames();
    EXPECT_EQ(text->GetText(), "axiu");
    EXPECT_EQ(field->GetText(), "a");
    app.Press(Key::Backspace);  // the IME edits its own preview
    EXPECT_EQ(field->GetText(), "a");
    // The committed character replaces the preview "xiu" and is not added after it.
    app.Type("修");
    EXPECT_EQ(text->GetText(), "a修");
}

// The placeholder is hidden by alpha and depends on the text, not on focus: it returns after
// Backspace while the field is still being edited.
TEST_F(InputFieldTest, GivenPlaceholder_ThenItShowsOnlyWhileNothingIsEntered) {
    EXPECT_EQ(placeholder->DrawColor().a, 1);
    Focus();
    app.Type("a");
    EXPECT_EQ(placeholder->DrawColor().a, 0);
    app.Press(Key::Backspace);
    EXPECT_EQ(placeholder->DrawColor().a, 1);
}

}  // namespace

namespace {

TEST_F(InputFieldTest, GivenFocusedFieldHidden_ThenEditEndsAndTextInputCloses) {
    Focus();
    app.Type("q");
    // Hides the canvas node above the field, so the field must react although its own active flag
    // was not touched. The checks follow without a frame in between, so the edit has to end within
    // this call.
    field->node().Parent()->SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(app->Ui().FocusedField(), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"q"}));
    EXPECT_FALSE(app.Backend().TextInputRect().has_value());
}

}  // namespace
