// The web service: the leaderboard's fetch and submission, the promotion's record and
// pictures, a health check, and one log line per request, wired onto a cpp-httplib server.
#pragma once

#include <httplib.h>

#include <cstdio>
#include <string>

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
};

class Service {
 public:
  Service(Store& store, ServiceConfig config);
  // Adds the routes, the body limit and the request log to the server.
  void install(httplib::Server& server);

 private:
  void fetch(const httplib::Request& req, httplib::Response& res);
  void submit(const httplib::Request& req, httplib::Response& res);
  void promo(const httplib::Request& req, httplib::Response& res);
  void picture(const httplib::Request& req, httplib::Response& res);
  void logRequest(const httplib::Request& req, const httplib::Response& res);
  // Logs a store failure and answers 503: the client may try again later.
  void storeDown(const StoreError& e, httplib::Response& res);
  void writeLogLine(const std::string& line);

  Store& store_;
  ServiceConfig config_;
  PromoFolder promo_;
  RateLimiter limiter_;
  TableCache table_;
};

}  // namespace zkserver
