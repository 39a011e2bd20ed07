/*
 * Holds the game's database schema as two SQL scripts and lists them as numbered migrations. The
 * second script builds on the first: its tables refer to character and bounty_slot, so it cannot
 * come first. Most tables of a character's state are removed with the character through ON DELETE
 * CASCADE, but the seats and stakes of dice rooms refer to it without one, so with foreign keys
 * enforced they hold up its deletion until they are gone. audit refers to no other table, which
 * lets its rows stay.
 */
#include "server/storage/Schema.h"

namespace {

// Accounts, characters and everything a character owns. Every table of a
// character's state has a key that starts with its character id and goes
// with the character. Times are UTC milliseconds; days are day numbers.
// meta is created by ApplyMigrations itself.
constexpr std::string_view kVersion1 = R"sql(
CREATE TABLE account(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  auth_kind INTEGER NOT NULL CHECK(auth_kind IN (0, 1)),  -- 0 password, 1 platform
  password_hash TEXT,
  platform_id TEXT UNIQUE,
  is_dev INTEGER NOT NULL DEFAULT 0 CHECK(is_dev IN (0, 1)),
  banned INTEGER NOT NULL DEFAULT 0 CHECK(banned IN (0, 1)),
  registered_from TEXT,                                   -- the peer address, for the registration limit
  created_at INTEGER NOT NULL,
  last_login_at INTEGER);
CREATE INDEX account_registered_from ON account(registered_from, created_at);

-- One current token per account, kept only as its SHA-256 hash.
CREATE TABLE login_token(
  account_id INTEGER PRIMARY KEY REFERENCES account(id) ON DELETE CASCADE,
  token_hash BLOB NOT NULL,
  issued_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL);

-- name is kept as given; name_key is the case-folded name the server
-- computes, so uniqueness holds without regard to case beyond ASCII.
CREATE TABLE character(
  id INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL UNIQUE REFERENCES account(id),
  name TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE,
  sex INTEGER NOT NULL CHECK(sex IN (0, 1)),
  lihui INTEGER NOT NULL CHECK(lihui BETWEEN 0 AND 2),
  zhiwu INTEGER NOT NULL CHECK(zhiwu BETWEEN 1 AND 6),
  level INTEGER NOT NULL CHECK(level >= 1),
  xiuwei INTEGER NOT NULL DEFAULT 0,
  baoshidu INTEGER NOT NULL DEFAULT 0,
  dujie_times INTEGER NOT NULL DEFAULT 0,
  energy INTEGER NOT NULL,
  stay_scene INTEGER NOT NULL CHECK(stay_scene <> 0),
  login_date INTEGER,
  last_reset_day INTEGER,
  next_equip_index INTEGER NOT NULL DEFAULT 1 CHECK(next_equip_index >= 1),
  next_fabao_index INTEGER NOT NULL DEFAULT 1 CHECK(next_fabao_index >= 1),
  created_at INTEGER NOT NULL);

CREATE TABLE building(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  id INTEGER NOT NULL,
  type INTEGER NOT NULL,
  level INTEGER NOT NULL,
  position INTEGER NOT NULL,
  stage INTEGER NOT NULL,
  start_up_time INTEGER,
  PRIMARY KEY(cid, id));
CREATE TABLE building_function(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  building_id INTEGER NOT NULL,
  function_type INTEGER NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY(cid, building_id, function_type));
CREATE TABLE building_paid(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  building_id INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  count INTEGER NOT NULL CHECK(count >= 0),
  PRIMARY KEY(cid, building_id, item_id));

CREATE TABLE item(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  item_id INTEGER NOT NULL,
  num INTEGER NOT NULL CHECK(num >= 0),
  PRIMARY KEY(cid, item_id)) WITHOUT ROWID;

-- idx comes from character.next_equip_index / next_fabao_index: from 1, never reused.
CREATE TABLE equip(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  idx INTEGER NOT NULL CHECK(idx >= 1),
  item_id INTEGER NOT NULL,
  level INTEGER NOT NULL CHECK(level BETWEEN 1 AND 20),
  suit INTEGER NOT NULL DEFAULT 0,
  bound_state INTEGER NOT NULL CHECK(bound_state BETWEEN 0 AND 2),
  locked INTEGER NOT NULL DEFAULT 0 CHECK(locked IN (0, 1)),
  new_item INTEGER NOT NULL DEFAULT 1 CHECK(new_item IN (0, 1)),
  PRIMARY KEY(cid, idx));
CREATE TABLE fabao(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  idx INTEGER NOT NULL CHECK(idx >= 1),
  item_id INTEGER NOT NULL,
  bound_state INTEGER NOT NULL CHECK(bound_state BETWEEN 0 AND 2),
  locked INTEGER NOT NULL DEFAULT 0 CHECK(locked IN (0, 1)),
  new_item INTEGER NOT NULL DEFAULT 1 CHECK(new_item IN (0, 1)),
  use_index INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(cid, idx));
-- One worn (InUse) treasure per slot.
CREATE UNIQUE INDEX fabao_slot ON fabao(cid, use_index) WHERE bound_state = 2;

CREATE TABLE plot(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  res_type INTEGER NOT NULL,
  id INTEGER NOT NULL,
  level INTEGER NOT NULL,
  current_unlock_position INTEGER NOT NULL,
  PRIMARY KEY(cid, res_type));
CREATE TABLE plot_unlocked(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  res_type INTEGER NOT NULL,
  position INTEGER NOT NULL,
  PRIMARY KEY(cid, res_type, position));
CREATE TABLE plot_paid(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  res_type INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  count INTEGER NOT NULL CHECK(count >= 0),
  PRIMARY KEY(cid, res_type, item_id));

CREATE TABLE fuben(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  fuben_id TEXT NOT NULL,
  unlock_hard_level INTEGER NOT NULL,
  challenge_count INTEGER NOT NULL DEFAULT 0,
  challenge_day INTEGER NOT NULL,
  PRIMARY KEY(cid, fuben_id));
CREATE TABLE fangan(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  fuben_id TEXT NOT NULL,
  hard_level INTEGER NOT NULL,
  plan_index INTEGER NOT NULL,
  PRIMARY KEY(cid, fuben_id, hard_level, plan_index));
-- seq keeps the list order of the plan's equipment.
CREATE TABLE fangan_equip(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  fuben_id TEXT NOT NULL,
  hard_level INTEGER NOT NULL,
  plan_index INTEGER NOT NULL,
  seq INTEGER NOT NULL,
  equip_idx INTEGER NOT NULL,
  PRIMARY KEY(cid, fuben_id, hard_level, plan_index, seq));
CREATE TABLE fangan_fabao(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  fuben_id TEXT NOT NULL,
  hard_level INTEGER NOT NULL,
  plan_index INTEGER NOT NULL,
  fabao_idx INTEGER NOT NULL,
  position INTEGER NOT NULL,
  PRIMARY KEY(cid, fuben_id, hard_level, plan_index, fabao_idx));

CREATE TABLE shenyuan(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  area INTEGER NOT NULL,
  floor INTEGER NOT NULL CHECK(floor BETWEEN 1 AND 72),
  PRIMARY KEY(cid, area));

CREATE TABLE task_counter(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  task_type INTEGER NOT NULL,
  param_key TEXT NOT NULL,
  progress INTEGER NOT NULL,
  PRIMARY KEY(cid, task_type, param_key));
CREATE TABLE task_snapshot(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  task_function INTEGER NOT NULL,
  task_type INTEGER NOT NULL,
  param_key TEXT NOT NULL,
  idx INTEGER NOT NULL,
  progress INTEGER NOT NULL,
  PRIMARY KEY(cid, task_function, task_type, param_key, idx));
CREATE TABLE main_task(
  cid INTEGER PRIMARY KEY REFERENCES character(id) ON DELETE CASCADE,
  task_id INTEGER NOT NULL,
  state INTEGER NOT NULL);
CREATE TABLE chengjiu_order(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  task_type INTEGER NOT NULL,
  step INTEGER NOT NULL,
  PRIMARY KEY(cid, task_type));
CREATE TABLE zhiye(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  zhiye_type INTEGER NOT NULL,
  level INTEGER NOT NULL CHECK(level >= 1),
  shulian INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(cid, zhiye_type));

CREATE TABLE bounty_board(
  cid INTEGER PRIMARY KEY REFERENCES character(id) ON DELETE CASCADE,
  level INTEGER NOT NULL CHECK(level >= 1),
  get_task_count INTEGER NOT NULL DEFAULT 0,
  same_time_count INTEGER NOT NULL DEFAULT 0,
  refresh_count INTEGER NOT NULL DEFAULT 0,
  over_task_count INTEGER NOT NULL DEFAULT 0,
  day INTEGER NOT NULL);
CREATE TABLE bounty_slot(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  slot INTEGER NOT NULL,
  task_id INTEGER NOT NULL,
  stage INTEGER NOT NULL,
  task_type INTEGER NOT NULL,
  PRIMARY KEY(cid, slot));

-- guard_snapshot: the protobuf bytes of the guard's CharacterBattleItem, only while guarding.
CREATE TABLE shop_record(
  cid INTEGER PRIMARY KEY REFERENCES character(id) ON DELETE CASCADE,
  huiyuanzhi INTEGER NOT NULL DEFAULT 0,
  huiyuanzhi_total INTEGER NOT NULL DEFAULT 0,
  guard_floor INTEGER NOT NULL DEFAULT -1,
  record_day INTEGER NOT NULL,
  can_guard_count INTEGER NOT NULL,
  rod_count INTEGER NOT NULL,
  repel_count INTEGER NOT NULL DEFAULT 0,
  guard_state INTEGER NOT NULL DEFAULT 0,
  rob_floor INTEGER NOT NULL DEFAULT -1,
  rob_type INTEGER NOT NULL DEFAULT 0,
  current_rod_count INTEGER NOT NULL DEFAULT 0,
  guard_snapshot BLOB,
  guard_since INTEGER);
-- The robbery lookup: who guards which floor.
CREATE INDEX guard_registry ON shop_record(guard_floor) WHERE guard_state = 1;
CREATE TABLE floor_max_repel(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  floor INTEGER NOT NULL,
  times INTEGER NOT NULL,
  PRIMARY KEY(cid, floor));

-- Cheat signals and other developer notes; they outlive the character.
-- An account's events before it has a character carry only account_id.
CREATE TABLE audit(
  id INTEGER PRIMARY KEY,
  cid INTEGER,
  account_id INTEGER,
  at INTEGER NOT NULL,
  kind TEXT NOT NULL,
  detail TEXT);
CREATE INDEX audit_by_character ON audit(cid, at);
)sql";

