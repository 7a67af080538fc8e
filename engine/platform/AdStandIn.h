// AdStandIn: the advertising service the game talks to on the desktop, where no mobile ad
// network exists. It speaks the shape of a mobile ad SDK (initialisation with a completion
// status, application volume, requests with keywords, banners, interstitials and rewarded
// ads with their events) and serves house ads: a Presenter supplied by the game draws them.
// How it behaves (fill rate, load delay, failing initialisations, the consent region) comes
// from AdSettings, so every path of the game's ad flow can be driven. Replies arrive a load
// delay of real time later, from poll(), on the main thread.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng::ads {

struct AdSettings {
  bool enabled = true;       // false: nothing initialises, loads or shows (--no-ads)
  double fillRate = 1.0;     // share of ad loads that get an ad, 0 to 1, spread evenly
  double loadDelay = 1.0;    // real seconds an initialisation, a load or a consent update takes
  int initFailures = 0;      // the first N initialisations of a launch fail
  bool consentUpdateFails = false;  // the consent information can't be reached
  std::string region = "eea";       // "eea": consent is asked and privacy options offered; "other": neither
  double interstitialSeconds = 5.0; // an interstitial closes itself after this countdown

  // From the settings "ads_fill_rate", "ads_load_delay", "ads_init_failures",
  // "ads_consent_update_fails", "ads_region" and "ads_interstitial_seconds"; a value out of
  // range is refused with a log line and its default kept.
  static AdSettings fromSettings();
};

struct AdRequest {
  std::vector<std::string> keywords;
};
struct AdError {
  int code = 0;
  std::string message;
};
struct InitializationStatus {
  std::string adapter;
};
enum class AdPosition { Bottom, Top };
struct AdSize {
  int width = 0, height = 0;
  // The anchored adaptive banner size for a screen `width` wide (in the UI's units).
  static AdSize anchoredAdaptive(int width);
};
struct RequestConfiguration {
  bool tagForChildDirectedTreatment = false;
  std::vector<std::string> testDeviceIds;
};

// The game draws what the service shows. Each call's callback reports the player's answer
// exactly once; a presenter that can't show something returns false.
class Presenter {
 public:
  enum class ConsentAnswer { Granted, Refused, Dismissed };
  enum class Form { Consent, PrivacyOptions };
  virtual ~Presenter() = default;
  virtual void showBanner(const AdSize& size, AdPosition position) = 0;
  virtual void hideBanner() = 0;
  virtual bool showInterstitial(double countdownSeconds, std::function<void()> closed) = 0;
  virtual bool showConsentForm(Form form, std::function<void(ConsentAnswer)> answered) = 0;
};

// What the service was asked, for tests and logs.
struct AdCounters {
  int initializations = 0;
  int bannerLoads = 0;
  int interstitialLoads = 0;
  int rewardedLoads = 0;
  int interstitialsShown = 0;
  AdRequest lastRequest;
};

class MobileAds {
 public:
  // A fresh service with these settings (start-up; tests).
  static void configure(const AdSettings& settings);
  static const AdSettings& settings();
  static void setPresenter(Presenter* presenter);
  static Presenter* presenter();

  static void setiOSAppPauseOnBackground(bool pause);
  static void setRaiseAdEventsOnMainThread(bool mainThread);
  static void setRequestConfiguration(const RequestConfiguration& configuration);
  static const RequestConfiguration& requestConfiguration();
  // `done` gets the status, or nullopt when the initialisation failed.
  static void initialize(std::function<void(std::optional<InitializationStatus>)> done);
  static void setApplicationVolume(float volume);
  static float applicationVolume();
  static const AdCounters& counters();

  // Runs the replies that are due (once a frame, by the main loop).
  static void poll();
  // Runs `fn` after the load delay of real time; dropped if `alive` has gone by then.
  static void later(std::weak_ptr<void> alive, std::function<void()> fn);
  // The same, for as long as the service lives.
  static void later(std::function<void()> fn);
  static AdCounters& mutableCounters();
  // Whether the next load fills, by the fill rate.
  static bool nextLoadFills();
  // The consent information has been updated in this launch (the consent stand-in's state).
  static bool& consentUpdated();
};

class BannerView {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;
  // Shows itself once loaded.
  void LoadAd(const AdRequest& request);
  void Destroy();
  std::function<void()> OnBannerAdLoaded;
  std::function<void(const AdError&)> OnBannerAdLoadFailed;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;

 private:
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  bool shown_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class InterstitialAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  static void Load(std::string unitId, const AdRequest& request, LoadCallback done);
  bool CanShowAd() const;
  void Show();
  void Destroy();
  std::string GetResponseInfo() const;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;

  explicit InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

 private:
  std::string unitId_;
  bool used_ = false;  // an interstitial shows once
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

struct Reward {
  std::string type;
  double amount = 0.0;
};

class RewardedAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
  static void Load(std::string unitId, const AdRequest& request, LoadCallback done);
  bool CanShowAd() const;
  void Show(std::function<void(const Reward&)> rewarded);
  void Destroy();
  std::string GetResponseInfo() const;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
  std::function<void(long long valueMicros, const std::string& currency)> OnAdPaid;

  explicit RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}

 private:
  std::string unitId_;
  bool used_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace eng::ads
