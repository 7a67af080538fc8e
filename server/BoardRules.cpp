// The board's rules: see BoardRules.h.
#include "server/BoardRules.h"

#include <algorithm>
#include <chrono>

namespace zkserver {

// Weighs a submission against the stored player and maps the verdict to an HTTP status and reason.
// The token is compared first, so another install is refused whatever its count. A player not yet
// stored skips that check and starts from zero.
Recorded judge(const std::optional<StoredPlayer>& stored, const Submission& s, std::int64_t now) {
  if (stored && !stored->tokenHash.empty() && stored->tokenHash != s.tokenHash) return Recorded::OtherInstall;
  const std::int64_t before = stored ? stored->strikes : 0;
  if (stored && s.strikes <= before) return Recorded::Unchanged;
  const std::int64_t elapsedMs = stored ? std::max<std::int64_t>(0, now - stored->risenAt) * 1000 : 0;
  // After 1000 s, 1000000 / 3500 allows 285 strikes; after 60 s the quotient is 17, so 241 holds.
  const std::int64_t allowed = std::max(kMostStrikesInAGame, elapsedMs / kShortestThrowMs);
  return s.strikes - before > allowed ? Recorded::RiseTooLarge : Recorded::Stored;
}

int statusOf(Recorded r) {
  switch (r) {
    case Recorded::OtherInstall: return 403;
    case Recorded::RiseTooLarge: return 422;
    default: return 200;
  }
}

const char* reasonOf(Recorded r) {
  switch (r) {
    case Recorded::OtherInstall: return "error: this uid belongs to another install";
    case Recorded::RiseTooLarge: return "error: gameScore rose by more than the games since the last rise can add";
    default: return "OK";
  }
}

// Wall-clock time, since risenAt counts from the epoch.
std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace zkserver
