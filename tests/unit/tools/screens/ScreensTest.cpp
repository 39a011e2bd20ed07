// The screens of `make screens`: every one stages on the fixture without an
// error, shows the window it is named after and no disconnect notice but
// its own; the battle shows the fight its setup promises; the fixture holds
// the states the item sheet's labels claim; the contact sheet links every
// picture and nothing from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/entity/EntityMonster.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/skill/WarningFXItem.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/scene/World.h"
#include "shell/core/GameRoot.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tools/screens/ContactSheet.h"
#include "tools/screens/ScreenFixture.h"
#include "tools/screens/Screens.h"

using engine::testing::TestApp;

namespace {

// GameRoot::IsPingTimeOut is static, so it outlives the TestApp of the test that raised it.
// TearDown also runs when an ASSERT leaves a test early, so the next test starts with the flag
// down.
class ScreensTest : public ::testing::Test {
protected:
    void TearDown() override { GameRoot::IsPingTimeOut = false; }  // the notice's own screen raised it
};

// The first node called `name` under `root` that is shown, depth first.
engine::Node* ShownDescendant(const engine::Node& root, const std::string& name) {
    // A hidden child is skipped together with everything below it, since no node under a hidden
    // one can be active in the hierarchy. A child is tested before its own descendants, and those
    // before its next sibling; root itself is not tested.
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        engine::Node& child = *root.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        if (child.Name() == name) return &child;
        if (engine::Node* found = ShownDescendant(child, name)) return found;
    }
    return nullptr;
}

// The node a screen is named after ("GetItemWnd" of "GetItemWnd_40") under the first scene's canvas: the
// one shown when some is (an element of a closed window may share a sheet's name), else the first.
engine::Node* NamedNode(engine::App& app, const std::string& screenName) {
    engine::Node* canvas = app.GetWorld().FindPath("GameRoot/Canvas");
    if (!canvas) return nullptr;
    // "GetItemWnd_40" is cut to "GetItemWnd". Without an underscore find returns npos and substr
    // keeps the whole name, so "Boot" stays "Boot".
    const std::string name = screenName.substr(0, screenName.find('_'));
    engine::Node* shown = ShownDescendant(*canvas, name);
    // The fallback hands back a node that exists but is hidden, so the caller's check fails on a
    // closed window. Null is left for a missing canvas or a name no node bears.
    return shown ? shown : canvas->FindDescendant(name);
}

TEST_F(ScreensTest, GivenEachScreen_WhenStaged_ThenItLogsNoErrorAndShowsItsWindowWithoutTheDisconnectNotice) {
    for (const Screen& screen : GameScreens()) {
        SCOPED_TRACE(screen.name);
        // Declared before the app, so it listens while the app is built and staged, and is
        // destroyed after it. Each screen gets a fresh log and a fresh app, so an error is
        // reported under the screen named in the trace.
        engine::LogCapture log;
        TestApp app{engine::Vec2i{270, 480}};  // small: this looks at state, not pixels
        // A screen that cannot be staged ends the whole test, and the screens after it go
        // unchecked. The EXPECT lines below let the loop go on.
        ASSERT_TRUE(StageScreen(app.app(), screen));
        EXPECT_FALSE(log.Contains("", engine::LogLevel::Error));
        // A screen whose name matches no node passes without this check; only the log and the
        // notice are tested for it.
        if (engine::Node* named = NamedNode(app.app(), screen.name)) {
            EXPECT_TRUE(named->ActiveInHierarchy()) << "the window the screen is named after is open";
        }
        if (engine::Node* notice = app->GetWorld().FindPath("GameRoot/Canvas/System/DiaoXianWnd")) {
            // Compared for equality, so it works both ways: the notice must be open on its own
            // screen and closed on the others.
            EXPECT_EQ(notice->ActiveSelf(), screen.name == "DiaoXianWnd");
        }
    }
}

// What floats over the fighters now: the texts of the numbers showing.
std::vector<std::string> ShownNumbers(const BattlerMgr& battle) {
    std::vector<std::string> texts;
    for (const EntityBase* fighter : battle.Fighters()) {
        const engine::Node* group = fighter->Object()->Find("Canvas/DamageGroup");
        // A fighter without a DamageGroup adds nothing. Each number that is showing must have an
        // engine::Text that GetInChildren can find, because the result is used directly.
        for (size_t i = 0; group && i < group->ChildCount(); ++i)
            if (group->Child(i)->ActiveInHierarchy())
                texts.push_back(group->Child(i)->GetInChildren<engine::Text>()->GetText());
    }
    return texts;
}

