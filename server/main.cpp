// zirkalo-server: the leaderboard and promotion service the game talks to. Prints the address
// it listens on, logs one line per request, and stops cleanly on SIGINT or SIGTERM. Its admin
// command changes the database directly, so nothing over HTTP can.
#include <csignal>
#include <cstdio>
#include <memory>

#include "server/Admin.h"
#include "server/HttpServer.h"
#include "server/Options.h"
#include "server/Service.h"
#include "server/Store.h"

using namespace zkserver;

namespace {

// Returns 2 so that main can report a failure and exit with that status in one statement.
int fail(const std::string& why) {
  std::fprintf(stderr, "zirkalo-server: %s\n", why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Taken before parseOptions, so the admin words are not read as server options; runAdmin gets
  // what follows "admin".
  if (!args.empty() && args[0] == "admin") return runAdmin({args.begin() + 1, args.end()}, stdout, stderr);

  std::string error;
  const auto options = parseOptions(args, error);
  if (!options) return fail(error + "\n" + kUsage);
  // Checked before the key file is read, so asking for help needs no key.
  if (options->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  auto key = readKeyFile(options->keyFile, error);
  if (!key) return fail(error);
  // Must come before the key is moved into the config below; an empty string means there is
  // nothing to refuse.
  if (const std::string problem = exposureProblem(*options, *key); !problem.empty()) return fail(problem);

  // Signals wait for this thread; every thread started after the block inherits it.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // A stop signal that arrives during start-up stays pending until sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Otherwise writing to a connection the client has closed could end the whole process.
  std::signal(SIGPIPE, SIG_IGN);

  // Declared before service and server, so it is destroyed after both.
  std::unique_ptr<Store> store;
  try {
    store = openStore(options->db, options->dbConnections);
    if (const std::string warning = store->durabilityWarning(); !warning.empty())
      std::fprintf(stderr, "zirkalo-server: warning: %s\n", warning.c_str());
  } catch (const StoreError& e) {
    return fail(e.what());
  }

  ServiceConfig config;
  config.key = std::move(*key);
  config.promoDir = options->promoDir;
  config.submitsPerMinute = options->submitsPerMinute;
  config.submitsPerPlayerMinute = options->submitsPerPlayerMinute;
  config.tableMaxAge = std::chrono::milliseconds(options->tableMaxAgeMs);
  Service service(*store, std::move(config));

  HttpLimits limits;
  limits.threads = options->threads;
  limits.maxConnections = options->maxConnections;
  limits.connectionsPerAddress = options->connectionsPerAddress;
  limits.requestDeadline = std::chrono::seconds(options->requestSeconds);
  std::unique_ptr<HttpServer> server;
  try {
    server = service.serve(options->host, options->port, {options->cert, options->tlsKey}, limits);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  // A colon marks an IPv6 literal, which a URL needs in brackets to keep the port apart: ::1 on
  // port 8080 prints as [::1]:8080.
  const bool ipv6 = options->host.find(':') != std::string::npos;
  const std::string host = ipv6 ? "[" + options->host + "]" : options->host;
  std::printf("zirkalo-server: listening on %s://%s:%d (%s)\n", options->cert.empty() ? "http" : "https",
              host.c_str(), server->port(), redactAddress(options->db).c_str());
  // Into a pipe or file stdout is fully buffered, so without the flush this line would stay unseen
  // while sigwait blocks.
  std::fflush(stdout);

  int signal = 0;
  sigwait(&stopSignals, &signal);
  // Destroys the server while the service and store it works on still exist, and before the stop
  // is announced.
  server.reset();
  std::printf("zirkalo-server: stopped\n");
  return 0;
}
