// Config: the settings that the environment may override.
#include "Scripts/Config.h"

#include <cstdlib>

std::string Config::LEADERBOARD_URL() {
  const char* env = std::getenv("ZIRKALO_SERVER");
  std::string url = env && *env ? env : LEADERBOARD_URL_DEFAULT;
  // Callers append paths that start with "/".
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}
