// The 25-line table kept for a moment, so a crowd of fetches shares one query: it is queried
// anew when older than its age limit, or at once after a submission through this process that
// could change it. A submission through another process shows within the age limit.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "server/Wire.h"

namespace zkserver {

class TableCache {
 public:
  using Clock = std::chrono::steady_clock;
  // A zero age keeps nothing: every fetch queries.
  explicit TableCache(Clock::duration maxAge) : maxAge_(maxAge) {}

  // The table's text. While one thread queries, the others take the previous table rather
  // than queue behind it; `query`'s exceptions reach the caller that ran it.
  std::string get(const std::function<std::vector<Entry>()>& query);

  // Called after a stored submission: forgets the table if the submission can change it
  // (a count that reaches the 25th row, or a player already listed, whose name may change).
  void submitted(const Submission& s);

 private:
  const Clock::duration maxAge_;
  std::shared_mutex mutex_;
  std::mutex refreshing_;
  std::string body_;
  std::vector<Entry> entries_;
  Clock::time_point queriedAt_{};
  bool fresh_ = false;
  std::uint64_t generation_ = 0;  // counts the forgettings, so a query that raced one is not kept as fresh
};

}  // namespace zkserver
