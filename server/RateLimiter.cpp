// Token buckets per address: see RateLimiter.h.
#include "server/RateLimiter.h"

#include <algorithm>

namespace zkserver {

namespace {
// Past this many addresses the ones whose bucket has refilled are dropped: a full bucket is
// what a new address gets anyway, so forgetting it changes nothing but the memory held.
constexpr std::size_t kPruneAbove = 100000;
}  // namespace

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
  if (perMinute_ <= 0) return true;
  std::lock_guard lock(mutex_);
  if (buckets_.size() > kPruneAbove) forgetFullBuckets(now);
  auto [it, fresh] = buckets_.try_emplace(address, Bucket{double(perMinute_), now});
  Bucket& b = it->second;
  const double seconds = std::chrono::duration<double>(now - b.last).count();
  b.tokens = std::min<double>(perMinute_, b.tokens + seconds * perMinute_ / 60.0);
  b.last = now;
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

void RateLimiter::forgetFullBuckets(Clock::time_point now) {
  std::erase_if(buckets_, [&](const auto& item) {
    const double seconds = std::chrono::duration<double>(now - item.second.last).count();
    return item.second.tokens + seconds * perMinute_ / 60.0 >= perMinute_;
  });
}

}  // namespace zkserver
