// Config: the settings that the environment may override.
#include "Scripts/Config.h"

#include <cstdlib>

// Supplies the game's web addresses, each taken from an environment variable when that is set and
// not empty, and from a built-in default otherwise. Nothing is cached, so a changed variable shows
// at the next call. The leaderboard address has a variable of its own and loses its trailing
// slashes, so a value ending in "//" drops both; the others go through setting() and are returned
// exactly as given.
std::string Config::LEADERBOARD_URL() {
  const char* env = std::getenv("ZIRKALO_SERVER");
  std::string url = env && *env ? env : LEADERBOARD_URL_DEFAULT;
  // Callers append paths that start with "/".
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

namespace {

// $ZIRKALO_<name> when set and not empty, else the default.
std::string setting(const char* name, const char* fallback) {
  // The temporary string lives until the end of this full expression, long enough for getenv to
  // read the name.
  const char* env = std::getenv((std::string("ZIRKALO_") + name).c_str());
  return env && *env ? env : fallback;
}

}  // namespace

std::string Config::URL_GAME() { return setting("URL_GAME", "https://zirkalo.example/game"); }
std::string Config::URL_OV_WEBSITE() { return setting("URL_OV_WEBSITE", "https://zirkalo.example/"); }
std::string Config::URL_PRIVACY_POLICY() { return setting("URL_PRIVACY_POLICY", "https://zirkalo.example/privacy"); }
std::string Config::URL_TWITTER() { return setting("URL_TWITTER", "https://zirkalo.example/social/twitter"); }
std::string Config::URL_YOUTUBE() { return setting("URL_YOUTUBE", "https://zirkalo.example/social/youtube"); }
std::string Config::URL_IOS_RATE_SUFFIX() { return setting("URL_IOS_RATE_SUFFIX", "?action=write-review"); }
std::string Config::URL_FB_PAGE() { return setting("URL_FB_PAGE", "https://zirkalo.example/social/facebook"); }
std::string Config::URL_GMG_STORE() { return setting("URL_GMG_STORE", "https://zirkalo.example/games"); }
