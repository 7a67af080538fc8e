// The web service: the leaderboard's fetch and submission, the promotion's record and
// pictures, a health check, and one log line per request, answered for an HttpServer.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "server/HttpServer.h"
#include "server/PromoFolder.h"
#include "server/RateLimiter.h"
#include "server/Store.h"
#include "server/TableCache.h"

namespace zkserver {

// The largest request body taken; a submission is about 120 bytes.
inline constexpr std::size_t kMaxBodyBytes = 4096;

inline constexpr const char* kFetchPath = "/games/highscores/get-scores.php";
inline constexpr const char* kSubmitPath = "/games/highscores/submit-score.php";
inline constexpr const char* kPromoPath = "/gmg/ovng-promo.php";
inline constexpr const char* kPicturePrefix = "/gmg/img/";
inline constexpr const char* kHealthPath = "/healthz";

struct ServiceConfig {
  std::string key;  // the shared key every submission must carry
  std::string promoDir;
  int submitsPerMinute = 20;
  FILE* log = stdout;
  // How long a fetch may answer with the table another fetch queried.
  std::chrono::milliseconds tableMaxAge{1000};
  int submitsPerPlayerMinute = 0;  // 0 = no limit per player ID
};

class Service {
 public:
  Service(Store& store, ServiceConfig config);
  // Routes one request to its handler; anything else is 404.
  void handle(const HttpRequest& req, HttpResponse& res);
  // Writes the request's log line.
  void logRequest(const HttpRequest& req, const HttpResponse& res);
  // The front that answers for this service.
  std::unique_ptr<HttpServer> serve(const std::string& host, int port, const TlsFiles& tls, HttpLimits limits);

 private:
  void fetch(const HttpRequest& req, HttpResponse& res);
  void submit(const HttpRequest& req, HttpResponse& res);
  void promo(const HttpRequest& req, HttpResponse& res);
  void picture(const std::string& name, HttpResponse& res);
  // Logs a store failure and answers 503: the client may try again later.
  void storeDown(const StoreError& e, HttpResponse& res);
  void writeLogLine(const std::string& line);

  Store& store_;
  ServiceConfig config_;
  PromoFolder promo_;
  RateLimiter limiter_;
  RateLimiter playerLimiter_;
  TableCache table_;
};

}  // namespace zkserver
