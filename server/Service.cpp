// The service's handlers: see Service.h; the statuses are listed in server/README.md.
#include "server/Service.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "server/Wire.h"

namespace zkserver {
namespace {

void answer(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(text + "\n", "text/plain; charset=utf-8");
}

// Whether a fetch or promotion request names this game; answers 400 or 404 when not.
bool checkGameIdParam(const httplib::Request& req, httplib::Response& res) {
  if (!req.has_param("id")) {
    answer(res, 400, "error: id is missing");
    return false;
  }
  if (parseCount(req.get_param_value("id")) != kGameId) {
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
      table_(config_.tableMaxAge) {}

void Service::install(httplib::Server& server) {
  server.set_payload_max_length(kMaxBodyBytes);
  server.Get(kFetchPath, [this](const auto& req, auto& res) { fetch(req, res); });
  server.Post(kSubmitPath, [this](const auto& req, auto& res) { submit(req, res); });
  server.Get(kPromoPath, [this](const auto& req, auto& res) { promo(req, res); });
  server.Get(std::string(kPicturePrefix) + "([^/]+)", [this](const auto& req, auto& res) { picture(req, res); });
  server.Get(kHealthPath, [](const auto&, auto& res) { answer(res, 200, "ok"); });
  // Statuses the library answers by itself (no route, a body or header too large) get a reason
  // like every other refusal.
  server.set_error_handler([](const auto&, auto& res) {
    if (!res.body.empty()) return;
    const char* reason = res.status == 413 ? "error: the body is too large"
                         : res.status == 404 ? "error: no such page"
                                             : "error: request refused";
    answer(res, res.status, reason);
  });
  server.set_exception_handler([this](const auto&, auto& res, std::exception_ptr) {
    answer(res, 500, "error: internal");
  });
  server.set_logger([this](const auto& req, const auto& res) { logRequest(req, res); });
}

void Service::fetch(const httplib::Request& req, httplib::Response& res) {
  if (!checkGameIdParam(req, res)) return;
  try {
    res.set_header("Cache-Control", "no-store");
    res.set_content(table_.get([this] { return store_.best(kTableRows); }), "text/plain; charset=utf-8");
  } catch (const StoreError& e) {
    storeDown(e, res);
  }
}

void Service::submit(const httplib::Request& req, httplib::Response& res) {
  // Counted before anything is checked, so guessing the key is as slow as submitting.
  if (!limiter_.allow(req.remote_addr)) {
    res.set_header("Retry-After", "60");
    answer(res, 429, "error: too many submissions from this address, try again in a minute");
    return;
  }
  if (!req.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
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
  try {
    store_.record(check.submission);
    table_.submitted(check.submission);
    answer(res, 200, "OK");
  } catch (const StoreError& e) {
    storeDown(e, res);
  }
}

void Service::promo(const httplib::Request& req, httplib::Response& res) {
  if (!checkGameIdParam(req, res)) return;
  res.set_header("Cache-Control", "no-store");
  res.set_content(promo_.record(), "text/plain; charset=utf-8");
}

void Service::picture(const httplib::Request& req, httplib::Response& res) {
  auto found = promo_.picture(req.matches[1]);
  if (!found) {
    answer(res, 404, "error: no such picture");
    return;
  }
  res.set_content(std::move(found->bytes), found->contentType.c_str());
}

void Service::storeDown(const StoreError& e, httplib::Response& res) {
  writeLogLine(std::string("zirkalo-server: store failure: ") + e.what() + "\n");
  answer(res, 503, "error: the leaderboard is unavailable, try again later");
}

void Service::logRequest(const httplib::Request& req, const httplib::Response& res) {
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
  line.append(stamp).append(" ").append(printable(req.remote_addr, 64)).append(" ");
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
