// PostgreSQL store: see PostgresStore.h.
#include "server/PostgresStore.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <optional>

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
ALTER TABLE players ADD COLUMN IF NOT EXISTS token_hash TEXT;
ALTER TABLE players ADD COLUMN IF NOT EXISTS risen BIGINT NOT NULL DEFAULT extract(epoch FROM now())::bigint;
COMMIT;
)";

// A statement's name, its text and its number of parameters. Connection::open registers the name
// with the server and run then refers to it by that name alone, so params must equal the count of
// $n placeholders in sql.
struct Prepared {
  const char* name;
  const char* sql;
  int params;
};

// The sort order matches the players_rank index, which also holds the name, so the top rows can be
// read in order without sorting the table. On equal strikes the lower reached wins: of two players
// at 40 with reached 7 and 9, the one with 7 comes first.
constexpr Prepared kBest{"best",
                         "SELECT player_id, name, strikes FROM players "
                         "ORDER BY strikes DESC, reached ASC, player_id ASC LIMIT $1::int",
                         1};
// Every submission for one ID takes this lock first, so the read and the write that follows
// are one step even for an ID that has no row yet to lock.
constexpr Prepared kLock{"lock", "SELECT pg_advisory_xact_lock(2029, hashtext($1))", 1};
// record reads these columns by position. token_hash is NULL in rows that existed before the
// column was added, and COALESCE turns that into an empty string.
constexpr Prepared kFind{"find", "SELECT strikes, COALESCE(token_hash, ''), risen FROM players WHERE player_id = $1", 1};
// reached is left out so that its column default draws the next sequence number. NULLIF mirrors
// the COALESCE in kFind: an empty hash is stored as NULL.
constexpr Prepared kInsert{"insert",
                           "INSERT INTO players (player_id, name, strikes, token_hash, risen) "
                           "VALUES ($1, $2, $3::int, NULLIF($4, ''), $5::bigint)",
                           5};
// A new reached is drawn with the new strikes, so a player who climbs to a score others already
// hold ranks behind them. token_hash is left as it was. Here risen is $4, while in kInsert it is
// $5.
constexpr Prepared kRise{"rise",
                         "UPDATE players SET name = $2, strikes = $3::int, reached = nextval('players_reached'), "
                         "risen = $4::bigint WHERE player_id = $1",
                         4};
constexpr Prepared kRemove{"remove", "DELETE FROM players WHERE player_id = $1", 1};
// Leaves strikes and reached alone, so a rename does not move the player in the table.
constexpr Prepared kRename{"rename", "UPDATE players SET name = $2 WHERE player_id = $1", 2};
constexpr Prepared kSettings{"settings",
                             "SELECT current_setting('synchronous_commit'), current_setting('fsync')", 0};
constexpr Prepared kCount{"count", "SELECT COUNT(*) FROM players", 0};

// Owns one PGresult and clears it at the end of the scope, also when an exception passes through.
// It must not be copied, since both copies would clear the same result.
struct Result {
  PGresult* r;
  ~Result() { PQclear(r); }
};

// One libpq session with its prepared statements. conn_ is null after a failed connect; PQstatus
// reports a null connection as bad, so the next run or transaction tries to connect again.
class Connection {
 public:
  Connection(const std::string& address, bool createSchema) : address_(address) { open(createSchema); }
  ~Connection() { PQfinish(conn_); }

  // Runs a prepared statement; a connection found broken is re-opened and the statement tried
  // once more, so a database restart costs the requests in flight and no more.
  PGresult* run(const Prepared& p, const char* const* values, bool retry = true) {
    // With retry off, counting starts at 1 and the first failure is thrown. Statements inside a
    // transaction need that: repeated alone on a new session, they would run outside the BEGIN and
    // without the advisory lock.
    for (int attempt = retry ? 0 : 1;; ++attempt) {
      if (PQstatus(conn_) != CONNECTION_OK) reopen();
      PGresult* r = PQexecPrepared(conn_, p.name, p.params, values, nullptr, nullptr, 0);
      const auto status = PQresultStatus(r);
      if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) return r;
      // The message belongs to the result, so it is copied before PQclear frees it.
      const std::string why = PQresultErrorMessage(r);
      PQclear(r);
      // Only a lost connection earns a second attempt. An SQL error leaves the connection OK and
      // would just fail again.
      if (attempt == 0 && PQstatus(conn_) != CONNECTION_OK) continue;
      throw StoreError("PostgreSQL: " + trimmed(why));
    }
  }

  // Runs `body` in a transaction. A connection found broken before or during it is opened
  // again and the whole transaction tried once more; any other failure rolls it back.
  template <class Body>
  auto transaction(Body&& body) {
    // The body may run twice, so it must work everything out afresh from the database rather than
    // keep anything from the first pass.
    for (int attempt = 0;; ++attempt) {
      if (PQstatus(conn_) != CONNECTION_OK) reopen();
      try {
        command("BEGIN");
        auto result = body();
        command("COMMIT");
        return result;
      } catch (const StoreError&) {
        // The session is alive but its transaction is still open or aborted. Without the ROLLBACK
        // the next borrower of this connection would inherit it. On a dead session there is
        // nothing to roll back, and the loop goes round once.
        if (PQstatus(conn_) == CONNECTION_OK) {
          Result rollback{PQexec(conn_, "ROLLBACK")};
          throw;
        }
        if (attempt > 0) throw;
      }
    }
  }

 private:
  static std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
  }

  // Fixed text only.
  void command(const char* sql) {
    Result r{PQexec(conn_, sql)};
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) throw StoreError("PostgreSQL: " + trimmed(PQerrorMessage(conn_)));
  }

  void open(bool createSchema) {
    conn_ = PQconnectdb(address_.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
      const std::string why = trimmed(PQerrorMessage(conn_));
      PQfinish(conn_);
      // Cleared so that a later PQfinish in reopen or the destructor, which does nothing on null,
      // cannot free the connection twice.
      conn_ = nullptr;
      throw StoreError("PostgreSQL cannot connect to " + redactAddress(address_) + ": " + why);
    }
    // "already exists, skipping" and the like would land in the request log.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    if (createSchema) {
      // Fixed text only: nothing a client sent reaches this.
      Result schema{PQexec(conn_, kSchema)};
      // PQexec runs the whole script and returns the last result, or the one that failed, so this
      // single status covers all of it.
      if (PQresultStatus(schema.r) != PGRES_COMMAND_OK)
        throw StoreError("PostgreSQL cannot create the schema: " + trimmed(PQerrorMessage(conn_)));
    }
    // Prepared statements live in one session, so each new connection has to register them again.
    // This comes after the schema because preparing fails while the tables are missing. A
    // statement added above must be added to this list too, or run will not find it.
    for (const Prepared* p : {&kBest, &kLock, &kFind, &kInsert, &kRise, &kRemove, &kRename, &kCount, &kSettings}) {
      Result r{PQprepare(conn_, p->name, p->sql, p->params, nullptr)};
      if (PQresultStatus(r.r) != PGRES_COMMAND_OK)
        throw StoreError("PostgreSQL cannot prepare a statement: " + trimmed(PQerrorMessage(conn_)));
    }
  }

  void reopen() {
    PQfinish(conn_);
    conn_ = nullptr;
    // No schema this time: the constructor's first connection already created it.
    open(false);
  }

  std::string address_;
  PGconn* conn_ = nullptr;
};

