#pragma once
// How many rewarded adverts a character may cash in: at most ads.per_day a
// game day and at least ads.min_gap_s apart, counted together for the main
// window's advert and the advert stall's free purchases, since both pay for
// the same watched video.
#include <cstdint>

struct ServerWorld;

/// Counts one advert of the character now and returns true, or returns false and counts nothing when the day's
/// adverts are used up or the last one was less than the gap ago (a clock set back counts as too soon).
bool TakeAdTurn(ServerWorld& world, std::int64_t characterId);
