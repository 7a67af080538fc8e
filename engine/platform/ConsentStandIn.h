// ConsentStandIn: the user-consent service beside the ad stand-in, in the shape of a mobile
// consent SDK: update the consent information, whether ads may be requested, the consent
// status, whether privacy options are required, the consent and privacy-options forms, reset.
// The answer is kept in the preference store under "adsConsent", so it is asked once; the
// region of AdSettings says whether consent is needed at all. The forms are drawn by the
// game's Presenter.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace eng::ads {

struct FormError {
  int code = 0;
  std::string message;
};
using FormCallback = std::function<void(std::optional<FormError>)>;

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, Required, NotRequired };

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

class ConsentInformation {
 public:
  static constexpr const char* PREFS_KEY = "adsConsent";
  // The stored answer: 1 consent given, 2 refused, 3 none needed where the player is.
  enum Stored { GRANTED = 1, REFUSED = 2, NOT_NEEDED = 3 };

  static void Update(const ConsentRequestParameters& parameters, FormCallback done);
  static bool CanRequestAds();
  static ConsentStatus status();
  static PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus();
  static void Reset();
  static std::string statusName(ConsentStatus s);
};

class ConsentForm {
 public:
  // Shows the consent form when the status is Required; `done` runs once it is dismissed
  // (or at once when no form was needed).
  static void LoadAndShowConsentFormIfRequired(FormCallback done);
  static void ShowPrivacyOptionsForm(FormCallback done);
};

}  // namespace eng::ads
