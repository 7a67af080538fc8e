// The service's handlers: see Service.h; the statuses are listed in server/README.md.
#include "server/Service.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "server/Wire.h"

namespace zkserver {
namespace {

void answer(HttpResponse& res, int status, const std::string& text) {
  res.status = status;
  res.headers.emplace_back("Cache-Control", "no-store");
  res.body = text + "\n";
}

// Whether a fetch or promotion request names this game; answers 400 or 404 when not.
bool checkGameIdParam(const HttpRequest& req, HttpResponse& res) {
  const auto id = req.query.find("id");
  if (id == req.query.end()) {
    answer(res, 400, "error: id is missing");
    return false;
  }
  if (parseCount(id->second) != kGameId) {
    answer(res, 404, "error: unknown id");
    return false;
  }
  return true;
}

// A path as it may appear in the log: printable ASCII only, so no request can forge a line.
std::string printable(const std::string& text, std::size_t limit = 200) {
  std::string out;
  for (char c : text.substr(0, limit)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out;
}

}  // namespace

Service::Service(Store& store, ServiceConfig config)
    : store_(store), config_(std::move(config)), promo_(config_.promoDir), limiter_(config_.submitsPerMinute),
      playerLimiter_(config_.submitsPerPlayerMinute), table_(config_.tableMaxAge) {}

void Service::handle(const HttpRequest& req, HttpResponse& res) {
  const bool get = req.method == "GET" || req.method == "HEAD";
  if (get && req.path == kFetchPath) return fetch(req, res);
  if (req.method == "POST" && req.path == kSubmitPath) return submit(req, res);
  if (get && req.path == kPromoPath) return promo(req, res);
  if (get && req.path == kHealthPath) return answer(res, 200, "ok");
  // The whole picture or nothing: a Range header is never read, so no request can make one
  // answer carry many copies of a picture.
  if (get && req.path.starts_with(kPicturePrefix)) return picture(req.path.substr(std::strlen(kPicturePrefix)), res);
  answer(res, 404, "error: no such page");
}

std::unique_ptr<HttpServer> Service::serve(const std::string& host, int port, const TlsFiles& tls,
                                           HttpLimits limits) {
  limits.maxBodyBytes = kMaxBodyBytes;
  return std::make_unique<HttpServer>(
      host, port, tls, limits, [this](const HttpRequest& req, HttpResponse& res) { handle(req, res); },
      [this](const HttpRequest& req, const HttpResponse& res) { logRequest(req, res); });
}

void Service::fetch(const HttpRequest& req, HttpResponse& res) {
  if (!checkGameIdParam(req, res)) return;
  try {
    res.headers.emplace_back("Cache-Control", "no-store");
    res.body = table_.get([this] { return store_.best(kTableRows); });
  } catch (const StoreError& e) {
    storeDown(e, res);
  }
}

void Service::submit(const HttpRequest& req, HttpResponse& res) {
  // Counted before anything is checked, so guessing the key is as slow as submitting.
  if (!limiter_.allow(req.remoteAddr)) {
    res.headers.emplace_back("Retry-After", "60");
    answer(res, 429, "error: too many submissions from this address, try again in a minute");
    return;
  }
  if (!req.contentType.starts_with("application/x-www-form-urlencoded")) {
    answer(res, 415, "error: the body must be application/x-www-form-urlencoded");
    return;
  }
  std::string error;
  const auto fields = parseForm(req.body, error);
  if (!fields) {
    answer(res, 400, "error: " + error);
    return;
  }
  const SubmissionCheck check = checkSubmission(*fields, config_.key);
  if (check.status != 200) {
    answer(res, check.status, "error: " + check.error);
    return;
  }
  // Only for a player ID the key vouched for: a stranger cannot use up a player's allowance
  // without the key, and a player who changes address gains none.
  if (!playerLimiter_.allow(check.submission.playerId)) {
    res.headers.emplace_back("Retry-After", "60");
    answer(res, 429, "error: too many submissions for this uid, try again in a minute");
    return;
  }
  try {
    const Recorded outcome = store_.record(check.submission);
    if (outcome == Recorded::Stored) table_.submitted(check.submission);
    answer(res, statusOf(outcome), reasonOf(outcome));
  } catch (const StoreError& e) {
    storeDown(e, res);
  }
}

void Service::promo(const HttpRequest& req, HttpResponse& res) {
  if (!checkGameIdParam(req, res)) return;
  res.headers.emplace_back("Cache-Control", "no-store");
  res.body = promo_.record();
}

void Service::picture(const std::string& name, HttpResponse& res) {
  auto found = promo_.picture(name);
  if (!found) {
    answer(res, 404, "error: no such picture");
    return;
  }
  res.body = std::move(found->bytes);
  res.contentType = std::move(found->contentType);
}

void Service::storeDown(const StoreError& e, HttpResponse& res) {
  writeLogLine(std::string("zirkalo-server: store failure: ") + e.what() + "\n");
  answer(res, 503, "error: the leaderboard is unavailable, try again later");
}

void Service::logRequest(const HttpRequest& req, const HttpResponse& res) {
  std::string path = printable(req.path);
  // A client that put the key in the path must not get it written down.
  if (const auto at = config_.key.empty() ? std::string::npos : path.find(config_.key); at != std::string::npos)
    path = "(path withheld)";
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::string line;
  line.append(stamp).append(" ").append(printable(req.remoteAddr, 64)).append(" ");
  line.append(printable(req.method, 16)).append(" ").append(path).append(" ");
  line.append(std::to_string(res.status)).append(" ").append(std::to_string(res.body.size()));
  // A refusal carries its reason, which names the field at fault and never a field's value.
  if (res.status >= 400) line.append(" ").append(printable(res.body.substr(0, res.body.find('\n'))));
  writeLogLine(line + "\n");
}

void Service::writeLogLine(const std::string& line) {
  // One write per line and no lock: the kernel keeps each write whole, and a request thread
  // that loses the processor mid-line holds up no other.
  const int fd = fileno(config_.log);
  for (std::size_t done = 0; done < line.size();) {
    const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
    if (n <= 0 && errno != EINTR) return;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
}

}  // namespace zkserver
