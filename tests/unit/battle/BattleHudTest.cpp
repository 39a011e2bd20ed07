// The battle HUD as a player meets it on a 1080 × 1920 phone: the joystick
// under the finger, the skill buttons (taps, long presses, the auto/manual
// choice, cooldown and mana looks), the all-manual switch, the desktop keys,
// the developer aid; then the result window and the drag-to-pan camera.
#include <string>

#include "battle/flow/BattleSys.h"
#include "battle/hud/CameraManager.h"
#include "battle/hud/GameOverWnd.h"
#include "battle/hud/PlayerCtrlWnd.h"
#include "battle/hud/SkillButtonItem.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "estate/scene/BuildingSys.h"
#include "shell/window/DynamicWnd.h"
#include "tests/unit/battle/BattleBench.h"

namespace battletest {
namespace {

using engine::Key;
using engine::Vec2;

// Manual skills (never cast by themselves), long cooldowns, in reach of a foe 2 units away.
constexpr int kManual = 90000101;
// Casts by itself. Its cooldown of 3.5 seconds gives the cooling test a halfway point and a
// countdown with a decimal.
constexpr int kAuto = 90000102;
// The only skill here that costs mana: 30 for a cast.
constexpr int kCostly = 90000103;
// The three levels 1, 3 and 5 make the buttons' grade texts tell the skills apart, and the range
// of 8 easily covers the foe at distance 2.
const ExtraRows kSkills = {
    {"SkillCfg",
     {R"({"ID": 90000101, "SkillIcon": "40100011", "Level": 1, "Target": 2, "ReleaseRange": 8, "SkillCD": 100, "SkillMultiplier": 1, "AutoRelease": false, "SkillBullet": "", "SkillConsume": 0})",
      R"({"ID": 90000102, "SkillIcon": "40200012", "Level": 3, "Target": 2, "ReleaseRange": 8, "SkillCD": 3.5, "SkillMultiplier": 1, "AutoRelease": true, "SkillBullet": "", "SkillConsume": 0})",
      R"({"ID": 90000103, "SkillIcon": "40200021", "Level": 5, "Target": 2, "ReleaseRange": 8, "SkillCD": 1, "SkillMultiplier": 1, "AutoRelease": false, "SkillBullet": "", "SkillConsume": 30})"}}};

// Ends with a slash because the names of child nodes are appended to it directly.
const std::string kHud = "GameRoot/Canvas/Base/PlayerCtrlWnd/";
const std::string kTip = "GameRoot/Canvas/System/DynamicWnd/Band/txtTips";

// The HUD is opened over two hand-placed fighters without starting a battle through a map. The
// fighters stay idle until a test calls StartAI, so a test decides when automatic casting may
// begin.
class BattleHudTest : public BattleBench {
protected:
    // Half the phone: a frame renders the whole screen, and the buttons' rules are the same.
    explicit BattleHudTest(engine::Vec2i screen = {540, 960}) : BattleBench(screen) {}

    void SetUp() override {
        BattleBench::SetUp();
        AddRows(kSkills);
        hud = BattleSys::Instance->playerCtrlWnd;
        ASSERT_NE(hud, nullptr);
        player = &Player({0, 0});
        Stats(*player, 10, 0, 1000, 100);
        foe = &Monster(EntityType::Enemy, {2, 0});
        Stats(*foe, 0, 0, 100000);
    }

