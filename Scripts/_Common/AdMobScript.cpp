// AdMobScript: consent, initialisation and the ad requests, in the order the game relies on.
#include "Scripts/_Common/AdMobScript.h"

#include <algorithm>

#include "Scripts/game/Config.h"
#include "Scripts/game/MainScript.h"
#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/ConsentStandIn.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/scene/RectTransform.h"

using namespace eng;
using namespace eng::ads;

namespace {
// Reduces a form error to its text; an empty result means that the form ended without an error.
std::optional<std::string> messageOf(const std::optional<FormError>& e) {
  return e ? std::optional<std::string>(e->message) : std::nullopt;
}
}  // namespace

void AdMobScript::ResetStatics() {
  instance = nullptr;
  isInitialized.reset();
}

std::string AdMobScript::BannerUnitId() { return Config::AM_AD_ID_BANNER(); }
std::string AdMobScript::InterstitialUnitId() { return Config::AM_AD_ID_INTERS(); }

// At full music volume the ads play at 0.51. A volume of 0.1 would give 0.051 and is raised to
// 0.2, the floor that applies to music volumes below about 0.39.
float AdMobScript::AdVolumeFor(float musicVolume) { return std::clamp(musicVolume * 0.51f, 0.2f, 1.0f); }

// Registers the single manager, sets up the ad service and then starts on consent. A second
// manager logs an error and leaves before it touches any state, so the first keeps its ads and
// callbacks.
void AdMobScript::Init(MainScript* ms, float vol) {
  if (instance) {
    OVUtils::DebugLog("Ye ek hi hona chahiye", LogType::Error);
    return;
  }
  instance = this;
  // Counts as an interstitial shown 60 s before time zero, so a gap of 60 s doesn't hold back the
  // first one.
  iLADT = -60.0;
  mSC = ms;
  volToSet = vol;
  privacyBtnObj = GameObject::Find(Config::PRIV_BTN_PATH);
  if (privacyBtnObj)
    if (auto* b = privacyBtnObj->GetComponent<Button>())
      b->onClick.addListener([this] { ShowPrivacyOptionsForm([this](std::optional<std::string> e) { AdConsentNext(e); }); });
  MobileAds::setiOSAppPauseOnBackground(true);
  // The ad callbacks change this component's fields and call the game's hooks without any locking,
  // so they have to arrive on the main thread.
  MobileAds::setRaiseAdEventsOnMainThread(true);
  MobileAds::setRequestConfiguration({false, {"SIMULATOR"}});
  // Consent that is already known starts the network at once, without waiting for the update
  // below. When that update ends, AdConsentNext may ask for initialisation again, which
  // InitializeAdNetwork ignores while the first attempt is running or done.
  if (consentCanRequestAds()) InitializeAdNetwork();
  InitializeAdConsent();
}

void AdMobScript::OnDestroy() {
  // A manager turned away by Init never became the instance, so its removal must not clear the
  // registered one.
  if (instance != this) return;
  bannerView.reset();
  DestroyInterstitialAd();
  DestroyRewardedAd();
  instance = nullptr;
}

bool AdMobScript::consentCanRequestAds() const { return ConsentInformation::CanRequestAds(); }

void AdMobScript::InitializeAdConsent() {
  GatherConsent([this](std::optional<std::string> e) { AdConsentNext(e); });
}

// Refreshes the consent information and shows the form only if ads still can't be requested. Each
// path calls onComplete once: with the update's error, with nothing when consent already suffices,
// or with the form's result.
void AdMobScript::GatherConsent(std::function<void(std::optional<std::string>)> onComplete) {
  AdMobLog("Gathering consent.");
  ConsentInformation::Update({false}, [this, onComplete](std::optional<FormError> updateError) {
    // Comes before the error check, so the button follows the current status even when the update
    // failed.
    UpdatePrivacyButton();
    if (updateError) {
      onComplete(updateError->message);
      return;
    }
    if (consentCanRequestAds()) {
      onComplete(std::nullopt);
      return;
    }
    ConsentForm::LoadAndShowConsentFormIfRequired([this, onComplete](std::optional<FormError> formError) {
      // The player's choice in the form may change the status, so the button is set again before
      // the caller hears the result.
      UpdatePrivacyButton();
      onComplete(messageOf(formError));
    });
  });
}

void AdMobScript::AdConsentNext(const std::optional<std::string>& error) {
  if (error) AdMobLog("Failed to gather consent with error: " + *error, true);
  else AdMobLog("Consent status: " + ConsentInformation::statusName(ConsentInformation::status()));
  // An error doesn't end the matter: consent held from before may still allow requests, so the
  // consent state decides and not the error.
  if (consentCanRequestAds()) InitializeAdNetwork();
}

