// HttpCurl: one curl multi handle, an easy handle per transfer, answers capped in size.
#include "engine/platform/HttpCurl.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"

namespace eng {
namespace {

// Carries web requests over one curl multi handle, so transfers move on side by side inside
// poll(). start() sets up an easy handle and files its Transfer in transfers_; collect gathers the
// answer while poll() runs curl, and poll() hands each ended transfer to Http::complete. Requests
// that can't start wait in failed_ or refused_ and end at the next poll. Curl keeps raw pointers
// into the Transfer, so it sits on the heap and must outlive its easy handle.
struct Transfer {
  HttpRequestPtr request;
  CURL* easy = nullptr;
  std::string body;
  std::string postFields;
  std::size_t limit = 0;
  bool overLimit = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

// Curl calls this from within poll() with each piece of the answer, already unpacked if it came
// compressed, so the cap holds for the unpacked size. With a limit of 1048576 and 1048000 bytes
// held, a piece of 576 still fits and one of 577 stops the transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->limit) {
    // Curl's own result would only say that writing failed; poll() turns this flag into a message
    // about the size.
    t->overLimit = true;
    return 0;  // makes curl stop the transfer with CURLE_WRITE_ERROR
  }
  t->body.append(data, n);
  return n;
}

// Escapes names and values separately, so an & or = inside them can't split a field: the pair "a
// b" and "1&2" becomes a%20b=1%262.
std::string formBody(CURL* easy, const FormFields& form) {
  std::string out;
  for (const auto& [name, value] : form) {
    if (!out.empty()) out += '&';
    char* n = curl_easy_escape(easy, name.data(), static_cast<int>(name.size()));
    char* v = curl_easy_escape(easy, value.data(), static_cast<int>(value.size()));
    if (n) out += n;
    out += '=';
    if (v) out += v;
    curl_free(n);
    curl_free(v);
  }
  return out;
}

class CurlBackend : public HttpBackend {
 public:
  explicit CurlBackend(HttpCurlSettings settings) : settings_(std::move(settings)) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) log::error("libcurl could not be initialised: web requests will fail");
    multi_ = curl_multi_init();
    // Read here, through the checks every outside file gets, and handed to curl in memory:
    // curl opening the path itself would wait on a FIFO inside a poll, freezing the game.
    if (!settings_.caFile.empty()) {
      FileText pem = readFileWithin(settings_.caFile, kMaxCertificateFileBytes);
      if (pem.text) {
        certificates_ = std::move(*pem.text);
      } else {
        caFault_ = "the certificate file " + pem.why;
        log::error("HTTP: " + caFault_ + "; every web request fails until it is mended");
      }
    }
  }

  ~CurlBackend() override {
    // Emptied first, so an abort() reached from Http::complete finds nothing to erase and can't
    // disturb this loop.
    auto transfers = std::move(transfers_);
    for (auto& [easy, t] : transfers) {
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
      Http::complete(t->request, 0, "", "the HTTP client was closed");
    }
    curl_multi_cleanup(multi_);
  }

  void start(const HttpRequestPtr& request) override {
    // Falling back to the system's certificates would trust servers the setting meant to shut out.
    if (!caFault_.empty()) {
      refused_.emplace_back(request, caFault_);
      return;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->limit = request->kind() == HttpRequest::Kind::Picture ? Http::kMaxPictureBytes
                                                               : Http::kMaxTextBytes;
    t->easy = curl_easy_init();
    if (!multi_ || !t->easy) {
      if (t->easy) curl_easy_cleanup(t->easy);
      failed_.push_back(request);
      return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A form may carry a key: a redirect would send it on to wherever the answer points, over
    // plain HTTP too. A redirected form fails with the redirect's status instead.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request->method() == HttpRequest::Method::PostForm ? 0L : 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(settings_.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(settings_.totalTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caFile.empty()) {
      // NOCOPY leaves curl reading certificates_ itself, so that string must not change or go
      // while a transfer lives; the destructor's body cleans up the handles before the members are
      // destroyed.
      curl_blob blob{certificates_.data(), certificates_.size(), CURL_BLOB_NOCOPY};
      curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }
    // Refuses an answer whose announced length is over the cap; collect catches those that
    // announce none or grow when unpacked.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    if (request->method() == HttpRequest::Method::PostForm) {
      t->postFields = formBody(e, request->form());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postFields.size()));
      // Curl doesn't copy the form, so it has to stay in the Transfer until the handle is cleaned
      // up.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postFields.c_str());
    }
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      failed_.push_back(request);
      return;
    }
    transfers_.emplace(e, std::move(t));
  }

  // Drops the transfer without calling Http::complete. A request waiting in failed_ or refused_
  // isn't looked for: its later completion changes nothing once it is done.
  void abort(HttpRequest& request) override {
    for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
      if (it->second->request.get() != &request) continue;
      curl_multi_remove_handle(multi_, it->first);
      curl_easy_cleanup(it->first);
      transfers_.erase(it);
      return;
    }
  }

  void poll() override {
    // The list is emptied before the loop, so a request that fails to start during these calls
    // waits for the next poll instead of growing the list being walked.
    for (auto& r : std::exchange(failed_, {})) Http::complete(r, 0, "", "the request could not start");
    for (auto& [r, why] : std::exchange(refused_, {})) Http::complete(r, 0, "", why);
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = transfers_.find(msg->easy_handle);
      if (it == transfers_.end()) continue;
      // Taken out of the map before Http::complete runs, yet kept alive here because the error
      // buffer and the body are still needed below.
      std::unique_ptr<Transfer> t = std::move(it->second);
      transfers_.erase(it);
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      // A status such as 404 is no transport error to curl: the text stays empty and the request
      // judges the status itself.
      std::string error;
      if (t->overLimit || msg->data.result == CURLE_FILESIZE_EXCEEDED)
        error = "the answer is larger than " + std::to_string(t->limit) + " bytes";
      else if (msg->data.result != CURLE_OK)
        error = t->errorText[0] ? t->errorText : curl_easy_strerror(msg->data.result);
      // Removing the handle makes msg invalid, so its result has to be read before this.
      curl_multi_remove_handle(multi_, t->easy);
      curl_easy_cleanup(t->easy);
      Http::complete(t->request, status, std::move(t->body), std::move(error));
    }
  }

 private:
  // Within what a long holds, whatever the caller asked for.
  static long millis(double seconds) {
    // 10.0 seconds gives 10000. Zero, a negative or a NaN gives 1, since 0 would make curl fall
    // back to its default; the cap of 86400000, one day, fits a 32-bit long.
    const double ms = seconds * 1000.0;
    return ms >= 1.0 ? static_cast<long>(std::min(ms, 24.0 * 3600.0 * 1000.0)) : 1L;
  }

  HttpCurlSettings settings_;
  std::string certificates_;
  std::string caFault_;  // why the certificate file can't be used; empty when it can
  std::vector<std::pair<HttpRequestPtr, std::string>> refused_;
  CURLM* multi_ = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
  std::vector<HttpRequestPtr> failed_;
};

}  // namespace

std::unique_ptr<HttpBackend> makeCurlBackend(const HttpCurlSettings& settings) {
  return std::make_unique<CurlBackend>(settings);
}

}  // namespace eng