    /// Opens the HUD over the player's skills, as the battle does when the fighter spawns.
    void OpenHud(std::initializer_list<int> skillIDs, bool usable = true) {
        // The fighter must have its skills before the group is set up, since the buttons are made
        // from that list. The frame at the end lets the new buttons settle before a test presses
        // them. `usable` false is the shop battle's HUD, which only shows the skills.
        Skills(*player, skillIDs);
        BattleSys::Instance->SetPlayerCtrlWndState(true);
        BattleSys::Instance->InitPlayerCtrlWndSkillGroup(player->skillDataList, usable);
        Frames(1);
    }
    /// The path of button `i` of the skill group.
    static std::string Button(int i) {
        // Siblings share one name, so later ones are addressed by number and the first goes
        // without: Button(0) ends in "SkillButtonItem/", Button(2) in "SkillButtonItem[2]/".
        return kHud + "SkillGroupObj/SkillButtonItem" + (i ? "[" + std::to_string(i) + "]" : "") + "/";
    }
    SkillButtonItem& ButtonItem(int i) { return On<SkillButtonItem>(Button(i)); }
    Vec2 ScreenOf(engine::Node* n) { return n->Get<engine::RectTransform>()->ScreenPosition(); }
    // A running cooldown is how these tests recognise that a slot has been cast.
    bool Cooling(int slot) { return player->skillDataList[static_cast<size_t>(slot)].IsSkillCD; }
    // The text is compared too, so some other message in the same band does not count as the
    // refusal.
    bool TipShown() { return Shown(kTip) && TextAt(kTip) == "无法释放技能"; }

