// HouseAds: draws what the ad and consent stand-in shows, on its own canvas above the game
// ("HouseAdsCanvas"): a banner at the bottom that cycles through the game's own modes and
// tips, a full-screen interstitial with a close button and a countdown after which it closes
// itself, and the consent and privacy-options dialogs. While an interstitial or a dialog is
// up it covers the game: the game reads no pointer, and the back key closes the interstitial
// or dismisses the dialog.
#pragma once
#include <functional>
#include <string>

#include "engine/platform/AdStandIn.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

class HouseAds : public eng::Component, public eng::ads::Presenter {
  ZK_COMPONENT(HouseAds)
 public:
  static constexpr double BANNER_LINE_SECONDS = 6.0;
  static constexpr const char* ROOT = "HouseAdsCanvas";


  // True while an interstitial or a dialog covers the game, and in the frame it went away (a
  // back key that closed it is not the game's back key too).
  static bool CoversScreen();
  static HouseAds* Current() { return current_; }

  void showBanner(const eng::ads::AdSize& size, eng::ads::AdPosition position) override;
  void hideBanner() override;
  bool showInterstitial(double countdownSeconds, std::function<void()> closed) override;
  bool showConsentForm(Form form, std::function<void(ConsentAnswer)> answered) override;

  bool bannerShown() const;
  bool interstitialShown() const;
  bool dialogShown() const;
  void OnClickInterstitialClose();
  void OnClickConsent(ConsentAnswer a);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetBannerLine(int i);
  eng::GameObject* bannerObj_ = nullptr;
  eng::RectTransform* bannerRect_ = nullptr;
  eng::Text* bannerText_ = nullptr;
  eng::GameObject* intersObj_ = nullptr;
  eng::Text* intersCountdownText_ = nullptr;
  eng::Text* intersHeadText_ = nullptr;
  eng::Text* intersBodyText_ = nullptr;
  eng::GameObject* consentObj_ = nullptr;
  eng::Text* consentTitleText_ = nullptr;
  eng::Text* consentBodyText_ = nullptr;
  std::function<void()> intersClosed_;
  std::function<void(ConsentAnswer)> consentAnswered_;
  double intersCloseAt_ = 0.0;
  double bannerLineSince_ = 0.0;
  int bannerLine_ = 0;
  int intersCount_ = 0;
  int overlayId_ = 0;
  static inline HouseAds* current_ = nullptr;
  static inline long uncoveredFrame_ = -1;
};
