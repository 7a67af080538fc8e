// HttpRecorder: the HTTP client's twin for runs that must not touch the network (headless runs,
// tests). It records every request and answers through a responder: a reply at the next poll,
// or none, which holds the request (a slow server) until answer() or an abort. Without a
// responder every request fails with "no network in this run".
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Http.h"

namespace eng {

class HttpRecorder : public HttpBackend {
 public:
  struct Reply {
    long status = 200;
    std::string body;
    std::string transportError;  // not empty: the server was never reached
  };
  using Responder = std::function<std::optional<Reply>(const HttpRequest&)>;

  ~HttpRecorder() override;

  void setResponder(Responder responder) { responder_ = std::move(responder); }
  // Every request started, in order, answered or not.
  const std::vector<HttpRequestPtr>& sent() const { return sent_; }
  // Requests still waiting for an answer.
  std::vector<HttpRequestPtr> held() const;
  // Answers a held request at the next poll.
  void answer(const HttpRequestPtr& request, Reply reply);

  void start(const HttpRequestPtr& request) override;
  void abort(HttpRequest& request) override;
  void poll() override;

 private:
  struct Due {
    HttpRequestPtr request;
    Reply reply;
  };
  Responder responder_;
  std::vector<HttpRequestPtr> sent_;
  std::vector<HttpRequestPtr> held_;
  std::vector<Due> due_;
};

}  // namespace eng
