// What the server tests stand on: a fresh store of either kind per test (an SQLite file in a
// temporary folder, or a new database in the scratch PostgreSQL cluster), the service running
// in this process on a free loopback port, and zirkalo-server run as a child process.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "server/Service.h"
#include "server/Store.h"

namespace zktest {

enum class StoreKind { Sqlite, Postgres };
inline const char* storeKindName(StoreKind kind) { return kind == StoreKind::Sqlite ? "Sqlite" : "Postgres"; }
// How googletest prints the parameter, so ctest names the case by its store and not by its bytes.
inline void PrintTo(StoreKind kind, std::ostream* out) { *out << storeKindName(kind); }

inline const char* kTestKey = "zirkalo-test-key-19";

// A store address of its own for one test; `unavailable` says why there is none.
class FreshStore {
 public:
  explicit FreshStore(StoreKind kind);
  ~FreshStore();
  FreshStore(const FreshStore&) = delete;
  FreshStore& operator=(const FreshStore&) = delete;

  // PostgreSQL only: ends every connection to this database, as a database restart would;
  // deletes the database, as losing it would.
  bool cutConnections();
  bool drop();
  // PostgreSQL only: this database commits synchronously, whatever the scratch cluster's
  // default (off, for speed), as a test of durability needs.
  bool commitSynchronously();

  // A temporary folder of the test's own for files beside the store (removed with it): never
  // a path made from the address, which for PostgreSQL holds the password.
  const std::filesystem::path& folder() const { return folder_; }

  std::string address;
  std::string unavailable;

 private:
  std::filesystem::path folder_;
  std::string adminUrl_, database_;
};

// Skips the test when the store cannot be had here; fails it instead where CI demands
// PostgreSQL (ZK_REQUIRE_POSTGRES=1).
#define ZK_NEED_STORE(fresh)                                                          \
  do {                                                                                \
    if (!(fresh).unavailable.empty()) {                                               \
      if (std::getenv("ZK_REQUIRE_POSTGRES") && std::string(std::getenv("ZK_REQUIRE_POSTGRES")) == "1") \
        FAIL() << (fresh).unavailable;                                                \
      GTEST_SKIP() << (fresh).unavailable;                                            \
    }                                                                                 \
  } while (0)

// The service on 127.0.0.1 and a port of its own, until destroyed.
class RunningService {
 public:
  RunningService(zkserver::Store& store, zkserver::ServiceConfig config, zkserver::HttpLimits limits = {});
  ~RunningService();
  httplib::Client client() const;
  int port = 0;
  std::string log() const;  // the request log so far

 private:
  FILE* log_ = nullptr;
  std::unique_ptr<zkserver::Service> service_;
  std::unique_ptr<zkserver::HttpServer> server_;
};

// zirkalo-server run with the given flags; its output is collected until it exits.
class ServerProcess {
 public:
  explicit ServerProcess(const std::vector<std::string>& args);
  ~ServerProcess();
  // Waits for the line naming the port; 0 when the process ended first.
  int waitForPort();
  // Stops it with SIGTERM (if still running) and returns its exit status.
  int stop();
  // Waits for it to end by itself and returns its exit status.
  int finish();
  std::string output();

 private:
  void readAll();
  pid_t pid_ = -1;
  int fd_ = -1;
  int status_ = -1;
  std::mutex mutex_;
  std::string output_;
  std::thread reader_;
};

// A form body from field pairs, each value percent-encoded.
std::string form(const std::vector<std::pair<std::string, std::string>>& fields);
// The game's submission for one player.
std::string submission(const std::string& uid, const std::string& name, const std::string& count,
                       const std::string& key = kTestKey);
// The table's lines as the game splits them, after trimming the body.
std::vector<std::string> tableLines(const std::string& body);

}  // namespace zktest
