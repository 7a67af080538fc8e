// Http: the requests' life, the backend in use, and the pictures decoding off the main thread.
#include "engine/platform/Http.h"

#include <chrono>
#include <future>

#include "engine/platform/Picture.h"

namespace eng {
namespace {

// Fails every request at the next poll: the state before any client is installed.
class NoClient : public HttpBackend {
 public:
  void start(const HttpRequestPtr& request) override { waiting_.push_back(request); }
  // An aborted request stays in waiting_; finish() ignores it when poll() gets to it, because it
  // is already done.
  void abort(HttpRequest&) override {}
  void poll() override {
    auto waiting = std::move(waiting_);
    for (auto& r : waiting) Http::complete(r, 0, "", "no HTTP client");
  }

 private:
  std::vector<HttpRequestPtr> waiting_;
};

// Sharing ownership keeps the request alive until its decode is collected, even if the caller has
// let go of it.
struct Decoding {
  HttpRequestPtr request;
  long status;
  std::future<std::pair<std::optional<Image>, std::string>> result;
};

// Members are destroyed in reverse order, so at exit running decodes are waited for before the
// client goes.
struct State {
  std::unique_ptr<HttpBackend> backend = std::make_unique<NoClient>();
  std::vector<Decoding> decoding;
};

State& state() {
  static State s;
  return s;
}

HttpRequestPtr startRequest(HttpRequest::Method method, HttpRequest::Kind kind, std::string url,
                            FormFields form) {
  auto request = std::make_shared<HttpRequest>(method, kind, std::move(url), std::move(form));
  state().backend->start(request);
  return request;
}

void collectDecoded() {
  auto& decoding = state().decoding;
  for (auto it = decoding.begin(); it != decoding.end();) {
    // A zero wait only asks whether the decode has ended, so a slow picture never holds up the
    // frame.
    if (it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    auto [image, why] = it->result.get();
    // The server's status stands even when decoding failed: a 200 with undecodable bytes gives
    // succeeded() true, picture() null and the reason in pictureError().
    it->request->finish(it->status, "", "", std::move(image), std::move(why));
    it = decoding.erase(it);
  }
}

}  // namespace

void HttpRequest::abort() {
  if (done_) return;
  // The client drops its transfer before the request is marked done. A picture already at the
  // decoder runs on, and finish() ignores its late result.
  if (HttpBackend* b = Http::backend()) b->abort(*this);
  finish(0, "", "aborted");
}

void HttpRequest::finish(long status, std::string body, std::string transportError,
                         std::optional<Image> picture, std::string pictureError) {
  if (done_) return;
  done_ = true;
  status_ = status;
  body_ = std::move(body);
  // A transport error wins over the status, so a 200 cut off midway still fails; without one, a
  // 404 becomes "HTTP 404".
  if (!transportError.empty())
    error_ = std::move(transportError);
  else if (status < 200 || status > 299)
    error_ = "HTTP " + std::to_string(status);
  picture_ = std::move(picture);
  pictureError_ = std::move(pictureError);
}

HttpRequestPtr Http::get(std::string url) {
  return startRequest(HttpRequest::Method::Get, HttpRequest::Kind::Text, std::move(url), {});
}

HttpRequestPtr Http::postForm(std::string url, FormFields form) {
  return startRequest(HttpRequest::Method::PostForm, HttpRequest::Kind::Text, std::move(url),
                      std::move(form));
}

HttpRequestPtr Http::getPicture(std::string url) {
  return startRequest(HttpRequest::Method::Get, HttpRequest::Kind::Picture, std::move(url), {});
}

void Http::complete(const HttpRequestPtr& request, long status, std::string body,
                    std::string transportError) {
  const bool good = transportError.empty() && status >= 200 && status <= 299;
  // Only a good picture answer goes to the decoder. A 404 ends here with its body kept as text,
  // and finish() ignores a request that is already done.
  if (request->kind() != HttpRequest::Kind::Picture || !good || request->isDone()) {
    request->finish(status, std::move(body), std::move(transportError));
    return;
  }
  // A large picture takes longer to decode than a frame lasts.
  auto result = std::async(std::launch::async, [bytes = std::move(body)] {
    std::string why;
    auto image = decodePicture(bytes, why);
    return std::make_pair(std::move(image), std::move(why));
  });
  state().decoding.push_back({request, status, std::move(result)});
}

void Http::poll() {
  // The client goes first, so a decode it starts that ends at once can be collected in the same
  // call.
  state().backend->poll();
  collectDecoded();
}

void Http::setBackend(std::unique_ptr<HttpBackend> backend) {
  // The old client ends what it still carries, as failed, rather than leave it waiting.
  state().backend = backend ? std::move(backend) : std::make_unique<NoClient>();
}

HttpBackend* Http::backend() { return state().backend.get(); }

}  // namespace eng