void AdMobScript::ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onComplete) {
  AdMobLog("Showing privacy options form.");
  ConsentForm::ShowPrivacyOptionsForm([this, onComplete](std::optional<FormError> e) {
    UpdatePrivacyButton();
    if (onComplete) onComplete(messageOf(e));
  });
}

void AdMobScript::UpdatePrivacyButton() {
  if (!privacyBtnObj) {
    OVUtils::DebugLog("Privacy Button obj not found", LogType::Error);
    return;
  }
  // The button shows only while the status is Required; any other status hides it.
  privacyBtnObj->SetActive(ConsentInformation::privacyOptionsRequirementStatus() ==
                           PrivacyOptionsRequirementStatus::Required);
}

void AdMobScript::ResetConsentInformation() {
  ConsentInformation::Reset();
  UpdatePrivacyButton();
}

void AdMobScript::InitializeAdNetwork() {
  // Any value means an attempt is running or has succeeded, so only an absent value lets a new one
  // start.
  if (isInitialized.has_value()) return;
  // Set before the asynchronous call, so that a second caller arriving before the callback is
  // stopped by the check above.
  isInitialized = false;
  AdMobLog("Initializing the ad network.");
  MobileAds::initialize([this](std::optional<InitializationStatus> status) {
    if (!status) {
      AdMobLog("Ad network initialization failed.", true);
      // Back to absent and not to false, which would read as still running; the next request can
      // then try again through ShouldInitAgain.
      isInitialized.reset();
      return;
    }
    AdMobLog("Ad network initialized.");
    // Has to come before SetVolumeInternal, which does nothing until this is true. The volume is
    // in turn set before the first ads are requested.
    isInitialized = true;
    SetVolumeInternal();
    if (Config::AM_SLRe) RequestRewardedAd();
    RequestInterstitial();
    if (Config::AM_SLB) Invoke("ReqBannInvoke", 2.0, [this] { ReqBannInvoke(); });
  });
}

// Tells a request whether to give up: true when consent is lacking or when initialisation had to
// be started. The request isn't queued; the interstitial is requested again by the initialisation
// callback once that succeeds.
bool AdMobScript::ShouldInitAgain() {
  if (!consentCanRequestAds()) return true;
  if (!isInitialized.has_value()) {
    OVUtils::DebugLog("AM not initialized yet, init again", LogType::Normal);
    InitializeAdNetwork();
    return true;
  }
  return false;
}

AdRequest AdMobScript::CreateAdRequest() const { return AdRequest{{"game"}}; }

void AdMobScript::ReqBannInvoke() { RequestBanner(); }

void AdMobScript::RequestBanner() {
  if (ShouldInitAgain()) return;
  OVUtils::DebugLog("Banner Request...", LogType::Normal);
  // The old banner goes first, so a repeated request never leaves two banners held.
  DestroyBanner();
  // Full width in the UI's units, as the banner's canvas lays it out.
  const int width = static_cast<int>(std::max(RectTransform::rootSize().x, 320.0f));
  bannerView = std::make_shared<BannerView>(BannerUnitId(), AdSize::anchoredAdaptive(width), AdPosition::Bottom);
  // The handlers are attached before LoadAd, so a result that comes at once still reaches them.
  bannerView->OnBannerAdLoaded = [this] { AdMobLog("Banner ad loaded."); };
  bannerView->OnBannerAdLoadFailed = [this](const AdError& e) { AdMobLog("Banner ad failed to load with error: " + e.message, true); };
  bannerView->OnAdFullScreenContentOpened = [this] { AdMobLog("Banner ad opening."); };
  bannerView->OnAdFullScreenContentClosed = [this] { AdMobLog("Banner ad closed."); };
  bannerView->LoadAd(CreateAdRequest());
}

void AdMobScript::DestroyBanner() {
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
}

