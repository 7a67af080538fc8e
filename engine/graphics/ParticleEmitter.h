// ParticleEmitter ("ParticleSystem" in scene files): an eng::ParticleSystem on a scene
// object, following the object's pose and simulated each frame on the game's frame time
// (or the unscaled one, for effects that go on while the game is paused).
//
// Scene settings: "duration", "looping", "playOnAwake", "rate" (per second), "bursts"
// [[time, count], ...], "maxParticles", "lifetime" / "startSpeed" / "startSize" ([min, max]
// or one number), "startColor" (one colour or [colour, colour]), "gravity" [x, y, z],
// "coneAngle", "radius", "space" ("Local" | "World"), "colorOverLife" [[t, colour], ...],
// "sizeOverLife" [[t, size], ...], "texture" (content texture), "additive",
// "unscaledTime", "seed".
#pragma once
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class ParticleEmitter : public Component {
  ZK_COMPONENT(ParticleEmitter)
 public:
  ParticleEmitter();
  ParticleEmitter(const ParticleEmitter& o);

  ParticleSystem system;
  bool playOnAwake = true;
  bool unscaledTime = false;
  std::string textureName = "particle_dot";
  Material material;

  void configure(const nlohmann::json& j) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void Play() { system.play(); }
  void Stop() { system.stop(); }

  std::uint64_t resolvedEpoch = 0;  // of the renderer that resolved material.mainTexture
};

}  // namespace eng
