// Config: the named settings and their defaults.
#include "Scripts/game/Config.h"

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"

namespace {

using eng::Settings;

// Looks up each named setting when it is asked for and supplies the default to use when it is
// unset. Most functions are a single lookup with nothing cached here. The lane and the aim guide
// also consult the saved preferences, which come before the settings, and the aim guide's default
// depends on the lane passed in.
std::string withoutTrailingSlashes(std::string url) {
  // Callers append paths that start with "/".
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

std::string Config::URL_GAME() { return Settings::text("url_game", "https://zirkalo.example/game"); }
std::string Config::URL_OV_WEBSITE() { return Settings::text("url_ov_website", "https://zirkalo.example/"); }
std::string Config::URL_PRIVACY_POLICY() { return Settings::text("url_privacy_policy", "https://zirkalo.example/privacy"); }
std::string Config::URL_TWITTER() { return Settings::text("url_twitter", "https://zirkalo.example/social/twitter"); }
std::string Config::URL_YOUTUBE() { return Settings::text("url_youtube", "https://zirkalo.example/social/youtube"); }
std::string Config::URL_IOS_RATE_SUFFIX() { return Settings::text("url_ios_rate_suffix", "?action=write-review"); }
std::string Config::URL_FB_PAGE() { return Settings::text("url_fb_page", "https://zirkalo.example/social/facebook"); }
std::string Config::URL_GMG_STORE() { return Settings::text("url_gmg_store", "https://zirkalo.example/games"); }

std::string Config::AM_AD_ID_BANNER() { return Settings::text("ad_unit_banner", AM_AND_AD_ID_BANNER); }
std::string Config::AM_AD_ID_INTERS() { return Settings::text("ad_unit_interstitial", AM_AND_AD_ID_INTERS); }

std::string Config::LEADERBOARD_URL() {
  return withoutTrailingSlashes(Settings::text("server_url", "http://127.0.0.1:8088"));
}

std::string Config::SECRET_KEY() {
  // Only a local server takes this one; a real server's key comes from the settings.
  return Settings::text("secret_key", "zirkalo-local-key19");
}

std::string Config::CA_FILE() { return Settings::text("ca_file", ""); }

alley::LaneKind Config::LANE(const std::string& commandLine) {
  // Listed from strongest to weakest, each with the label its log line uses. A source that is not
  // given is an empty string.
  const std::pair<std::string, const char*> sources[] = {
      {commandLine, "--lane"},
      {eng::Prefs::hasKey(LANE_PREF) ? eng::Prefs::getString(LANE_PREF) : std::string(), "the saved lane"},
      {Settings::text("lane", ""), "setting \"lane\""}};
  for (const auto& [name, from] : sources) {
    // Empty means not given, so it is skipped without a log line.
    if (name.empty()) continue;
    // An unknown name does not end the search: if the command line holds a misspelt lane and the
    // saved one is "real", the first is logged and Real is returned.
    if (const auto lane = alley::laneNamed(name)) return *lane;
    eng::log::error(std::string(from) + ": \"" + name + "\" is not a lane (classic or real)");
  }
  // Reached when no source holds a valid name, so callers get a usable lane in every case.
  return alley::LaneKind::Classic;
}

bool Config::AIM_GUIDE(alley::LaneKind lane) {
  // Once the preference exists, the settings and the lane no longer matter, and any text other
  // than "on" counts as off.
  if (eng::Prefs::hasKey(AIM_GUIDE_PREF)) return eng::Prefs::getString(AIM_GUIDE_PREF) == "on";
  return Settings::flag("aim_guide", lane == alley::LaneKind::Real);
}
