// The content validator on the node files: small broken scenes, templates
// and themes in two content folders (the checked-in one first, the generated
// pictures after it), where every problem is named by file, node path and
// field; and the game's own content, which passes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ContentValidator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;

namespace {

// A window class as the game writes them: its UI elements bound by name.
struct TipsWnd : engine::Component {
    // Filled in by the name and member pointer registered in SetUpTestSuite(). The member's type
    // matters too: a node called txtTips must carry a Text, or the validator reports it.
    engine::Text* txtTips = nullptr;
    engine::Node* btnClose = nullptr;
};

// Puts each problem on its own line. No problems give an empty string, so comparing the result
// with "" both checks for none and prints the whole list on failure.
std::string Listed(const std::vector<ContentProblem>& problems) {
    std::string all;
    for (const ContentProblem& p : problems) all += p.Text() + "\n";
    return all;
}

// Builds two content folders under one scratch folder for each test. A test adds files with
// Write() and then calls Validate(), which looks at whatever is on disk at that moment.
class ValidateContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once before the first test of the suite, since the registry is one shared instance
        // that outlives the single tests. The `true` marks btnClose as optional: the tests below
        // leave it out without a report, while a missing txtTips is a problem.
        engine::ComponentRegistry::Instance()
            .Register<TipsWnd>("TestTipsWnd")
            .Element("txtTips", &TipsWnd::txtTips)
            .Element("btnClose", &TipsWnd::btnClose, true);
    }

    void SetUp() override {
        // All tests of one process share this name, which works because they run one after another
        // and TearDown() removes the folder each time.
        base = fs::temp_directory_path() / ("lumt-validate-" + std::to_string(::getpid()));
        // "panel" is sound, while "fancy" builds on a style that doesn't exist. That goes
        // unreported until a node uses it, so the other tests can count their problems without it.
        Write(kContent, "UI/Theme.json", R"({"styles": {"panel": {"Image": {"sprite": "UI/Here"}},
                                                        "fancy": {"style": "gone"}}})");
        // The picture lies only in the generated folder, so a sprite naming UI/Here is found only
        // if the validator looks beyond the first folder. Content refers to it without the
        // extension.
        Write(kGenerated, "UI/Here.png", "");
    }
    void TearDown() override { fs::remove_all(base); }

    // Creates the folders on the way and replaces a file that is already there, which lets a test
    // swap the theme from SetUp(). The stream closes at the end of its statement, so the text is
    // on disk before Validate() reads it.
    void Write(const char* root, const std::string& path, const std::string& text) {
        const fs::path file = base / root / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::vector<ContentProblem> Validate() const {
        // The order matters: where both folders hold the same path, the first one wins.
        return ValidateNodeFiles({(base / kContent).string(), (base / kGenerated).string()});
    }

    static constexpr const char* kContent = "content";
    static constexpr const char* kGenerated = "generated";
    fs::path base;
};

struct Expected {
    // The path within its content folder, without the folder itself. An empty `where` or `field`
    // must be empty in the problem too, as it is when a whole file is at fault.
    const char* file;
    const char* where;
    const char* field;
    const char* message;  // the start of it
};

// Looks for the problem anywhere in the list, so the order of reports doesn't matter. It can't
// notice surplus problems, which is why most tests also compare the number of them.
void ExpectReported(const std::vector<ContentProblem>& problems, const Expected& e) {
    // File, place and field must match exactly. rfind() with position 0 can match only at the very
    // start, so the message may go on after the expected words.
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
        return p.file == e.file && p.where == e.where && p.field == e.field && p.message.rfind(e.message, 0) == 0;
    });
    EXPECT_TRUE(found) << "file " << e.file << ", where " << e.where << ", field " << e.field << ": " << e.message
                       << "\nnot in\n" << Listed(problems);
}

