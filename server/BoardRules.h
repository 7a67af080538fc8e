// What keeps the board honest within the form the game sends: a player ID bound to the install
// that first sent it with a token, a count that rises by no more than play can add, and a
// name that changes only with a rise. Pure, so both stores apply the same rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/Wire.h"

namespace zkserver {

// The most strikes one game can add to the lifetime count. Ten-pin: 12, a perfect game (only
// the first player's strikes count). Time trial: every throw takes at least kShortestThrowMs
// (the ball is booked 3.5 s after it reaches the pins), 120 s to start with and 15 s more for
// every fifth strike in a row. The k-th throw is launched at least 3.5 * (k - 1) s after the
// first, while the clock still runs: with k - 1 = 5q + r, 17.5q + 3.5r < 120 + 15q + 1 (the
// start is cut to whole seconds), that is 2.5q + 3.5r < 121, best at q = 48, r = 0: 241 throws,
// all strikes at best.
inline constexpr std::int64_t kMostStrikesInAGame = 241;
inline constexpr std::int64_t kShortestThrowMs = 3500;

// What the store holds of a player, as the rules weigh a new submission against it.
struct StoredPlayer {
  std::int64_t strikes = 0;
  std::string tokenHash;  // empty: the ID was first seen without a token
  std::int64_t risenAt = 0;  // seconds since the epoch of the last rise of its count
};

enum class Recorded {
  Stored,        // a new player, or a higher count (and the name sent with it)
  Unchanged,     // not above the stored count: neither count nor name changes
  OtherInstall,  // the ID is bound to another install's token
  RiseTooLarge,  // more strikes than the time since the last rise allows
};

// A rise may be one game's worth, or as many strikes as throws fit in the time since the last
// rise: a player who plays offline for a week is not refused when he comes back.
Recorded judge(const std::optional<StoredPlayer>& stored, const Submission& s, std::int64_t nowSeconds);

// The status and reason a refusal is answered with (200 for the rest).
int statusOf(Recorded r);
const char* reasonOf(Recorded r);

std::int64_t nowSeconds();

}  // namespace zkserver
