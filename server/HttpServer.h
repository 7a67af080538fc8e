// The HTTP front of the service on libmicrohttpd: a few event threads hold every connection,
// so idle or slow clients cost a socket each and no thread. Each request must arrive whole
// within a deadline, connections are capped per address and in all, a body is refused by its
// declared length before it is read, and idle keep-alive connections go first when many wait.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zkserver {

struct HttpRequest {
  std::string method;
  std::string path;  // percent-decoded, without the query
  std::map<std::string, std::string> query;  // the first value of each parameter
  std::string contentType;
  std::string remoteAddr;
  std::string body;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;
// Told of every answer, the ones the server gives by itself (a body too large) included.
using HttpLogger = std::function<void(const HttpRequest&, const HttpResponse&)>;

struct HttpLimits {
  int threads = 16;  // event threads; a handler waiting on the store holds one
  int maxConnections = 8192;
  int connectionsPerAddress = 256;
  std::size_t maxBodyBytes = 4096;
  // From a connection's start, or the end of its last answer, to its next request read whole.
  std::chrono::milliseconds requestDeadline{10000};
  // Idle keep-alive connections are dropped after this once a quarter of the connections
  // are taken, so waiting clients get the room.
  std::chrono::milliseconds idleWhenBusy{1000};
};

struct TlsFiles {
  std::string cert;  // PEM chain; empty for plain HTTP
  std::string key;
};

class HttpServer {
 public:
  // Listens on host:port (0 picks a free one); throws std::runtime_error saying why it cannot.
  HttpServer(const std::string& host, int port, const TlsFiles& tls, const HttpLimits& limits,
             HttpHandler handler, HttpLogger logger);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int port() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zkserver
