// Building node trees from content JSON: components and their fields,
// references, nested templates with overrides, and broken files.
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "tests/unit/engine/content/ContentFolderTest.h"

using namespace engine;

namespace {

// Writes small JSON templates into a private content folder, loads them through the resources and
// compares the node trees built from them. Two test components, registered once for the suite as
// TestLabel and TestFields, give the JSON something to fill in. Content that is refused comes back
// as null, and the reason is then read from the captured log or from an error string. The last
// test needs no folder, since it judges resource paths as plain text.
enum class Mode { Walk, Run };

struct Label : Component {
    std::string text;
    Color color;
};

// Holds one member for each kind of value the tests bind. The defaults differ from the values in
// the full entry, so a field that was skipped shows up.
struct Fields : Component {
    float speed = 0;
    int count = 0;
    bool flag = false;
    std::string name;
    Vec3 where;
    Mode mode = Mode::Walk;
    Node* target = nullptr;
    Label* label = nullptr;
    std::vector<Node*> path;
    NodeRef weak;
};

class TemplateTest : public engine::testing::ContentFolderTest {
protected:
    // The registry is shared by the whole process, so the types are registered once before the
    // first test. The strings are the keys the JSON must use. A Node or Label pointer is written
    // in JSON as a node path.
    static void SetUpTestSuite() {
        auto& r = ComponentRegistry::Instance();
        r.Register<Label>("TestLabel").Field("text", &Label::text).Field("color", &Label::color);
        r.Register<Fields>("TestFields")
            .Field("speed", &Fields::speed)
            .Field("count", &Fields::count)
            .Field("flag", &Fields::flag)
            .Field("name", &Fields::name)
            .Field("where", &Fields::where)
            .Enum("mode", &Fields::mode, {{"Walk", Mode::Walk}, {"Run", Mode::Run}})
            .Field("target", &Fields::target)
            .Field("label", &Fields::label)
            .Field("path", &Fields::path)
            .Field("weak", &Fields::weak);
    }

    // A refused load and a failed build both end as null, so callers check one pointer. The caller
    // owns the tree, which must stay usable after the local asset handle is gone.
    std::unique_ptr<Node> Build(const std::string& path) {
        auto asset = resources->LoadTemplate(path);
        return asset ? asset->Instantiate() : nullptr;
    }
};

TEST_F(TemplateTest, GivenFullEntry_ThenNodesComponentsAndEveryFieldKindAreSet) {
    // Reference paths start at the node that carries the component, and "." is that node itself.
    // They name children that appear later in the text, so they can only be resolved once the
    // whole tree exists. "where" gives two numbers, [4, 5], and must become (4, 5, 0).
    Write("Prefab/Thing", R"({
      "name": "Thing", "tag": "Player", "layer": "Entity", "pos": [1, 2, 3], "rot": 45, "scale": [2, 2, 0],
      "components": [{"type": "TestFields", "speed": 3.5, "count": 7, "flag": true, "name": "灵草",
                      "where": [4, 5], "mode": "Run", "target": "Body/Head", "label": "Body",
                      "path": [".", "Body", "Body/Head"], "weak": "Body"}],
      "children": [{"name": "Body", "active": false,
                    "components": [{"type": "TestLabel", "text": "你好", "color": "#ff8b1a"}],
                    "children": [{"name": "Head"}]}]
    })");
    auto node = Build("Prefab/Thing");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Tag(), "Player");
    EXPECT_EQ(node->Layer(), Layers::Find("Entity"));
    EXPECT_EQ(node->LocalScale(), (Vec3{2, 2, 0}));
    auto* f = node->Get<Fields>();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->speed, 3.5f);
    EXPECT_EQ(f->count, 7);
    EXPECT_TRUE(f->flag);
    EXPECT_EQ(f->name, "灵草");
    EXPECT_EQ(f->where, (Vec3{4, 5, 0}));
    EXPECT_EQ(f->mode, Mode::Run);
    Node* body = node->Find("Body");
    EXPECT_EQ(f->target, node->Find("Body/Head"));
    // The path "Body" yields the Label component here but the node itself for `weak`: the field's
    // type decides what is looked up.
    EXPECT_EQ(f->label, body->Get<Label>());
    EXPECT_EQ(f->path, (std::vector<Node*>{node.get(), body, node->Find("Body/Head")}));
    EXPECT_EQ(f->weak.Get(), body);
    // Body is inactive, yet the lookups and references above still had to reach it.
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_EQ(body->Get<Label>()->color, Color::Hex(0xff8b1a));
}

TEST_F(TemplateTest, EachInstantiationIsAFreshTree) {
    Write("Prefab/Cell", R"({"name": "Cell", "components": [{"type": "TestLabel", "text": "a"}]})");
    auto asset = resources->LoadTemplate("Prefab/Cell");
    auto a = asset->Instantiate(), b = asset->Instantiate();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    // Changing one tree must not reach the other through data they share.
    a->Get<Label>()->text = "changed";
    EXPECT_EQ(b->Get<Label>()->text, "a");
}

