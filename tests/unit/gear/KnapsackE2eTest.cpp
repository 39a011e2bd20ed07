// The bag played against a real lumt-server: a new player holding a gift,
// three energy pills and a sword opens the bag from the main window, opens
// the gift (the award shows what the server gave), eats the pills and locks
// the sword. After each step a fresh login reads back the items, the pieces
// and the energy the client shows.
#include <map>
#include <string>

#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "tests/unit/server/e2e/GameClientBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace e2e {
namespace {

using NetWork::EquipData;

constexpr int kGift = 20600011;    // 新手礼包: 1000 spirit stones, 5 energy pills, 5 satiety pills, a spirit bag
constexpr int kJingLi = 20400011;  // 精力丹: 20 energy each
constexpr int kSword = 40111001;
constexpr int kEnergyEach = 20;
const std::string kAccount = "bagger01";
const std::string kBag = "GameRoot/Canvas/Function/KnapsackWnd";
const std::string kCells = kBag + "/Panel/Bag/Viewport/ContentObj";
const std::string kPanel = "GameRoot/Canvas/Popup/ItemIntroduceWnd/Panel";
const char* const kAward = "GameRoot/Canvas/Popup/GetItemWnd";

class KnapsackE2eTest : public GameClientBench {
protected:
    KnapsackE2eTest() : GameClientBench({270, 480}) {}

    ServerOptions Starter() {
        ServerOptions options =
            Options({{"character",
                      {{"starter_items",
                        {{std::to_string(kGift), 1}, {std::to_string(kJingLi), 3}, {std::to_string(kSword), 1}}}}}});
        options.Args.push_back("--dev");
        return options;
    }
    static DataSvc& Store() { return *DataSvc::Instance; }
    bool Shown(const std::string& path) { return bot.IsActive(path); }
    /// Taps a shown element and lets a frame pass.
    bool Tap(const std::string& path) {
        const bool tapped = bot.Click(path);
        app.Frames(1);
        return tapped;
    }
    bool OpenBag() { return Tap("GameRoot/Canvas/Base/MainWnd/KnapsackButton") && Shown(kBag); }
    /// The tap target of the bag's shown cell that holds `itemID` (a prop, or a piece's item).
    std::string CellOf(int itemID) {
        engine::Node* content = bot.Find(kCells);
        for (size_t i = 0; content && i < content->ChildCount(); ++i) {
            const auto* cell = content->Child(i)->Get<ItemGroup>();
            if (cell && cell->m_ItemID == itemID && content->Child(i)->ActiveSelf())
                return kCells + "/ItemGroup[" + std::to_string(i) + "]/ClickButton";
        }
        return "<no cell of " + std::to_string(itemID) + ">";
    }
    /// A fresh login reads back the store's items, pieces and energy; the game's client then logs in again
    /// (the fresh login took its session over) and opens the bag once more.
    void ExpectStoreMatchesServer(ServerProcess& server, const char* step) {
        SCOPED_TRACE(step);
        NetManager other;
        ASSERT_TRUE(Connect(other, server)) << server.Log();
        const auto login = Ask(other, server_test::ServiceHarness::PasswordLogin(kAccount, kPassword));
        ASSERT_TRUE(login && login->CharacterData) << server.Log();
        EXPECT_EQ(login->CharacterData->Energy, Store().CharacterData()->Energy);
        EXPECT_EQ(ItemsOn(other), HeldItems());
        const auto pieces = Ask(other, NetWork::MsgGetEquipData{});
        ASSERT_TRUE(pieces) << server.Log();
        EXPECT_EQ(pieces->EquipData, Store().equipDataDic().value_or(std::map<int, EquipData>{}));
        other.Shutdown();
        ASSERT_TRUE(LoginAgain(kAccount)) << server.Log();
        ASSERT_TRUE(InScene("DongFu_ZaYi")) << server.Log();
        ASSERT_TRUE(Shown(kBag) || OpenBag());
    }
};

TEST_F(KnapsackE2eTest, ANewPlayerOpensAGiftEatsEnergyPillsAndLocksASword) {
    ServerProcess server(Starter());
    ASSERT_TRUE(Connect(server));
    Call("login", {kAccount, kPassword, "行囊客"});
    ASSERT_TRUE(InScene("DongFu_ZaYi")) << server.Log();
    ASSERT_TRUE(OpenBag());

    // The gift: the award lists what the server gave, and the bag holds it.
    ASSERT_TRUE(Tap(CellOf(kGift)));
    ASSERT_TRUE(Tap(kPanel + "/ButtonGroupObj/UseButton"));
    ASSERT_TRUE(Play([&] { return Shown(kAward); })) << server.Log();
    EXPECT_EQ(HeldItems()[kGift], 0);
    EXPECT_EQ(HeldItems()[kJingLi], 3 + 5);
    bot.ClickAt({135, 476});  // beside the award's panel
    app.Frames(1);
    ExpectStoreMatchesServer(server, "gift opened");

    // Three energy pills, chosen with the count chooser.
    const int energy = Store().CharacterData()->Energy;
    ASSERT_TRUE(Tap(CellOf(kJingLi)));
    ASSERT_TRUE(Tap(kPanel + "/ChooseCountFunctionObj/AddCountButton"));
    ASSERT_TRUE(Tap(kPanel + "/ChooseCountFunctionObj/AddCountButton"));
    ASSERT_TRUE(Tap(kPanel + "/ButtonGroupObj/UseButton"));
    ASSERT_TRUE(Play([&] { return Store().CharacterData()->Energy == energy + 3 * kEnergyEach; })) << server.Log();
    EXPECT_EQ(HeldItems()[kJingLi], 5);
    ExpectStoreMatchesServer(server, "pills eaten");

    // The sword, locked from its description.
    ASSERT_TRUE(Tap(kBag + "/Panel/EquipToggle"));
    ASSERT_TRUE(Tap(CellOf(kSword)));
    ASSERT_TRUE(Tap(kPanel + "/UnLockButton"));
    ASSERT_TRUE(Play([&] { return Shown(kPanel + "/LockButton"); })) << server.Log();
    const auto pieces = Store().equipDataDic();
    ASSERT_TRUE(pieces && pieces->size() == 1);
    EXPECT_TRUE(pieces->begin()->second.LockState);
    ExpectStoreMatchesServer(server, "sword locked");
}

}  // namespace
}  // namespace e2e
