// The server's front against clients that hold it up: slow senders dropped at the request's
// deadline, idle keep-alive connections dropped when the room fills, the connection caps
// refusing at once, a body refused by its declared length, and a Range header that never
// multiplies a picture. Raw sockets, so each client does exactly what an attacker would.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "ServerFixture.h"

using namespace zktest;
using namespace std::chrono_literals;
using zkserver::HttpLimits;
using zkserver::ServiceConfig;

namespace {

// A loopback connection from `from` (any 127.x.y.z is this machine); -1 when refused.
int connectFrom(int port, const char* from = "127.0.0.1") {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, from, &local.sin_addr);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void sendAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Everything the server sends until it closes the connection or `wait` passes; `closed`
// says which.
std::string readUntilClosed(int fd, std::chrono::milliseconds wait, bool* closed = nullptr) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + wait;
  if (closed) *closed = false;
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    char buffer[65536];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
      if (closed) *closed = true;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Whether the server has hung up on this connection (reading what it sent on the way).
bool hungUp(int fd) {
  bool closed = false;
  readUntilClosed(fd, 50ms, &closed);
  return closed;
}

// On both stores, as the server runs on either.
class ConnectionsTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    ZK_NEED_STORE(fresh_);
    store_ = zkserver::openStore(fresh_.address, 2);
  }
  void start(HttpLimits limits, const std::string& promoDir = "") {
    service_ = std::make_unique<RunningService>(*store_, ServiceConfig{kTestKey, promoDir, 0}, limits);
  }
  bool healthy() {
    auto res = service_->client().Get("/healthz");
    return res && res->status == 200;
  }
  FreshStore fresh_{GetParam()};
  std::unique_ptr<zkserver::Store> store_;
  std::unique_ptr<RunningService> service_;
};

TEST_P(ConnectionsTest, SlowSendersAndSilentClientsAreDroppedAtTheDeadlineWhileOthersAreAnswered) {
  HttpLimits limits;
  limits.requestDeadline = 1s;
  start(limits);
  std::vector<int> slow, silent;
  for (int i = 0; i < 50; ++i) {
    slow.push_back(connectFrom(service_->port));
    silent.push_back(connectFrom(service_->port));
    ASSERT_GE(slow.back(), 0);
    ASSERT_GE(silent.back(), 0);
    sendAll(slow.back(), "GET /healthz HTTP/1.1\r\nHost: x\r\nX-Slow: ");
  }
  // A header byte every 100 ms keeps every read short of any per-read time-out.
  std::vector<bool> dropped(slow.size(), false);
  const auto start = std::chrono::steady_clock::now();
  std::size_t left = slow.size();
  while (left > 0 && std::chrono::steady_clock::now() - start < 8s) {
    EXPECT_TRUE(healthy());
    for (std::size_t i = 0; i < slow.size(); ++i) {
      if (dropped[i]) continue;
      sendAll(slow[i], "a");
      if (hungUp(slow[i])) dropped[i] = true, --left;
    }
  }
  EXPECT_EQ(left, 0u) << "slow senders still held after 8 s with a 1 s deadline";
  // The silent ones meet the same deadline, though a busy server may reach them a moment after
  // the last slow one.
  for (int fd : silent) {
    bool closed = hungUp(fd);
    while (!closed && std::chrono::steady_clock::now() - start < 8s) closed = hungUp(fd);
    EXPECT_TRUE(closed) << "a silent client still held after 8 s with a 1 s deadline";
  }
  for (int fd : slow) ::close(fd);
  for (int fd : silent) ::close(fd);
  // The deadline is for a request, not a connection: a client that sends at once is answered.
  EXPECT_TRUE(healthy());
}

