#pragma once
// The fixed player store of the screens and of the window goldens: one
// character, a bag of every quality, equipment pieces with levels, suits,
// locks and new marks, two treasures and three error-log entries with fixed
// times. Filled through the store's own setters, as the request layer fills
// it after login, so what a window shows is what a player with this state sees.
#include <cstddef>

#include "state/DataSvc.h"

namespace screen_fixture {

// Items whose held counts the item cell shows in each of its ways.
inline constexpr int kHeldOne = 20200012;     // 聚气丹·上, held 1
inline constexpr int kHeldNone = 20200082;    // 大乘丹·上, not held
inline constexpr int kHeldTwelve = 10030001;  // 灵草, held 12
inline constexpr int kHeldTwo = 10060002;     // 妖丹, held 2

// Equipment pieces by Index.
inline constexpr int kPlainPiece = 1;   // level 1, no suit
inline constexpr int kSuitPiece = 2;    // +3, suit 寒铁
inline constexpr int kLockedPiece = 3;  // locked
inline constexpr int kNewPiece = 4;     // not yet looked at
// Treasure by Index.
inline constexpr int kTreasure = 1;

/// Gives the started store the fixture's character, bag, gear and error log.
void Fill(DataSvc& store);

/// `count` rewards (item id → amount): the bag's kinds first, then the
/// pieces' items; at most every kind the fixture has (40).
DataSvc::ItemCounts Rewards(size_t count);

}  // namespace screen_fixture
