// AdMobScript: the ad manager on "AdMob". It owns the ad service's objects (banner,
// interstitial, rewarded ad) and the consent flow: consent first, then the ad network's
// initialisation, which loads the first interstitial and, 2 s later, the first banner. Every
// request carries the keyword "game" and first checks that consent allows it and that the
// network is initialised (a failed initialisation is retried by the next request).
// Interstitials keep 60 s of real time between them. The game controller's AM* hooks decide
// when to request, show and remove ads.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/AdStandIn.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
}
class GameHost;

class AdMobScript : public eng::Component {
  ZK_COMPONENT(AdMobScript)
 public:
  static inline AdMobScript* instance = nullptr;
  // Absent: not initialised (never started, or the last attempt failed); false: running; true: done.
  static inline std::optional<bool> isInitialized;
  const bool DEBUG = false;

  GameHost* mSC = nullptr;
  float volToSet = 0.1f;
  std::shared_ptr<eng::ads::BannerView> bannerView;
  bool bIntersLoaded = false;
  std::shared_ptr<eng::ads::InterstitialAd> interstitialAd;
  double iLADT = -60.0;
  std::shared_ptr<eng::ads::RewardedAd> rewardedAd;
  eng::GameObject* privacyBtnObj = nullptr;


  void Init(GameHost* ms, float vol);
  void InitializeAdNetwork();
  void InitializeAdConsent();
  void GatherConsent(std::function<void(std::optional<std::string>)> onComplete);
  void AdConsentNext(const std::optional<std::string>& error);
  void ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onComplete);
  void UpdatePrivacyButton();
  void ResetConsentInformation();
  bool consentCanRequestAds() const;
  bool ShouldInitAgain();
  eng::ads::AdRequest CreateAdRequest() const;
  void RequestBanner();
  void DestroyBanner();
  void ReqBannInvoke();
  void RequestInterstitial();
  void ShowInterstitial();
  void RequestRewardedAd();
  void DestroyInterstitialAd();
  void DestroyRewardedAd();
  void SetVolumeExternal(float v);
  void SetVolumeInternal();
  void AdMobLog(const std::string& msg, bool isError = false) const;

  // The ad service's banner and interstitial units for this platform.
  static std::string BannerUnitId();
  static std::string InterstitialUnitId();
  // The volume the ads play at for a music volume: 0.51 of it, within 0.2 to 1.
  static float AdVolumeFor(float musicVolume);
  // The statics as a fresh process has them (tests start each game afresh).
  static void ResetStatics();

  void OnDestroy() override;
};
