// AdStandIn: the house-ad service, its pending replies and the three kinds of ad.
#include "engine/platform/AdStandIn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"

namespace eng::ads {
namespace {

// A reply waiting in the queue. It becomes due once Time::realtimeSinceStartup reaches due, and
// alive is a weak reference to its owner's token: when the owner drops or replaces that token, the
// reply is discarded instead of run.
struct Pending {
  double due;
  std::weak_ptr<void> alive;
  std::function<void()> fn;
};

// The state shared by the functions here. The alive token stands for the service itself and guards
// replies that belong to no particular ad object.
struct Service {
  AdSettings settings;
  Presenter* presenter = nullptr;
  RequestConfiguration requestConfiguration;
  AdCounters counters;
  float volume = 1.0f;
  int loadsAsked = 0;
  bool consentUpdated = false;
  std::vector<Pending> pending;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

Service& service() {
  static Service s;
  return s;
}

}  // namespace

AdSettings AdSettings::fromSettings() {
  AdSettings a;
  a.fillRate = Settings::number("ads_fill_rate", a.fillRate, 0.0, 1.0);
  a.loadDelay = Settings::number("ads_load_delay", a.loadDelay, 0.0, 60.0);
  a.initFailures = static_cast<int>(Settings::number("ads_init_failures", a.initFailures, 0.0, 1000.0));
  a.interstitialSeconds = Settings::number("ads_interstitial_seconds", a.interstitialSeconds, 1.0, 30.0);
  a.consentUpdateFails = Settings::flag("ads_consent_update_fails", a.consentUpdateFails);
  const std::string region = Settings::text("ads_region", a.region);
  // Only these two regions are accepted. Other text logs an error and leaves the default in place.
  if (region == "eea" || region == "other") a.region = region;
  else log::error("Setting ads_region must be eea or other, not '" + region + "'; keeping " + a.region);
  return a;
}

// Width 320 gives 48, raised to 50; 400 gives 60; 728 gives 109, lowered to 90.
AdSize AdSize::anchoredAdaptive(int width) {
  // Adaptive banners keep about 0.15 of the width, within the heights the networks serve.
  return {width, std::clamp(static_cast<int>(std::lround(width * 0.15)), 50, 90)};
}

// Starts the service over: counters, volume, request configuration, consent flag, fill sequence
// and queued replies all go back to their initial state. Replacing the alive token also drops
// service-level replies that poll() has already taken out of the queue but not yet run.
void MobileAds::configure(const AdSettings& settings) {
  Service fresh;
  fresh.settings = settings;
  fresh.settings.fillRate = std::clamp(settings.fillRate, 0.0, 1.0);
  fresh.settings.loadDelay = std::max(0.0, settings.loadDelay);
  // Only the presenter survives. It is read from the field because presenter() returns null while
  // ads are disabled, which would lose it here.
  fresh.presenter = service().presenter;
  service() = std::move(fresh);
}

const AdSettings& MobileAds::settings() { return service().settings; }
void MobileAds::setPresenter(Presenter* presenter) { service().presenter = presenter; }
// Null while ads are disabled as well as when none is set, so the code that shows ads needs just
// one check. The pointer is not owned and must stay valid while it is set.
Presenter* MobileAds::presenter() { return service().settings.enabled ? service().presenter : nullptr; }

// The desktop neither backgrounds the game nor delivers events off the main thread: both
// settings are what the game asks for already.
void MobileAds::setiOSAppPauseOnBackground(bool) {}
void MobileAds::setRaiseAdEventsOnMainThread(bool) {}

void MobileAds::setRequestConfiguration(const RequestConfiguration& configuration) {
  service().requestConfiguration = configuration;
}
const RequestConfiguration& MobileAds::requestConfiguration() { return service().requestConfiguration; }

void MobileAds::initialize(std::function<void(std::optional<InitializationStatus>)> done) {
  Service& s = service();
  const int attempt = ++s.counters.initializations;
  // The outcome is fixed when the call is made. With initFailures at 2, attempts 1 and 2 answer
  // nullopt and attempt 3 succeeds; configure() restarts the count. Unlike a load, a disabled
  // service still answers.
  const bool fails = !s.settings.enabled || attempt <= s.settings.initFailures;
  later(s.alive, [done = std::move(done), fails] {
    if (fails) done(std::nullopt);
    else done(InitializationStatus{"house"});
  });
}

void MobileAds::setApplicationVolume(float volume) { service().volume = std::clamp(volume, 0.0f, 1.0f); }
float MobileAds::applicationVolume() { return service().volume; }
const AdCounters& MobileAds::counters() { return service().counters; }
AdCounters& MobileAds::mutableCounters() { return service().counters; }
bool& MobileAds::consentUpdated() { return service().consentUpdated; }

// Each call uses up one turn of a sequence shared by banners, interstitials and rewarded ads, so
// call it exactly once per load.
bool MobileAds::nextLoadFills() {
  // Evenly spread rather than random, so a run with a fill rate of 0.5 fills every other load
  // and the game's own random numbers stay untouched.
  Service& s = service();
  const double r = s.settings.fillRate;
  const int n = s.loadsAsked++;
  // A load fills when the running total of n * r passes a whole number. At 0.5, load 0 goes from 0
  // to 0.5 and fails, then load 1 goes from 0.5 to 1.0 and fills. The 1e-9 keeps a product that
  // rounding left just under a whole number from missing its turn.
  return std::floor((n + 1) * r + 1e-9) > std::floor(n * r + 1e-9);
}

// Only queues the reply. Even with a delay of zero it waits for poll(), so a callback never runs
// inside the call that asked for it.
void MobileAds::later(std::weak_ptr<void> alive, std::function<void()> fn) {
  service().pending.push_back({Time::realtimeSinceStartup + service().settings.loadDelay, std::move(alive), std::move(fn)});
}

void MobileAds::later(std::function<void()> fn) { later(service().alive, std::move(fn)); }

void MobileAds::poll() {
  // A reply may queue further replies: run what is due now, in order, and keep the rest.
  auto& pending = service().pending;
  const double now = Time::realtimeSinceStartup;
  std::vector<Pending> due;
  // Replies not yet due move to the front and due ones to the back, both keeping their queue
  // order.
  auto split = std::stable_partition(pending.begin(), pending.end(), [now](const Pending& p) { return p.due > now; });
  // The due replies move to a local vector before any runs, because a callback may push to the
  // queue and reallocate it.
  std::move(split, pending.end(), std::back_inserter(due));
  pending.erase(split, pending.end());
  // The token is checked just before each call, so a reply that destroys an ad also silences that
  // ad's later replies in this same batch.
  for (auto& p : due)
    if (!p.alive.expired()) p.fn();
}

// --- banner ----------------------------------------------------------------------------------

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

// Takes a banner still on screen down with its object.
BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
  auto& c = MobileAds::mutableCounters();
  ++c.bannerLoads;
  c.lastRequest = request;
  if (!MobileAds::settings().enabled) return;
  const bool fills = MobileAds::nextLoadFills();
  // The reply captures a raw this, which is valid only because poll() checks alive_ first.
  MobileAds::later(alive_, [this, fills] {
    // Looked up when the reply runs, since the presenter may have changed during the delay.
    Presenter* p = MobileAds::presenter();
    if (!fills || !p) {
      if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(AdError{3, fills ? "No view to show the banner" : "No fill"});
      return;
    }
    p->showBanner(size_, position_);
    // Set before the handler runs, so a handler that calls Destroy() does hide the banner.
    shown_ = true;
    if (OnBannerAdLoaded) OnBannerAdLoaded();
  });
}

// The banner can be loaded again afterwards, since new replies take the new token. A second call
// finds shown_ false and hides nothing.
void BannerView::Destroy() {
  alive_ = std::make_shared<int>(0);  // replies still on their way are dropped
  if (shown_)
    if (Presenter* p = MobileAds::presenter()) p->hideBanner();
  shown_ = false;
}

// --- interstitial and rewarded -------------------------------------------------------------------

namespace {
// Counts the load and answers it after the load delay: an ad, or why there is none.
template <class Ad>
void loadFullScreen(int& counter, std::string unitId, const AdRequest& request, typename Ad::LoadCallback done) {
  ++counter;
  MobileAds::mutableCounters().lastRequest = request;
  if (!MobileAds::settings().enabled) return;
  const bool fills = MobileAds::nextLoadFills();
  // No ad object exists yet, so the reply hangs on the service's token. The ad is handed over as a
  // shared_ptr, and done must keep it or the ad is gone when done returns.
  MobileAds::later([unitId = std::move(unitId), done = std::move(done), fills] {
    if (unitId.empty()) done(nullptr, AdError{1, "The ad unit ID is empty"});
    else if (!fills) done(nullptr, AdError{3, "No fill"});
    else done(std::make_shared<Ad>(unitId), std::nullopt);
  });
}
}  // namespace

void InterstitialAd::Load(std::string unitId, const AdRequest& request, LoadCallback done) {
  loadFullScreen<InterstitialAd>(MobileAds::mutableCounters().interstitialLoads, std::move(unitId), request, std::move(done));
}

bool InterstitialAd::CanShowAd() const { return !used_ && MobileAds::presenter() != nullptr; }

void InterstitialAd::Show() {
  if (used_) {
    if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(AdError{1, "The ad has already been shown"});
    return;
  }
  Presenter* p = MobileAds::presenter();
  // The close callback can fire long after Show() returns. The weak token tells it whether this ad
  // still exists before it touches this.
  std::weak_ptr<int> alive = alive_;
  // When the presenter refuses, used_ stays false and the same ad can be shown later.
  if (!p || !p->showInterstitial(MobileAds::settings().interstitialSeconds, [this, alive] {
        if (!alive.expired() && OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
      })) {
    if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(AdError{1, "No view to show the interstitial"});
    return;
  }
  used_ = true;
  ++MobileAds::mutableCounters().interstitialsShown;
  if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
}

// Final, unlike the banner's: used_ stays true, so the ad cannot be shown again. An ad on screen
// is not taken down, but its closed event is no longer delivered.
void InterstitialAd::Destroy() {
  alive_ = std::make_shared<int>(0);
  used_ = true;
}

std::string InterstitialAd::GetResponseInfo() const { return "house ad for " + unitId_; }

void RewardedAd::Load(std::string unitId, const AdRequest& request, LoadCallback done) {
  loadFullScreen<RewardedAd>(MobileAds::mutableCounters().rewardedLoads, std::move(unitId), request, std::move(done));
}

bool RewardedAd::CanShowAd() const { return !used_ && MobileAds::presenter() != nullptr; }

void RewardedAd::Show(std::function<void(const Reward&)> rewarded) {
  Presenter* p = MobileAds::presenter();
  std::weak_ptr<int> alive = alive_;
  // A house ad watched to its end, or closed early, still grants its reward: it asks nothing.
  if (used_ || !p || !p->showInterstitial(MobileAds::settings().interstitialSeconds, [this, alive, rewarded] {
        // Checked before the reward, so an ad destroyed while on screen grants nothing when it
        // closes.
        if (alive.expired()) return;
        // The reward comes before the closed event, so a closed handler can already count on it.
        if (rewarded) rewarded(Reward{"house", 1.0});
        if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
      })) {
    if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed(AdError{1, "No view to show the rewarded ad"});
    return;
  }
  // Set before the handlers run, so CanShowAd() is already false inside them. Impression and
  // payment are reported at opening, without waiting for the close.
  used_ = true;
  if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
  if (OnAdImpressionRecorded) OnAdImpressionRecorded();
  if (OnAdPaid) OnAdPaid(0, "USD");
}

void RewardedAd::Destroy() {
  alive_ = std::make_shared<int>(0);
  used_ = true;
}

std::string RewardedAd::GetResponseInfo() const { return "house ad for " + unitId_; }

}  // namespace eng::ads