    PlayerCtrlWnd* hud = nullptr;
    EntityPlayer* player = nullptr;
    EntityMonster* foe = nullptr;
};

// ----- the joystick -----

// The joystick's numbers are the phone's own: 80 pixels of a 1920-high screen.
class BattleHudJoystickTest : public BattleHudTest {
protected:
    BattleHudJoystickTest() : BattleHudTest({1080, 1920}) {}
};

TEST_F(BattleHudJoystickTest, GivenADragOf200_ThenTheKnobStops80AwayAndTheFighterIsSentRight_AndBackAtTheStartItStops) {
    OpenHud({kManual});
    EXPECT_FLOAT_EQ(hud->pointDis, 80);
    EXPECT_TRUE(Shown(kHud + "DownBottomPinObj/imgTouch/imgDirBg")) << "the base rests in the corner";
    EXPECT_FALSE(Shown(kHud + "DownBottomPinObj/imgTouch/imgDirBg/imgDirPoint"));
    // Remembered before the touch, because the base leaves this place and must return to it.
    const Vec2 rest = ScreenOf(hud->imgDirBg);
    const Vec2 start{300, 600};
    app.PointerDown(start);
    Frames(1);
    EXPECT_NEAR(Vec2::Distance(ScreenOf(hud->imgDirBg), start), 0, 0.6f) << "the base jumps under the finger";
    EXPECT_TRUE(hud->imgDirPoint->ActiveSelf());
    // The finger moves in two steps, first 100 and then 200 pixels from the start. Both lie beyond
    // the limit of 80, so the knob must stay behind the finger.
    app.PointerMove(start + Vec2{100, 0});
    Frames(1);
    app.PointerMove(start + Vec2{200, 0});
    Frames(1);
    const Vec2 knob = ScreenOf(hud->imgDirPoint);
    EXPECT_NEAR(knob.x - start.x, 80, 0.6f);
    EXPECT_NEAR(knob.y, start.y, 0.6f);
    // The direction has length 1 however far the finger went; the distance of 200 does not make it
    // stronger.
    EXPECT_EQ(BattleSys::Instance->GetDirInput(), (Vec2{1, 0}));
    // Back where it went down: a drag of length zero stops the fighter.
    app.PointerMove(start);
    Frames(1);
    EXPECT_EQ(BattleSys::Instance->GetDirInput(), Vec2{});
    EXPECT_EQ(hud->currentDir, Vec2{});
    // 40 pixels are inside the limit of 80, yet the direction is again a full unit: half a drag
    // does not mean half the speed.
    app.PointerMove(start + Vec2{0, 40});
    Frames(1);
    EXPECT_EQ(BattleSys::Instance->GetDirInput(), (Vec2{0, 1}));
    app.PointerUp(start + Vec2{0, 40});
    Frames(1);
    EXPECT_EQ(BattleSys::Instance->GetDirInput(), Vec2{}) << "touch up stops the fighter";
    EXPECT_NEAR(Vec2::Distance(ScreenOf(hud->imgDirBg), rest), 0, 0.6f) << "the base goes home";
    EXPECT_FALSE(hud->imgDirPoint->ActiveSelf());
}

TEST_F(BattleHudTest, TheArrowKeysSteerAndTheKeysAToGCastTheFirstFiveSlots) {
    // Six skills for five keys: the sixth slot must stay ready through the whole loop.
    OpenHud({kManual, kManual, kManual, kManual, kManual, kManual});
    StartAI();
    bot.SetKey(Key::Right, true);
    Frames(2);
    EXPECT_EQ(BattleSys::Instance->GetDirInput(), (Vec2{1, 0}));
    bot.SetKey(Key::Right, false);
    Frames(2);
    EXPECT_EQ(BattleSys::Instance->GetDirInput(), Vec2{}) << "releasing the key stops the fighter";
    const Key keys[] = {Key::A, Key::S, Key::D, Key::F, Key::G};
    for (int i = 0; i < 5; ++i) {
        // The cooldown of 100 seconds keeps the earlier slots cooling, so after key `i` exactly
        // the slots 0 to `i` are expected: after D the first three are cooling and the other three
        // are not.
        bot.PressKey(keys[i]);
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_EQ(Cooling(slot), slot <= i) << "after key " << i << ", slot " << slot;
    }
}

// ----- the skill buttons -----

TEST_F(BattleHudTest, ATapCasts_ALongPressOpensTheChoiceWithoutCasting_AndItClosesItselfTenSecondsLater) {
    OpenHud({kManual, kAuto});
    StartAI();
    EXPECT_EQ(TextAt(Button(0) + "PinJieBack/PinJieText"), "一品");
    EXPECT_EQ(TextAt(Button(1) + "PinJieBack/PinJieText"), "三品");
    EXPECT_EQ(ButtonItem(0).SkiillImage->SpritePath, "UI/SkillIcon/40100011");
    ASSERT_TRUE(bot.PressDown(Button(0) + "imgTouch"));
    // 0.9 and then 1.1 seconds of holding lie on either side of the one second at which the choice
    // opens.
    Seconds(0.9);
    EXPECT_FALSE(Shown(Button(0) + "ToggleGroupObj"));
    Seconds(0.2);
    EXPECT_TRUE(Shown(Button(0) + "ToggleGroupObj")) << "held for a second";
    ASSERT_TRUE(bot.Release(Button(0) + "imgTouch"));
    EXPECT_FALSE(Cooling(0)) << "the release of a long press casts nothing";
    // The panel has been open for about 0.1 seconds here. Another 9.5 make 9.6, still short of
    // ten, and the 0.6 after that lead to 10.2.
    Seconds(9.5);
    EXPECT_TRUE(Shown(Button(0) + "ToggleGroupObj"));
    Seconds(0.6);
    EXPECT_FALSE(Shown(Button(0) + "ToggleGroupObj")) << "closed ten seconds after opening";
    ASSERT_TRUE(bot.Click(Button(0) + "imgTouch"));
    EXPECT_TRUE(Cooling(0)) << "a tap casts";
    EXPECT_FALSE(TipShown());
    // The second tap meets the 100 second cooldown started by the first, which is what brings up
    // the refusal.
    ASSERT_TRUE(bot.Click(Button(0) + "imgTouch"));
    Frames(1);
    EXPECT_TRUE(TipShown()) << "a cooling skill cannot be cast";
}

TEST_F(BattleHudTest, AChoiceClosesThePanelAndCancelsItsAutoClose) {
    OpenHud({kAuto});
    const std::string panel = Button(0) + "ToggleGroupObj";
    EXPECT_TRUE(Shown(Button(0) + "AutoTipObj"));
    // The AI is not started in this test, so the automatic skill is not cast while the panels are
    // tried.
    ASSERT_TRUE(bot.PressDown(Button(0) + "imgTouch"));
    Seconds(1.1);
    ASSERT_TRUE(bot.Release(Button(0) + "imgTouch"));
    // The choice has to reach the fighter's own skill data, not just the look of the button; both
    // are checked below.
    ASSERT_TRUE(bot.Click(panel + "/UnAutoToggle"));
    EXPECT_FALSE(Shown(panel));
    EXPECT_FALSE(player->skillDataList[0].AutoRelease);
    EXPECT_TRUE(Shown(Button(0) + "UnAutoTipObj"));
    EXPECT_FALSE(Shown(Button(0) + "AutoTipObj"));
    // Opened again 5 s later: the first panel's close, due at 10 s, must not shut it.
    Seconds(4);
    ASSERT_TRUE(bot.PressDown(Button(0) + "imgTouch"));
    Seconds(1.1);
    ASSERT_TRUE(bot.Release(Button(0) + "imgTouch"));
    // Counted from the first press, the first panel opened at 1.0 and would close at 11.0; the
    // second opened at about 6.1 and closes at about 16.1. This wait ends near 11.7, between the
    // two, and the next one near 16.7, after both.
    Seconds(5.5);
    EXPECT_TRUE(Shown(panel)) << "the first auto-close was cancelled by the choice";
    Seconds(5);
    EXPECT_FALSE(Shown(panel)) << "the second one closes it";
}

TEST_F(BattleHudTest, TheAllManualSwitchShowsEveryButtonManualAndTheFighterCastsNothingByItself) {
    OpenHud({kAuto, kAuto, kManual});
    const std::string toggle = kHud + "YiJianToggle";
    EXPECT_EQ(TextAt(toggle + "/YiJianTipText"), "全部手动");
    ASSERT_TRUE(bot.Click(toggle));
    EXPECT_EQ(TextAt(toggle + "/YiJianTipText"), "恢复");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(Button(i) + "UnAutoTipObj")) << i;
        EXPECT_FALSE(Shown(Button(i) + "AutoTipObj")) << i;
    }
    // Started only after the switch was thrown, so no automatic cast can slip in before it.
    StartAI();
    Seconds(2);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(Cooling(slot)) << slot;
    // Switching back restores each button's own mode: the first is automatic again and the third,
    // manual from the start, stays manual.
    ASSERT_TRUE(bot.Click(toggle));
    EXPECT_EQ(TextAt(toggle + "/YiJianTipText"), "全部手动");
    EXPECT_TRUE(Shown(Button(0) + "AutoTipObj"));
    EXPECT_TRUE(Shown(Button(2) + "UnAutoTipObj"));
    Seconds(0.5);
    EXPECT_TRUE(Cooling(0)) << "switched back, the automatic skill is cast again";
}