TEST_F(ValidateContentTest, GivenBrokenNodesInAScene_ThenEachIsNamedByFileNodePathAndField) {
    // Sixteen nodes under one root, thirteen of them with one mistake each. GoodTips, Generated
    // and Styled are correct and must stay out of the report.
    Write(kContent, "Scenes/Broken.json", R"({"nodes": [{"name": "GameRoot", "children": [
      {"name": "Odd", "components": [{"type": "NoSuchComponent"}]},
      {"name": "Short", "Sprite3D": {}},
      {"name": "Typo", "Image": {"spirte": "UI/Here"}},
      {"name": "Flag", "Image": {"raycastTarget": "yes"}},
      {"name": "Switch", "Toggle": {"graphic": "./Check"}},
      {"name": "Audio", "AudioSvc": {"bgAudio": "GameRoot/Nowhere"}},
      {"name": "Tips", "TestTipsWnd": {}},
      {"name": "WrongTips", "TestTipsWnd": {}, "children": [{"name": "txtTips", "Image": {}}]},
      {"name": "GoodTips", "TestTipsWnd": {}, "children": [{"name": "txtTips", "Text": {}}]},
      {"name": "Confirm", "MakeSureWnd": {}, "children": [{"name": "TipText", "Text": {}},
        {"name": "MakeSureButton", "Button": {}}, {"name": "CloseButton", "Button": {}}]},
      {"name": "Picture", "Image": {"sprite": "UI/Nope"}},
      {"name": "Generated", "Image": {"sprite": "UI/Here"}},
      {"name": "Slot", "template": "Prefab/Missing"},
      {"name": "Plain", "style": "nope"},
      {"name": "Fancy", "style": "fancy"},
      {"name": "Styled", "style": "panel"}
    ]}]})");
    const auto problems = Validate();
    // A mistake inside a component adds the component's name to the node path, as in
    // GameRoot/Flag/Image. References come in two forms: "./Check" starts at the node itself,
    // "GameRoot/Nowhere" at the root of the scene.
    const Expected cases[] = {
        {"Scenes/Broken.json", "GameRoot/Odd", "", "unknown component type NoSuchComponent"},
        {"Scenes/Broken.json", "GameRoot/Short", "Sprite3D", "unknown node key or component type"},
        {"Scenes/Broken.json", "GameRoot/Typo/Image", "", "unknown field spirte"},
        {"Scenes/Broken.json", "GameRoot/Flag/Image", "raycastTarget", "expected a boolean"},
        {"Scenes/Broken.json", "GameRoot/Switch/Toggle", "graphic", "no node at './Check'"},
        {"Scenes/Broken.json", "GameRoot/Audio/AudioSvc", "bgAudio", "no node at 'GameRoot/Nowhere'"},
        {"Scenes/Broken.json", "GameRoot/Tips/TestTipsWnd", "txtTips", "no node named 'txtTips' under 'GameRoot/Tips'"},
        {"Scenes/Broken.json", "GameRoot/WrongTips/TestTipsWnd", "txtTips", "node 'GameRoot/WrongTips/txtTips' has no Text"},
        {"Scenes/Broken.json", "GameRoot/Confirm/MakeSureWnd", "MaskCloseButton",
         "no node named 'MaskCloseButton' under 'GameRoot/Confirm'"},
        {"Scenes/Broken.json", "GameRoot/Picture/Image", "sprite", "no picture at UI/Nope"},
        {"Scenes/Broken.json", "GameRoot/Slot", "template", "no template at Prefab/Missing"},
        {"Scenes/Broken.json", "GameRoot/Plain", "style", "no style named nope"},
        {"Scenes/Broken.json", "GameRoot/Fancy", "style", "no style named gone"},
    };
    for (const Expected& e : cases) ExpectReported(problems, e);
    EXPECT_EQ(problems.size(), std::size(cases)) << "the optional element, the bound one and the generated picture are fine\n"
                                                  << Listed(problems);
    // Pins down how a problem reads as text: file, then place and field joined by a dot, then the
    // message.
    EXPECT_NE(Listed(problems).find("Scenes/Broken.json: GameRoot/Tips/TestTipsWnd.txtTips: no node named 'txtTips'"),
              std::string::npos)
        << Listed(problems);
}

