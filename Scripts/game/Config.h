// Config: the constants of this build: version, identifiers, advertising units and link addresses.
#pragma once
#include <string>

#include "alley/AlleyTuning.h"

struct Config {
  static constexpr const char* APP_VERSION = ZK_VERSION;
  // The game's identifier at the leaderboard and promotion services.
  static constexpr int THIS_GAME_ID = 29;
  static constexpr const char* GAME_NAME_STR = "ZIRKALO";
  static constexpr const char* PRODUCT_NAME_STR = "Zirkalo";
  static constexpr const char* PRIV_BTN_PATH = "Canvas/A/About/G1/PrivacyBtn";
  // Name of the build-information text resource shown by the console.
  static constexpr const char* OVBUILD_I_FN = "OVBuildInfo";

  // Seconds of real time that must pass between two interstitials.
  static constexpr double AM_MDBA = 60.0;
  // Banner ads on, rewarded ads off; set once at start-up.
  static inline bool AM_SLB = true;
  static inline bool AM_SLRe = false;

  // The ad network's application and ad-unit identifiers per platform. This game shows no
  // rewarded ads, so their units are empty.
  static constexpr const char* AM_AND_APP_ID = "zirkalo-android-app";
  static constexpr const char* AM_IOS_APP_ID = "zirkalo-ios-app";
  static constexpr const char* AM_AND_AD_ID_BANNER = "zirkalo-android-banner";
  static constexpr const char* AM_IOS_AD_ID_BANNER = "zirkalo-ios-banner";
  static constexpr const char* AM_AND_AD_ID_INTERS = "zirkalo-android-interstitial";
  static constexpr const char* AM_IOS_AD_ID_INTERS = "zirkalo-ios-interstitial";
  static constexpr const char* AM_AND_AD_ID_REWARD = "";
  static constexpr const char* AM_IOS_AD_ID_REWARD = "";
  // The units the running platform uses: settings "ad_unit_banner" and "ad_unit_interstitial",
  // the Android units by default (the desktop stand-in serves either).
  static std::string AM_AD_ID_BANNER();
  static std::string AM_AD_ID_INTERS();

  // Link targets opened in the browser, each a setting ("url_game" and so on) with the
  // game's own pages as defaults. On the desktop the Facebook "app link" is the page's web
  // address.
  static std::string URL_GAME();
  static std::string URL_OV_WEBSITE();
  static std::string URL_PRIVACY_POLICY();
  static std::string URL_TWITTER();
  static std::string URL_YOUTUBE();
  // Appended to the game's page to land on its rating tab.
  static std::string URL_IOS_RATE_SUFFIX();
  static std::string URL_FB_PAGE();
  static std::string URL_GMG_STORE();

  // Settings: each reads its key from the settings file, overridden by the environment variable
  // ZIRKALO_<KEY> (eng::Settings; the README lists them). Defaults reach tools/run-server.sh.
  // "server_url": the base address of the leaderboard and promotion services, without a
  // trailing slash.
  static std::string LEADERBOARD_URL();
  static std::string PROMO_URL() { return LEADERBOARD_URL(); }
  // "secret_key": the key every score submission carries. Never log it or write it anywhere.
  static std::string SECRET_KEY();
  // "ca_file": certificates that HTTPS requests trust instead of the system's; empty for those.
  static std::string CA_FILE();
  // "lane": "classic" (the default) or "real", the lane the game plays. The settings screen's
  // choice, kept in the preferences under LANE_PREF, wins over the file, and the command line's
  // --lane (`commandLine`, empty when not given) over both; a name that is neither is refused
  // with a log line and passed over.
  static constexpr const char* LANE_PREF = "lane";
  static alley::LaneKind LANE(const std::string& commandLine);
  // "aim_guide": true or false, the path the swipe would roll drawn on the lane while it is
  // drawn; the preferences' AIM_GUIDE_PREF ("on" or "off") wins over the file. Unset, it is on
  // on the real lane and off on Classic.
  static constexpr const char* AIM_GUIDE_PREF = "aim_guide";
  static bool AIM_GUIDE(alley::LaneKind lane);
};
