// NetworkService: the HTTP client behind eng::Http and its poll in the Scenes stage, so a
// request that ended is seen by the frame tasks of the same frame.
#include "Scripts/game/Config.h"
#include "app/GameLoop.h"
#include "app/Services.h"
#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/HttpCurl.h"
#include "engine/platform/HttpRecorder.h"
#include "engine/platform/Settings.h"

namespace zk {

void installNetwork(bool inWindow) {
  if (inWindow || eng::Settings::has("server_url")) {
    eng::HttpCurlSettings s;
    s.caFile = Config::CA_FILE();
    // A time-out of no time fails every request, and a huge one never ends a stalled one.
    s.connectTimeoutSeconds = eng::Settings::number("http_connect_timeout", 10.0, 1.0, 600.0);
    s.totalTimeoutSeconds = eng::Settings::number("http_timeout", 30.0, 1.0, 600.0);
    eng::Http::setBackend(eng::makeCurlBackend(s));
  } else {
    eng::Http::setBackend(std::make_unique<eng::HttpRecorder>());
  }
  GameLoop::add(Stage::Scenes, [] { eng::Http::poll(); });
}

void shutdownNetwork() { eng::Http::setBackend(nullptr); }

}  // namespace zk