TEST_P(ConnectionsTest, IdleKeepAliveConnectionsMakeRoomWhenManyWait) {
  HttpLimits limits;
  limits.threads = 2;
  limits.maxConnections = 40;  // roomy up to 10
  limits.idleWhenBusy = 200ms;
  limits.requestDeadline = 60s;
  start(limits);
  std::vector<int> idle;
  for (int i = 0; i < 20; ++i) {
    idle.push_back(connectFrom(service_->port));
    ASSERT_GE(idle.back(), 0);
    sendAll(idle.back(), "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    std::string answer;
    for (int wait = 0; wait < 100 && answer.find("\r\n\r\nok\n") == std::string::npos; ++wait)
      answer += readUntilClosed(idle.back(), 20ms);
    ASSERT_NE(answer.find("200 OK"), std::string::npos) << answer;  // answered and kept open
  }
  std::this_thread::sleep_for(1500ms);
  std::size_t closed = 0;
  for (int fd : idle) closed += hungUp(fd);
  // The longest idle went, down to a quarter of the room; the rest are kept for their clients.
  EXPECT_EQ(closed, 10u);
  for (int fd : idle) ::close(fd);
  EXPECT_TRUE(healthy());
}

TEST_P(ConnectionsTest, PastTheCapsAConnectionIsRefusedAtOnceAndOtherAddressesStillServed) {
  HttpLimits limits;
  limits.threads = 1;  // the cap is split between event threads
  limits.maxConnections = 30;
  limits.connectionsPerAddress = 5;
  limits.requestDeadline = 60s;
  start(limits);
  std::vector<int> held;
  for (int i = 0; i < 5; ++i) held.push_back(connectFrom(service_->port, "127.0.0.2"));
  std::this_thread::sleep_for(100ms);
  for (int fd : held) EXPECT_FALSE(hungUp(fd));
  const int sixth = connectFrom(service_->port, "127.0.0.2");
  ASSERT_GE(sixth, 0);  // the kernel accepts; the server closes it without a word
  sendAll(sixth, "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  bool closed = false;
  EXPECT_EQ(readUntilClosed(sixth, 2s, &closed), "");
  EXPECT_TRUE(closed);
  ::close(sixth);
  EXPECT_TRUE(healthy());  // from 127.0.0.1

  // Past the cap in all, from addresses of their own.
  for (int i = 0; i < 25; ++i) held.push_back(connectFrom(service_->port, ("127.0.1." + std::to_string(i + 1)).c_str()));
  std::this_thread::sleep_for(100ms);
  const int over = connectFrom(service_->port, "127.0.2.1");
  sendAll(over, "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(readUntilClosed(over, 2s, &closed), "");
  EXPECT_TRUE(closed);
  ::close(over);
  for (int fd : held) ::close(fd);
}

TEST_P(ConnectionsTest, ABodyDeclaredTooLargeIsRefusedBeforeItIsRead) {
  start({});
  const int fd = connectFrom(service_->port);
  sendAll(fd, "POST /games/highscores/submit-score.php HTTP/1.1\r\nHost: x\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 10737418240\r\n\r\n");
  sendAll(fd, std::string(65536, 'a'));
  bool closed = false;
  const std::string answer = readUntilClosed(fd, 5s, &closed);
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer;
  EXPECT_NE(answer.find("error: the body is too large"), std::string::npos) << answer;
  EXPECT_TRUE(closed);
  ::close(fd);
  EXPECT_NE(service_->log().find("POST /games/highscores/submit-score.php 413"), std::string::npos) << service_->log();

  // Without a declared length the body is cut off where it passes the limit.
  const int chunked = connectFrom(service_->port);
  sendAll(chunked, "POST /games/highscores/submit-score.php HTTP/1.1\r\nHost: x\r\n"
                   "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n");
  for (int i = 0; i < 8; ++i) sendAll(chunked, "400\r\n" + std::string(1024, 'a') + "\r\n");
  readUntilClosed(chunked, 5s, &closed);
  EXPECT_TRUE(closed);
  ::close(chunked);
  EXPECT_EQ(store_->playerCount(), 0);
}

TEST_P(ConnectionsTest, ManyRangesGetThePictureOnceWhole) {
  const std::filesystem::path folder = fresh_.folder() / "promo";
  std::filesystem::create_directories(folder);
  const std::string picture = "\x89PNG\r\n\x1a\n" + std::string(34000, 'p');
  std::ofstream(folder / "next.png", std::ios::binary) << picture;
  start({}, folder.string());
  std::string ranges = "bytes=0-";
  for (int i = 0; i < 2600; ++i) ranges += ",0-";
  auto res = service_->client().Get("/gmg/img/next.png", {{"Range", ranges}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(res->body, picture);
}

INSTANTIATE_TEST_SUITE_P(Stores, ConnectionsTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return std::string(storeKindName(info.param)); });

}  // namespace