void AdMobScript::RequestInterstitial() {
  if (ShouldInitAgain()) return;
  // A loaded interstitial that hasn't been opened is kept, so repeated requests don't throw it
  // away and load another.
  if (bIntersLoaded) return;
  // What may remain here is an ad that was already used or failed to open; it is released before
  // its replacement is loaded.
  DestroyInterstitialAd();
  InterstitialAd::Load(InterstitialUnitId(), CreateAdRequest(),
                       [this](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                         // A missing ad counts as a failure even without an error, so the code
                         // below can use the ad unchecked.
                         if (error || !ad) {
                           bIntersLoaded = false;
                           AdMobLog(error ? "Interstitial failed to load with error: " + error->message
                                          : "Unexpected error: Interstitial load event fired with null ad and null error.",
                                    true);
                           if (mSC) mSC->AMOnIntersFailedToLoad();
                           return;
                         }
                         AdMobLog("Interstitial loaded with response: " + ad->GetResponseInfo());
                         interstitialAd = ad;
                         bIntersLoaded = true;
                         if (mSC) mSC->AMOnIntersLoaded();
                         ad->OnAdFullScreenContentOpened = [this] {
                           AdMobLog("Interstitial opening");
                           // An opened ad is used up, so the flag falls here already and not only
                           // on closing; later requests may then load the next one.
                           bIntersLoaded = false;
                           if (mSC) mSC->AMOnIntersOpenedContent();
                         };
                         ad->OnAdFullScreenContentClosed = [this] {
                           AdMobLog("Interstitial closed");
                           bIntersLoaded = false;
                           if (mSC) mSC->AMOnIntersClosedContent();
                         };
                         ad->OnAdFullScreenContentFailed = [this](const AdError& e) {
                           AdMobLog("Interstitial failed to open with error : " + e.message, true);
                           bIntersLoaded = false;
                           if (mSC) mSC->AMOnIntersFailedToOpen();
                         };
                       });
}

void AdMobScript::ShowInterstitial() {
  // The gap is in real time, so paused time counts too. The gap must be exceeded: with 60 s and an
  // ad shown at 100 s, a call at 160 s is still refused.
  if (Time::realtimeSinceStartup - iLADT <= Config::AM_MDBA) return;
  if (!interstitialAd) {
    AdMobLog("Interstitial is null");
    return;
  }
  // The pointer stays set after an ad has been shown, so holding one doesn't mean that it can be
  // shown again.
  if (!interstitialAd->CanShowAd()) {
    AdMobLog("Interstitial not ready");
    return;
  }
  interstitialAd->Show();
  // Stamped only once an ad was passed to Show, so calls refused above don't restart the gap.
  iLADT = Time::realtimeSinceStartup;
}

void AdMobScript::RequestRewardedAd() {
  if (ShouldInitAgain()) return;
  // There is no loaded flag as there is for interstitials: each request that gets this far drops
  // the ad held and loads a new one.
  DestroyRewardedAd();
  RewardedAd::Load(Config::AM_AND_AD_ID_REWARD, CreateAdRequest(),
                   [this](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
                     if (error || !ad) {
                       AdMobLog(error ? "Rewarded failed to load with error: " + error->message
                                      : "Unexpected error: Rewarded load event fired with null ad and null error.",
                                true);
                       if (mSC) mSC->AMOnRewardedFailedToLoad();
                       return;
                     }
                     AdMobLog("Rewarded loaded with response :" + ad->GetResponseInfo());
                     rewardedAd = ad;
                     if (mSC) mSC->AMOnRewardedLoaded();
                     ad->OnAdImpressionRecorded = [this] { AdMobLog("Rewarded recorded an impression"); };
                     ad->OnAdClicked = [this] { AdMobLog("Rewarded recorded a click"); };
                     ad->OnAdFullScreenContentOpened = [this] { AdMobLog("Rewarded opening"); };
                     ad->OnAdFullScreenContentClosed = [this] { AdMobLog("Rewarded closed"); };
                     ad->OnAdFullScreenContentFailed = [this](const AdError& e) {
                       AdMobLog("Rewarded failed to show with error: " + e.message, true);
                     };
                     ad->OnAdPaid = [this](long long value, const std::string& currency) {
                       AdMobLog("Rewarded ad paid " + std::to_string(value) + " " + currency + ".");
                     };
                   });
}

void AdMobScript::ShowRewardedAd() {
  if (!rewardedAd) {
    AdMobLog("Rewarded is null");
    return;
  }
  if (!rewardedAd->CanShowAd()) {
    AdMobLog("Rewarded not ready");
    return;
  }
  rewardedAd->Show([this](const Reward& r) {
    AdMobLog("Rewarded granted a reward: " + std::to_string(r.amount));
    if (mSC) mSC->AMOnRewardGranted();
  });
}

void AdMobScript::DestroyInterstitialAd() {
  // Destroy tells the ad itself to end, since the reset below gives up only this component's share
  // of the pointer.
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd.reset();
}

void AdMobScript::DestroyRewardedAd() {
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd.reset();
}

void AdMobScript::SetVolumeExternal(float v) {
  // Kept even while the network isn't ready; the initialisation callback applies the latest value
  // later.
  volToSet = v;
  SetVolumeInternal();
}

void AdMobScript::SetVolumeInternal() {
  // Comparing the optional with true rejects both the absent and the running state.
  if (isInitialized == true) MobileAds::setApplicationVolume(AdVolumeFor(volToSet));
}

void AdMobScript::AdMobLog(const std::string& msg, bool) const {
  // With DEBUG off nothing is printed, errors included.
  if (DEBUG) eng::log::info("House ads: " + msg);
}
