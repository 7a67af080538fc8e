// Skybox: the gradient sky a camera clears to. On a camera's object it is that camera's sky;
// a camera without one uses the scene's sky (RenderSettings), else the renderer's default.
//
// Scene settings: "top", "horizon", "bottom" ("#RRGGBBAA"), "exponent" (how fast the
// horizon colour gives way above and below).
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class Camera;

class Skybox : public Component {
  ZK_COMPONENT(Skybox)
 public:
  SkyGradient sky;
  void configure(const nlohmann::json& j) override;

  // The sky `camera` draws: its own Skybox when enabled, else the scene's.
  static SkyGradient skyFor(const Camera& camera);
};

// Reads the gradient's keys into `sky`, keeping what is missing.
void readSky(const nlohmann::json& j, SkyGradient& sky);

}  // namespace eng