TEST_F(ValidateContentTest, GivenFilesThatAreNotWhatTheirFolderHolds_ThenTheWholeFileIsNamed) {
    // The four files cover text that doesn't parse, a template among the scenes, an array where an
    // object is needed, and a scene among the templates. The last one sits a folder deeper, so it
    // is found only if subfolders are searched as well.
    Write(kContent, "Scenes/Garbage.json", "{not json");
    Write(kContent, "Scenes/Lonely.json", R"({"name": "Lonely"})");
    Write(kContent, "Prefab/List.json", "[1, 2]");
    Write(kContent, "Prefab/Window/SceneLike.json", R"({"nodes": []})");
    const auto problems = Validate();
    const Expected cases[] = {
        {"Scenes/Garbage.json", "", "", "not valid JSON"},
        {"Scenes/Lonely.json", "", "", "not a scene"},
        {"Prefab/List.json", "", "", "must be an object"},
        {"Prefab/Window/SceneLike.json", "", "", "a scene, not a template"},
    };
    for (const Expected& e : cases) ExpectReported(problems, e);
    EXPECT_EQ(problems.size(), std::size(cases)) << Listed(problems);
}

TEST_F(ValidateContentTest, GivenScenesNamedBySameAs_ThenEachMustNameASceneAndHoldNothingElse) {
    Write(kContent, "Scenes/Home.json", R"({"nodes": [{"name": "Home"}]})");
    // A comment may stand beside "sameAs" without counting as further content, so this file must
    // not be reported.
    Write(kContent, "Scenes/Alias.json", R"({"comment": "Home by another name.", "sameAs": "Home"})");
    Write(kContent, "Scenes/Dangling.json", R"({"sameAs": "Nowhere"})");
    // The scene it names exists, so the extra "nodes" is the only thing wrong here.
    Write(kContent, "Scenes/Crowded.json", R"({"sameAs": "Home", "nodes": []})");
    const auto problems = Validate();
    const Expected cases[] = {
        {"Scenes/Dangling.json", "", "sameAs", "no scene named Nowhere"},
        {"Scenes/Crowded.json", "", "", "a scene named by \"sameAs\" has nothing else (found \"nodes\")"},
    };
    for (const Expected& e : cases) ExpectReported(problems, e);
    EXPECT_EQ(problems.size(), std::size(cases)) << Listed(problems);
}

// A walkable scene on a ground of [-6, 6] x [-6, 6] with a door trigger over
// (-0.5, -7) (off the ground too), a circle trigger on (4, -4) and a wall on
// (0, 0); the same shapes in a scene without a MapRoot go unasked.
TEST_F(ValidateContentTest, GivenAWalkableScene_ThenEachArrivalPointOffItsGroundOrInACollider_IsNamedWithTheCollider) {
    // The tiles cover x from -6 to 0 and from 0 to 6, so only together do they make the ground.
    // The door spans [-1, 1] by [-8, -6]. The circle's offset and radius are scaled by 2: its
    // centre is 3 + 0.5 * 2 = 4 and its radius 0.6. Unscaled, the centre would be 3.5 and the
    // radius 0.3, and the point (4, -4) would lie outside.
    const std::string shapes = R"(
        {"name": "Ground", "children": [
          {"name": "Tile", "pos": [-3, 0], "SpriteRenderer": {"sprite": "UI/Here", "size": [6, 12]}},
          {"name": "Tile", "pos": [3, 0], "SpriteRenderer": {"sprite": "UI/Here", "size": [6, 12]}}]},
        {"name": "Door", "pos": [0, -7], "BoxCollider2D": {"size": [2, 2], "isTrigger": true}},
        {"name": "Circle", "pos": [3, -4], "scale": [2, 2, 1], "CircleCollider2D": {"radius": 0.3, "offset": [0.5, 0], "isTrigger": true}},
        {"name": "Wall", "rot": 45, "BoxCollider2D": {"size": [0.5, 0.5]}},
        {"name": "MoveEffectGroup"})";
    Write(kContent, "Scenes/Walk.json", R"({"nodes": [{"name": "MapRoot", "tag": "MapRoot",
        "YangChengMgr": {"MoveEffectGroup": "./MoveEffectGroup"}, "children": [)" + shapes + "]}]}");
    // Repeats the same shapes without a MapRoot. Nothing from this file is among the expected
    // problems, so the count below fails if its points are checked.
    Write(kContent, "Scenes/Hall.json", R"({"nodes": [{"name": "Hall", "children": [)" + shapes + "]}]}");
    Write(kContent, "Scenes/Bare.json", R"({"nodes": [{"name": "MapRoot", "tag": "MapRoot",
        "YangChengMgr": {"MoveEffectGroup": "./Group"}, "children": [{"name": "Group"}]}]})");
    const auto problems = Validate();
    // The point (-0.5, -7) appears twice, because it is both below the ground's lower edge at -6
    // and inside the door. The point (-6, 8.5) is above the upper edge at 6. Without a Ground
    // child, the last scene gets one problem for that and none for single points.
    const Expected cases[] = {
        {"Scenes/Walk.json", "MapRoot/Ground", "", "arrival point (-6, 8.5) lies off the ground"},
        {"Scenes/Walk.json", "MapRoot/Ground", "", "arrival point (-0.5, -7) lies off the ground"},
        {"Scenes/Walk.json", "MapRoot/Door", "BoxCollider2D", "arrival point (-0.5, -7) lies inside this trigger"},
        {"Scenes/Walk.json", "MapRoot/Circle", "CircleCollider2D", "arrival point (4, -4) lies inside this trigger"},
        {"Scenes/Walk.json", "MapRoot/Wall", "BoxCollider2D", "arrival point (0, 0) lies inside this solid collider"},
        {"Scenes/Bare.json", "MapRoot", "", "a walkable scene needs a child \"Ground\""},
    };
    for (const Expected& e : cases) ExpectReported(problems, e);
    EXPECT_EQ(problems.size(), std::size(cases)) << "(0.5, -5.5) and (0, -5) pass the door, (-0.5, -4) the wall's corner\n"
                                                  << Listed(problems);
}