// The rest of the game: shop offers and limits, battle and robbery sessions,
// gathering and advert budgets, redeem codes and dice rooms.
constexpr std::string_view kVersion2 = R"sql(
-- One shop floor's offers and the counts per offer. period_day: the game day the
-- counts of shop_offer belong to; offers_day: the day the offers were drawn
-- (a purchase on a new day starts new counts, only a fetch draws new offers).
CREATE TABLE shop_sell(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  shop_type INTEGER NOT NULL,
  floor INTEGER NOT NULL,
  period_day INTEGER NOT NULL,
  offers_day INTEGER NOT NULL,
  PRIMARY KEY(cid, shop_type, floor));
CREATE TABLE shop_offer(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  shop_type INTEGER NOT NULL,
  floor INTEGER NOT NULL,
  offer_index INTEGER NOT NULL,
  bought_period INTEGER NOT NULL DEFAULT 0 CHECK(bought_period >= 0),
  PRIMARY KEY(cid, shop_type, floor, offer_index));
CREATE TABLE shop_bought_total(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  shop_type INTEGER NOT NULL,
  floor INTEGER NOT NULL,
  offer_index INTEGER NOT NULL,
  bought_total INTEGER NOT NULL CHECK(bought_total >= 0),
  PRIMARY KEY(cid, shop_type, floor, offer_index));

