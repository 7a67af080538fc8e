// HttpCurl: the real HTTP client, on libcurl's multi interface. Transfers move on in poll()
// without ever waiting; HTTPS verifies the server's certificate (against a CA file when one is
// given); every request has a connect and a total time-out, so none can hang for ever.
#pragma once
#include <memory>
#include <string>

#include "engine/platform/Http.h"

namespace eng {

struct HttpCurlSettings {
  // PEM certificates to trust instead of the system's; empty for the system's. Read once, when
  // the client is made; a file that can't be read fails every request with the reason.
  std::string caFile;
  double connectTimeoutSeconds = 10.0;
  double totalTimeoutSeconds = 30.0;
};

std::unique_ptr<HttpBackend> makeCurlBackend(const HttpCurlSettings& settings);

}  // namespace eng
