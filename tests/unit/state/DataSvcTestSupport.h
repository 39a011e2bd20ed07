#pragma once
// A player store on a headless app with a small set of tables, and a
// recorder of the events the store broadcasts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/events/EventCenter.h"
#include "engine/core/Log.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/tables/TableTestSupport.h"

namespace state_testing {

// Item ids of the fixture tables.
inline constexpr int kLingCao = 10030001;   // resource ("ziyuan")
inline constexpr int kLingMu = 10040001;    // resource ("ziyuan")
inline constexpr int kStone = 10010001;     // currency, not a resource
inline constexpr int kSword = 3001;         // equipment, quality 5
inline constexpr int kPlainSword = 3002;    // equipment, quality 1
inline constexpr int kTreasure = 5001;      // treasure

// Keys are table names and values their rows as JSON. The id constants above must match ItemCfg,
// and tests rely on values here, such as the PropType ziyuan, InitCount 2 and NeedRecord false, so
// changing a row can change expected counts elsewhere.
inline std::map<std::string, std::string> FixtureTables() {
    return {
        {"ItemCfg", R"([
            {"ID": 10030001, "PropType": "ziyuan", "Quality": 1},
            {"ID": 10040001, "PropType": "ziyuan", "Quality": 1},
            {"ID": 10010001, "PropType": "huobi", "Quality": 1},
            {"ID": 3001, "PropType": "jian_1", "ItemLevel": 1, "Quality": 5},
            {"ID": 3002, "PropType": "jian_1", "ItemLevel": 1, "Quality": 1},
            {"ID": 3003, "PropType": "no_such_equipment", "ItemLevel": 1, "Quality": 5},
            {"ID": 5001, "PropType": "fabao", "Quality": 3}])"},
        {"EquipCfg", R"([{"ID": 1, "EquipID": "jian_1", "EquipSlot": 1, "EquipType": "Jian"}])"},
        {"EquipAttributeCfg", R"([
            {"EquipType": "Jian", "ItemLevel": 1, "Level": 1, "Attribute": "3_101;5_7;3_10"},
            {"EquipType": "Jian", "ItemLevel": 1, "Level": 2, "Attribute": "1_45"}])"},
        {"AttributeCfg", R"([
            {"Type": 0, "Level": 10, "HP": 1000, "MP": 200, "Attack": 80, "Defense": 40},
            {"Type": 1, "Level": 10, "HP": 9, "MP": 9, "Attack": 9, "Defense": 9}])"},
        {"TaskEnumCfg", R"([
            {"ID": 102001, "Name": "炼丹次数", "InitCount": 0, "NeedRecord": true},
            {"ID": 100008, "Name": "收集灵草次数", "InitCount": 2, "NeedRecord": true},
            {"ID": 100001, "Name": "灵草数量", "InitCount": 0, "NeedRecord": false}])"},
    };
}

/// An equipment piece record.
inline NetWork::EquipData Piece(int index, int itemID, int level = 0,
                                NetWork::BoundState state = NetWork::BoundState::UnBound) {
    NetWork::EquipData piece;
    piece.Index = index;
    piece.ItemID = itemID;
    piece.Level = level;
    piece.EquipBoundState = state;
    return piece;
}

/// A treasure record.
inline NetWork::FaBaoData Treasure(int index, int itemID) {
    NetWork::FaBaoData fabao;
    fabao.Index = index;
    fabao.ItemID = itemID;
    return fabao;
}

/// What the store broadcast, in order: "ChangeItemNum:10030001", "ChangeEnergy", ...
class EventRecorder {
public:
    EventRecorder() {
        EventCenter::AddListener(EventSysType::ChangeItemNum, CallBack<int>(this, &EventRecorder::OnItem));
        EventCenter::AddListener(EventSysType::ChangeEnergy, CallBack<>(this, &EventRecorder::OnEnergy));
        EventCenter::AddListener(EventSysType::ChangeLevel, CallBack<>(this, &EventRecorder::OnLevel));
        EventCenter::AddListener(EventSysType::ChangeBaoShiDu, CallBack<>(this, &EventRecorder::OnBaoShiDu));
    }
    // The centre is cleared as a whole rather than listener by listener, so that no callback into
    // the destroyed recorder is left.
    ~EventRecorder() { EventCenter::Clear(); }
    // The listeners hold the address of this object, so a copy would receive no events. Deleting
    // the copies also rules out moves.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const std::vector<std::string>& Events() const { return m_Events; }
    void Clear() { m_Events.clear(); }

private:
    void OnItem(int itemID) { m_Events.push_back("ChangeItemNum:" + std::to_string(itemID)); }
    void OnEnergy() { m_Events.push_back("ChangeEnergy"); }
    void OnLevel() { m_Events.push_back("ChangeLevel"); }
    void OnBaoShiDu() { m_Events.push_back("ChangeBaoShiDu"); }

    std::vector<std::string> m_Events;
};

/// A started store and table service on the root object of a headless app.
class DataSvcTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventCenter::Clear();
        engine::Node& root = app->GetWorld().CreateNode("GameRoot");
        res = &root.Add<ResSvc>();
        ASSERT_FALSE(res->Load(tables_testing::FixtureSource("", FixtureTables())));
        ResSvc::Instance = res;
        StartRun();
        recorder.emplace();
    }
    void TearDown() override {
        recorder.reset();
        DataSvc::Instance = nullptr;
        ResSvc::Instance = nullptr;
    }

    /// A fresh store, as a new run of the game starts with.
    void StartRun() {
        store = &app->GetWorld().CreateNode("DataSvc").Add<DataSvc>();
        store->SetPeiFangRequest(&ProtocolMgr::GetPeiFang);
        store->InitSvc();
    }

    /// Spends the run's first scene position, after which positions follow the scenes.
    void PassFirstEntry() {
        if (store->FirstEnterGame()) store->GetPlayerScenePos(NetWork::StayScene::DongFu);
    }

    /// Gives the store a character of `level` staying in `stayScene`.
    NetWork::CharacterData& GiveCharacter(int level = 10, NetWork::StayScene stayScene = NetWork::StayScene::DongFu) {
        NetWork::CharacterData character;
        character.Level = level;
        character.StayScene = stayScene;
        character.Energy = 50;
        character.BaoShiDu = 30;
        store->SetCharacterData(character);
        // Events raised by SetCharacterData are dropped, so a test sees only those of its own
        // calls.
        recorder->Clear();
        return *store->CharacterData();
    }

    const std::vector<std::string>& Broadcasts() const { return recorder->Events(); }

    // Declared before app, so it is built earlier and destroyed later, and can capture messages
    // from the app's start and end too.
    engine::LogCapture log;
    engine::testing::TestApp app{engine::Vec2i{108, 192}};
    // Neither pointer owns its service; both services belong to the app's node and last only as
    // long as it does.
    ResSvc* res = nullptr;
    DataSvc* store = nullptr;
    std::optional<EventRecorder> recorder;
};

using Events = std::vector<std::string>;

}  // namespace state_testing
