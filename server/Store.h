// The leaderboard's storage: one row per player holding the best count it ever sent, ranked
// by an index. SQLite for one machine, PostgreSQL when several server processes share one store.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/BoardRules.h"
#include "server/Wire.h"

namespace zkserver {

// A store that cannot answer (disk, connection, database gone): the request gets a 503.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Store {
 public:
  virtual ~Store() = default;
  // The best players, highest count first; between equal counts, who reached it first.
  virtual std::vector<Entry> best(int limit) = 0;
  // Weighs the submission by the board's rules (BoardRules.h) against what is stored, and
  // stores it when they allow; the two happen as one, whatever other writers do meanwhile.
  virtual Recorded record(const Submission& s) = 0;
  virtual std::int64_t playerCount() = 0;
  // For the operator's command line only: nothing over HTTP reaches these.
  virtual bool remove(const std::string& playerId) = 0;
  virtual bool rename(const std::string& playerId, const std::string& name) = 0;
  // A line for the log when an acknowledged submission could be lost in a crash; empty if not.
  virtual std::string durabilityWarning() { return {}; }
};

// "postgresql://..." or "postgres://..." opens PostgreSQL; anything else is an SQLite file path.
// Creates the schema when missing. Throws StoreError with a message fit for the log.
std::unique_ptr<Store> openStore(const std::string& address, int connections);

// The address with any password replaced, for log lines.
std::string redactAddress(const std::string& address);

}  // namespace zkserver
