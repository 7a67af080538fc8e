// zirkalo-server: the leaderboard and promotion service the game talks to. Prints the address
// it listens on, logs one line per request, and stops cleanly on SIGINT or SIGTERM.
#include <httplib.h>

#include <sys/socket.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "server/Options.h"
#include "server/Service.h"
#include "server/Store.h"

using namespace zkserver;

namespace {

int fail(const std::string& why) {
  std::fprintf(stderr, "zirkalo-server: %s\n", why.c_str());
  return 2;
}

std::unique_ptr<httplib::Server> makeServer(const Options& o) {
  if (o.cert.empty()) return std::make_unique<httplib::Server>();
  return std::make_unique<httplib::SSLServer>(o.cert.c_str(), o.tlsKey.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) return fail(error + "\n" + kUsage);
  if (options->help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  auto key = readKeyFile(options->keyFile, error);
  if (!key) return fail(error);

  // Signals wait for one thread that stops the server; every other thread inherits the block.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<Store> store;
  try {
    store = openStore(options->db, options->dbConnections);
  } catch (const StoreError& e) {
    return fail(e.what());
  }

  auto server = makeServer(*options);
  if (!server->is_valid()) return fail("cannot load the certificate " + options->cert + " or its key " + options->tlsKey);
  const int threads = options->threads;
  server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // Headers and body go out in separate writes: without this the body waits for a delayed ACK.
  server->set_tcp_nodelay(true);
  server->set_keep_alive_max_count(10000);
  server->set_read_timeout(5);
  server->set_write_timeout(5);

  ServiceConfig config;
  config.key = std::move(*key);
  config.promoDir = options->promoDir;
  config.submitsPerMinute = options->submitsPerMinute;
  config.tableMaxAge = std::chrono::milliseconds(options->tableMaxAgeMs);
  Service service(*store, std::move(config));
  service.install(*server);

  int listening = -1;
  server->set_socket_options([&listening](int fd) {
    httplib::default_socket_options(fd);
    listening = fd;
  });
  const int port = options->port == 0 ? server->bind_to_any_port(options->host)
                                      : (server->bind_to_port(options->host, options->port) ? options->port : -1);
  if (port <= 0) return fail("cannot listen on " + options->host + ":" + std::to_string(options->port));
  // The library listens with a queue of 5: a crowd of players connecting at once would have
  // most of their connections dropped and retried a second later. Listening again resizes it.
  ::listen(listening, SOMAXCONN);
  const bool ipv6 = options->host.find(':') != std::string::npos;
  const std::string host = ipv6 ? "[" + options->host + "]" : options->host;
  std::printf("zirkalo-server: listening on %s://%s:%d (%s)\n", options->cert.empty() ? "http" : "https",
              host.c_str(), port, redactAddress(options->db).c_str());
  std::fflush(stdout);

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server->stop();
  });
  stopper.detach();
  server->listen_after_bind();
  std::printf("zirkalo-server: stopped\n");
  return 0;
}
