// ConsentStandIn: consent kept in the preference store, asked through the game's forms.
#include "engine/platform/ConsentStandIn.h"

#include "engine/core/Log.h"
#include "engine/platform/AdStandIn.h"
#include "engine/platform/Prefs.h"

namespace eng::ads {
namespace {

// Answers consent questions from two pieces of state: the stored answer, which outlasts a launch,
// and a flag saying that this launch has updated its information. Update() sets the flag and fits
// the stored value to the region; the forms then ask the player through the Presenter and store
// the answer. Update() has to finish before the consent form can appear, because without a stored
// answer the status stays Unknown until then.
bool regionAsks() { return MobileAds::settings().region != "other"; }
int stored() { return Prefs::getInt(ConsentInformation::PREFS_KEY, 0); }

void ask(Presenter::Form form, FormCallback done) {
  Presenter* p = MobileAds::presenter();
  auto answered = [done](Presenter::ConsentAnswer a) {
    // The answer is stored before done runs, so the callback already sees it in CanRequestAds(). A
    // dismissal stores nothing: an earlier answer stands, and without one the form can be asked
    // again.
    if (a == Presenter::ConsentAnswer::Granted) Prefs::setInt(ConsentInformation::PREFS_KEY, ConsentInformation::GRANTED);
    else if (a == Presenter::ConsentAnswer::Refused) Prefs::setInt(ConsentInformation::PREFS_KEY, ConsentInformation::REFUSED);
    done(std::nullopt);
  };
  if (!p || !p->showConsentForm(form, answered)) done(FormError{2, "No form can be shown"});
}

}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters&, FormCallback done) {
  MobileAds::later([done = std::move(done)] {
    if (MobileAds::settings().consentUpdateFails) {
      done(FormError{1, "The consent information could not be reached"});
      return;
    }
    MobileAds::consentUpdated() = true;
    // This overwrites a grant or refusal too, so a player who returns to a region that asks is
    // asked afresh.
    if (!regionAsks()) Prefs::setInt(PREFS_KEY, NOT_NEEDED);
    else if (stored() == NOT_NEEDED) Prefs::deleteKey(PREFS_KEY);  // the player has moved into a region that asks
    done(std::nullopt);
  });
}

// Reads the store alone, so consent from an earlier launch counts before Update() has replied or
// when it fails.
bool ConsentInformation::CanRequestAds() { return stored() == GRANTED || stored() == NOT_NEEDED; }

ConsentStatus ConsentInformation::status() {
  const int s = stored();
  if (s == NOT_NEEDED) return ConsentStatus::NotRequired;
  if (s == GRANTED || s == REFUSED) return ConsentStatus::Obtained;
  if (!MobileAds::consentUpdated()) return ConsentStatus::Unknown;
  return regionAsks() ? ConsentStatus::Required : ConsentStatus::NotRequired;
}

PrivacyOptionsRequirementStatus ConsentInformation::privacyOptionsRequirementStatus() {
  // The region is tested before the stored answer, so a grant kept in a region that doesn't ask
  // gives NotRequired here while status() says Obtained.
  if (!regionAsks() || stored() == NOT_NEEDED) return PrivacyOptionsRequirementStatus::NotRequired;
  if (MobileAds::consentUpdated() || stored() == GRANTED || stored() == REFUSED)
    return PrivacyOptionsRequirementStatus::Required;
  return PrivacyOptionsRequirementStatus::Unknown;
}

void ConsentInformation::Reset() {
  Prefs::deleteKey(PREFS_KEY);
  MobileAds::consentUpdated() = false;
}

std::string ConsentInformation::statusName(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Obtained: return "Obtained";
    default: return "Unknown";
  }
}

void ConsentForm::LoadAndShowConsentFormIfRequired(FormCallback done) {
  // Unknown also ends here, with no form and no error.
  if (ConsentInformation::status() != ConsentStatus::Required) {
    done(std::nullopt);
    return;
  }
  ask(Presenter::Form::Consent, std::move(done));
}

void ConsentForm::ShowPrivacyOptionsForm(FormCallback done) {
  if (ConsentInformation::privacyOptionsRequirementStatus() != PrivacyOptionsRequirementStatus::Required) {
    done(FormError{3, "Privacy options are not required"});
    return;
  }
  ask(Presenter::Form::PrivacyOptions, std::move(done));
}

}  // namespace eng::ads
