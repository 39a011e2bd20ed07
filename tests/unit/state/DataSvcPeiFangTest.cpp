// Learning pill recipes, with and without the recipe map loaded.
#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"
#include "tests/unit/state/DataSvcTestSupport.h"

using NetWork::DanYaoType;
using state_testing::DataSvcTest;

namespace {

TEST_F(DataSvcTest, GivenRecipesLoaded_WhenAdded_ThenAppendedOnlyToAnExistingKind) {
    // Only one kind is loaded. A recipe for the other kind is dropped, and its lookup stays null
    // instead of returning a new list with one entry.
    store->SetPeifangDic({{DanYaoType::XiuWeiDan, {1}}});
    store->AddPeiFang(DanYaoType::XiuWeiDan, 2);
    store->AddPeiFang(DanYaoType::DuJieDan, 3);
    EXPECT_EQ(*store->GetPeiFangList(DanYaoType::XiuWeiDan), (std::vector<int>{1, 2}));
    EXPECT_EQ(store->GetPeiFangList(DanYaoType::DuJieDan), nullptr);
}

TEST_F(DataSvcTest, GivenARecipeHeld_WhenAddedAgain_ThenListedOnce) {
    store->SetPeifangDic({{DanYaoType::DuJieDan, {4, 9}}});
    // Both held recipes are added again, last one first. The list keeps its length and its order,
    // so a repeat is neither appended nor moved.
    store->AddPeiFang(DanYaoType::DuJieDan, 9);
    store->AddPeiFang(DanYaoType::DuJieDan, 4);
    EXPECT_EQ(*store->GetPeiFangList(DanYaoType::DuJieDan), (std::vector<int>{4, 9}));
}

// The reply to the recipe request, as the connection hands it to its listener.
void ReplyPeiFang(NetWork::Result result, std::map<DanYaoType, std::vector<int>> recipes) {
    // Hands the reply over directly, so the tests can check the store right after the call.
    // AddPeiFang has to come first in a test, since it is what starts the request this answers.
    NetWork::MsgGetLianDanPeiFang reply;
    reply.Result = result;
    reply.PeiFangDic = std::move(recipes);
    NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgGetLianDanPeiFang, reply);
}

TEST_F(DataSvcTest, GivenRecipesNotLoaded_WhenAddedAndTheRequestSucceeds_ThenMapStoredAndAppended) {
    store->AddPeiFang(DanYaoType::DuJieDan, 9);
    EXPECT_EQ(store->PeifangDic(), nullptr) << "nothing changes before the reply";
    // The recipe 9 waits for this reply and is then appended behind the fetched 4. The kind with
    // an empty list is stored as well: its lookup gives an empty list, not null.
    ReplyPeiFang(NetWork::Result::Success, {{DanYaoType::DuJieDan, {4}}, {DanYaoType::XiuWeiDan, {}}});
    EXPECT_EQ(*store->GetPeiFangList(DanYaoType::DuJieDan), (std::vector<int>{4, 9}));
    EXPECT_TRUE(store->GetPeiFangList(DanYaoType::XiuWeiDan)->empty());
}

TEST_F(DataSvcTest, GivenRecipesNotLoaded_WhenTheFetchedMapHoldsTheRecipe_ThenListedOnce) {
    store->AddPeiFang(DanYaoType::DuJieDan, 9);
    // The fetched map already holds the waiting 9, so the check for repeats has to apply after the
    // reply too, not only when the map was loaded before.
    ReplyPeiFang(NetWork::Result::Success, {{DanYaoType::DuJieDan, {4, 9}}});
    EXPECT_EQ(*store->GetPeiFangList(DanYaoType::DuJieDan), (std::vector<int>{4, 9}));
}

TEST_F(DataSvcTest, GivenRecipesNotLoaded_WhenTheRequestFails_ThenTheMapStaysUnloaded) {
    store->AddPeiFang(DanYaoType::DuJieDan, 9);
    // The failed reply carries a map on purpose: the result decides, and neither that map nor the
    // waiting recipe may reach the store.
    ReplyPeiFang(NetWork::Result::Failed, {{DanYaoType::DuJieDan, {4}}});
    EXPECT_EQ(store->PeifangDic(), nullptr);
}

}  // namespace
