/*
 * Answers the client's name check, character creation, the data loads that follow a login and the
 * change of scene. Each handler is a free function that fills a reply from the database for the
 * session's character; only the two name handlers share state, a single NameGate holding the
 * throttle and the banned words. Records that start afresh each game day are reset before they are
 * read, and records a character must have go through LoadOrSeed, which creates a missing one.
 * Registration at the end ties each message to the session phases in which it is accepted.
 */
#include "server/game/player/PlayerHandlers.h"

#include <memory>
#include <string>
#include <vector>

#include "net/proto/Messages.h"
#include "server/auth/NameRules.h"
#include "server/auth/RateWindow.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/estate/Gathering.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/player/GameDay.h"
#include "server/game/player/KnownRecipes.h"
#include "server/game/player/NewCharacter.h"
#include "server/net/EventLog.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

// Pairs with the NameChecksPerSecond setting: the setting is a rate per second only while this
// window is one second long.
constexpr std::int64_t kNameCheckWindowMs = 1000;
constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
constexpr PhaseMask kAccount = static_cast<PhaseMask>(Phase::Account);

/// The state the name rules keep: the banned words and the per-connection throttle of name checks.
class NameGate {
public:
    // The limit is read and the banned words are copied once, here, so a later change to the
    // settings does not reach an existing gate.
    explicit NameGate(const ServerSettings& settings)
        : m_Checks(static_cast<std::size_t>(settings.Character.NameChecksPerSecond), kNameCheckWindowMs),
          m_Banned(
              std::vector<std::string>(settings.Character.BannedWords.begin(), settings.Character.BannedWords.end())) {}

    /// Counts a check of the connection; false when it has used up its checks of this second.
    bool TakeCheck(const RequestContext& context) {
        // The session id is the key, so connections do not use up each other's checks.
        return m_Checks.Take(std::to_string(context.Session.Id), context.NowMs());
    }

    /// True when name keeps the name rules and no character holds it (in any letter case).
    bool Free(RequestContext& context, const std::string& name) const {
        // The rules come first, so a name that breaks them costs no query.
        if (CharacterNameProblem(name, m_Banned) != NameProblem::None) return false;
        // Any row at all means the name is taken. The search goes by NameKey and not by the name
        // as typed, so it only works while stored keys are made by the same function.
        return !context.Db().QueryInt("SELECT 1 FROM character WHERE name_key = ?", {NameKey(name)});
    }

private:
    RateWindow m_Checks;
    const BannedWords m_Banned;
};

Reply CheckName(NameGate& gate, RequestContext& context, const MsgCheckName& request) {
    auto reply = ReplyOf<MsgCheckName>();
    // The order matters: a throttled connection is answered false before any database work. The
    // client cannot tell that false from a name that is taken or breaks the rules.
    reply->Result = gate.TakeCheck(context) && gate.Free(context, request.CharacterName.value_or(""));
    return reply;
}

// Refusals return the reply before its Result is set to true and without character data. Unlike
// CheckName, creation takes nothing from the throttle, so a player who used up the checks can
// still submit a name.
Reply CreateCharacterFor(NameGate& gate, RequestContext& context, const MsgCreateCharacter& request) {
    auto reply = ReplyOf<MsgCreateCharacter>();
    const std::string name = request.CharacterName.value_or("");
    const bool portrait = request.LiHui >= 0 && request.LiHui <= 2;
    // The portrait is tested first because it needs no query. The name test here only gives an
    // early answer, since the name can still be taken before CreateCharacter stores it.
    if (!portrait || CharacterOf(context.Db(), context.Session.AccountId) || !gate.Free(context, name)) return reply;
    const auto id = CreateCharacter(context.World, context.Session.AccountId, {name, request.Sex, request.LiHui});
    if (!id) return reply;  // another player took the name in the meantime
    reply->Result = true;
    // Read back from the database, so the client gets the character as it was stored and not as it
    // was requested.
    reply->CharacterData = LoadCharacter(context.Db(), *id);
    LogEvent(engine::LogLevel::Info, "character_created",
             {{"session", context.Session.Id}, {"account", context.Session.AccountId}, {"character", *id}});
    context.StartPlaying(*id);  // last: nothing after it may fail
    return reply;
}

Reply GetEquipData(RequestContext& context, const MsgGetEquipData&) {
    auto reply = ReplyOf<MsgGetEquipData>();
    reply->Result = Result::Success;
    reply->EquipData = LoadEquips(context.Db(), context.Session.CharacterId);
    return reply;
}

