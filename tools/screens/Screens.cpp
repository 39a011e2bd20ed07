// The list of screens. A window adds its screens here: a name and a setup
// that opens it on the fixture store as the game does.
#include "tools/screens/Screens.h"

#include "base/core/PathDefine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "login/cdk/CDKWnd.h"
#include "login/plot/PlotSys.h"
#include "mainscreen/MainSys.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "shell/item/UpDescriptionItem.h"
#include "shell/window/BaseWnd.h"
#include "shell/window/LoadingWnd.h"
#include "shell/window/LogErrorWnd.h"
#include "shell/window/TipWnd.h"
#include "state/DataSvc.h"
#include "tools/screens/AlchemyScreen.h"
#include "tools/screens/BagScreen.h"
#include "tools/screens/BattleMapScreen.h"
#include "tools/screens/BattleScreen.h"
#include "tools/screens/CultivationScreen.h"
#include "tools/screens/EstateScreen.h"
#include "tools/screens/ForgeScreen.h"
#include "tools/screens/HallScreen.h"
#include "tools/screens/LoginScreen.h"
#include "tools/screens/PillsScreen.h"
#include "tools/screens/ProductionScreen.h"
#include "tools/screens/ScreenFixture.h"

namespace {

using namespace screen_fixture;

// Starts at a top-level node name, as ScreenStage::At expects; paths to the window's inner nodes
// are built by appending to it.
constexpr const char* kBaseWnd = "GameRoot/Canvas/Popup/BaseWnd";

// The stage parameter is unnamed because the window is reached through the root, but it has to be
// there to fit Screen::setup.
void OpenTipWnd(ScreenStage&) {
    TipWnd& wnd = *GameRoot::Instance->tipWnd;
    wnd.SetWndState(true);
    wnd.ShowTips(nullptr, "灵田里的灵草成熟了。点击灵田即可收获，灵草是炼丹的根本材料，记得常来看看。", "新手指引 1/3");
    wnd.MessageText->node().SetActive(true);  // the message line shows when its owner shows it
}

void OpenBaseWnd(ScreenStage& stage) { stage.On<BaseWnd>(kBaseWnd).SetWndState(true); }

// The second page is reached by a click on its toggle, not by a call into the window, so the
// window has to be opened first for the toggle to be there to click.
void OpenBaseWndUpgrade(ScreenStage& stage) {
    OpenBaseWnd(stage);
    stage.bot.Click(std::string(kBaseWnd) + "/Panel/UpBuildingToggle");
}

using CellInit = std::function<void(ItemGroup&)>;

// Returns the initialisation instead of running it, because ItemCells writes its list before any
// cell exists. The capture is by value since the arguments are gone by the time the function is
// called.
CellInit Plain(int itemId, int num, ShowItemType type) {
    return [=](ItemGroup& cell) { cell.Init(itemId, num, type, nullptr, ClickItemType::None); };
}

// The store is read when the returned function runs, not when the list is written, so it sees the
// filled fixture. The config lookup is dereferenced at once: the piece at `index` must carry an
// ItemID that the item table has.
CellInit Equip(int index, bool chosen, ClickItemType click) {
    return [=](ItemGroup& cell) {
        const NetWork::EquipData piece = DataSvc::Instance->GetEquipItem(index);
        cell.Init(piece, *ResSvc::Instance->GetItemCfg(piece.ItemID), nullptr, chosen, click);
    };
}

// Every way an item cell shows, side by side.
void ItemCells(ScreenStage& stage) {
    // Each label stands next to the call that produces its look, so the two cannot drift apart
    // when a case is added or moved. The two Conmuse cases differ in the amount asked for against
    // the amount held: 5 of the kHeldTwo item falls short, 10 of the kHeldTwelve item is covered.
    const std::vector<std::pair<std::string, CellInit>> cells = {
        {"Normal held 1", Plain(kHeldOne, 0, ShowItemType::Normal)},
        {"Normal held 0", Plain(kHeldNone, 0, ShowItemType::Normal)},
        {"Normal held 12", Plain(kHeldTwelve, 0, ShowItemType::Normal)},
        {"Conmuse short", Plain(kHeldTwo, 5, ShowItemType::Conmuse)},
        {"Conmuse enough", Plain(kHeldTwelve, 10, ShowItemType::Conmuse)},
        {"Harvest 30", Plain(kHeldTwelve, 30, ShowItemType::Harvest)},
        {"Show", Plain(kHeldOne, 0, ShowItemType::Show)},
        {"Equip level 1", Equip(kPlainPiece, false, ClickItemType::None)},
        {"Equip +3 suit", Equip(kSuitPiece, false, ClickItemType::None)},
        {"Equip locked", Equip(kLockedPiece, false, ClickItemType::None)},
        {"Equip new", Equip(kNewPiece, false, ClickItemType::EquipWnd)},
        {"Treasure",
         [](ItemGroup& cell) {
             cell.Init(DataSvc::Instance->GetFaBaoItem(kTreasure), nullptr, ClickItemType::None, -1);
         }},
        {"Chosen", Equip(kPlainPiece, true, ClickItemType::EquipWnd)},
    };
    // Taken from the same list as the initialisers, so Sheet returns exactly one entry per cell
    // and the index loop below stays in range.
    std::vector<std::string> labels;
    for (const auto& cell : cells) labels.push_back(cell.first);
    const std::vector<engine::Node*> entries = stage.Sheet(PathDefine::ItemGroup, {128, 128}, labels);
    // Runs only after the whole sheet is built. The component is used without a check, so the
    // template must carry an ItemGroup on its top node.
    for (size_t i = 0; i < cells.size(); ++i) cells[i].second(*entries[i]->Get<ItemGroup>());
}

// Level lines against a building of level 3: two reached, two locked.
void UpDescriptions(ScreenStage& stage) {
    // Runs parallel to the label list passed to Sheet below: both need the same length and order.
    // The labels are fixed text, so they must be kept in step with the levels by hand: against
    // building level 3, levels 1 and 3 are reached, 4 and 6 locked.
    const std::vector<std::pair<int, std::string>> levels = {
        {1, "灵田产量提高 10%"}, {3, "解锁第二块灵田"}, {4, "灵田产量提高 20%"}, {6, "解锁灵泉灌溉"}};
    const std::vector<engine::Node*> entries =
        stage.Sheet(PathDefine::UpDescriptionItem, {860, 96}, {"reached", "reached (this level)", "locked", "locked"});
    for (size_t i = 0; i < levels.size(); ++i)
        entries[i]->Get<UpDescriptionItem>()->Init(levels[i].first, levels[i].second, 3);
}

// The list with every battle scene after it: in play with the HUD, and whole.
std::vector<Screen> WithBattleMaps(std::vector<Screen> list) {
    // These screens keep the default scene "Boot" and hand the battle scene's name to
    // StageBattleInPlay. The name is captured by value because the setup runs long after this loop
    // has ended.
    for (const std::string& scene : BattleMapScenes())
        list.push_back({"BattleInPlay_" + scene, [scene](ScreenStage& stage) { StageBattleInPlay(stage, scene); }});
    // Here the battle scene is the screen's own scene, so StageScreen loads it directly and
    // FrameWholeMap needs no name. The prefix differs from the loop above, which keeps the two
    // pictures of one scene from sharing a file name.
    for (const std::string& scene : BattleMapScenes()) list.push_back({"BattleMap_" + scene, FrameWholeMap, scene});
    return list;
}

}  // namespace

