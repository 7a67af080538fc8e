// The ad and consent flow through the stand-in in the real game: consent refused and given
// later, asked once, initialisation failing then succeeding, interstitials and the 60 s rule,
// the banner and its offset, closing an interstitial every way, the game going on whatever
// the stand-in does, and --no-ads.
#include "AdsFixture.h"
#include "app/AutoplayPlayer.h"
#include "engine/scene/RectTransform.h"

using namespace eng;
using eng::ads::AdSettings;

namespace {
// The offset reaches the menu's position over some frames, so tests read it after settle or reach
// and compare it with adDisplacement: 100 while there is room for the banner, 0 without ads.
float menuOffset() { return GameObject::Find("Canvas/A/MainMenu")->rectTransform()->anchoredPosition.y; }
}  // namespace

// The default region "eea" brings up the consent dialog. After the refusal the test walks through
// the places that ask for ads and then expects each request counter to be still at zero.
TEST_F(AdsTest, ConsentRefusedMeansNoAdRequestIsEverMade) {
  MainScript* m = toConsentDialog();
  EXPECT_EQ(text("HouseAdsCanvas/Consent/Card/Title")->text, "YOUR PRIVACY");
  click(kRefuse);
  EXPECT_FALSE(ads().dialogShown());
  EXPECT_EQ(Prefs::getInt("adsConsent"), ads::ConsentInformation::REFUSED);
  EXPECT_TRUE(GameObject::Find(kPrivacy)->activeSelf()) << "the player can change their mind";

  // A whole round of the hooks: game start, quitting, the menu.
  laneFromMenu(m);
  runFor(2.0);
  m->QuitToMainMenu();
  ASSERT_TRUE(reach(m, Parda::MainMenu));
  // The wait is longer than the banner's 2 s delay plus the fixture's 0.5 s load, so a request
  // that slipped through would have been counted by now.
  runFor(4.0);
  EXPECT_EQ(asked().initializations, 0);
  EXPECT_EQ(asked().bannerLoads, 0);
  EXPECT_EQ(asked().interstitialLoads, 0);
  EXPECT_EQ(asked().rewardedLoads, 0);
  // The flag has three states: no value before a start or after a failure, false while the
  // initialisation runs, true once it is done. No value here means the network was not even
  // started.
  EXPECT_FALSE(AdMobScript::isInitialized.has_value());
  EXPECT_FALSE(ads().bannerShown());
}

// The refusal is not final: the button on the About screen opens the same dialog under another
// title, and accepting there must start the whole chain without a relaunch.
TEST_F(AdsTest, ConsentGivenLaterThroughThePrivacyOptionsStartsTheAds) {
  MainScript* m = toConsentDialog();
  click(kRefuse);
  m->SwitchScreen(Parda::About);
  settle(m);
  click(kPrivacy);
  ASSERT_TRUE(ads().dialogShown());
  EXPECT_EQ(text("HouseAdsCanvas/Consent/Card/Title")->text, "PRIVACY OPTIONS");
  click(kAccept);
  EXPECT_EQ(Prefs::getInt("adsConsent"), ads::ConsentInformation::GRANTED);
  // Initialisation follows and requests the first interstitial and, 2 s later, the banner.
  ASSERT_TRUE(runUntil([] { return AdMobScript::isInitialized == true; }, Time::time + 5.0));
  EXPECT_EQ(asked().initializations, 1);
  // The interstitial comes first because its load takes 0.5 s while the banner request waits 2 s.
  // That gap is what makes the zero banner loads below a real check.
  ASSERT_TRUE(runUntil([] { return AdMobScript::instance->bIntersLoaded; }, Time::time + 3.0));
  EXPECT_EQ(asked().bannerLoads, 0) << "the banner waits 2 s after the initialisation";
  ASSERT_TRUE(runUntil([] { return HouseAds::Current()->bannerShown(); }, Time::time + 4.0));
  EXPECT_EQ(asked().bannerLoads, 1);
  EXPECT_EQ(asked().lastRequest.keywords, std::vector<std::string>{"game"});
}