class PostgresStore final : public Store {
 public:
  PostgresStore(const std::string& address, int connections) {
    // Only the first connection creates the schema, and it finishes before the others open and
    // prepare statements against those tables.
    for (int i = 0; i < connections; ++i) pool_.add(std::make_unique<Connection>(address, i == 0));
  }

  std::vector<Entry> best(int limit) override {
    const std::string limitText = std::to_string(limit);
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

  // Lock, read, judge and write form one transaction on one connection, so two submissions for the
  // same ID, even from different servers, are judged one after the other.
  Recorded record(const Submission& s) override {
    auto c = pool_.borrow();
    return c->transaction([&] {
      const char* id[] = {s.playerId.c_str()};
      Result lock{c->run(kLock, id, false)};
      // Must follow the lock. A second submission waits there until the first commits, and this
      // separate query then sees the row the first one wrote, under PostgreSQL's default isolation
      // level.
      Result found{c->run(kFind, id, false)};
      std::optional<StoredPlayer> stored;
      if (PQntuples(found.r) == 1)
        stored = StoredPlayer{std::atoll(PQgetvalue(found.r, 0, 0)), PQgetvalue(found.r, 0, 1),
                              std::atoll(PQgetvalue(found.r, 0, 2))};
      // One reading of the clock serves both the judgement and the stored risen, so the two agree.
      const std::int64_t now = nowSeconds();
      const Recorded outcome = judge(stored, s, now);
      // Returning here still commits; nothing was written, and the commit releases the advisory
      // lock.
      if (outcome != Recorded::Stored) return outcome;
      // Named variables because the arrays below hold bare pointers into them, which must stay
      // valid until run returns.
      const std::string strikes = std::to_string(s.strikes), risen = std::to_string(now);
      if (stored) {
        const char* values[] = {s.playerId.c_str(), s.name.c_str(), strikes.c_str(), risen.c_str()};
        Result r{c->run(kRise, values, false)};
      } else {
        const char* values[] = {s.playerId.c_str(), s.name.c_str(), strikes.c_str(), s.tokenHash.c_str(),
                                risen.c_str()};
        Result r{c->run(kInsert, values, false)};
      }
      return outcome;
    });
  }

  bool remove(const std::string& playerId) override {
    const char* values[] = {playerId.c_str()};
    auto c = pool_.borrow();
    Result r{c->run(kRemove, values)};
    // PQcmdTuples gives the number of affected rows as text: "1" when the player existed, "0" when
    // not.
    return std::atoi(PQcmdTuples(r.r)) > 0;
  }

  bool rename(const std::string& playerId, const std::string& name) override {
    const char* values[] = {playerId.c_str(), name.c_str()};
    auto c = pool_.borrow();
    Result r{c->run(kRename, values)};
    return std::atoi(PQcmdTuples(r.r)) > 0;
  }

  std::string durabilityWarning() override {
    auto c = pool_.borrow();
    Result r{c->run(kSettings, nullptr)};
    std::string warning;
    // Only the exact value "off" warns; settings such as "local" or "remote_write" pass without a
    // word. If both settings are off, the two warnings are joined by "; ".
    if (std::string(PQgetvalue(r.r, 0, 0)) == "off")
      warning = "PostgreSQL runs with synchronous_commit = off: a crash can lose submissions already "
                "answered OK; set synchronous_commit = on for this database or its role";
    if (std::string(PQgetvalue(r.r, 0, 1)) == "off")
      warning += std::string(warning.empty() ? "" : "; ") +
                 "PostgreSQL runs with fsync = off: a crash can lose answered submissions and corrupt the "
                 "database; set fsync = on";
    return warning;
  }

  std::int64_t playerCount() override {
    auto c = pool_.borrow();
    Result r{c->run(kCount, nullptr)};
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