TEST_F(ValidateContentTest, GivenTemplates_ThenEachIsCheckedOnceInItsOwnFileAndTheFirstFolderWins) {
    // The template is faulty and the scene below uses it, yet the mistake must be reported once,
    // under the template's own file.
    Write(kContent, "Prefab/Item.json", R"({"name": "Item", "Image": {"sprite": "UI/Nope"}})");
    Write(kContent, "Prefab/Shadowed.json", R"({"name": "Shadowed"})");
    // Would be reported as broken JSON if it were read, but the sound file of the same path in the
    // first folder hides it.
    Write(kGenerated, "Prefab/Shadowed.json", "{not json");
    // Exists only in the generated folder, so its report shows that templates there are checked
    // too.
    Write(kGenerated, "Prefab/Extra.json", R"({"name": "Extra", "Colour": 1})");
    Write(kContent, "Scenes/Shop.json", R"({"nodes": [{"name": "Shop", "children": [{"template": "Prefab/Item"}]}]})");
    const auto problems = Validate();
    ExpectReported(problems, {"Prefab/Item.json", "Item/Image", "sprite", "no picture at UI/Nope"});
    ExpectReported(problems, {"Prefab/Extra.json", "Extra", "Colour", "unknown node key"});
    EXPECT_EQ(problems.size(), 2u) << "the scene builds on the template; the generated copy of Shadowed is hidden\n"
                                   << Listed(problems);
}

TEST_F(ValidateContentTest, GivenATheme_WhenItDoesNotParse_ThenTheThemeFileIsNamed) {
    // Replaces the theme from SetUp(). It is valid JSON, but its styles form an array and not an
    // object keyed by name, so it takes a different message from the text cut short below.
    Write(kContent, "UI/Theme.json", R"({"styles": ["panel"]})");
    ExpectReported(Validate(), {"UI/Theme.json", "", "", "a theme is"});
    Write(kContent, "UI/Theme.json", "{");
    ExpectReported(Validate(), {"UI/Theme.json", "", "", "not valid JSON"});
}

// Needs no scratch folder and so stands outside the fixture: it reads the content roots the engine
// uses by default.
TEST(ValidateRealContentTest, GivenTheGamesContentAndTheGeneratedPictures_ThenNothingIsReported) {
    const auto roots = engine::Resources::DefaultRoots();
    // Without any files, the checks below would find no problems and pass, so an empty list of
    // files must stop the test here.
    ASSERT_FALSE(NodeTreeFiles(roots).empty());
    EXPECT_EQ(Listed(ValidateTables(roots)), "");
    EXPECT_EQ(Listed(ValidateNodeFiles(roots)), "");
}

}  // namespace
