// The libmicrohttpd front: see HttpServer.h.
#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unordered_set>

namespace zkserver {
namespace {

using Clock = std::chrono::steady_clock;

std::int64_t nowTicks() { return Clock::now().time_since_epoch().count(); }

// What the sweeper knows of one connection. The event thread writes it, the sweeper reads it.
struct Tracked {
  int fd = -1;
  std::atomic<std::int64_t> since{0};  // start of the connection or end of its last answer
  std::atomic<bool> answering{false};  // the request is in: being answered or going out
  std::atomic<bool> servedOne{false};
};

// One request as it is read: its body grows with every call of the handler.
struct Pending {
  std::string body;
  bool refused = false;
};

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int listenOn(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": not a numeric address");
  const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const bool ok = fd >= 0 && ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0;
  freeaddrinfo(found);
  if (!ok) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  }
  return fd;
}

std::string addressOf(MHD_Connection* c) {
  const auto* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!info || !info->client_addr) return "?";
  char text[INET6_ADDRSTRLEN] = "?";
  const sockaddr* a = info->client_addr;
  if (a->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
  else if (a->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, text, sizeof text);
  return text;
}

MHD_Result queue(MHD_Connection* c, const HttpResponse& res, bool close) {
  MHD_Response* r =
      MHD_create_response_from_buffer(res.body.size(), const_cast<char*>(res.body.data()), MHD_RESPMEM_MUST_COPY);
  if (!r) return MHD_NO;
  MHD_add_response_header(r, "Content-Type", res.contentType.c_str());
  for (const auto& [name, value] : res.headers) MHD_add_response_header(r, name.c_str(), value.c_str());
  if (close) MHD_add_response_header(r, "Connection", "close");
  const MHD_Result queued = MHD_queue_response(c, static_cast<unsigned>(res.status), r);
  MHD_destroy_response(r);
  return queued;
}

}  // namespace

struct HttpServer::Impl {
  HttpLimits limits;
  HttpHandler handler;
  HttpLogger logger;
  std::string cert, key;  // libmicrohttpd reads them from memory for as long as it runs
  MHD_Daemon* daemon = nullptr;
  int port = 0;

  std::mutex trackedMutex;
  std::unordered_set<Tracked*> tracked;
  std::atomic<int> open{0};
  std::mutex stopMutex;
  std::condition_variable stopWake;
  bool stopping = false;
  std::thread sweeper;

  static MHD_Result onRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char*,
                              const char* upload, size_t* uploadSize, void** requestState);
  static void onCompleted(void* cls, MHD_Connection*, void** requestState, MHD_RequestTerminationCode);
  static void onConnection(void* cls, MHD_Connection* c, void** socketState, MHD_ConnectionNotificationCode code);
  static MHD_Result onAccept(void* cls, const sockaddr*, socklen_t);
  void sweep();
};