TEST_F(BattleHudTest, TheCountdownShowsAtMostOneDecimalAndNoneWhenWhole) {
    struct Case {
        float seconds;
        const char* shown;
    };
    float stepped = 1;  // as the cooldown step counts down in tenths
    // A tenth has no exact float, so five steps end slightly below 0.5. The text must round:
    // cutting off after one decimal would show 0.4.
    for (int i = 0; i < 5; ++i) stepped -= 0.1f;
    // The 10 guards the trimming of whole numbers, which must drop ".0" but not the zero that
    // belongs to the number.
    for (const Case c : {Case{2, "2"}, Case{0.5f, "0.5"}, Case{stepped, "0.5"}, Case{3.5f, "3.5"}, Case{0.1f, "0.1"},
                         Case{0, "0"}, Case{10, "10"}})
        EXPECT_EQ(SkillButtonItem::CountdownText(c.seconds), c.shown) << c.seconds;
}

TEST_F(BattleHudTest, ACastShowsTheCoolingLookWithItsFillAndCountdownUntilReady) {
    OpenHud({kAuto});
    const std::string button = Button(0);
    StartAI();
    ASSERT_TRUE(bot.Until([&] { return Cooling(0); }, 2)) << "cast by itself";
    EXPECT_TRUE(Shown(button + "CountDownMaskImage"));
    EXPECT_FALSE(Shown(button + "ReleaseSkillButton"));
    // Half of the 3.5 seconds. The fill runs smoothly and stands near 0.5, while the countdown
    // text changes once a second and has taken one step. The tolerance on the fill allows for the
    // frames around the cast.
    Seconds(1.75);
    EXPECT_NEAR(ButtonItem(0).CountDownMaskImage->FillAmount, 0.5f, 0.03f);
    EXPECT_EQ(TextAt(button + "CountDownText"), "2.5") << "3.5 less one whole second";
    player->skillDataList[0].AutoRelease = false;  // not cast again once ready
    // Together with the 1.75 seconds before, this makes 3.75, just past the end of the cooldown.
    Seconds(2);
    EXPECT_FALSE(Shown(button + "CountDownMaskImage"));
    EXPECT_TRUE(Shown(button + "ReleaseSkillButton"));
}

