// The ad and consent stand-in on its own: fill rates spread over the loads, replies after the
// load delay and never after their object went, the consent status by region and answer, and
// bad settings refused.
#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AdStandIn.h"
#include "engine/platform/ConsentStandIn.h"
#include "engine/platform/Settings.h"

using namespace eng;
using namespace eng::ads;

namespace {

// Answers every form with `answer` and closes every interstitial at once.
struct Answering : Presenter {
  // Read at the moment a form is shown, so a test can change it from one case to the next and keep
  // the same presenter.
  ConsentAnswer answer = ConsentAnswer::Granted;
  // Banners shown minus banners hidden, so 1 means exactly one is left on screen and a hide
  // without a show would drive it below zero.
  int banners = 0;
  void showBanner(const AdSize&, AdPosition) override { ++banners; }
  void hideBanner() override { --banners; }
  // The callback runs before this returns, so the code that shows an ad must cope with the ad
  // being closed inside its own call.
  bool showInterstitial(double, std::function<void()> closed) override {
    closed();
    return true;
  }
  bool showConsentForm(Form, std::function<void(ConsentAnswer)> answered) override {
    answered(answer);
    return true;
  }
};

// Moves the game clock in frames of 1/60 s and polls after each, without sleeping: 0.6 s is about
// 36 steps that pass at once. The end is fixed on entry, so the loop relies on advance() moving
// realtimeSinceStartup.
void runFor(double seconds) {
  for (double end = Time::realtimeSinceStartup + seconds; Time::realtimeSinceStartup < end;) {
    Time::advance(1.0f / 60.0f);
    MobileAds::poll();
  }
}

class AdStandIn : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    Time::reset();
    MobileAds::setPresenter(&presenter);
  }
  // The presenter is a member of this fixture and dies with it, so it is detached first. Default
  // settings then go back in for the next test, and the base class removes the data folder last.
  void TearDown() override {
    MobileAds::setPresenter(nullptr);
    MobileAds::configure({});
    TempDataFolder::TearDown();
  }
  // The delay of 0.5 s is what the waits in the tests are measured against: runFor(0.4) ends
  // before a reply is due, runFor(0.6) after it.
  void configure(double fill, const std::string& region = "eea") {
    AdSettings s;
    s.fillRate = fill;
    s.region = region;
    s.loadDelay = 0.5;
    MobileAds::configure(s);
  }
  Answering presenter;
};

}  // namespace

TEST_F(AdStandIn, FillRatesSpreadEvenlyOverTheLoads) {
  const struct {
    double fill;
    const char* pattern;  // one load after another: 1 filled, 0 no fill
  } cases[] = {{1.0, "11111111"}, {0.0, "00000000"}, {0.5, "01010101"}, {0.25, "00010001"}};
  // Each fill rate starts its pattern afresh: at 0.25 the fourth and eighth loads fill, at 0.5
  // every second one. The load counter reads 8 after each case rather than adding up, so
  // configure() must clear it too.
  for (const auto& c : cases) {
    configure(c.fill);
    std::string got;
    for (int i = 0; i < 8; ++i) {
      InterstitialAd::Load("unit", {{"game"}}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
        got += ad ? '1' : '0';
      });
      // Waits out the delay within the same round, so the replies arrive one by one and in order.
      runFor(0.6);
    }
    EXPECT_EQ(got, c.pattern) << c.fill;
    EXPECT_EQ(MobileAds::counters().interstitialLoads, 8);
  }
}

