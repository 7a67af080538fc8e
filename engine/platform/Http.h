// Http: web requests that never hold up a frame. A request is started, the main loop polls the
// client once a frame, and a frame task waits with WaitForRequest until it is done. GET, form
// POST and picture downloads (PNG or JPEG, decoded off the main thread); any request can be
// aborted. The client behind it is libcurl (HttpCurl.cpp) or, for runs that must not touch the
// network, the recording twin (HttpRecorder.h).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/render/Image.h"

namespace eng {

using FormFields = std::vector<std::pair<std::string, std::string>>;

class HttpRequest {
 public:
  enum class Method { Get, PostForm };
  enum class Kind { Text, Picture };

  HttpRequest(Method method, Kind kind, std::string url, FormFields form)
      : method_(method), kind_(kind), url_(std::move(url)), form_(std::move(form)) {}

  Method method() const { return method_; }
  Kind kind() const { return kind_; }
  const std::string& url() const { return url_; }
  // The form as sent, fields in order. A field may be a key: never log them.
  const FormFields& form() const { return form_; }

  bool isDone() const { return done_; }
  // Done, reached the server and answered with a 2xx status.
  bool succeeded() const { return done_ && error_.empty(); }
  // The HTTP status, 0 when no answer came.
  long status() const { return status_; }
  const std::string& body() const { return body_; }
  // Why it failed, for the log ("" on success): a transport error, "HTTP 404", "aborted".
  const std::string& error() const { return error_; }
  // A picture download that succeeded and decoded; else null, with the reason in pictureError.
  const Image* picture() const { return picture_ ? &*picture_ : nullptr; }
  const std::string& pictureError() const { return pictureError_; }

  // Stops the transfer; the request ends as failed with the error "aborted". Nothing once done.
  void abort();

  // For Http::complete: the request's end. A status outside 2xx with no transport error counts
  // as a failure too. Nothing once done (an aborted request ignores its late answer).
  void finish(long status, std::string body, std::string transportError,
              std::optional<Image> picture = std::nullopt, std::string pictureError = "");

 private:
  Method method_;
  Kind kind_;
  std::string url_;
  FormFields form_;
  bool done_ = false;
  long status_ = 0;
  std::string body_;
  std::string error_;
  std::optional<Image> picture_;
  std::string pictureError_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

// What carries requests: libcurl or the recording twin.
class HttpBackend {
 public:
  virtual ~HttpBackend() = default;
  virtual void start(const HttpRequestPtr& request) = 0;
  virtual void abort(HttpRequest& request) = 0;
  // Moves transfers on and finishes those that ended; never waits.
  virtual void poll() = 0;
};

class Http {
 public:
  static HttpRequestPtr get(std::string url);
  static HttpRequestPtr postForm(std::string url, FormFields form);
  static HttpRequestPtr getPicture(std::string url);

  // Once a frame, from the main loop.
  static void poll();
  // For backends: a transfer ended. A picture's bytes go to a decoder thread first; the request
  // is done when the picture is decoded.
  static void complete(const HttpRequestPtr& request, long status, std::string body,
                       std::string transportError);

  // The client requests go to; the last one installed wins. Without one, every request fails
  // at the next poll with "no HTTP client".
  static void setBackend(std::unique_ptr<HttpBackend> backend);
  static HttpBackend* backend();

  // Limits of what an answer may be, in bytes; a larger one fails the request.
  static constexpr std::size_t kMaxTextBytes = 1 << 20;
  static constexpr std::size_t kMaxPictureBytes = 8 << 20;
};

// A frame task's wait for a request to end (in success, failure or abort).
inline detail::WaitAwaiter WaitForRequest(HttpRequestPtr request) {
  return WaitUntil([request = std::move(request)] { return !request || request->isDone(); });
}

}  // namespace eng