TEST_F(BattleHudTest, TheLackOfManaCoverShowsWhileTheFighterHasLessThanTheCost) {
    OpenHud({kCostly});
    StartAI();
    // Exactly 30 is enough for a cost of 30, and 29.5 is not, so the comparison must neither
    // demand more than the cost nor round the mana. The last pair also shows that the cover
    // returns after it was lifted.
    for (const auto& [mp, covered] : {std::pair{10.0f, true}, std::pair{30.0f, false}, std::pair{29.5f, true}}) {
        player->damageUnit.CurrentMp = mp;
        Frames(1);
        EXPECT_EQ(Shown(Button(0) + "ConsumeMaskObj"), covered) << mp;
    }
}

TEST_F(BattleHudTest, InTheShopBattleTheJoystickIsHiddenAndReusedButtonsAreDead) {
    OpenHud({kManual});  // an earlier battle wired the button
    // The HUD is closed and opened again so that the first button is a reused one, still carrying
    // what the first opening attached to it; the second is new to this opening.
    BattleSys::Instance->SetPlayerCtrlWndState(false);
    OpenHud({kManual, kManual}, false);
    // Both skills are manual, so even with the AI running a cooldown could only come from a button
    // or a key.
    StartAI();
    EXPECT_FALSE(Shown(kHud + "DownBottomPinObj"));
    EXPECT_FALSE(Shown(kHud + "YiJianToggle")) << "nothing may stop the automatic fight's casting";
    ASSERT_TRUE(bot.Click(Button(0) + "imgTouch"));
    ASSERT_TRUE(bot.PressDown(Button(1) + "imgTouch"));
    Seconds(1.2);
    ASSERT_TRUE(bot.Release(Button(1) + "imgTouch"));
    // Invoked directly, past the touch area: a listener left over from the first opening would
    // answer here even if taps no longer arrived.
    ButtonItem(0).ReleaseSkillButton->OnClick.Invoke();
    bot.PressKey(Key::A);
    Frames(1);
    EXPECT_FALSE(Cooling(0));
    EXPECT_FALSE(Cooling(1));
    EXPECT_FALSE(Shown(Button(1) + "ToggleGroupObj")) << "no choice either";
    EXPECT_FALSE(TipShown()) << "a dead button says nothing";
}