MHD_Result HttpServer::Impl::onRequest(void* cls, MHD_Connection* c, const char* url, const char* method,
                                       const char*, const char* upload, size_t* uploadSize, void** requestState) {
  auto* self = static_cast<Impl*>(cls);
  auto* pending = static_cast<Pending*>(*requestState);
  if (!pending) {
    pending = new Pending;
    *requestState = pending;
    // A body larger than any request takes is refused before a byte of it is read.
    if (const char* length = MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
      std::uint64_t declared = 0;
      const auto [end, error] = std::from_chars(length, length + std::strlen(length), declared);
      if (error != std::errc{} || *end != '\0' || declared > self->limits.maxBodyBytes) {
        pending->refused = true;
        HttpResponse res;
        res.status = 413;
        res.headers.emplace_back("Cache-Control", "no-store");
        res.body = "error: the body is too large\n";
        HttpRequest req;
        req.method = method;
        req.path = url;
        req.remoteAddr = addressOf(c);
        self->logger(req, res);
        return queue(c, res, true);
      }
    }
    return MHD_YES;
  }
  if (pending->refused) {
    *uploadSize = 0;
    return MHD_YES;
  }
  if (*uploadSize > 0) {
    // A body without a declared length (chunked) is cut off where it passes the limit.
    if (pending->body.size() + *uploadSize > self->limits.maxBodyBytes) return MHD_NO;
    pending->body.append(upload, *uploadSize);
    *uploadSize = 0;
    return MHD_YES;
  }

  // Whole: from here the deadline no longer runs, however long the store takes to answer.
  if (const auto* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT))
    if (auto* t = static_cast<Tracked*>(info->socket_context)) t->answering = true;
  HttpRequest req;
  req.method = method;
  req.path = url;
  req.remoteAddr = addressOf(c);
  req.body = std::move(pending->body);
  if (const char* type = MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE))
    req.contentType = type;
  MHD_get_connection_values(
      c, MHD_GET_ARGUMENT_KIND,
      [](void* into, MHD_ValueKind, const char* name, const char* value) {
        static_cast<std::map<std::string, std::string>*>(into)->emplace(name, value ? value : "");
        return MHD_YES;
      },
      &req.query);
  HttpResponse res;
  try {
    self->handler(req, res);
  } catch (const std::exception&) {
    res = HttpResponse{};
    res.status = 500;
    res.body = "error: internal\n";
  }
  self->logger(req, res);
  return queue(c, res, false);
}

void HttpServer::Impl::onCompleted(void*, MHD_Connection* c, void** requestState, MHD_RequestTerminationCode) {
  delete static_cast<Pending*>(*requestState);
  *requestState = nullptr;
  if (const auto* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT)) {
    if (auto* t = static_cast<Tracked*>(info->socket_context)) {
      t->since = nowTicks();
      t->servedOne = true;
      t->answering = false;
    }
  }
}

// Past the cap a connection is closed as soon as it is accepted: libmicrohttpd's own cap
// stops accepting instead, which leaves new clients waiting in the kernel's queue.
MHD_Result HttpServer::Impl::onAccept(void* cls, const sockaddr*, socklen_t) {
  auto* self = static_cast<Impl*>(cls);
  return self->open.load() < self->limits.maxConnections ? MHD_YES : MHD_NO;
}

void HttpServer::Impl::onConnection(void* cls, MHD_Connection* c, void** socketState,
                                    MHD_ConnectionNotificationCode code) {
  auto* self = static_cast<Impl*>(cls);
  if (code == MHD_CONNECTION_NOTIFY_STARTED) {
    auto* t = new Tracked;
    if (const auto* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD)) t->fd = info->connect_fd;
    t->since = nowTicks();
    *socketState = t;
    ++self->open;
    std::lock_guard lock(self->trackedMutex);
    self->tracked.insert(t);
    return;
  }
  // Called before the socket is closed: once out of the set, the sweeper never touches its fd.
  auto* t = static_cast<Tracked*>(*socketState);
  --self->open;
  {
    std::lock_guard lock(self->trackedMutex);
    self->tracked.erase(t);
  }
  delete t;
  *socketState = nullptr;
}

void HttpServer::Impl::sweep() {
  const auto deadline = std::chrono::duration_cast<Clock::duration>(limits.requestDeadline).count();
  const auto idleWhenBusy = std::chrono::duration_cast<Clock::duration>(limits.idleWhenBusy).count();
  const std::size_t roomy = static_cast<std::size_t>(limits.maxConnections) / 4;
  std::vector<std::pair<std::int64_t, Tracked*>> idle;
  std::unique_lock stop(stopMutex);
  while (!stopWake.wait_for(stop, std::chrono::milliseconds(100), [this] { return stopping; })) {
    const std::int64_t now = nowTicks();
    std::lock_guard lock(trackedMutex);
    idle.clear();
    // Shutting a socket down wakes its event thread, which closes the connection as one whose
    // client hung up; the fd stays valid until the close notice takes it out of the set.
    for (Tracked* t : tracked) {
      if (t->answering || t->fd < 0) continue;
      const std::int64_t since = t->since;
      if (now - since > deadline) ::shutdown(t->fd, SHUT_RDWR);
      else if (t->servedOne && now - since > idleWhenBusy) idle.emplace_back(since, t);
    }
    // Past a quarter of the room, the longest idle keep-alive connections go first, down to it.
    if (tracked.size() <= roomy) continue;
    const std::size_t excess = std::min(idle.size(), tracked.size() - roomy);
    std::partial_sort(idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(excess), idle.end());
    for (std::size_t i = 0; i < excess; ++i) ::shutdown(idle[i].second->fd, SHUT_RDWR);
  }
}

