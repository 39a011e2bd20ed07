// Story scenes in the boot scene's story window on the fixed-step clock:
// narration lines 1.5 s apart, dialogue lines 2.5 s apart with the
// portraits, tints and QuitWay rules, the end of a scene (its broadcast, the
// action, the window closed), the level unlocks with the seen lists, and a
// story battle that plays its real stories before and after the fight.
#include <functional>
#include <string>
#include <vector>

#include "base/events/EventCenter.h"
#include "battle/flow/BattleSys.h"
#include "engine/ui/Image.h"
#include "login/plot/PlotSys.h"
#include "login/plot/PlotWnd.h"
#include "res/ResSvc.h"
#include "tests/unit/battle/BattleBench.h"

namespace logintest {
namespace {

// Plays story scenes through PlotSys on the test clock and reads the results back from PlotWnd's
// nodes. The fixture adds its own PlotCfg rows on top of the battle bench, then counts two
// parameterless events in static counters that restart at zero for each test. A test starts a
// scene, moves time to just before and just after a deadline, and checks that the window, the
// counters and the action change only in between. The story battle instead uses scenes 101 and
// 102, which the fixture does not add.
constexpr const char* kPlotWnd = "GameRoot/Canvas/Story/PlotWnd";
constexpr int kOpening = 101;  // the story battle's narration: three lines
constexpr int kGuide = 2, kSteward = 3, kElder = 1;
constexpr int kDialogue = 90000100;       // guide left, steward right
constexpr int kQuitScenes = 90000200;     // one per QuitWay case
constexpr int kUnlockLevel = 7;
constexpr int kUnlockBlack = 90000300, kUnlockNormal = 90000301;

// Builds one PlotCfg row as JSON text, with PlotType 1 for a narration line and 2 for a dialogue
// line. Rows that share an ID form one scene, with Order giving each line's place in it. The
// message is pasted in unescaped, so it must hold no double quote or backslash.
std::string Row(int id, int unlock, int type, int order, int character, int position, int quit,
                const std::string& message) {
    return R"({"ID": )" + std::to_string(id) + R"(, "Unlock": )" + std::to_string(unlock) + R"(, "PlotType": )" +
           std::to_string(type) + R"(, "Order": )" + std::to_string(order) + R"(, "Character": )" +
           std::to_string(character) + R"(, "Position": )" + std::to_string(position) +
           R"(, "EnterWay": 1, "QuitWay": )" + std::to_string(quit) + R"(, "Message": ")" + message + R"("})";
}

// One expected end state for the two portraits. The position and QuitWay belong to the third and
// last line of a scene whose first two lines have already filled the left and the right.
struct QuitCase {
    const char* name;
    int position;  // of the last speaker
    int quitWay;
    bool leftShown, rightShown;
};

// The index of a case is also its offset from kQuitScenes: the third entry, index 2, plays scene
// 90000202. SetUp and the test both derive the id this way, so a new entry needs no other change
// as long as the ids stay clear of the unlock scenes at 90000300.
const std::vector<QuitCase> kQuitCases = {
    {"QuitWay 3 with the speaker on the right hides the left", 2, 3, false, true},
    {"QuitWay 3 with the speaker on the left hides the right", 1, 3, true, false},
    {"QuitWay 2 hides the speaker", 2, 2, true, false},
    {"QuitWay 4 hides the left whoever speaks", 2, 4, false, true},
    {"any other QuitWay hides nothing", 2, 0, true, true},
    {"a position other than 1 is the right", 5, 2, true, false},
};

class PlotSysTest : public battletest::BattleBench {
protected:
    // A small screen: the scenes run many rendered seconds.
    PlotSysTest() : BattleBench({270, 480}) {}

