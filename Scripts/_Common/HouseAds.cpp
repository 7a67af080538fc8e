// HouseAds: the house banner, the interstitial and the consent dialogs.
#include "Scripts/_Common/HouseAds.h"

#include <array>
#include <cmath>

#include "Scripts/screens/Overlays.h"
#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// The game's own modes and tips, one at a time.
constexpr std::array<const char*, 5> kBannerLines{
    "TIME TRIAL: 120 SECONDS, EVERY STRIKE COUNTS MORE",
    "TIP: DRAG SIDEWAYS BEFORE THE SWIPE TO LINE UP THE BALL",
    "PLAY AGAINST THE CPU AND BEAT ITS SCORE",
    "PASS AND PLAY: UP TO FOUR PLAYERS ON ONE SCREEN",
    "TIP: A CURVED SWIPE HOOKS THE BALL INTO THE POCKET",
};
// The texts are pointers to string literals, so a page can be copied or kept without owning
// anything. Line breaks are part of the text.
struct IntersPage {
  const char* head;
  const char* body;
};
constexpr std::array<IntersPage, 3> kIntersPages{{
    {"TIME TRIAL", "120 SECONDS ON THE CLOCK.\nFIVE STRIKES IN A ROW\nADD 15 SECONDS."},
    {"BEAT THE CPU", "A FULL TEN FRAMES\nAGAINST THE COMPUTER.\nCAN YOU OUT-BOWL IT?"},
    {"SIXTEEN BALLS", "DOUBLE TAP THE BALL\nTO CHOOSE YOUR OWN\nFROM TWO SETS OF EIGHT."},
}};

// Logs only when the object itself is absent; one without a Text gives null silently.
Text* labelAt(GameObject* root, const char* path) {
  GameObject* g = root ? root->FindChild(path) : nullptr;
  if (!g) OVUtils::DebugLog(std::string("Missing scene object ") + HouseAds::ROOT + "/" + path, LogType::Error);
  return g ? g->GetComponent<Text>() : nullptr;
}

// Unlike labelAt, this also logs when the object exists but carries no Button.
void onClick(GameObject* root, const char* path, std::function<void()> fn) {
  GameObject* g = root ? root->FindChild(path) : nullptr;
  if (auto* b = g ? g->GetComponent<Button>() : nullptr) b->onClick.addListener(std::move(fn));
  else OVUtils::DebugLog(std::string("No button at ") + HouseAds::ROOT + "/" + path, LogType::Error);
}

}  // namespace

bool HouseAds::CoversScreen() {
  // Both values are static, so the frame of closing still counts as covered if the instance is
  // gone by then.
  if (uncoveredFrame_ == Time::frameCount) return true;
  return current_ && (current_->interstitialShown() || current_->dialogShown());
}

// Finds the parts, binds the buttons and registers this object in three places: current_, the ad
// presenter and the overlay list. OnDestroy has to undo all three, as the overlay's functions hold
// a bare this.
void HouseAds::Awake() {
  GameObject* root = gameObject();
  bannerObj_ = root->FindChild("Banner");
  bannerRect_ = bannerObj_ ? bannerObj_->rectTransform() : nullptr;
  bannerText_ = labelAt(root, "Banner/Text");
  intersObj_ = root->FindChild("Interstitial");
  intersHeadText_ = labelAt(root, "Interstitial/Card/Head");
  intersBodyText_ = labelAt(root, "Interstitial/Card/Body");
  intersCountdownText_ = labelAt(root, "Interstitial/Countdown");
  consentObj_ = root->FindChild("Consent");
  consentTitleText_ = labelAt(root, "Consent/Card/Title");
  consentBodyText_ = labelAt(root, "Consent/Card/Body");
  onClick(root, "Interstitial/CloseBtn", [this] { OnClickInterstitialClose(); });
  onClick(root, "Consent/Card/AcceptBtn", [this] { OnClickConsent(ConsentAnswer::Granted); });
  onClick(root, "Consent/Card/RefuseBtn", [this] { OnClickConsent(ConsentAnswer::Refused); });
  // All three start hidden, because their active state is the only record of what is showing.
  for (GameObject* g : {bannerObj_, intersObj_, consentObj_})
    if (g) g->SetActive(false);
  current_ = this;
  ads::MobileAds::setPresenter(this);
  // The back key closes the interstitial or dismisses the dialog before the screen beneath
  // sees it, and the menus hold still while either is up.
  overlayId_ = Overlays::Add({[this] { return interstitialShown() || dialogShown(); },
                              [this] {
                                // A dialog can open over an interstitial; the first press then
                                // closes the interstitial and the next one the dialog.
                                if (interstitialShown()) OnClickInterstitialClose();
                                else OnClickConsent(ConsentAnswer::Dismissed);
                              }});
}

void HouseAds::OnDestroy() {
  Overlays::Remove(overlayId_);
  // If another instance has registered since, current_ and the presenter belong to it and must
  // stay.
  if (current_ != this) return;
  current_ = nullptr;
  ads::MobileAds::setPresenter(nullptr);
}

bool HouseAds::bannerShown() const { return bannerObj_ && bannerObj_->activeSelf(); }
bool HouseAds::interstitialShown() const { return intersObj_ && intersObj_->activeSelf(); }
bool HouseAds::dialogShown() const { return consentObj_ && consentObj_->activeSelf(); }

