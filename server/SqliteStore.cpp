// SQLite store: see SqliteStore.h.
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "server/ConnectionPool.h"

namespace zkserver {
namespace {

// The rank index orders by count and then by the moment the count was reached, and holds the
// name too, so the 25-row fetch reads 25 index entries and nothing else, however many players
// there are.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (
  player_id TEXT PRIMARY KEY NOT NULL,
  name TEXT NOT NULL,
  strikes INTEGER NOT NULL CHECK (strikes >= 0),
  reached INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS players_rank ON players (strikes DESC, reached ASC, player_id ASC, name);
)";

constexpr const char* kBest =
    "SELECT player_id, name, strikes FROM players "
    "ORDER BY strikes DESC, reached ASC, player_id ASC LIMIT ?1";

// ?4 is the time the submission arrived. It replaces reached only when the count rises, so sending
// 50 again over a stored 50 keeps the earlier time and the better rank among equals. A lower count
// under a new name changes just the name.
constexpr const char* kRecord =
    "INSERT INTO players (player_id, name, strikes, reached) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (player_id) DO UPDATE SET name = excluded.name, "
    "reached = CASE WHEN excluded.strikes > players.strikes THEN excluded.reached ELSE players.reached END, "
    "strikes = MAX(players.strikes, excluded.strikes) "
    "WHERE excluded.strikes > players.strikes OR excluded.name <> players.name";

constexpr const char* kCount = "SELECT COUNT(*) FROM players";

// Owns one prepared statement for as long as its connection lives. It has to be destroyed before
// that connection is closed.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
      throw StoreError(std::string("SQLite cannot prepare a statement: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

struct Connection {
  explicit Connection(const std::string& path) {
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use one at
    // once. The pool's leases see to that for readers, and writerConnection_ is used by the writer
    // thread alone once it runs.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      // SQLite usually hands back a handle even when opening fails, and it is null only when
      // memory ran out. The message is copied before the close that frees it.
      const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
      sqlite3_close(db);
      throw StoreError("SQLite cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db, 5000);
    // With WAL, readers go on reading while the writer commits. NORMAL syncs less often: a power
    // cut may lose the latest commits but does not damage the file.
    exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    // The schema comes before the statements below, which cannot be prepared until the table
    // exists.
    exec(kSchema);
    best = std::make_unique<Statement>(db, kBest);
    record = std::make_unique<Statement>(db, kRecord);
    count = std::make_unique<Statement>(db, kCount);
    begin = std::make_unique<Statement>(db, "BEGIN IMMEDIATE");
    commit = std::make_unique<Statement>(db, "COMMIT");
    rollback = std::make_unique<Statement>(db, "ROLLBACK");
  }
  ~Connection() {
    // Members are destroyed after this body, which would be too late: sqlite3_close refuses to
    // close a connection that still has statements.
    for (auto* s : {&best, &record, &count, &begin, &commit, &rollback}) s->reset();
    sqlite3_close(db);
  }

  // Only ever given the fixed texts above, never anything a client sent.
  void exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string why = message ? message : sqlite3_errmsg(db);
      sqlite3_free(message);
      throw StoreError("SQLite: " + why);
    }
  }

  // Reads the connection's latest error, so call it straight after the step that failed, before
  // another call on db replaces the message.
  [[noreturn]] void fail(const char* what) {
    throw StoreError(std::string("SQLite ") + what + ": " + sqlite3_errmsg(db));
  }

  // Steps a statement that returns no rows.
  void run(Statement& statement, const char* what);

  sqlite3* db = nullptr;
  std::unique_ptr<Statement> best, record, count, begin, commit, rollback;
};

// Resets a statement however the step that used it ended.
struct Finished {
  sqlite3_stmt* s;
  // A statement left in mid-step keeps its read transaction open and refuses new bindings.
  // Resetting does not drop the bound values, so they are cleared separately, along with pointers
  // to text that may soon be gone.
  ~Finished() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

// A submission waiting for the writer, and what became of it.
struct PendingWrite {
  // A reference is enough because record() keeps the submission and this object alive until done
  // is answered.
  const Submission& submission;
  std::int64_t reached;
  std::promise<void> done;
};

void Connection::run(Statement& statement, const char* what) {
  Finished done{statement.get()};
  if (sqlite3_step(statement.get()) != SQLITE_DONE) fail(what);
}

class SqliteStore final : public Store {
 public:
  SqliteStore(const std::string& path, int connections) : writerConnection_(std::make_unique<Connection>(path)) {
    for (int i = 0; i < connections; ++i) pool_.add(std::make_unique<Connection>(path));
    // Started last, when the connections are open, so a constructor that throws on the way leaves
    // no running thread behind.
    writer_ = std::thread([this] { writeLoop(); });
  }

  ~SqliteStore() override {
    {
      std::lock_guard lock(queueMutex_);
      // Set under the lock so the writer cannot miss it between testing its condition and going to
      // sleep. The join then waits while it commits whatever is still queued.
      stopping_ = true;
    }
    queued_.notify_one();
    writer_.join();
  }

  std::vector<Entry> best(int limit) override {
    auto c = pool_.borrow();
    sqlite3_stmt* s = c->best->get();
    Finished done{s};
    sqlite3_bind_int(s, 1, limit);
    std::vector<Entry> out;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      Entry e;
      e.playerId = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      e.name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      e.strikes = sqlite3_column_int64(s, 2);
      out.push_back(std::move(e));
    }
    // Any ending but DONE throws, so a read that breaks off is not passed on as a shorter table.
    if (rc != SQLITE_DONE) c->fail("cannot read the table");
    return out;
  }

  // Waits until the submission is committed, or throws what kept it from being.
  void record(const Submission& sub) override {
    // Taken before queueing, so time spent waiting for the writer does not count against the
    // player.
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    PendingWrite write{sub, now, {}};
    auto done = write.done.get_future();
    {
      std::lock_guard lock(queueMutex_);
      queue_.push_back(&write);
    }
    queued_.notify_one();
    // Holds this stack frame, which the queue points into, until the writer has answered, and
    // rethrows the StoreError if the batch failed.
    done.get();
  }

  std::int64_t playerCount() override {
    auto c = pool_.borrow();
    sqlite3_stmt* s = c->count->get();
    Finished done{s};
    if (sqlite3_step(s) != SQLITE_ROW) c->fail("cannot count players");
    return sqlite3_column_int64(s, 0);
  }

 private:
  // SQLite takes one writer at a time. One thread commits whatever submissions have queued
  // up in a single transaction, in the order they came: one commit for many, and no request
  // thread sleeping in SQLite's busy handler while another writes.
  void writeLoop() {
    for (;;) {
      std::vector<PendingWrite*> batch;
      {
        std::unique_lock lock(queueMutex_);
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // The wait ends with an empty queue only when stopping_ is set, so submissions queued
        // before the shutdown are committed first.
        if (queue_.empty()) return;
        // The lock is held for the swap alone. Three submissions that arrive while a batch commits
        // gather in queue_ and share the next transaction.
        batch.swap(queue_);
      }
      try {
        writeBatch(batch);
        // Reached only after the commit. Once its promise is set, a write may vanish with its
        // thread's stack, so it is not touched again.
        for (PendingWrite* w : batch) w->done.set_value();
      } catch (const StoreError&) {
        const auto failure = std::current_exception();
        // The batch is one transaction, so a single failure undoes all of it and every waiting
        // thread gets the same error.
        for (PendingWrite* w : batch) w->done.set_exception(failure);
      }
    }
  }

  void writeBatch(const std::vector<PendingWrite*>& batch) {
    Connection& c = *writerConnection_;
    // IMMEDIATE takes the write lock here, not at the first insert. It stands outside the try
    // because a failed BEGIN leaves nothing to roll back.
    c.run(*c.begin, "cannot start a transaction");
    try {
      for (const PendingWrite* w : batch) {
        sqlite3_stmt* s = c.record->get();
        // Scoped to one pass, so the statement is reset before the next submission is bound.
        Finished done{s};
        const Submission& sub = w->submission;
        // SQLITE_STATIC makes SQLite use the caller's bytes without copying them; they stay put
        // because record() is still waiting.
        sqlite3_bind_text(s, 1, sub.playerId.data(), static_cast<int>(sub.playerId.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 2, sub.name.data(), static_cast<int>(sub.name.size()), SQLITE_STATIC);
        sqlite3_bind_int64(s, 3, sub.strikes);
        sqlite3_bind_int64(s, 4, w->reached);
        if (sqlite3_step(s) != SQLITE_DONE) c.fail("cannot store a submission");
      }
      c.run(*c.commit, "cannot commit");
    } catch (const StoreError&) {
      sqlite3_stmt* s = c.rollback->get();
      Finished done{s};
      // The result is ignored because SQLite may already have rolled back by itself, and the first
      // error is the one to report. Without this step, a transaction left open would make the next
      // BEGIN fail.
      sqlite3_step(s);
      throw;
    }
  }

  ConnectionPool<Connection> pool_;
  std::unique_ptr<Connection> writerConnection_;
  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::vector<PendingWrite*> queue_;
  bool stopping_ = false;
  // The last member, so the queue, lock and connections it uses are all constructed before it.
  std::thread writer_;
};

}  // namespace

std::unique_ptr<Store> openSqliteStore(const std::string& path, int connections) {
  return std::make_unique<SqliteStore>(path, connections);
}

}  // namespace zkserver