TEST_F(BattleHudTest, TheDeveloperAidGivesTheFighterTheTypedSkillAndItsButton) {
    OpenHud({kManual});
    // The aid is switched on by hand and given a frame before anything is typed into it.
    Find(kHud + "DevSkillObj")->SetActive(true);
    Frames(1);
    for (const char* typed : {"abc", "12345"}) {  // not a number; no such skill
        // Cleared before every entry, so that the text handed to the aid is the typed one alone.
        hud->GetSkill_InputField->SetText("");
        ASSERT_TRUE(bot.Type(kHud + "DevSkillObj/GetSkill_InputField", typed));
        ASSERT_TRUE(bot.Click(kHud + "DevSkillObj/GetSkillButton"));
        EXPECT_EQ(player->skillDataList.size(), 1u) << typed;
    }
    hud->GetSkill_InputField->SetText("");
    ASSERT_TRUE(bot.Type(kHud + "DevSkillObj/GetSkill_InputField", "90000102"));
    ASSERT_TRUE(bot.Click(kHud + "DevSkillObj/GetSkillButton"));
    ASSERT_EQ(player->skillDataList.size(), 2u);
    // The reference is taken only after the size check, when the list has finished growing.
    const SkillData& added = player->skillDataList[1];
    EXPECT_EQ(added.Index, 1);
    EXPECT_EQ(added.SkillCfg->ID, kAuto);
    EXPECT_TRUE(added.AutoRelease) << "from its row";
    EXPECT_TRUE(Shown(Button(1)));
    EXPECT_EQ(ButtonItem(1).SkiillImage->SpritePath, "UI/SkillIcon/40200012");
    // The skills lie in a vector, and appending may move them to new memory. The links between
    // skills and buttons therefore have to be made again for the whole list, not just for the new
    // entry.
    EXPECT_EQ(player->skillDataList[0].SkillButtonItem, &ButtonItem(0))
        << "the first skill is bound again after the list grew";
}

// ----- the result window -----

class GameOverWndTest : public BattleBench {};

const std::string kResult = "GameRoot/Canvas/Function/GameOverWnd/";
const std::string kCells = kResult + "Panel/AwardGroupObj/List/Viewport/ContentObj/";

// The case with three items has to come first: it creates three cells, and the second case then
// needs one of them and must hide the other two.
TEST_F(GameOverWndTest, ItShowsTheOutcomeAndOneCellPerGainedItem_ReusingCellsAndHidingTheSurplus) {
    struct Case {
        bool won;
        DataSvc::ItemCounts gained;
    };
    for (const Case& c : {Case{true, {{10010001, 320}, {10030001, 12}, {10040001, 8}}}, Case{false, {{10020001, 5}}}}) {
        Data().SetIsWin(c.won);
        Data().SetBattleGetDataList(c.gained);
        BattleSys::Instance->SetGameOverWndState(true, BattleType::Challenge);
        Frames(1);
        EXPECT_EQ(Shown(kResult + "Panel/SuccessImage"), c.won);
        EXPECT_EQ(Shown(kResult + "Panel/FailImage"), !c.won);
        engine::Node* cells = Find(kCells);
        ASSERT_EQ(cells->ChildCount(), 3u) << "cells are reused, never destroyed";
        size_t i = 0;
        // Cells follow the order in which the gained items are iterated, so the cell at `i`
        // belongs to the item at `i`.
        for (const auto& [id, count] : c.gained) {
            EXPECT_TRUE(cells->Child(i)->ActiveSelf());
            EXPECT_EQ(bot.TextOn(*cells->Child(i)->FindChild("ItemNumText")), std::to_string(count));
            EXPECT_EQ(cells->Child(i)->FindChild("ItemImage")->Get<engine::Image>()->SpritePath,
                      "UI/Icon/" + std::to_string(id));
            ++i;
        }
        // `i` carries on from the loop above; in the second case it starts at 1 and checks the
        // cells 1 and 2.
        for (; i < cells->ChildCount(); ++i) EXPECT_FALSE(cells->Child(i)->ActiveSelf()) << "surplus cell " << i;
    }
}