TEST_F(AdsTest, ConsentIsAskedOnceAcrossLaunches) {
  toConsentDialog();
  click(kAccept);
  ASSERT_TRUE(runUntil([] { return AdMobScript::isInitialized == true; }, Time::time + 5.0));
  // Only the running game ends here. The answer stays in Prefs under adsConsent, and the second
  // launch has to find it there.
  zk::shutdownGame();

  startWith(settings());
  ASSERT_TRUE(adsStarted());
  // Consent from the earlier launch lets the network start at once, before the update.
  EXPECT_EQ(asked().initializations, 1);
  // Five seconds cover the banner's 2 s delay and its load, and give a second dialog time to
  // appear if the stored answer were ignored.
  runFor(5.0);
  EXPECT_FALSE(ads().dialogShown());
  EXPECT_TRUE(ads().bannerShown());
}

// In the region "other" the ads start with no dialog to answer, which leaves the initialisation as
// the one thing that can fail. The sequence is: one failure, silence, a request that restarts the
// network, then success.
TEST_F(AdsTest, AFailedInitialisationIsRetriedByTheNextRequest) {
  AdSettings s = settings("other");
  s.initFailures = 1;
  startWith(s);
  ASSERT_TRUE(adsStarted());
  // Both conditions are needed: the count is also 1 while the first attempt still runs, and the
  // flag has no value before that attempt starts.
  ASSERT_TRUE(runUntil([] { return asked().initializations == 1 && !AdMobScript::isInitialized.has_value(); },
                       Time::time + 5.0));
  runFor(4.0);
  EXPECT_EQ(asked().initializations, 1) << "nothing retries until something is requested";
  EXPECT_EQ(asked().interstitialLoads, 0);

  MainScript* m = controller();
  // The volume is set while the network is down, so the check at the end shows that it still holds
  // after the later, successful initialisation.
  AdMobScript::instance->SetVolumeExternal(0.0f);
  // The capture has to exist before the request, as the message is logged during that call.
  LogCapture log;
  m->AMReqInters();
  EXPECT_TRUE(log.contains("AM not initialized yet, init again"));
  EXPECT_EQ(asked().interstitialLoads, 0) << "the request that restarted the network is dropped";
  EXPECT_EQ(AdMobScript::isInitialized, false) << "running";
  // A request while the initialisation runs goes ahead.
  m->AMReqBanner();
  EXPECT_EQ(asked().bannerLoads, 1);
  ASSERT_TRUE(runUntil([] { return AdMobScript::isInitialized == true; }, Time::time + 3.0));
  EXPECT_EQ(asked().initializations, 2);
  // AMReqInters was dropped above, so a count of 1 can come only from the completion. A count of 2
  // would mean the dropped request had been kept and replayed.
  EXPECT_EQ(asked().interstitialLoads, 1) << "the completion asks for the interstitial itself";
  EXPECT_FLOAT_EQ(ads::MobileAds::applicationVolume(), 0.2f) << "music off: the ads still play at 0.2";
}

