// HttpRecorder: requests answered at the next poll, never in the call that started them, as
// a real client would.
#include "engine/platform/HttpRecorder.h"

#include <algorithm>
#include <utility>

namespace eng {

// Stands in for a network client. start() asks the responder and files the request in due_ with
// its reply, or in held_ when there is none; answer() moves a held one to due_, and poll() passes
// what is due to Http::complete.
HttpRecorder::~HttpRecorder() {
  for (auto& r : std::exchange(held_, {})) Http::complete(r, 0, "", "the HTTP client was closed");
  for (auto& d : std::exchange(due_, {}))
    Http::complete(d.request, 0, "", "the HTTP client was closed");
}

std::vector<HttpRequestPtr> HttpRecorder::held() const {
  std::vector<HttpRequestPtr> out;
  for (const auto& r : held_)
    if (!r->isDone()) out.push_back(r);
  return out;
}

void HttpRecorder::start(const HttpRequestPtr& request) {
  sent_.push_back(request);
  std::optional<Reply> reply =
      responder_ ? responder_(*request) : Reply{0, "", "no network in this run"};
  if (reply)
    due_.push_back({request, std::move(*reply)});
  else
    held_.push_back(request);
}

void HttpRecorder::answer(const HttpRequestPtr& request, Reply reply) {
  // Does nothing if the request is not held; the reply is queued anyway, and finish() ignores it
  // if the request has ended.
  std::erase(held_, request);
  due_.push_back({request, std::move(reply)});
}

void HttpRecorder::abort(HttpRequest& request) {
  // Only the pending lists forget the request; sent_ still records it.
  std::erase_if(held_, [&](const HttpRequestPtr& r) { return r.get() == &request; });
  std::erase_if(due_, [&](const Due& d) { return d.request.get() == &request; });
}

void HttpRecorder::poll() {
  for (auto& d : std::exchange(due_, {}))
    Http::complete(d.request, d.reply.status, std::move(d.reply.body),
                   std::move(d.reply.transportError));
}

}  // namespace eng
