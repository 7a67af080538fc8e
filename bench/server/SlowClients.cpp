// The attack of the server's load benchmark: holds slow-loris connections (a header byte a
// second each) and idle ones (never a byte) open against a loopback port for a given time,
// opening each again as soon as the server drops it. Spread over 127.0.1.x source addresses,
// at most 200 a source, so the per-address cap does not simply refuse them all.
// Usage: bench_slow_clients PORT SLOW IDLE SECONDS
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Client {
  int fd = -1;
  bool slow = false;
  std::string from;
};

int open(int port, const std::string& from) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in local{}, server{};
  local.sin_family = server.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  server.sin_port = htons(static_cast<uint16_t>(port));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool sendText(int fd, const char* text) {
  return ::send(fd, text, std::char_traits<char>::length(text), MSG_NOSIGNAL | MSG_DONTWAIT) > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: bench_slow_clients PORT SLOW IDLE SECONDS\n");
    return 2;
  }
  const int port = std::atoi(argv[1]), slow = std::atoi(argv[2]), idle = std::atoi(argv[3]);
  const int seconds = std::atoi(argv[4]);
  if (port <= 0 || slow < 0 || idle < 0 || slow + idle > 20000 || seconds <= 0 || seconds > 600) {
    std::fprintf(stderr, "bench_slow_clients: at most 20000 clients for at most 600 s\n");
    return 2;
  }
  std::vector<Client> clients(static_cast<std::size_t>(slow + idle));
  long dropped = 0, refused = 0;
  auto connect = [&](Client& c) {
    c.fd = open(port, c.from);
    if (c.fd < 0) return ++refused, void();
    if (c.slow) sendText(c.fd, "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
  };
  for (std::size_t i = 0; i < clients.size(); ++i) {
    clients[i].slow = static_cast<int>(i) < slow;
    clients[i].from = "127.0.1." + std::to_string(1 + i / 200);
    connect(clients[i]);
  }
  const auto start = std::chrono::steady_clock::now();
  auto lastByte = start;
  std::vector<pollfd> polls;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds)) {
    polls.clear();
    for (const Client& c : clients) polls.push_back({c.fd, POLLIN, 0});
    ::poll(polls.data(), polls.size(), 100);
    const auto now = std::chrono::steady_clock::now();
    const bool byteDue = now - lastByte >= std::chrono::seconds(1);
    if (byteDue) lastByte = now;
    for (std::size_t i = 0; i < clients.size(); ++i) {
      Client& c = clients[i];
      bool gone = c.fd < 0;
      if (!gone && (polls[i].revents & (POLLIN | POLLHUP | POLLERR))) {
        char buffer[4096];
        gone = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT) <= 0;
      }
      if (!gone && c.slow && byteDue) gone = !sendText(c.fd, "a");
      if (!gone) continue;
      if (c.fd >= 0) ::close(c.fd), ++dropped;
      connect(c);
    }
  }
  std::printf("held %d slow and %d idle connections for %d s: the server dropped %ld, refused %ld\n", slow, idle,
              seconds, dropped, refused);
  for (const Client& c : clients)
    if (c.fd >= 0) ::close(c.fd);
  return 0;
}