TEST_F(TemplateTest, NestedTemplateTakesOverridesAndOuterReferences) {
    Write("Prefab/Button", R"({"name": "Button", "children": [{"name": "Label",
        "components": [{"type": "TestLabel", "text": "按钮"}]}]})");
    // The "set" path starts at the nested template's root, so "Label" means OkButton/Label, while
    // the window's own reference starts at the window and spells out the full path. The nested
    // root is renamed from Button to OkButton, and that reference uses the new name.
    Write("Prefab/Window", R"({"name": "Window",
      "components": [{"type": "TestFields", "label": "OkButton/Label"}],
      "children": [{"template": "Prefab/Button", "name": "OkButton", "pos": [0, -100],
                    "set": [{"path": "Label", "type": "TestLabel", "fields": {"text": "确定"}}]}]})");
    auto window = Build("Prefab/Window");
    ASSERT_NE(window, nullptr);
    Node* label = window->Find("OkButton/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Get<Label>()->text, "确定");
    EXPECT_EQ(window->Get<Fields>()->label, label->Get<Label>());
    EXPECT_EQ(window->Find("OkButton")->LocalPosition(), (Vec3{0, -100, 0}));
}

TEST_F(TemplateTest, BrokenContentIsRefusedWithAMessageNamingTheSpot) {
    struct Case { const char* text; const char* expected; };
    // Each text has a single mistake. In the last one "." points at the node itself, which carries
    // TestFields but no TestLabel.
    Case cases[] = {
        {R"({"components": [{"type": "NoSuchComponent"}]})", "unknown component type NoSuchComponent"},
        {R"({"components": [{"type": "TestFields", "spede": 1}]})", "unknown field spede"},
        {R"({"components": [{"type": "TestFields", "count": "many"}]})", "expected an integer"},
        {R"({"components": [{"type": "TestFields", "target": "Nowhere"}]})", "no node at 'Nowhere'"},
        {R"({"components": [{"type": "TestFields", "mode": "Fly"}]})", "one of the enumeration's names"},
        {R"({"children": [{"template": "Prefab/Missing"}]})", "no template at Prefab/Missing"},
        {R"({"colour": 1})", "unknown node key"},
        {R"({"components": [{"type": "TestFields", "label": "."}]})", "has no TestLabel"},
    };
    for (const Case& c : cases) {
        // Every round overwrites the same file, so the expected message appears only if the failed
        // load of the round before is not reused.
        Write("Prefab/Broken", c.text);
        LogCapture log;
        EXPECT_EQ(Build("Prefab/Broken"), nullptr) << c.text;
        EXPECT_TRUE(log.Contains(c.expected, LogLevel::Error)) << c.text;
        EXPECT_TRUE(log.Contains("Prefab/Broken", LogLevel::Error)) << c.text;
    }
}

TEST_F(TemplateTest, NotJsonAndSelfNestingAreRefused) {
    Write("Prefab/Garbage", "{not json");
    Write("Prefab/Loop", R"({"children": [{"template": "Prefab/Loop"}]})");
    LogCapture log;
    EXPECT_EQ(resources->LoadTemplate("Prefab/Garbage"), nullptr);
    // Goes through Build, so the loop may be caught either on loading or on instantiating.
    EXPECT_EQ(Build("Prefab/Loop"), nullptr);
    EXPECT_TRUE(log.Contains("nest in a loop"));
}

TEST_F(TemplateTest, GivenAListOfChangesOfTheWrongShape_ThenTheTemplateIsRefusedNamingTheSpot) {
    Write("Prefab/Cell", R"({"name": "Cell", "children": [{"name": "Label", "components": [{"type": "TestLabel"}]}]})");
    struct Case { const char* set; const char* expected; };
    Case cases[] = {
        {R"([{"path": 7, "type": "TestLabel"}])", "Row/A.set: expected a node path, found 7"},
        {R"([{"path": "Label", "type": ["TestLabel"]}])", "Row/A.set: expected a component type"},
        {R"([{"path": "Label", "type": "TestLabel", "fields": [1]}])", "Row/A.set: expected the fields as an object"},
    };
    for (const Case& c : cases) {
        // The pointer difference is the case's index, giving Prefab/Row0 to Prefab/Row2, a
        // separate file for each case.
        const std::string path = "Prefab/Row" + std::to_string(&c - cases);
        Write(path, std::string(R"({"name": "Row", "children": [{"name": "A", "template": "Prefab/Cell", "set": )") + c.set + "}]}");
        std::string error;
        EXPECT_EQ(resources->Template(path, &error), nullptr) << c.set;
        // The message joins the file, the node and the key. The first case must contain
        // "Prefab/Row0:Row/A.set: expected a node path, found 7".
        EXPECT_NE(error.find(path + ":" + c.expected), std::string::npos) << error;
    }
}

TEST(ResourcePathTest, OnlyPathsInsideTheContentRootsAreAccepted) {
    struct Case { const char* path; bool safe; };
    // Refused are parent steps at either end, a leading slash, an empty or "." segment, a
    // backslash and the empty string.
    Case cases[] = {{"UI/Icon/10010001", true}, {"ResConfig/ItemCfg", true}, {"../etc/passwd", false},
                    {"/etc/passwd", false},     {"UI//Icon", false},         {"UI/./Icon", false},
                    {"UI\\Icon", false},        {"", false},                 {"UI/Icon/..", false}};
    for (const Case& c : cases) EXPECT_EQ(IsSafeResourcePath(c.path), c.safe) << c.path;
}

}  // namespace
