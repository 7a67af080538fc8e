// The server tests' fixtures: see ServerFixture.h.
#include "ServerFixture.h"

#include <libpq-fe.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

namespace zktest {
namespace {

// mkdtemp writes the unique letters over the X's in place, so the pattern has to be a string it
// can change.
std::filesystem::path makeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zk-server-test.XXXXXX").string();
  return mkdtemp(pattern.data());
}

// The environment variable wins over the url file. Without either the result is empty, which
// FreshStore takes as having no cluster to use.
std::string scratchPostgresUrl() {
  if (const char* env = std::getenv("ZK_TEST_POSTGRES_URL")) return env;
  std::ifstream in(std::string(ZK_PG_SCRATCH_DIR) + "/url");
  std::string url;
  std::getline(in, url);
  return url;
}

bool runAdmin(const std::string& url, const std::string& sql, std::string& error) {
  PGconn* c = PQconnectdb(url.c_str());
  bool ok = PQstatus(c) == CONNECTION_OK;
  if (ok) {
    PGresult* r = PQexec(c, sql.c_str());
    ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
  }
  // The message belongs to the connection, so it is copied before PQfinish frees it. PQfinish is
  // due even when the connection failed.
  if (!ok) error = PQerrorMessage(c);
  PQfinish(c);
  return ok;
}

// Works byte by byte: a space becomes %20, and a two-byte UTF-8 letter such as C3 A9 becomes
// %C3%A9. The bytes are unsigned so that c >> 4 stays within 0 to 15.
std::string percentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

// Ends with either address or unavailable set. A non-empty database_ means there is a database for
// the destructor to drop.
FreshStore::FreshStore(StoreKind kind) {
  folder_ = makeTempFolder();
  if (kind == StoreKind::Sqlite) {
    address = (folder_ / "scores.db").string();
    return;
  }
  adminUrl_ = scratchPostgresUrl();
  if (adminUrl_.empty()) {
    unavailable = "no PostgreSQL scratch cluster (tools/pg-scratch.sh found no PostgreSQL): skipped";
    return;
  }
  // The counter keeps stores of one process apart and the process id keeps parallel test processes
  // apart, as in zk_test_4242_0 and zk_test_4242_1.
  static std::atomic<int> serial{0};
  // A name made of digits only: nothing from outside reaches this statement.
  database_ = "zk_test_" + std::to_string(getpid()) + "_" + std::to_string(serial++);
  std::string error;
  if (!runAdmin(adminUrl_, "CREATE DATABASE " + database_, error)) {
    unavailable = "the PostgreSQL scratch cluster does not answer: " + error;
    database_.clear();
    return;
  }
  address = adminUrl_.substr(0, adminUrl_.rfind('/') + 1) + database_;
}

FreshStore::~FreshStore() {
  std::string error;
  // FORCE ends sessions still connected, which would otherwise make the drop fail.
  if (!database_.empty()) runAdmin(adminUrl_, "DROP DATABASE " + database_ + " WITH (FORCE)", error);
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

// The database itself stays, so a store can connect again. Having no session to cut also counts as
// success.
bool FreshStore::cutConnections() {
  std::string error;
  return runAdmin(adminUrl_,
                  "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + database_ + "'",
                  error);
}

// The setting reaches only sessions opened afterwards; those already connected keep their old one.
bool FreshStore::commitSynchronously() {
  std::string error;
  return runAdmin(adminUrl_, "ALTER DATABASE " + database_ + " SET synchronous_commit = on", error);
}

bool FreshStore::drop() {
  std::string error;
  const bool dropped = runAdmin(adminUrl_, "DROP DATABASE " + database_ + " WITH (FORCE)", error);
  // After a failed drop the name is kept, so the destructor tries again.
  if (dropped) database_.clear();
  return dropped;
}

RunningService::RunningService(zkserver::Store& store, zkserver::ServiceConfig config, zkserver::HttpLimits limits) {
  log_ = std::tmpfile();
  config.log = log_;
  service_ = std::make_unique<zkserver::Service>(store, std::move(config));
  // Port 0 lets the system pick a free port, which is read back below.
  server_ = service_->serve("127.0.0.1", 0, {}, limits);
  port = server_->port();
}

RunningService::~RunningService() {
  // The server goes while the service and the log are still there, so it has no closed file to
  // write to.
  server_.reset();
  std::fclose(log_);
}

httplib::Client RunningService::client() const {
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(5);
  c.set_read_timeout(10);
  return c;
}

std::string RunningService::log() const {
  // pread leaves the file's offset where the service's writes expect it.
  std::string text;
  char buffer[4096];
  ssize_t n;
  // Each read starts where the collected text ends. Text still in the FILE's buffer is not seen
  // until it is flushed.
  while ((n = pread(fileno(log_), buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

ServerProcess::ServerProcess(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  const std::string binary = std::string(ZK_BINARY_DIR) + "/zirkalo-server";
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execv(binary.c_str(), argv.data());
    // _exit skips the exit handlers and buffered output copied from the test process.
    _exit(127);
  }
  // While the parent held a write end, the reader would never see end of file and stop() would
  // hang in its join.
  close(pipeFds[1]);
  fd_ = pipeFds[0];
  reader_ = std::thread([this] { readAll(); });
}

ServerProcess::~ServerProcess() { stop(); }

void ServerProcess::readAll() {
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
    std::lock_guard lock(mutex_);
    output_.append(buffer, static_cast<std::size_t>(n));
  }
}

int ServerProcess::waitForPort() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  const std::string marker = "listening on ";
  while (std::chrono::steady_clock::now() < deadline) {
    {
      std::lock_guard lock(mutex_);
      const auto at = output_.find(marker);
      // Output arrives in pieces, so the port is read only once its line is complete.
      const auto eol = at == std::string::npos ? std::string::npos : output_.find('\n', at);
      if (eol != std::string::npos) {
        // "listening on http://HOST:PORT (STORE)", HOST in brackets when it is IPv6.
        const std::string address = output_.substr(at + marker.size(), eol - at - marker.size());
        const std::string hostAndPort = address.substr(0, address.find(' '));
        // The last colon precedes the port even in IPv6: [::1]:8080 gives 8080.
        return std::atoi(hostAndPort.c_str() + hostAndPort.rfind(':') + 1);
      }
    }
    // A negative status_ means the child is not yet reaped. Once it is filled, stop() neither
    // signals nor waits for that pid again.
    if (pid_ > 0 && status_ < 0 && waitpid(pid_, &status_, WNOHANG) == pid_) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// The child ends first, which lets the reader reach end of file; the descriptor is closed only
// after the join, when nobody reads it. A child ended by a signal gives -1.
int ServerProcess::stop() {
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, &status_, 0);
  }
  if (reader_.joinable()) reader_.join();
  if (fd_ >= 0) close(fd_), fd_ = -1;
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

// Waits without a signal for the child to exit by itself, so it blocks as long as the child runs.
int ServerProcess::finish() {
  if (pid_ > 0 && status_ < 0) waitpid(pid_, &status_, 0);
  return stop();
}

std::string ServerProcess::output() {
  std::lock_guard lock(mutex_);
  return output_;
}

// Only values are encoded; names go in as they are. playerName "A B" and pl "2" give
// playerName=A%20B&pl=2.
std::string form(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += name + "=" + percentEncode(value);
  }
  return body;
}

std::string submission(const std::string& uid, const std::string& name, const std::string& count,
                       const std::string& key) {
  return form({{"secretKey", key}, {"playerName", name}, {"gameScore", count}, {"gameId", "29"}, {"uid", uid}, {"pl", "2"}});
}

// Only the ends of the body are trimmed, so blank lines in the middle count: "a\n\nb\n" gives
// three lines, a body of white space none.
std::vector<std::string> tableLines(const std::string& body) {
  std::size_t begin = body.find_first_not_of(" \t\r\n");
  std::size_t end = body.find_last_not_of(" \t\r\n");
  std::vector<std::string> lines;
  if (begin == std::string::npos) return lines;
  std::stringstream in(body.substr(begin, end - begin + 1));
  std::string line;
  while (std::getline(in, line, '\n')) lines.push_back(line);
  return lines;
}

}  // namespace zktest
