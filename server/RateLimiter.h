// Submissions per client address or player ID: a bucket of tokens per key that refills at a steady
// rate, so a player's few submissions a game always pass and a flood from one address does not.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zkserver {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // perMinute == 0 lets everything through. The bucket holds a minute's worth.
  explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

  bool allow(const std::string& address, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point last;
  };
  void forgetFullBuckets(Clock::time_point now);

  const int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace zkserver
