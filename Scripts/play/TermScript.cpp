// TermScript: showing the banner and its bounce-in and shrink-out steps on repeating calls.
#include "Scripts/play/TermScript.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "Scripts/_Common/OVUtils.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace eng;

// Grows the result banner in, lets it rest and shrinks it away, with no per-frame update:
// repeating invokes do the timing. Show wakes the object, clears what an earlier banner left
// behind, fills in text and sprite and calls DoBounce. BounceInvoke then drives the scale towards
// bounceEnd until its steps die out and hands over to ZoomOutInvoke, which switches the object
// off. The steps share bounceActualSize, so the two invokes must not run together.
const char* termName(TERM term) {
  static constexpr std::array<const char*, 7> kNames{"GUTTERBALL", "SPARE", "STRIKE", "DOUBLE", "TURKEY", "BAGGER", ""};
  const auto i = static_cast<std::size_t>(term);
  return i < kNames.size() ? kNames[i] : "";
}

void TermScript::configure(const nlohmann::json& settings) {
  const auto it = settings.find("termsTextures");
  if (it == settings.end() || !it->is_array()) return;
  // Entries past the array's end are ignored, and one that is not a string leaves that term's
  // default sprite name in place.
  for (std::size_t i = 0; i < termsTextures.size() && i < it->size(); ++i)
    if ((*it)[i].is_string()) termsTextures[i] = (*it)[i].get<std::string>();
}

void TermScript::Awake() {
  rectTransformComp = rectTransform();
  uiImage = gameObject()->GetComponent<UIImage>();
  if (GameObject* t = gameObject()->FindChild("TermText")) termText = t->GetComponent<Text>();
  if (termText) termText->text = "";
  else OVUtils::DebugLog("The banner has no TermText label", LogType::Error);
  if (Transform* parent = transform().parent())
    if (GameObject* p = parent->gameObject()->FindChild("ParticleParent/Particle"))
      particleObjSystem = p->GetComponent<ParticleEmitter>();
  if (!particleObjSystem) OVUtils::DebugLog("The banner has no ParticleParent/Particle effect", LogType::Error);
  SetScale(0.0f);
}

void TermScript::Show(TERM termToShow, const std::string& baggerStr) {
  // Activated first: a banner never shown yet sets itself up on its first activation.
  gameObject()->SetActive(true);
  // A banner shown while the last one is still shrinking would otherwise be shrunk and switched
  // off by the old ZoomOutInvoke.
  CancelInvokes();
  bounceActualSize = 0.0f;
  SetScale(0.0f);
  if (termText) termText->text = baggerStr;
  if (uiImage) {
    // NONE has the value 6, one past the last of the six sprites, so it must not reach the lookup
    // below; the text line still shows.
    if (termToShow == TERM::NONE) {
      uiImage->setEnabled(false);
    } else {
      uiImage->sprite = termsTextures[static_cast<std::size_t>(termToShow)];
      uiImage->SetNativeSize();
      uiImage->setEnabled(true);
    }
  }
  DoBounce(1);
  if (particleObjSystem && termToShow != TERM::GUTTERBALL && termToShow != TERM::NONE) particleObjSystem->Play();
}

void TermScript::DoBounce(int sizeEnd) {
  CancelInvoke("BounceInvoke");
  bounceEnd = sizeEnd;
  bounceActualSize = 0.0f;
  bounceSizeAdd = 0.01f;
  InvokeRepeating("BounceInvoke", 0.2, 0.025, [this] { BounceInvoke(); });
}

void TermScript::BounceInvoke() {
  // Part of the last step carries on and part of the remaining distance is added. Towards 1 the
  // first step is 0.01 * 0.6 + 1 * 0.4 = 0.406, the second about 0.481 (size 0.887), the third
  // about 0.334 (size 1.221), which is the overshoot that makes it spring back.
  const float step = bounceSizeAdd * BOUNCE_ACCEL + (static_cast<float>(bounceEnd) - bounceActualSize) * BOUNCE_CONVERT;
  bounceActualSize += step;
  bounceSizeAdd = step;
  SetScale(bounceActualSize);
  if (std::fabs(bounceSizeAdd) < 0.0001f) {
    CancelInvoke("BounceInvoke");
    InvokeRepeating("ZoomOutInvoke", 1.0, 0.025, [this] { ZoomOutInvoke(); });
  }
}

void TermScript::ZoomOutInvoke() {
  // From a size of about 1 the seventh call goes below zero; the size is then clamped so that the
  // scale never turns negative and mirrors the banner.
  bounceActualSize -= 0.15f;
  if (bounceActualSize < 0.0f) {
    bounceActualSize = 0.0f;
    CancelInvoke("ZoomOutInvoke");
    gameObject()->SetActive(false);
  }
  SetScale(bounceActualSize);
}

void TermScript::CancelInvokes() {
  CancelInvoke("BounceInvoke");
  CancelInvoke("ZoomOutInvoke");
}

void TermScript::SetScale(float s) { transform().localScale = glm::vec3(s, s, 1.0f); }