TEST_F(AdStandIn, RepliesComeAfterTheLoadDelayAndNeverToAGoneBanner) {
  configure(1.0);
  bool loaded = false;
  {
    // Destroyed at the end of this block, before any poll, so its reply would fall due only after
    // the object is gone.
    BannerView gone("unit", AdSize::anchoredAdaptive(540), AdPosition::Bottom);
    gone.OnBannerAdLoaded = [&] { loaded = true; };
    gone.LoadAd({});
  }
  BannerView banner("unit", AdSize::anchoredAdaptive(540), AdPosition::Bottom);
  banner.OnBannerAdLoaded = [&] { loaded = true; };
  banner.LoadAd({});
  // 0.4 s is short of the delay; the next 0.2 s bring the total to 0.6 s and past it.
  runFor(0.4);
  EXPECT_FALSE(loaded);
  runFor(0.2);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(presenter.banners, 1) << "only the living banner shows";
  banner.Destroy();
  EXPECT_EQ(presenter.banners, 0);
  // An empty unit (the rewarded units of this game) never fills.
  std::optional<AdError> error;
  RewardedAd::Load("", {}, [&](std::shared_ptr<RewardedAd>, std::optional<AdError> e) { error = e; });
  runFor(0.6);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, "The ad unit ID is empty");
}

TEST_F(AdStandIn, ConsentFollowsTheRegionAndTheAnswer) {
  using A = Presenter::ConsentAnswer;
  const struct {
    const char* region;
    A answer;
    ConsentStatus status;
    bool canRequest;
    PrivacyOptionsRequirementStatus privacy;
  } cases[] = {
      {"eea", A::Granted, ConsentStatus::Obtained, true, PrivacyOptionsRequirementStatus::Required},
      {"eea", A::Refused, ConsentStatus::Obtained, false, PrivacyOptionsRequirementStatus::Required},
      {"eea", A::Dismissed, ConsentStatus::Required, false, PrivacyOptionsRequirementStatus::Required},
      {"other", A::Refused, ConsentStatus::NotRequired, true, PrivacyOptionsRequirementStatus::NotRequired},
  };
  for (const auto& c : cases) {
    // Without this, the answer given in one case could decide the status of the next.
    Prefs::deleteAll();
    configure(1.0, c.region);
    presenter.answer = c.answer;
    // Holds for the region that needs no consent as well: nothing may be requested until an update
    // has finished.
    EXPECT_FALSE(ConsentInformation::CanRequestAds()) << c.region;
    bool done = false;
    // The form is asked for inside the update's reply, and the presenter answers at once, so one
    // wait covers both steps. The form's callback is expected even when the form was dismissed or
    // not needed.
    ConsentInformation::Update({}, [&](std::optional<FormError> e) {
      EXPECT_FALSE(e);
      ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<FormError>) { done = true; });
    });
    runFor(0.6);
    ASSERT_TRUE(done);
    EXPECT_EQ(ConsentInformation::status(), c.status) << c.region;
    EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequest) << c.region;
    EXPECT_EQ(ConsentInformation::privacyOptionsRequirementStatus(), c.privacy) << c.region;
  }
  // A reset forgets the answer: the next launch asks again.
  ConsentInformation::Reset();
  // Configuring again plays the part of a new launch. The status is Unknown, not Required, because
  // no update has run since.
  configure(1.0, "eea");
  EXPECT_FALSE(ConsentInformation::CanRequestAds());
  EXPECT_EQ(ConsentInformation::status(), ConsentStatus::Unknown);
}

TEST_F(AdStandIn, SettingsOutOfRangeKeepTheirDefaults) {
  // Two bad values beside one good one: 7 and "moon" must fall back to 1.0 and "eea", while 0.25
  // is taken, so one bad setting doesn't spoil the others.
  ScopedEnv fill("ZIRKALO_ADS_FILL_RATE", "7");
  ScopedEnv region("ZIRKALO_ADS_REGION", "moon");
  ScopedEnv delay("ZIRKALO_ADS_LOAD_DELAY", "0.25");
  Settings::reload();
  // Set up before the settings are read, since the complaints about bad values are logged during
  // that read.
  LogCapture log;
  const AdSettings s = AdSettings::fromSettings();
  EXPECT_DOUBLE_EQ(s.fillRate, 1.0);
  EXPECT_EQ(s.region, "eea");
  EXPECT_DOUBLE_EQ(s.loadDelay, 0.25);
  EXPECT_TRUE(log.contains("ads_fill_rate"));
  EXPECT_TRUE(log.contains("ads_region"));
}