Reply GetFaBaoData(RequestContext& context, const MsgGetFaBaoData&) {
    auto reply = ReplyOf<MsgGetFaBaoData>();
    reply->Result = Result::Success;
    reply->FaBaoData = LoadFaBaos(context.Db(), context.Session.CharacterId);
    return reply;
}

Reply GetItemData(RequestContext& context, const MsgGetItemData&) {
    auto reply = ReplyOf<MsgGetItemData>();
    reply->Result = Result::Success;
    reply->ItemData = LoadItems(context.Db(), context.Session.CharacterId);
    return reply;
}

/// Loads a record the character must have, creating it first when it is missing.
template <class Load, class Seed>
auto LoadOrSeed(Load load, Seed seed) {
    // Both callables must address the same record: load returns an optional, and it runs a second
    // time after seed so that the result is what was really stored.
    auto record = load();
    if (!record) {
        seed();
        record = load();
    }
    // A second miss means that seed and load disagree about the record. Throwing here keeps the
    // empty optional from being dereferenced below.
    if (!record) throw std::logic_error("a record just created cannot be loaded");
    return std::move(*record);
}

Reply GetShangDianData(RequestContext& context, const MsgGetShangDianData&) {
    const std::int64_t cid = context.Session.CharacterId;
    // Must run before the load, which would otherwise return the counts of an earlier day. A
    // record seeded below already starts with today's turns.
    ResetShopForToday(context.World, cid);
    auto reply = ReplyOf<MsgGetShangDianData>();
    reply->Result = Result::Success;
    reply->ShangDianData =
        LoadOrSeed([&] { return LoadShangDian(context.Db(), cid, context.World.Settings.DayResetHour); },
                   [&] { SeedShopRecord(context.World, cid); });
    return reply;
}

Reply GetPlotData(RequestContext& context, const MsgGetPlotData& request) {
    auto reply = ReplyOf<MsgGetPlotData>();
    reply->BaseResType = request.BaseResType;
    // The type arrives as a number from the client, and one without a name is no member of the
    // enum. Stopping here keeps a plot record from being seeded for a type that does not exist;
    // the reply then carries the type but no PlotData.
    if (EnumInfoFor<BaseResType>().NameOf(static_cast<int>(request.BaseResType)).empty()) return reply;
    const std::int64_t cid = context.Session.CharacterId;
    reply->PlotData = LoadOrSeed([&] { return LoadPlot(context.Db(), cid, request.BaseResType); },
                                 [&] {
                                     // The character is loaded only on this path, because only the
                                     // seed needs its level and ZhiWu to decide which positions
                                     // start unlocked.
                                     const CharacterData character = LoadCharacter(context.Db(), cid);
                                     SeedPlot(context.World, cid, request.BaseResType, character.Level,
                                              static_cast<int>(character.ZhiWu));
                                 });
    return reply;
}

Reply GetMainTaskData(RequestContext& context, const MsgGetMainTaskData&) {
    const std::int64_t cid = context.Session.CharacterId;
    auto reply = ReplyOf<MsgGetMainTaskData>();
    reply->Result = Result::Success;
    reply->MainTaskData =
        LoadOrSeed([&] { return LoadMainTask(context.Db(), cid); }, [&] { SeedMainTask(context.World, cid); });
    return reply;
}

Reply GetTaskCollectData(RequestContext& context, const MsgGetTaskCollectData&) {
    auto reply = ReplyOf<MsgGetTaskCollectData>();
    reply->TaskCollectData = LoadTaskCollect(context.Db(), context.Session.CharacterId);
    return reply;
}

Reply ChangeStayScene(RequestContext& context, const MsgChangeStayScene& request) {
    auto reply = ReplyOf<MsgChangeStayScene>();
    reply->StayScene = request.StayScene;
    const int scene = static_cast<int>(request.StayScene);
    // Refuses a number outside the enum before it can be written to stay_scene, where a later
    // login would find it.
    if (EnumInfoFor<StayScene>().NameOf(scene).empty()) {
        reply->Result = Result::Failed;
        return reply;
    }
    // The dice hall is never stored: no message leads back into a dice room, so a login resumes where the
    // player was before it.
    if (request.StayScene != StayScene::BoBing)
        context.Db().Execute("UPDATE character SET stay_scene = ? WHERE id = ?",
                             {std::int64_t{scene}, context.Session.CharacterId});
    // Runs for every accepted change to DongFu, even when that scene was already the stored one,
    // as the old value is not compared.
    if (request.StayScene == StayScene::DongFu) NoteEstateEntry(context.World, context.Session.CharacterId);
    // BoBing gets a success too, although nothing was stored for it.
    reply->Result = Result::Success;
    return reply;
}