TEST_F(GameOverWndTest, ClosingItTakesThePlayerBackToTheSceneTheyStayIn) {
    NetWork::CharacterData character;
    character.Name = "青云子";
    character.StayScene = NetWork::StayScene::DongFu;
    Data().SetCharacterData(character);
    Data().SetIsWin(true);
    BattleSys::Instance->SetGameOverWndState(true, BattleType::Challenge);
    Frames(1);
    ASSERT_TRUE(bot.Click(kResult + "Panel/CloseButton"));
    // The window closes with the click itself, while the scene change takes some frames and is
    // waited for.
    EXPECT_FALSE(BattleSys::Instance->gameOverWnd->isOpenWnd);
    EXPECT_TRUE(bot.Until([&] { return app->GetWorld().SceneName() == "DongFu_ZaYi"; }, 5))
        << app->GetWorld().SceneName();
}

// ----- the drag-to-pan camera -----

class CameraManagerTest : public BattleBench {
protected:
    void SetUp() override {
        BattleBench::SetUp();
        // The manager sits on a node of its own and moves the main camera from there, so the tests
        // watch the camera and not this rig. Adding it also makes it the Instance.
        app->GetWorld().CreateNode("CameraRig").Add<CameraManager>();
        camera = engine::Camera2D::Main();
        ASSERT_NE(camera, nullptr);
        ASSERT_EQ(CameraManager::Instance, app->GetWorld().FindPath("CameraRig")->Get<CameraManager>());
    }
    engine::Vec3 Eye() const { return camera->node().WorldPosition(); }
    engine::Camera2D* camera = nullptr;
};

TEST_F(CameraManagerTest, AnOutOfBoundsCameraIsPulledBackOneAxisPerFrame_XFirst) {
    struct Case {
        Vec2 start, afterOne, afterTwo;
    };
    // The limits are 178 to either side and 188 up and down. From (200, 300) the first frame
    // corrects x alone and the second y. At (0, -190) x is already within its limits, so y is
    // corrected in the first frame. (100, 100) is inside and must not move.
    for (const Case c : {Case{{200, 300}, {178, 300}, {178, 188}}, Case{{-500, 10}, {-178, 10}, {-178, 10}},
                         Case{{0, -190}, {0, -188}, {0, -188}}, Case{{100, 100}, {100, 100}, {100, 100}}}) {
        // Only x and y are set; the camera keeps its own depth.
        camera->node().SetWorldPosition({c.start, camera->node().WorldPosition().z});
        Frames(1);
        EXPECT_EQ(Eye().xy(), c.afterOne) << c.start.x << "," << c.start.y;
        Frames(1);
        EXPECT_EQ(Eye().xy(), c.afterTwo) << c.start.x << "," << c.start.y;
    }
}

TEST_F(CameraManagerTest, WhileThePointerIsHeldTheViewMovesAgainstItAtHalfTheFingersSpeed) {
    camera->node().SetWorldPosition({0, 0, camera->node().WorldPosition().z});
    // Turns pixels of finger movement into world units, so the expected values hold for whatever
    // size the view has.
    const float unitsPerPixel = camera->UnitsPerPixel();
    // The press gets a frame of its own, so the movement after it is measured from (100, 100).
    app.PointerDown({100, 100});
    Frames(1);
    app.PointerMove({140, 80});
    Frames(1);
    // The finger went 40 pixels right and 20 down. The view goes the other way at half the speed,
    // the equivalent of 20 pixels left and 10 up.
    EXPECT_NEAR(Eye().x, -40 * unitsPerPixel * 0.5f, 1e-4f);
    EXPECT_NEAR(Eye().y, 20 * unitsPerPixel * 0.5f, 1e-4f);
    app.PointerUp({140, 80});
    Frames(1);
    const engine::Vec3 released = Eye();
    // A long way from the release point, so that a drag still believed to be active would move the
    // view visibly.
    app.PointerMove({300, 300});
    Frames(1);
    EXPECT_EQ(Eye(), released) << "a pointer not held moves nothing";
}

}  // namespace
}  // namespace battletest
