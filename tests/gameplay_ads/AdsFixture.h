// The real game headless with the ad and consent stand-in set as a test needs it, and what a
// player does with its dialogs and ads.
#pragma once
#include "Scripts/_Common/AdMobScript.h"
#include "Scripts/_Common/HouseAds.h"
#include "engine/platform/AdStandIn.h"
#include "engine/platform/ConsentStandIn.h"
#include "engine/platform/Prefs.h"
#include "tests/gameplay_flow/FlowFixture.h"

class AdsTest : public FlowTest {
 protected:
  // Starts the game with these ad settings (a short load delay keeps the tests brisk).
  void startWith(eng::ads::AdSettings s) {
    start();
    eng::ads::MobileAds::configure(s);
  }
  static eng::ads::AdSettings settings(const std::string& region = "eea") {
    eng::ads::AdSettings s;
    s.region = region;
    s.loadDelay = 0.5;
    return s;
  }
  // Waits for the ad manager to have started (0.5 s after the game scene loaded).
  bool adsStarted() {
    return runUntil([] { return AdMobScript::instance != nullptr; }, eng::Time::time + 10.0);
  }
  // Starts the game and waits until it rests on the menu with the consent dialog up.
  MainScript* toConsentDialog(eng::ads::AdSettings s = settings()) {
    startWith(s);
    EXPECT_TRUE(runUntil([] { return HouseAds::Current() && HouseAds::Current()->dialogShown(); }));
    MainScript* m = nullptr;
    EXPECT_TRUE(runUntil([&] {
      m = controller();
      return m && m->levelLoadingDone;
    }));
    runFor(1.0);
    return m;
  }
  static const eng::ads::AdCounters& asked() { return eng::ads::MobileAds::counters(); }
  static HouseAds& ads() { return *HouseAds::Current(); }
  static constexpr const char* kAccept = "HouseAdsCanvas/Consent/Card/AcceptBtn";
  static constexpr const char* kRefuse = "HouseAdsCanvas/Consent/Card/RefuseBtn";
  static constexpr const char* kClose = "HouseAdsCanvas/Interstitial/CloseBtn";
  static constexpr const char* kPrivacy = "Canvas/A/About/G1/PrivacyBtn";
};