Reply GetMapData(RequestContext& context, const MsgGetMapData&) {
    auto reply = ReplyOf<MsgGetMapData>();
    reply->Result = Result::Success;
    reply->MapData = LoadMap(context.Db(), context.Session.CharacterId);
    return reply;
}

Reply GetFuBenData(RequestContext& context, const MsgGetFuBenData& request) {
    auto reply = ReplyOf<MsgGetFuBenData>();
    reply->FuBenID = request.FuBenID;
    const std::string id = request.FuBenID.value_or("");
    // The id comes from the client and must name a table row before anything is done with it;
    // otherwise the seed below would be asked to create a record for an unknown dungeon.
    if (context.World.Tables.GetFuBenCfgList(id) == nullptr) {
        reply->Result = Result::Failed;
        return reply;
    }
    const std::int64_t cid = context.Session.CharacterId;
    // As with the shop, the reset precedes the load so that the challenge counts sent are today's.
    ResetFuBenForToday(context.World, cid, id);
    reply->FuBenData = LoadOrSeed([&] { return LoadFuBen(context.Db(), cid, id, context.World.Settings.DayResetHour); },
                                  [&] { SeedFuBen(context.World, cid, id); });
    reply->Result = Result::Success;
    return reply;
}

Reply GetLianDanPeiFang(RequestContext& context, const MsgGetLianDanPeiFang&) {
    // Only the level is needed, so the full character is not loaded.
    const auto level = context.Db().QueryInt("SELECT level FROM character WHERE id = ?", {context.Session.CharacterId});
    // A playing session without a character row is a broken state on the server and not a bad
    // request, so it throws instead of answering Failed.
    if (!level) throw std::runtime_error("the session's character is gone");
    auto reply = ReplyOf<MsgGetLianDanPeiFang>();
    // The list is worked out from the tables, the settings and the level on each request; no list
    // stored for the character is read here.
    reply->PeiFangDic = KnownRecipes(context.World.Tables, context.World.Settings, static_cast<int>(*level));
    reply->Result = Result::Success;
    return reply;
}

Reply GetZongMenMessage(RequestContext& context, const MsgGetZongMenMessage&) {
    auto reply = ReplyOf<MsgGetZongMenMessage>();
    reply->ZongMenMessageData = LoadZongMen(context.Db(), context.Session.CharacterId);
    return reply;
}

}  // namespace

void RegisterPlayerHandlers(HandlerRegistry& registry, const ServerSettings& settings) {
    // Both lambdas hold a copy of this pointer, so the gate outlives this function and lasts as
    // long as either handler does.
    auto gate = std::make_shared<NameGate>(settings);
    registry.On<MsgCheckName>(kLoggedIn, [gate](RequestContext& context, const MsgCheckName& request) -> Outcome {
        return CheckName(*gate, context, request);
    });
    // Creation belongs to the Account phase alone, before StartPlaying gives the session a
    // character.
    registry.On<MsgCreateCharacter>(kAccount,
                                    [gate](RequestContext& context, const MsgCreateCharacter& request) -> Outcome {
                                        return CreateCharacterFor(*gate, context, request);
                                    });

    // These handlers read Session.CharacterId without testing it, so they rely on being registered
    // for the Playing phase only.
    registry.On<MsgGetEquipData>(kPlaying, GetEquipData);
    registry.On<MsgGetFaBaoData>(kPlaying, GetFaBaoData);
    registry.On<MsgGetItemData>(kPlaying, GetItemData);
    registry.On<MsgGetShangDianData>(kPlaying, GetShangDianData);
    registry.On<MsgGetPlotData>(kPlaying, GetPlotData);
    registry.On<MsgGetMainTaskData>(kPlaying, GetMainTaskData);
    registry.On<MsgGetTaskCollectData>(kPlaying, GetTaskCollectData);
    registry.On<MsgChangeStayScene>(kPlaying, ChangeStayScene);
    registry.On<MsgGetMapData>(kPlaying, GetMapData);
    registry.On<MsgGetFuBenData>(kPlaying, GetFuBenData);
    registry.On<MsgGetLianDanPeiFang>(kPlaying, GetLianDanPeiFang);
    registry.On<MsgGetZongMenMessage>(kPlaying, GetZongMenMessage);
}
