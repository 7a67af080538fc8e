// SQLite store: see SqliteStore.h.
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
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
  reached INTEGER NOT NULL,
  token_hash TEXT,
  risen INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS players_rank ON players (strikes DESC, reached ASC, player_id ASC, name);
)";

constexpr const char* kBest =
    "SELECT player_id, name, strikes FROM players "
    "ORDER BY strikes DESC, reached ASC, player_id ASC LIMIT ?1";

constexpr const char* kFind = "SELECT strikes, token_hash, risen FROM players WHERE player_id = ?1";
constexpr const char* kInsert =
    "INSERT INTO players (player_id, name, strikes, reached, token_hash, risen) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
constexpr const char* kRise =
    "UPDATE players SET name = ?2, strikes = ?3, reached = ?4, risen = ?6 WHERE player_id = ?1";
constexpr const char* kRemove = "DELETE FROM players WHERE player_id = ?1";
constexpr const char* kRename = "UPDATE players SET name = ?2 WHERE player_id = ?1";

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
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
      sqlite3_close(db);
      throw StoreError("SQLite cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db, 5000);
    exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    exec(kSchema);
    addMissingColumns();
    best = std::make_unique<Statement>(db, kBest);
    find = std::make_unique<Statement>(db, kFind);
    insert = std::make_unique<Statement>(db, kInsert);
    rise = std::make_unique<Statement>(db, kRise);
    remove = std::make_unique<Statement>(db, kRemove);
    rename = std::make_unique<Statement>(db, kRename);
    count = std::make_unique<Statement>(db, kCount);
    begin = std::make_unique<Statement>(db, "BEGIN IMMEDIATE");
    commit = std::make_unique<Statement>(db, "COMMIT");
    rollback = std::make_unique<Statement>(db, "ROLLBACK");
  }
  ~Connection() {
    for (auto* s : {&best, &find, &insert, &rise, &remove, &rename, &count, &begin, &commit, &rollback}) s->reset();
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

  // A file from before install tokens gains their columns; its players' counts count as
  // risen now, so none of them gets an unbounded rise.
  void addMissingColumns() {
    Statement columns(db, "SELECT COUNT(*) FROM pragma_table_info('players') WHERE name = 'risen'");
    if (sqlite3_step(columns.get()) != SQLITE_ROW) fail("cannot read the schema");
    if (sqlite3_column_int(columns.get(), 0) > 0) return;
    exec("BEGIN IMMEDIATE; ALTER TABLE players ADD COLUMN token_hash TEXT; "
         "ALTER TABLE players ADD COLUMN risen INTEGER NOT NULL DEFAULT 0; "
         "UPDATE players SET risen = CAST(strftime('%s', 'now') AS INTEGER); COMMIT;");
  }

  // Reads the connection's latest error, so call it straight after the step that failed, before
  // another call on db replaces the message.
  [[noreturn]] void fail(const char* what) {
    throw StoreError(std::string("SQLite ") + what + ": " + sqlite3_errmsg(db));
  }

  // Steps a statement that returns no rows.
  void run(Statement& statement, const char* what);

  sqlite3* db = nullptr;
  std::unique_ptr<Statement> best, find, insert, rise, remove, rename, count, begin, commit, rollback;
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
  const Submission& submission;
  std::int64_t reached;
  std::promise<Recorded> done;
  Recorded outcome = Recorded::Unchanged;
};

void bindText(sqlite3_stmt* s, int index, const std::string& text) {
  if (text.empty()) sqlite3_bind_null(s, index);
  else sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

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
  Recorded record(const Submission& sub) override {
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
    return done.get();
  }

  bool remove(const std::string& playerId) override { return change(&Connection::remove, playerId, ""); }
  bool rename(const std::string& playerId, const std::string& name) override {
    return change(&Connection::rename, playerId, name);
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
        if (queue_.empty()) return;
        batch.swap(queue_);
      }
      try {
        writeBatch(batch);
        for (PendingWrite* w : batch) w->done.set_value(w->outcome);
      } catch (const StoreError&) {
        const auto failure = std::current_exception();
        for (PendingWrite* w : batch) w->done.set_exception(failure);
      }
    }
  }

  void writeBatch(const std::vector<PendingWrite*>& batch) {
    Connection& c = *writerConnection_;
    c.run(*c.begin, "cannot start a transaction");
    try {
      for (PendingWrite* w : batch) w->outcome = writeOne(c, w->submission, w->reached);
      c.run(*c.commit, "cannot commit");
    } catch (const StoreError&) {
      sqlite3_stmt* s = c.rollback->get();
      Finished done{s};
      sqlite3_step(s);
      throw;
    }
  }

  // Inside the batch's transaction, so a submission sees every one queued before it.
  static Recorded writeOne(Connection& c, const Submission& sub, std::int64_t reached) {
    std::optional<StoredPlayer> stored;
    {
      sqlite3_stmt* s = c.find->get();
      Finished done{s};
      bindText(s, 1, sub.playerId);
      const int rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        const auto* hash = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        stored = StoredPlayer{sqlite3_column_int64(s, 0), hash ? hash : "", sqlite3_column_int64(s, 2)};
      } else if (rc != SQLITE_DONE) {
        c.fail("cannot read a player");
      }
    }
    const std::int64_t now = nowSeconds();
    const Recorded outcome = judge(stored, sub, now);
    if (outcome != Recorded::Stored) return outcome;
    sqlite3_stmt* s = stored ? c.rise->get() : c.insert->get();
    Finished done{s};
    bindText(s, 1, sub.playerId);
    bindText(s, 2, sub.name);
    sqlite3_bind_int64(s, 3, sub.strikes);
    sqlite3_bind_int64(s, 4, reached);
    if (!stored) bindText(s, 5, sub.tokenHash);
    sqlite3_bind_int64(s, 6, now);
    if (sqlite3_step(s) != SQLITE_DONE) c.fail("cannot store a submission");
    return outcome;
  }

  // An operator's change; SQLite's own lock keeps it apart from the writer's batches.
  bool change(std::unique_ptr<Statement> Connection::*statement, const std::string& playerId,
              const std::string& name) {
    auto lease = pool_.borrow();
    Connection& c = *lease;
    sqlite3_stmt* s = (c.*statement)->get();
    Finished done{s};
    bindText(s, 1, playerId);
    if (!name.empty()) bindText(s, 2, name);
    if (sqlite3_step(s) != SQLITE_DONE) c.fail("cannot change a player");
    return sqlite3_changes(c.db) > 0;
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