// One launch passes through three moments: a game start that shows the loaded interstitial, a quit
// too soon after it, and a quit more than 60 s later. The banner and the menu offset are followed
// alongside.
TEST_F(AdsTest, InterstitialsKeepSixtySecondsApartAndTheBannerComesBackOnTheMenu) {
  startWith(settings("other"));
  MainScript* m = nullptr;
  ASSERT_TRUE(runUntil([&] {
    m = controller();
    return m && m->levelLoadingDone && AdMobScript::instance && AdMobScript::instance->bIntersLoaded &&
           HouseAds::Current()->bannerShown();
  }));
  settle(m);
  EXPECT_EQ(MainScript::adDisplacement, 100);
  EXPECT_FLOAT_EQ(menuOffset(), 100.0f);
  // No tip and no help screen: the interstitial opens over the lane.
  m->bTipAlreadyShown = true;
  m->playingFirstRound = false;

  // The first game of the launch shows the loaded interstitial; the banner goes.
  click("Canvas/A/MainMenu/SinglePlayerBtn");
  ASSERT_TRUE(reach(m, Parda::EnterName));
  text("Canvas/A/EnterName/NamePlayerBtn0/Text")->text = "ANNA";
  click("Canvas/A/EnterName/StartGameBtn");
  ASSERT_TRUE(runUntil([] { return HouseAds::Current()->interstitialShown(); }, Time::time + 10.0));
  EXPECT_EQ(asked().interstitialsShown, 1);
  EXPECT_FALSE(ads().bannerShown());
  EXPECT_EQ(MainScript::adDisplacement, 0);
  click(kClose);
  EXPECT_FALSE(ads().interstitialShown());
  ASSERT_TRUE(reach(m, Parda::InGame));
  // The next interstitial must be loaded before quitting. Otherwise the quit below would show none
  // for lack of an ad, and the 60 s rule would go untested.
  ASSERT_TRUE(runUntil([] { return AdMobScript::instance->bIntersLoaded; }, Time::time + 3.0)) << "the next one is asked for 1 s later";

  // Quitting within 60 s: no interstitial; the banner is asked for and the menu makes room at once.
  m->QuitToMainMenu();
  EXPECT_EQ(asked().interstitialsShown, 1);
  EXPECT_EQ(MainScript::adDisplacement, 100);
  EXPECT_FALSE(ads().bannerShown()) << "before the banner has loaded";
  ASSERT_TRUE(reach(m, Parda::MainMenu));
  ASSERT_TRUE(runUntil([] { return HouseAds::Current()->bannerShown(); }, Time::time + 3.0));
  EXPECT_FLOAT_EQ(menuOffset(), 100.0f);

  // A later game start only asks; quitting after 60 s shows the interstitial again.
  laneFromMenu(m);
  EXPECT_EQ(asked().interstitialsShown, 1);
  // The minute is counted from the lane, and the last interstitial was shown earlier still, so the
  // limit has surely passed when the game is quit.
  runFor(60.0);
  m->QuitToMainMenu();
  EXPECT_EQ(asked().interstitialsShown, 2);
  EXPECT_TRUE(ads().interstitialShown());
}

TEST_F(AdsTest, AnInterstitialCanAlwaysBeClosed) {
  startWith(settings("other"));
  MainScript* m = nullptr;
  ASSERT_TRUE(runUntil([&] {
    m = controller();
    return m && m->levelLoadingDone;
  }));
  settle(m);
  // Each entry pairs a name for the failure message with the action that closes the ad. The
  // countdown entry waits 0.1 s beyond the configured length so that the last frame is past the
  // end.
  const struct {
    const char* way;
    std::function<void()> close;
  } ways[] = {
      {"its button", [&] { click(kClose); }},
      {"the back key", [&] { pressBack(); }},
      {"its countdown", [&] { runFor(ads::MobileAds::settings().interstitialSeconds + 0.1); }},
  };
  for (const auto& w : ways) {
    AdMobScript* am = AdMobScript::instance;
    am->RequestInterstitial();
    ASSERT_TRUE(runUntil([&] { return am->bIntersLoaded; }, Time::time + 3.0)) << w.way;
    // The passes follow each other within seconds, so the 60 s rule would hold back the second and
    // third interstitial. A value this far in the past lets each pass show its own.
    am->iLADT = -1000.0;
    am->ShowInterstitial();
    ASSERT_TRUE(ads().interstitialShown()) << w.way;
    // The game beneath takes no touch while it is up.
    click("Canvas/A/MainMenu/SinglePlayerBtn");
    runFor(0.5);
    w.close();
    EXPECT_FALSE(ads().interstitialShown()) << w.way;
    // A few more frames run before the screen is checked, because a tap or back key that got
    // through would take time to change it.
    runFor(0.3);
    EXPECT_EQ(m->CurrentScreen(), Parda::MainMenu) << w.way << ": neither the tap nor the back key reached the menu";
  }
}

