// The shared table: see TableCache.h.
#include "server/TableCache.h"

#include <algorithm>

namespace zkserver {

std::string TableCache::get(const std::function<std::vector<Entry>()>& query) {
  if (maxAge_ <= Clock::duration::zero()) return formatTable(query());
  {
    std::shared_lock read(mutex_);
    if (fresh_ && Clock::now() - queriedAt_ < maxAge_) return body_;
  }
  std::unique_lock refresh(refreshing_, std::try_to_lock);
  if (!refresh.owns_lock()) {
    {
      std::shared_lock read(mutex_);
      if (!body_.empty()) return body_;
    }
    refresh.lock();
  }
  std::uint64_t generation;
  {
    std::shared_lock read(mutex_);
    if (fresh_ && Clock::now() - queriedAt_ < maxAge_) return body_;
    generation = generation_;
  }
  const auto queriedAt = Clock::now();
  std::vector<Entry> entries = query();
  std::string body = formatTable(entries);
  std::unique_lock write(mutex_);
  body_ = body;
  entries_ = std::move(entries);
  queriedAt_ = queriedAt;
  fresh_ = generation == generation_;
  return body;
}

void TableCache::submitted(const Submission& s) {
  std::unique_lock write(mutex_);
  const bool listed = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.playerId == s.playerId; });
  const bool reaches = entries_.size() < static_cast<std::size_t>(kTableRows) || s.strikes >= entries_.back().strikes;
  if (listed || reaches) {
    fresh_ = false;
    ++generation_;
  }
}

}  // namespace zkserver
