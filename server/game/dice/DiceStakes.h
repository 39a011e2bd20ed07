#pragma once
// What a player puts up before a dice game: one stake for every grade of the
// room level that needs one (BoBingCfg.IsNeed), each one of the grade's
// options in BoBingConsumeCfg: a count of a plain item (the first Consume
// pair), or one equipment piece or treasure of that item id. The client
// sends all its stakes merged into one ItemList; SplitStakes finds which
// part of the list pays which grade.
#include <cstdint>
#include <optional>
#include <vector>

#include "net/proto/Records.h"
#include "tables/ShopTaskCfgs.h"

class ConfigTables;

/// What a stake is: a count of a plain item, or one piece; the numbers are the ItemCfg.Type of pieces.
enum class StakeKind : int { Count = 0, Equip = 4, FaBao = 5 };

struct StakeOption {
    int ItemId = 0;
    std::int64_t Count = 1;  // for StakeKind::Count; a piece is always one
    StakeKind Kind = StakeKind::Count;
};

/// The options of one grade that needs a stake.
struct GradeStakeOptions {
    int Grade = 0;
    std::vector<StakeOption> Options;
};

/// One stake of a player: Count of ItemId, or the piece in Equip / FaBao.
struct Stake {
    int Grade = 0;
    int ItemId = 0;
    std::int64_t Count = 1;
    StakeKind Kind = StakeKind::Count;
    std::optional<NetWork::EquipData> Equip;
    std::optional<NetWork::FaBaoData> FaBao;
};

/// How many room levels there are: the distinct SceneLevel values of BoBingCfg (levels are 0, 1, ...).
int RoomLevelCount(const ConfigTables& tables);
/// The BoBingCfg row of (roomLevel, grade), the first when there are several; null when none.
const BoBingCfg* GradeCfg(const ConfigTables& tables, int roomLevel, int grade);
/// The grades of roomLevel that need a stake, lowest first, with their options. Throws std::runtime_error
/// for content that cannot be staked: a grade without options, a Consume that is not "itemId_count", an item
/// missing from ItemCfg or of a kind that cannot be staked.
std::vector<GradeStakeOptions> StakeOptionsOf(const ConfigTables& tables, int roomLevel);
/// Exactly one stake for every grade of grades, using up list exactly (every count and every piece), or
/// nothing when no such split exists. Pieces of one item id are interchangeable here; each stake takes the
/// first one left in list order.
std::optional<std::vector<Stake>> SplitStakes(const std::vector<GradeStakeOptions>& grades,
                                              const NetWork::ItemList& list);