void HouseAds::showBanner(const ads::AdSize& size, ads::AdPosition position) {
  if (!bannerObj_) return;
  if (bannerRect_) {
    // Bottom gives 0 and any other position 1. Anchors and pivot share the value, so the banner
    // grows inward from that edge.
    const float bottom = position == ads::AdPosition::Bottom ? 0.0f : 1.0f;
    bannerRect_->anchorMin = {0.0f, bottom};
    bannerRect_->anchorMax = {1.0f, bottom};
    bannerRect_->pivot = {0.5f, bottom};
    bannerRect_->anchoredPosition = {0.0f, 0.0f};
    // With anchors from 0 to 1 across, a width of 0 means the full width of the parent; only the
    // requested height is used.
    bannerRect_->sizeDelta = {0.0f, static_cast<float>(size.height)};
  }
  bannerObj_->SetActive(true);
  // Resumes with the line shown last and restarts its clock, so it gets its full time.
  SetBannerLine(bannerLine_);
}

void HouseAds::hideBanner() {
  if (bannerObj_) bannerObj_->SetActive(false);
}

// On false nothing changes and closed is dropped uncalled. On true it is held until
// OnClickInterstitialClose runs it.
bool HouseAds::showInterstitial(double countdownSeconds, std::function<void()> closed) {
  if (!intersObj_ || interstitialShown() || dialogShown()) return false;
  // The pages take turns 0, 1, 2, 0. The counter moves only past the check above, so a refused
  // call uses up no page.
  const IntersPage& page = kIntersPages[static_cast<size_t>(intersCount_++) % kIntersPages.size()];
  if (intersHeadText_) intersHeadText_->text = page.head;
  if (intersBodyText_) intersBodyText_->text = page.body;
  intersClosed_ = std::move(closed);
  // Kept as a point in time, so Update needs only a subtraction and slow frames do not stretch the
  // countdown.
  intersCloseAt_ = Time::realtimeSinceStartup + countdownSeconds;
  intersObj_->SetActive(true);
  if (intersCountdownText_) intersCountdownText_->text = "CLOSES IN " + std::to_string(static_cast<int>(std::ceil(countdownSeconds)));
  return true;
}

// The button, the back key and the countdown all end here; the guard makes a second call in the
// same closing do nothing.
void HouseAds::OnClickInterstitialClose() {
  if (!interstitialShown()) return;
  intersObj_->SetActive(false);
  uncoveredFrame_ = Time::frameCount;
  // Hidden and moved to a local before the call, so the callback may open another interstitial: it
  // is not refused, and its own callback is not overwritten.
  if (auto done = std::move(intersClosed_)) done();
}

// Refused only while another dialog is up; an interstitial does not prevent it. The answer arrives
// later through OnClickConsent.
bool HouseAds::showConsentForm(Form form, std::function<void(ConsentAnswer)> answered) {
  if (!consentObj_ || dialogShown()) return false;
  const bool privacy = form == Form::PrivacyOptions;
  if (consentTitleText_) consentTitleText_->text = privacy ? "PRIVACY OPTIONS" : "YOUR PRIVACY";
  if (consentBodyText_)
    consentBodyText_->text = privacy ? "CHANGE YOUR CHOICE:\nMAY ZIRKALO SHOW ADS\nCHOSEN WITH YOUR DATA?"
                                     : "ZIRKALO IS FREE WITH ADS.\nMAY WE USE YOUR DATA\nTO CHOOSE THEM?\n\nYOU CAN CHANGE THIS LATER\nUNDER ABOUT.";
  consentAnswered_ = std::move(answered);
  consentObj_->SetActive(true);
  return true;
}

// Accept, refuse and the back key's dismissal share this path. As with the interstitial, the
// dialog is gone before the answer is delivered, so the receiver can open the next form.
void HouseAds::OnClickConsent(ConsentAnswer a) {
  if (!dialogShown()) return;
  consentObj_->SetActive(false);
  uncoveredFrame_ = Time::frameCount;
  if (auto done = std::move(consentAnswered_)) done(a);
}

void HouseAds::SetBannerLine(int i) {
  bannerLine_ = i % static_cast<int>(kBannerLines.size());
  bannerLineSince_ = Time::realtimeSinceStartup;
  if (bannerText_) bannerText_->text = kBannerLines[static_cast<size_t>(bannerLine_)];
}

void HouseAds::Update() {
  // Everything here runs on real time: an ad over a paused game still counts down.
  const double now = Time::realtimeSinceStartup;
  // Advances one line at most per frame, and the clock restarts from now, so a long stall skips no
  // lines.
  if (bannerShown() && now - bannerLineSince_ >= BANNER_LINE_SECONDS) SetBannerLine(bannerLine_ + 1);
  if (interstitialShown()) {
    const double left = intersCloseAt_ - now;
    if (left <= 0.0) {
      OnClickInterstitialClose();
      // The callback may have opened a new interstitial, whose countdown text must not be
      // overwritten with the old remaining time.
      return;
    }
    if (intersCountdownText_)
      intersCountdownText_->text = "CLOSES IN " + std::to_string(static_cast<int>(std::ceil(left)));
  }
}