// The list is built once, on the first call, and never changed afterwards, so pointers to its
// screens stay valid. Building it runs no setup; the lambdas touch GameRoot::Instance and the
// systems only when their screen is staged. Names must be unique: FindScreen stops at the first
// match, and the name is also the picture's file name, so a second one would overwrite the first.
// An entry without a third value is staged on "Boot"; "Gallery" names its own scene.
const std::vector<Screen>& GameScreens() {
    static const std::vector<Screen> screens = WithBattleMaps({
        {"Boot", [](ScreenStage&) {}},
        {"LoginWnd_Choose", [](ScreenStage& stage) { StageLogin(stage, false); }},
        {"LoginWnd_Account", [](ScreenStage& stage) { StageLogin(stage, true); }},
        {"CreateCharacterWnd", StageCreateCharacter},
        {"DiaoXianWnd", [](ScreenStage&) { GameRoot::IsPingTimeOut = true; }},  // as a lost connection raises it
        {"BanBenWnd", [](ScreenStage&) { GameRoot::BanBenTip("0.5.0"); }},
        {"LoadingWnd", [](ScreenStage&) { GameRoot::Instance->loadingWnd->SetWndState(true); }},
        {"DynamicWnd", [](ScreenStage&) { GameRoot::AddTips("灵石不足，无法升级"); }},
        {"MakeSureWnd",
         [](ScreenStage&) {
             // The confirm callback does nothing, since the picture only needs the question to be
             // on show.
             GameRoot::SetMakeSureWndStage(
                 "确定花费 200 灵石将炼丹房升到 2 级吗？", [] {}, true);
         }},
        {"GetItemWnd_6", [](ScreenStage&) { GameRoot::ShowAwart(Rewards(6)); }},
        {"GetItemWnd_40", [](ScreenStage&) { GameRoot::ShowAwart(Rewards(40)); }},
        {"LogErrorWnd", [](ScreenStage&) { GameRoot::Instance->logErrorWnd->SetWndState(true); }},
        {"TipWnd", OpenTipWnd},
        // The narration with all three lines in; the dialogue on its second line, the first speaker dimmed.
        {"PlotWnd_Black", [](ScreenStage& stage) { PlotSys::Instance->PlayPlot(101, nullptr); stage.bot.Seconds(3.2); }},
        {"PlotWnd_Normal", [](ScreenStage& stage) { PlotSys::Instance->PlayPlot(100, nullptr); stage.bot.Seconds(2.7); }},
        {"CDKWnd", [](ScreenStage&) {
             // The window is opened through its system, then the code is put straight into the
             // field, so no typing has to be simulated.
             MainSys::Instance->SetCDKWndStage(true);
             MainSys::Instance->cdkWnd->CDKInputField->SetText("WELCOME2027");
         }},
        {"BaseWnd_Production", OpenBaseWnd},
        {"BaseWnd_UpBuilding", OpenBaseWndUpgrade},
        {"ItemGroup_States", ItemCells},
        {"UpDescriptionItem", UpDescriptions},
        {"Battle", StageBattle},
        {"BattleHud", StageBattleHud},
        {"GameOver_Won", [](ScreenStage& stage) { StageGameOver(stage, true); }},
        {"GameOver_Lost", [](ScreenStage& stage) { StageGameOver(stage, false); }},
        {"Estate_DongFu", [](ScreenStage& stage) { StageEstate(stage, NetWork::StayScene::DongFu); }},
        {"Estate_DuanZaoFang", [](ScreenStage& stage) { StageEstate(stage, NetWork::StayScene::DuanZaoFang); }},
        {"Estate_ShangDian", [](ScreenStage& stage) { StageEstate(stage, NetWork::StayScene::ShangDian); }},
        {"Estate_ZongMen", [](ScreenStage& stage) { StageEstate(stage, NetWork::StayScene::ZongMen); }},
        {"Estate_ForgeHallDoor", StageForgeHallDoor},
        {"LianDanFangWnd", [](ScreenStage& stage) { StageLianDanFang(stage, false); }},
        {"LianDanFangWnd_Burning", [](ScreenStage& stage) { StageLianDanFang(stage, true); }},
        {"ChooseLianDanWnd", [](ScreenStage& stage) { StageChooseLianDan(stage, false); }},
        {"ChooseLianDanWnd_NoEnergy", [](ScreenStage& stage) { StageChooseLianDan(stage, true); }},
        {"Estate_FieldMarker", StageFieldMarker},
        {"Estate_ChoppingGame", StageChoppingGame},
        {"Estate_Unloading", StageUnloading},
        {"Forge_Lit", StageForgeLit},
        {"Forge_AnvilAtWork", StageAnvilForging},
        {"DuanZaoFangWnd", StageForgeHall},
        {"DuanZaoFangWnd_Resolve", StageForgeResolve},
        {"DuanZaoEquipWnd", StageForging},
        {"DuanZaoFangWorkWnd", StageWorkbench},
        {"XiuXingWnd", StageCharacterMessage},
        {"CharacterMessageWnd_Equip", StageCharacterEquip},
        {"CharacterMessageWnd_FaBao", StageCharacterFaBao},
        {"UseDanYaoWnd", StagePills},
        {"UseDanYaoWnd_DuJie", StagePillsTopFull},
        {"DuJieWnd", StageDuJie},
        {"DaDianWnd", StageHallMessage},
        {"DaDianWnd_ZhiWu", StageHallPosts},
        {"KnapsackWnd", StageBagFull},
        {"KnapsackWnd_Equip", StageBagEquipment},
        {"ItemIntroduceWnd_Item", StageItemDescription},
        {"ItemIntroduceWnd_Equip", StageEquipDescription},
        {"ItemIntroduceWnd_Treasure", StageTreasureDescription},
        {"Gallery", [](ScreenStage& stage) { stage.bot.Seconds(0.7); }, "Gallery"},
    });
    return screens;
}