    void SetUp() override {
        BattleBench::SetUp();
        // Both unlock scenes carry the same level, one as narration and one as dialogue, so the
        // order in which the level plays them can be observed. The dialogue scene has unlock 0 and
        // is started by id.
        std::vector<std::string> rows = {Row(kDialogue, 0, 2, 1, kGuide, 1, 0, "师弟，这边走。"),
                                         Row(kDialogue, 0, 2, 2, kSteward, 2, 0, "先去灵田看看。"),
                                         Row(kUnlockBlack, kUnlockLevel, 1, 1, 0, 0, 0, "山雨欲来。"),
                                         Row(kUnlockNormal, kUnlockLevel, 2, 1, kElder, 1, 0, "来得正好。")};
        for (size_t i = 0; i < kQuitCases.size(); ++i) {
            const int id = kQuitScenes + static_cast<int>(i);
            rows.push_back(Row(id, 0, 2, 1, kGuide, 1, 0, "左"));
            // With the guide on the left and the steward on the right before the elder speaks, a
            // portrait missing at the end was hidden by the last line and not simply never shown.
            rows.push_back(Row(id, 0, 2, 2, kSteward, 2, 0, "右"));
            rows.push_back(Row(id, 0, 2, 3, kElder, kQuitCases[i].position, kQuitCases[i].quitWay, "退"));
        }
        AddRows({{"PlotCfg", rows}});
        EventCenter::AddListener(EventSysType::ShowPlotOver, CallBack<>(&CountOver));
        EventCenter::AddListener(EventSysType::NetShowAllPlotOver, CallBack<>(&CountAllOver));
        // The counters are static and outlive the fixture object, so without this reset a test
        // would start with the counts of the one before.
        s_Over = s_AllOver = 0;
    }
    // The listeners are taken off before the base fixture is torn down, so the next SetUp does not
    // register them a second time and count each event twice.
    void TearDown() override {
        EventCenter::RemoveListener(EventSysType::ShowPlotOver, CallBack<>(&CountOver));
        EventCenter::RemoveListener(EventSysType::NetShowAllPlotOver, CallBack<>(&CountAllOver));
        BattleBench::TearDown();
    }

    static void CountOver() { ++s_Over; }
    static void CountAllOver() { ++s_AllOver; }
    static inline int s_Over = 0, s_AllOver = 0;

    PlotSys& Plot() { return *PlotSys::Instance; }
    PlotWnd& Wnd() { return *PlotSys::Instance->plotWnd; }
    bool Open() { return Shown(kPlotWnd); }
    /// The narration lines showing, top to bottom.
    std::vector<std::string> BlackLines() {
        std::vector<std::string> lines;
        engine::Node* content = Wnd().BlackPlotContent;
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (content->Child(i)->ActiveSelf()) lines.push_back(content->Child(i)->Get<engine::Text>()->GetText());
        return lines;
    }
    // Reads the expected texts from the configuration, so the story can be reworded without
    // touching the tests. The list is dereferenced unchecked, so the id must be that of a scene
    // with rows.
    std::vector<std::string> Messages(int id) {
        std::vector<std::string> lines;
        const auto rows = ResSvc::Instance->GetPlotCfgList(id);
        for (const auto& [order, row] : *rows) lines.push_back(row->Message);
        return lines;
    }
    // The first n lines as a copy; n must not exceed the number of lines.
    std::vector<std::string> FirstOf(const std::vector<std::string>& lines, size_t n) {
        return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n)};
    }
};

TEST_F(PlotSysTest, ABlackSceneShowsItsLinesOneAndAHalfSecondsApartAndEndsAfterTheLast) {
    const std::vector<std::string> lines = Messages(kOpening);
    ASSERT_EQ(lines.size(), 3u);
    int actions = 0;
    // The second round starts with three used text nodes and counters already at 1, which is why
    // the expected counts are written in terms of play.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play == 0 ? "first play" : "replay");
        Plot().PlayPlot(kOpening, [&] { ++actions; });
        EXPECT_TRUE(Open());
        EXPECT_TRUE(Wnd().BlackPlot->ActiveSelf());
        EXPECT_FALSE(Wnd().NormalPlot->ActiveSelf());
        EXPECT_EQ(BlackLines(), FirstOf(lines, 1)) << "the first line at once, the earlier play's lines hidden";
        // The checks fall at 1.4, 1.6 and 3.1 s, around the second line at 1.5 s and just after
        // the third at 3.0 s. The last line also stays 1.5 s, so the scene ends at 4.5 s, between
        // the checks at 4.4 and 4.6 s.
        Seconds(1.4);
        EXPECT_EQ(BlackLines(), FirstOf(lines, 1));
        Seconds(0.2);
        EXPECT_EQ(BlackLines(), FirstOf(lines, 2));
        Seconds(1.5);
        EXPECT_EQ(BlackLines(), lines);
        Seconds(1.3);  // 4.4 s
        EXPECT_TRUE(Open());
        EXPECT_EQ(s_Over, play);
        Seconds(0.2);  // 4.6 s
        EXPECT_FALSE(Open());
        EXPECT_EQ(s_Over, play + 1);
        EXPECT_EQ(actions, play + 1);
        EXPECT_EQ(Wnd().BlackPlotContent->ChildCount(), 3u) << "a replay reuses the lines already made";
    }
}