-- The open battle of a character (a dungeon or an abyss floor), kept across reconnects and restarts.
-- Small JSON texts: ledger {item id: count}, drops_per_dropid {drop id: drops}, veins_done [position ids].
CREATE TABLE battle_session(
  cid INTEGER PRIMARY KEY REFERENCES character(id) ON DELETE CASCADE,
  kind INTEGER NOT NULL,
  map_id INTEGER NOT NULL,
  fuben_id TEXT,
  hard_level INTEGER,
  started_at INTEGER NOT NULL,
  ledger TEXT NOT NULL DEFAULT '{}',
  drops_per_dropid TEXT NOT NULL DEFAULT '{}',
  veins_done TEXT NOT NULL DEFAULT '[]');
-- The open robbery of a character; defender_cid is NULL for the built-in guard.
-- defender_since: the defender's shop_record.guard_since, so a result reaches only
-- the guard that was fought, not a later one of the same player.
CREATE TABLE rob_session(
  cid INTEGER PRIMARY KEY REFERENCES character(id) ON DELETE CASCADE,
  floor INTEGER NOT NULL,
  shop_type INTEGER NOT NULL,
  defender_cid INTEGER,
  defender_since INTEGER,
  builtin_count INTEGER NOT NULL DEFAULT 0,
  started_at INTEGER NOT NULL);