bool AnyContains(const std::vector<std::string>& texts, std::string_view part) {
    // Looks for a part of the text, so a caller can give the colour tag and leave out the amount,
    // which may then change without breaking the test. An empty list gives false.
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

TEST_F(ScreensTest, GivenTheBattle_WhenStaged_ThenBothSidesFightWithASwordAndAnArrowInTheAirAWarningAndNumbersOfBothColours) {
    TestApp app{engine::Vec2i{270, 480}};
    ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Battle")));
    // This refers to a component inside the app's world, so it may be used only while app lives.
    const BattlerMgr& battle = *app->GetWorld().FindPath("GameRoot/BattleRoot")->Get<BattlerMgr>();
    EXPECT_EQ(battle.m_BattleState, BattleState::Start) << "the AI stays paused: only the script casts";
    ASSERT_NE(battle.entitySelfPlayer, nullptr);
    EXPECT_EQ(battle.EntityList(EntityType::Teammate).size(), 2u) << "the player and the summoned fox";
    std::set<std::string> models;
    // A set counts a shared model once: four foes of which two look alike would give 3 and fail
    // below. The cast is unchecked and relies on the Enemy list holding only EntityMonster
    // objects.
    for (const EntityBase* foe : battle.EntityList(EntityType::Enemy))
        models.insert(static_cast<const EntityMonster*>(foe)->monsterCfg->Model);
    EXPECT_EQ(models.size(), 4u) << "four monsters, each of its own look";

    // A multiset keeps duplicates, so a second arrow would fail the comparison, while the order of
    // the nodes does not matter.
    std::multiset<std::string> flying;
    const engine::Node* bullets = battle.BulletGroupObj.Get();
    // A bullet marked for destruction can still be among the children, so it is left out of those
    // in flight.
    for (size_t i = 0; i < bullets->ChildCount(); ++i)
        if (!bullets->Child(i)->DestroyPending()) flying.insert(bullets->Child(i)->Name());
    EXPECT_EQ(flying, (std::multiset<std::string>{"bl_arrow", "bl_feijian"})) << "neither has reached its target yet";

    size_t warnings = 0;
    // GetInChildren yields one item per fighter, so this counts fighters with a visible warning
    // and not the warnings themselves.
    for (const EntityBase* fighter : battle.Fighters())
        if (const auto* warning = fighter->Object()->GetInChildren<WarningFXItem>(); warning && warning->node().ActiveInHierarchy())
            ++warnings;
    EXPECT_EQ(warnings, 1u);

    const std::vector<std::string> numbers = ShownNumbers(battle);
    // The minus sign belongs to the searched text, so red text without it does not count as a hit.
    EXPECT_TRUE(AnyContains(numbers, "<color=#ff0000>-")) << "a hit";
    EXPECT_TRUE(AnyContains(numbers, "<color=#00dc32>")) << "a heal";
    EXPECT_FALSE(app->GetWorld().FindPath("GameRoot/Canvas/Base/LoginWnd")->ActiveSelf()) << "the boot backdrop would hide the arena";
}

TEST_F(ScreensTest, GivenAnUnknownName_ThenThereIsNoScreen) {
    EXPECT_EQ(FindScreen("NoSuchWnd"), nullptr);
    // ASSERT, because the next line dereferences the result. The lookup takes the full name with
    // its "_40", unlike NamedNode, which cuts it off.
    ASSERT_NE(FindScreen("GetItemWnd_40"), nullptr);
    EXPECT_EQ(FindScreen("GetItemWnd_40")->name, "GetItemWnd_40");
}

TEST_F(ScreensTest, GivenTheFixture_ThenTheStoreHoldsWhatTheItemSheetShows) {
    TestApp app{engine::Vec2i{108, 192}};
    // Staging must come first and succeed, because the store is then reached through
    // DataSvc::Instance without a null test.
    ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Boot")));
    const DataSvc& store = *DataSvc::Instance;
    struct Case {
        int itemId;
        int held;
    };
    // The zero case matters as much as the others: an item the player does not hold must be
    // counted as 0.
    for (const Case& c : {Case{screen_fixture::kHeldOne, 1}, Case{screen_fixture::kHeldNone, 0},
                          Case{screen_fixture::kHeldTwelve, 12}, Case{screen_fixture::kHeldTwo, 2}})
        EXPECT_EQ(store.GetItemNum(c.itemId), c.held) << c.itemId;
    const NetWork::EquipData suit = store.GetEquipItem(screen_fixture::kSuitPiece);
    EXPECT_EQ(suit.Level, 3);
    EXPECT_NE(suit.EquipSuit, 0);
    EXPECT_TRUE(store.GetEquipItem(screen_fixture::kLockedPiece).LockState);
    EXPECT_TRUE(store.GetEquipItem(screen_fixture::kNewPiece).NewItem);
    EXPECT_EQ(store.GetEquipItem(screen_fixture::kPlainPiece).Level, 1) << "level 1 shows no level";
    EXPECT_NE(store.GetFaBaoItem(screen_fixture::kTreasure).Index, -1);
    EXPECT_EQ(store.LogErrorDatas().size(), 3u);
}

TEST_F(ScreensTest, GivenACount_ThenTheRewardsAreThatManyKindsUpToEveryKindOfTheFixture) {
    // 40 is both the largest request met in full and the cap: 1000 also gives 40. Adding or
    // removing a reward kind in the fixture means changing these numbers.
    for (size_t count : {0u, 6u, 40u}) EXPECT_EQ(screen_fixture::Rewards(count).size(), count);
    EXPECT_EQ(screen_fixture::Rewards(1000).size(), 40u);
}

TEST_F(ScreensTest, GivenPictureNames_ThenTheContactSheetLinksEachThumbnailToItsPictureAndLoadsNothingElse) {
    const std::string html = ContactSheetHtml({"Boot", "GetItemWnd_40"});
    for (const char* name : {"Boot", "GetItemWnd_40"}) {
        const std::string file = std::string(name) + ".png";
        // Link and image are matched as one string, so nothing may stand between them and both
        // must name the same file.
        EXPECT_NE(html.find("<a href=\"" + file + "\"><img src=\"" + file + "\""), std::string::npos) << name;
        EXPECT_NE(html.find("<figcaption>" + std::string(name) + "</figcaption>"), std::string::npos) << name;
    }
    // find gives the first position, or npos, the largest value, when there is none. A missing
    // second picture would therefore pass here, but the loop above has already checked for both.
    EXPECT_LT(html.find("Boot.png"), html.find("GetItemWnd_40.png")) << "in the screens' order";
    // The double slash also catches addresses written without a scheme. The whole page is
    // searched, so these strings may not appear even in a caption or a comment.
    for (const char* outside : {"<script", "http:", "https:", "//", "@import", "url("})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

}  // namespace