TEST_F(PlotSysTest, ANormalSceneShowsTheSpeakerAtFullColourAndDimsTheOther) {
    Plot().PlayPlot(kDialogue, nullptr);
    EXPECT_TRUE(Wnd().NormalPlot->ActiveSelf());
    EXPECT_FALSE(Wnd().BlackPlot->ActiveSelf());
    struct Line {
        engine::Image* speaker;
        engine::Image* other;
        std::string picture, name, message;
        bool otherShown;
    };
    // On the first line the right portrait is still hidden because nobody has spoken there, yet
    // its dimmed colour is already set. On the second the guide stays visible, as QuitWay 0
    // removes nobody.
    const std::vector<Line> expected = {
        {Wnd().LeftCharacterImage, Wnd().RightCharacterImage, "UI/Character/npc_guide", "引路师姐", "师弟，这边走。", false},
        {Wnd().RightCharacterImage, Wnd().LeftCharacterImage, "UI/Character/npc_steward", "执事", "先去灵田看看。", true},
    };
    Seconds(0.1);  // every check 0.1 s into its line
    for (const Line& line : expected) {
        SCOPED_TRACE(line.message);
        EXPECT_TRUE(line.speaker->node().ActiveSelf());
        EXPECT_EQ(line.speaker->SpritePath, line.picture);
        EXPECT_EQ(line.speaker->GetColor(), engine::Color::White());
        EXPECT_EQ(line.other->GetColor(), (engine::Color{0.3f, 0.3f, 0.3f, 1}));
        EXPECT_EQ(line.other->node().ActiveSelf(), line.otherShown);
        EXPECT_EQ(TextAt("PlotWnd.PlotNameText"), line.name);
        EXPECT_EQ(TextAt("PlotWnd.MessageText"), line.message);
        // The two waits add up to 2.5 s, which keeps the next round 0.1 s into its own line. The
        // window is therefore checked at 2.4 and 4.9 s, and the loop leaves at 5.1 s, just past
        // the end of the two lines.
        Seconds(PlotWnd::kNormalLineSeconds - 0.2);
        EXPECT_TRUE(Open()) << "a line stays 2.5 s";
        Seconds(0.2);
    }
    EXPECT_FALSE(Open());
    EXPECT_EQ(s_Over, 1) << "a scene without an action still ends";
}

TEST_F(PlotSysTest, TheQuitWayOfALineDecidesWhichPortraitsLeave) {
    for (size_t i = 0; i < kQuitCases.size(); ++i) {
        const QuitCase& c = kQuitCases[i];
        SCOPED_TRACE(c.name);
        Plot().PlayPlot(kQuitScenes + static_cast<int>(i), nullptr);
        // Three lines of 2.5 s end at 7.5 s, so the portraits are read at 7.6 s, after the window
        // has closed. Their own active flags still hold what the last line left. The next case
        // starts from that state, and its first two lines must bring both portraits back.
        Seconds(3 * PlotWnd::kNormalLineSeconds + 0.1);
        EXPECT_FALSE(Open());
        EXPECT_EQ(Wnd().LeftCharacterImage->node().ActiveSelf(), c.leftShown);
        EXPECT_EQ(Wnd().RightCharacterImage->node().ActiveSelf(), c.rightShown);
    }
}