-- Token buckets that bound what gathering can hand in.
CREATE TABLE gather_bucket(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  res_type INTEGER NOT NULL,
  tokens REAL NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY(cid, res_type));
CREATE TABLE ad_budget(
  cid INTEGER PRIMARY KEY REFERENCES character(id) ON DELETE CASCADE,
  day INTEGER NOT NULL,
  count INTEGER NOT NULL DEFAULT 0,
  last_at INTEGER NOT NULL DEFAULT 0);

-- Redeem codes (reward: an item list text) and their uses.
CREATE TABLE cdk_code(
  code TEXT PRIMARY KEY,
  reward TEXT NOT NULL,
  max_total INTEGER NOT NULL DEFAULT -1,
  used_total INTEGER NOT NULL DEFAULT 0,
  max_per_character INTEGER NOT NULL DEFAULT 1,
  valid_from INTEGER,
  valid_to INTEGER);
CREATE TABLE cdk_use(
  cid INTEGER NOT NULL REFERENCES character(id) ON DELETE CASCADE,
  code TEXT NOT NULL REFERENCES cdk_code(code),
  times INTEGER NOT NULL,
  PRIMARY KEY(cid, code));

-- The snapshot (task_snapshot.idx, family XuanShangTai) a taken bounty task measures its progress from.
CREATE TABLE bounty_taken(
  cid INTEGER NOT NULL,
  slot INTEGER NOT NULL,
  snapshot_idx INTEGER NOT NULL,
  PRIMARY KEY(cid, slot),
  FOREIGN KEY(cid, slot) REFERENCES bounty_slot(cid, slot) ON DELETE CASCADE);

-- Dice rooms; stakes are kept here from the seat to the payout, so a crash can refund them.
-- state: 0 waiting, 1 running (a finished room is deleted). throws: made so far; best_grade and
-- best_cid: the best throw of the top award rank so far. rewards: "itemId_count;..." rolled so far.
-- A stake is a count of item_id (piece_kind 0) or one piece (4 equipment, 5 treasure) kept whole in piece.
CREATE TABLE dice_room(
  id INTEGER PRIMARY KEY,
  room_level INTEGER NOT NULL,
  state INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  started_at INTEGER,
  start_seat INTEGER,
  current_seat INTEGER,
  round INTEGER NOT NULL DEFAULT 0,
  throws INTEGER NOT NULL DEFAULT 0,
  best_grade INTEGER,
  best_cid INTEGER);
CREATE TABLE dice_seat(
  room_id INTEGER NOT NULL REFERENCES dice_room(id) ON DELETE CASCADE,
  seat INTEGER NOT NULL,
  cid INTEGER NOT NULL REFERENCES character(id),
  name TEXT NOT NULL,
  ready INTEGER NOT NULL DEFAULT 0,
  rewards TEXT NOT NULL DEFAULT '',
  PRIMARY KEY(room_id, seat),
  UNIQUE(room_id, cid));
CREATE INDEX dice_seat_by_character ON dice_seat(cid);
CREATE TABLE dice_stake(
  room_id INTEGER NOT NULL REFERENCES dice_room(id) ON DELETE CASCADE,
  cid INTEGER NOT NULL REFERENCES character(id),
  grade INTEGER NOT NULL,
  item_id INTEGER NOT NULL,
  count INTEGER NOT NULL CHECK(count >= 1),
  piece_kind INTEGER NOT NULL DEFAULT 0 CHECK(piece_kind IN (0, 4, 5)),
  piece BLOB,
  winner_cid INTEGER,
  PRIMARY KEY(room_id, cid, grade));
)sql";

// ApplyMigrations needs these versions positive and strictly increasing. A database at version 0
// gets both scripts, one at version 1 gets just kVersion2, and one at version 2 gets neither. An
// edit to a script therefore does not reach a database that has already recorded its version; a
// change to the schema needs a new entry at the end with a higher number. The scripts create their
// tables without IF NOT EXISTS, so running one again on the same database would fail.
constexpr Migration kMigrations[] = {
    {1, kVersion1},
    {2, kVersion2},
};

}  // namespace

// The span refers to the constant array above, which lasts as long as the program, so callers may
// keep it without copying. Its length comes from the array, so a new entry needs no change here.
std::span<const Migration> GameMigrations() { return kMigrations; }
