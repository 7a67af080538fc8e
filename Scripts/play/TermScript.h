// TermScript: the throw-result banner on "Canvas/A/InGame/TermDisplayParent/TermDisplay":
// a term's sprite and a text line that grow in with a springy bounce, rest and shrink away.
#pragma once
#include <array>
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class ParticleEmitter;
class RectTransform;
class Text;
class UIImage;
}  // namespace eng

enum class TERM { GUTTERBALL = 0, SPARE, STRIKE, DOUBLE, TURKEY, BAGGER, NONE };

// The banner's word for a term ("" for NONE).
const char* termName(TERM term);

class TermScript : public eng::Component {
  ZK_COMPONENT(TermScript)
 public:
  static constexpr float BOUNCE_ACCEL = 0.6f;
  static constexpr float BOUNCE_CONVERT = 0.4f;

  eng::RectTransform* rectTransformComp = nullptr;
  eng::UIImage* uiImage = nullptr;
  eng::Text* termText = nullptr;
  // "ParticleParent/Particle" beside the banner: the burst that cheers a good throw.
  eng::ParticleEmitter* particleObjSystem = nullptr;
  // One sprite per term, by TERM value; a scene may name its own.
  std::array<std::string, 6> termsTextures{"banner0", "banner1", "banner2", "banner3", "banner4", "banner5"};
  int bounceEnd = 1;
  float bounceActualSize = 0.0f;
  float bounceSizeAdd = 0.01f;

  void configure(const nlohmann::json& settings) override;
  void Awake() override;
  void Show(TERM termToShow, const std::string& baggerStr);
  void DoBounce(int sizeEnd);
  void BounceInvoke();
  void ZoomOutInvoke();
  void CancelInvokes();

 private:
  void SetScale(float s);
};
