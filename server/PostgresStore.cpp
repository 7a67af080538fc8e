// PostgreSQL store: see PostgresStore.h.
#include "server/PostgresStore.h"

#include <libpq-fe.h>

#include <cstdlib>

#include "server/ConnectionPool.h"

namespace zkserver {
namespace {

// Several processes may start at once on an empty database: the advisory lock lets one create
// the schema while the others wait, where a bare IF NOT EXISTS can still collide.
constexpr const char* kSchema = R"(
BEGIN;
SELECT pg_advisory_xact_lock(2029);
CREATE SEQUENCE IF NOT EXISTS players_reached;
CREATE TABLE IF NOT EXISTS players (
  player_id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  strikes INTEGER NOT NULL CHECK (strikes >= 0),
  reached BIGINT NOT NULL DEFAULT nextval('players_reached')
);
CREATE INDEX IF NOT EXISTS players_rank ON players (strikes DESC, reached ASC, player_id ASC) INCLUDE (name);
COMMIT;
)";

// params must equal the number of $n placeholders in sql, since run passes it on as the length of
// the values array.
struct Prepared {
  const char* name;
  const char* sql;
  int params;
};

// Equal counts rank by who reached them first, and player_id settles what is left, so the order is
// the same on each fetch. The sort matches the columns of players_rank.
constexpr Prepared kBest{"best",
                         "SELECT player_id, name, strikes FROM players "
                         "ORDER BY strikes DESC, reached ASC, player_id ASC LIMIT $1::int",
                         1};
// reached is not in the column list, so EXCLUDED.reached is a fresh number from the sequence. With
// 50 stored, a submission of 60 takes the new count and the new place in line; one of 40 under a
// new name changes the name alone; 50 again under the same name fails the WHERE and writes
// nothing.
constexpr Prepared kRecord{
    "record",
    "INSERT INTO players (player_id, name, strikes) VALUES ($1, $2, $3::int) "
    "ON CONFLICT (player_id) DO UPDATE SET name = EXCLUDED.name, "
    "reached = CASE WHEN EXCLUDED.strikes > players.strikes THEN EXCLUDED.reached ELSE players.reached END, "
    "strikes = GREATEST(players.strikes, EXCLUDED.strikes) "
    "WHERE EXCLUDED.strikes > players.strikes OR EXCLUDED.name <> players.name",
    3};
constexpr Prepared kCount{"count", "SELECT COUNT(*) FROM players", 0};

// Frees the result on every way out of a scope, exceptions included; PQclear accepts null.
struct Result {
  PGresult* r;
  ~Result() { PQclear(r); }
};

// Holds no lock of its own and relies on ConnectionPool to lend it to one thread at a time.
class Connection {
 public:
  Connection(const std::string& address, bool createSchema) : address_(address) { open(createSchema); }
  ~Connection() { PQfinish(conn_); }

  // Runs a prepared statement; a connection found broken is re-opened and the statement tried
  // once more, so a database restart costs the requests in flight and no more.
  PGresult* run(const Prepared& p, const char* const* values) {
    for (int attempt = 0;; ++attempt) {
      // A failed reopen leaves conn_ null, which PQstatus reports as bad, so the next request to
      // borrow this connection tries to connect again.
      if (PQstatus(conn_) != CONNECTION_OK) reopen();
      PGresult* r = PQexecPrepared(conn_, p.name, p.params, values, nullptr, nullptr, 0);
      const auto status = PQresultStatus(r);
      // The caller now owns r and has to clear it, which the store's methods do by wrapping it in
      // Result.
      if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) return r;
      // Copied before PQclear, which frees the message along with the result.
      const std::string why = PQresultErrorMessage(r);
      PQclear(r);
      // Only a lost connection earns the second attempt; a statement refused on a working one
      // would be refused again. Repeating kRecord is harmless: if the first try did commit, the
      // same count and name match the row and nothing is written.
      if (attempt == 0 && PQstatus(conn_) != CONNECTION_OK) continue;
      throw StoreError("PostgreSQL: " + trimmed(why));
    }
  }

 private:
  static std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
  }

  // Prepared statements belong to one database session, so each new connection has to prepare them
  // again before run can name them.
  void open(bool createSchema) {
    conn_ = PQconnectdb(address_.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
      const std::string why = trimmed(PQerrorMessage(conn_));
      PQfinish(conn_);
      conn_ = nullptr;
      throw StoreError("PostgreSQL cannot connect to " + redactAddress(address_) + ": " + why);
    }
    // "already exists, skipping" and the like would land in the request log.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    if (createSchema) {
      // Fixed text only: nothing a client sent reaches this.
      Result schema{PQexec(conn_, kSchema)};
      // PQexec stops at the first command that fails and returns the last result, so this one
      // check covers the whole schema text.
      if (PQresultStatus(schema.r) != PGRES_COMMAND_OK)
        throw StoreError("PostgreSQL cannot create the schema: " + trimmed(PQerrorMessage(conn_)));
    }
    for (const Prepared* p : {&kBest, &kRecord, &kCount}) {
      Result r{PQprepare(conn_, p->name, p->sql, p->params, nullptr)};
      if (PQresultStatus(r.r) != PGRES_COMMAND_OK)
        throw StoreError("PostgreSQL cannot prepare a statement: " + trimmed(PQerrorMessage(conn_)));
    }
  }

  void reopen() {
    PQfinish(conn_);
    conn_ = nullptr;
    open(false);
  }

  std::string address_;
  PGconn* conn_ = nullptr;
};

class PostgresStore final : public Store {
 public:
  PostgresStore(const std::string& address, int connections) {
    // The first connection creates the schema before the others open, because preparing the
    // statements needs the table to exist. connections must be at least 1, or borrow would wait
    // forever.
    for (int i = 0; i < connections; ++i) pool_.add(std::make_unique<Connection>(address, i == 0));
  }

  std::vector<Entry> best(int limit) override {
    const std::string limitText = std::to_string(limit);
    // values holds bare pointers, so limitText has to live until run returns.
    const char* values[] = {limitText.c_str()};
    auto c = pool_.borrow();
    Result r{c->run(kBest, values)};
    std::vector<Entry> out;
    const int rows = PQntuples(r.r);
    out.reserve(rows);
    for (int i = 0; i < rows; ++i)
      out.push_back({PQgetvalue(r.r, i, 0), PQgetvalue(r.r, i, 1), std::atoll(PQgetvalue(r.r, i, 2))});
    return out;
  }

  void record(const Submission& s) override {
    const std::string strikes = std::to_string(s.strikes);
    const char* values[] = {s.playerId.c_str(), s.name.c_str(), strikes.c_str()};
    auto c = pool_.borrow();
    Result r{c->run(kRecord, values)};
  }

  std::int64_t playerCount() override {
    auto c = pool_.borrow();
    Result r{c->run(kCount, nullptr)};
    // COUNT(*) yields one row even for an empty table, so row 0 is there to read.
    return std::atoll(PQgetvalue(r.r, 0, 0));
  }

 private:
  ConnectionPool<Connection> pool_;
};

}  // namespace

std::unique_ptr<Store> openPostgresStore(const std::string& address, int connections) {
  return std::make_unique<PostgresStore>(address, connections);
}

}  // namespace zkserver