TEST_F(PlotSysTest, AScenesEndRunsItsActionOnceEvenWithoutLines) {
    int actions = 0;
    // No row is added for this id. The action runs inside the PlayPlot call, before any frame, so
    // a caller must be ready for it by then.
    Plot().PlayPlot(90009999, [&] { ++actions; });
    EXPECT_EQ(actions, 1) << "a scene with no lines is over at once";
    EXPECT_EQ(s_Over, 1);
    EXPECT_FALSE(Open());
    // Longer than a line of either kind, so a leftover line timer would have ended the scene a
    // second time by now.
    Seconds(3);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(s_Over, 1);
}

TEST_F(PlotSysTest, ALevelPlaysItsUnseenScenesBlackFirstUntilAllAreSeen) {
    // The result tells whether a scene was started, and a refusal leaves the window closed.
    EXPECT_FALSE(Plot().GetUnlockPlot(kUnlockLevel + 1)) << "a level that unlocks nothing";
    EXPECT_FALSE(Open());

    ASSERT_TRUE(Plot().GetUnlockPlot(kUnlockLevel));
    EXPECT_EQ(Plot().CurrentLevel, kUnlockLevel);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Wnd().PlotID, kUnlockBlack);
    EXPECT_TRUE(Wnd().BlackPlot->ActiveSelf());

    // The test sends the seen notice itself and lets no time pass, so the change of scene comes
    // from the notice and not from the line timer. The id joins the list for its kind, and the
    // level is then searched again for an unseen scene.
    EventCenter::Broadcast(EventSysType::NetShowBlackPlotOver, kUnlockBlack);
    EXPECT_EQ(Plot().BlackPlotList, std::vector<int>{kUnlockBlack});
    EXPECT_TRUE(Open()) << "the next unseen scene of the level";
    EXPECT_EQ(Wnd().PlotID, kUnlockNormal);
    EXPECT_TRUE(Wnd().NormalPlot->ActiveSelf());
    EXPECT_EQ(s_AllOver, 0);

    EventCenter::Broadcast(EventSysType::NetShowNormalPlotOver, kUnlockNormal);
    EXPECT_EQ(Plot().NormalPlotList, std::vector<int>{kUnlockNormal});
    EXPECT_FALSE(Open());
    EXPECT_EQ(s_AllOver, 1);
    // Both ids are now in the seen lists, so the same call that returned true at the start finds
    // nothing left to play.
    EXPECT_FALSE(Plot().GetUnlockPlot(kUnlockLevel)) << "every scene of the level seen";
}

TEST_F(PlotSysTest, AStoryBattlePlaysItsOpeningBeforeTheFightAndItsClosingWithTheOverAction) {
    NetWork::CharacterBattleItem elder;
    elder.Level = 20;
    elder.Name = "白眉长老";
    bool over = false;
    BattleSys::Instance->StartPlotBattle(40001, elder, {}, [&] { over = true; });
    // The wait ends as soon as the window opens, so the times below count from the start of the
    // opening, with its three lines ending at 4.5 s.
    ASSERT_TRUE(bot.Until([&] { return Open(); }, 10));
    EXPECT_EQ(Wnd().PlotID, 101);
    EXPECT_TRUE(Wnd().BlackPlot->ActiveSelf());
    BattlerMgr& battle = *BattleSys::Instance->battlerMgr;
    Seconds(4.4);
    EXPECT_EQ(battle.m_BattleState, BattleState::Start) << "nobody fights during the opening";
    Seconds(0.2);
    EXPECT_FALSE(Open());
    EXPECT_EQ(battle.m_BattleState, BattleState::UnderWay);

    // Three kills are reported directly instead of being fought out. The third ends the battle,
    // and the closing scene is open before another frame runs.
    for (int i = 0; i < 3; ++i) battle.killMonster(ResSvc::Instance->GetMonsterCfg(20001));
    EXPECT_EQ(battle.m_BattleState, BattleState::GameOver);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Wnd().PlotID, 102);
    EXPECT_TRUE(Wnd().NormalPlot->ActiveSelf());
    // The length follows the number of configured lines, each 2.5 s. The over action is checked
    // 0.1 s before and 0.1 s after that moment, which shows that it waits for the closing scene
    // and not just for the end of the fight.
    const double closing = PlotWnd::kNormalLineSeconds * static_cast<double>(Messages(102).size());
    Seconds(closing - 0.1);
    EXPECT_FALSE(over);
    Seconds(0.2);
    EXPECT_TRUE(over);
    EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace logintest