TEST_F(AdsTest, AGameStartsAndEndsWhateverTheStandInDoes) {
  AdSettings failing = settings();
  failing.fillRate = 0.0;
  failing.initFailures = 1000;
  failing.consentUpdateFails = true;
  for (const AdSettings& s : {settings(), settings("other"), failing}) {
    startWith(s);
    zk::autoplay::Player player("tenpin", 1, 5);
    // The player does its work inside frame(), which returns false when it has finished or failed,
    // so the loop needs no body.
    while (player.frame()) {
    }
    EXPECT_FALSE(player.failed()) << s.region << " " << player.failure();
    EXPECT_EQ(player.games().size(), 1u);
    zk::shutdownGame();
  }
}

// With ads disabled the ad manager is not created at all, so the same walk from menu to lane and
// back must leave the dialog, the ads, the offset and the counters untouched.
TEST_F(AdsTest, NoAdsMeansNoBannerNoInterstitialAndNoOffset) {
  AdSettings off = settings();
  off.enabled = false;
  startWith(off);
  MainScript* m = nullptr;
  ASSERT_TRUE(runUntil([&] {
    m = controller();
    return m && m->levelLoadingDone;
  }));
  settle(m);
  laneFromMenu(m);
  m->QuitToMainMenu();
  ASSERT_TRUE(reach(m, Parda::MainMenu));
  runFor(4.0);
  EXPECT_EQ(AdMobScript::instance, nullptr);
  EXPECT_FALSE(ads().dialogShown() || ads().interstitialShown() || ads().bannerShown());
  EXPECT_EQ(MainScript::adDisplacement, 0);
  EXPECT_FLOAT_EQ(menuOffset(), 0.0f);
  // The counters only count upwards, so a sum of zero means that each of the three is zero.
  EXPECT_EQ(asked().initializations + asked().bannerLoads + asked().interstitialLoads, 0);
  EXPECT_FALSE(GameObject::Find(kPrivacy)->activeSelf()) << "no privacy options without ads";
}

// The second manager is a plain local object. Its Init must log the complaint and leave the
// instance pointer on the first one, which the rest of the game goes on using.
TEST_F(AdsTest, ASecondAdManagerIsRefused) {
  startWith(settings("other"));
  ASSERT_TRUE(adsStarted());
  AdMobScript* first = AdMobScript::instance;
  AdMobScript second;
  LogCapture log;
  second.Init(controller(), 1.0f);
  EXPECT_TRUE(log.contains("Ye ek hi hona chahiye"));
  EXPECT_EQ(AdMobScript::instance, first);
}

TEST_F(AdsTest, LeavingSettingsHandsTheMusicVolumeToTheAds) {
  startWith(settings("other"));
  MainScript* m = nullptr;
  ASSERT_TRUE(runUntil([&] {
    m = controller();
    return m && m->levelLoadingDone && AdMobScript::isInitialized == true;
  }));
  settle(m);
  m->SwitchScreen(Parda::Settings);
  settle(m);
  // The value is written straight into the save data in place of moving the slider; leaving the
  // screen is what passes it on. Full music gives the ads 0.51.
  m->saveData.musicVolVal = 1.0f;
  pressBack();
  EXPECT_FLOAT_EQ(AdMobScript::instance->volToSet, 1.0f);
  EXPECT_FLOAT_EQ(ads::MobileAds::applicationVolume(), 0.51f);
}

// The two upper cases follow music times 0.51: 0.5 gives 0.255 and 1.0 gives 0.51. For 0.3 the
// product would be 0.153, which is below the floor, so 0.2 is expected, as it is for silence.
TEST(AdVolume, IsHalfTheMusicWithinTheRange) {
  const std::pair<float, float> cases[] = {{0.0f, 0.2f}, {0.3f, 0.2f}, {0.5f, 0.255f}, {1.0f, 0.51f}};
  for (auto [music, ad] : cases) EXPECT_FLOAT_EQ(AdMobScript::AdVolumeFor(music), ad) << music;
}