HttpServer::HttpServer(const std::string& host, int port, const TlsFiles& tls, const HttpLimits& limits,
                       HttpHandler handler, HttpLogger logger)
    : impl_(std::make_unique<Impl>()) {
  impl_->limits = limits;
  impl_->handler = std::move(handler);
  impl_->logger = std::move(logger);
  unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_TURBO | MHD_USE_SUPPRESS_DATE_NO_CLOCK;
  if (!tls.cert.empty()) {
    if (MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES)
      throw std::runtime_error("this libmicrohttpd cannot serve HTTPS");
    const auto cert = readFile(tls.cert), key = readFile(tls.key);
    if (!cert || !key) throw std::runtime_error("cannot load the certificate " + tls.cert + " or its key " + tls.key);
    impl_->cert = *cert;
    impl_->key = *key;
    flags |= MHD_USE_TLS;
  }
  const int listening = listenOn(host, port);
  sockaddr_storage bound{};
  socklen_t boundSize = sizeof bound;
  ::getsockname(listening, reinterpret_cast<sockaddr*>(&bound), &boundSize);
  impl_->port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                                  : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
  const unsigned deadlineSeconds =
      static_cast<unsigned>((limits.requestDeadline.count() + 999) / 1000);
  MHD_OptionItem options[] = {
      {MHD_OPTION_LISTEN_SOCKET, listening, nullptr},
      {MHD_OPTION_THREAD_POOL_SIZE, limits.threads, nullptr},
      // Far above the real cap (onAccept), which it only backs up: it is split between the
      // event threads, and one thread's share could fill while the others have room.
      {MHD_OPTION_CONNECTION_LIMIT, limits.maxConnections * 2 + 64, nullptr},
      {MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits.connectionsPerAddress, nullptr},
      // A backstop for a connection the sweeper leaves alone: one whose answer stopped moving.
      {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(deadlineSeconds), nullptr},
      {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Impl::onCompleted), impl_.get()},
      {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Impl::onConnection), impl_.get()},
      {tls.cert.empty() ? MHD_OPTION_END : MHD_OPTION_HTTPS_MEM_CERT, 0, impl_->cert.data()},
      {tls.cert.empty() ? MHD_OPTION_END : MHD_OPTION_HTTPS_MEM_KEY, 0, impl_->key.data()},
      {MHD_OPTION_END, 0, nullptr},
  };
  impl_->daemon = MHD_start_daemon(flags, 0, &Impl::onAccept, impl_.get(), &Impl::onRequest, impl_.get(), MHD_OPTION_ARRAY,
                                   options, MHD_OPTION_END);
  if (!impl_->daemon) {
    ::close(listening);
    throw std::runtime_error(tls.cert.empty() ? "cannot start the HTTP server"
                                              : "cannot load the certificate " + tls.cert + " or its key " + tls.key);
  }
  impl_->sweeper = std::thread([this] { impl_->sweep(); });
}

HttpServer::~HttpServer() {
  {
    std::lock_guard lock(impl_->stopMutex);
    impl_->stopping = true;
  }
  impl_->stopWake.notify_all();
  impl_->sweeper.join();
  MHD_stop_daemon(impl_->daemon);
}

int HttpServer::port() const { return impl_->port; }

}  // namespace zkserver
