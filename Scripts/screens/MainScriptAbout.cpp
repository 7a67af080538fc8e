// MainScript's About panel and rating prompt: the version label, the links to the maker's
// pages, and asking the player to rate the game from the third launch on, once per launch,
// until they chose to.
#include "Scripts/_Common/Config.h"
#include "Scripts/game/MainScript.h"
#include "Scripts/_Common/SceneLookup.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/UrlOpener.h"

using namespace eng;
using lookup::onClick;

namespace {
// Wires up the About panel and the rating prompt, and decides when that prompt appears. Both init
// methods attach click handlers; AskToRate opens the prompt, whose two buttons either just go back
// or run CallbackRateGame. This stored key is what ends the asking: once it exists, AskToRate
// returns early.
const std::string kRated = "userRated";
}  // namespace

void MainScript::AboutPanelInit() {
  const std::string g1 = "Canvas/A/About/G1/";
  lookup::setText(lookup::label(g1 + "Version"), std::string("v") + Config::APP_VERSION);
  onClick(g1 + "Version", [this] {
    if (onVersionLabelTap) onVersionLabelTap();
  });
  const std::pair<const char*, std::string (*)()> links[] = {
      {"OVWebsite", Config::URL_OV_WEBSITE}, {"PrivacyPolicy", Config::URL_PRIVACY_POLICY},
      {"FacebookBtn", Config::URL_FB_PAGE},  {"TwitterBtn", Config::URL_TWITTER},
      {"YouTubeBtn", Config::URL_YOUTUBE},
  };
  // Each handler keeps its own copy of the function pointer, and the address is built at the
  // click, not at set-up.
  for (const auto& [button, url] : links) onClick(g1 + button, [url] { UrlOpener::open(url()); });
  onClick("Canvas/A/About/RateThisGame", [this] { GoToRateThisGame(); });
  onClick("Canvas/A/About/BackBtn", [this] { BackButtonFunctions(); });
}

void MainScript::RateGameInit() {
  const std::string box = "Canvas/A/RateGameMsg/BG/Box/";
  lookup::setText(lookup::label(box + "Message"), "LOVE ZIRKALO?\nPLEASE RATE IT IN THE APP STORE!");
  // Stores nothing, so putting it off does not count as having rated.
  onClick(box + "Later", [this] { BackButtonFunctions(); });
  onClick(box + "RateNow", [this] { CallbackRateGame(); });
}

void MainScript::AskToRate() {
  // Launch counts 1 and 2 return here; 3 is the first that can ask.
  if (ratePrompt.alreadyAskedToRate || SaveSystem::startupCounter <= 2 || Prefs::hasKey(kRated)) return;
  ratePrompt.alreadyAskedToRate = true;
  SwitchScreen(Parda::RateGameMsg);
}

void MainScript::CallbackRateGame() {
  // Leaves the prompt first, so the player comes back from the store page to the screen before it.
  BackButtonFunctions();
  Prefs::setInt(kRated, 1);
  // A second mark with the version joined to the key; AskToRate tests only the plain key.
  Prefs::setInt(kRated + Config::APP_VERSION, 1);
  GoToRateThisGame();
}

void MainScript::GoToRateThisGame() { UrlOpener::open(Config::URL_GAME() + Config::URL_IOS_RATE_SUFFIX()); }
