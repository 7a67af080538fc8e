// ParticleEmitter ("ParticleSystem" in scene files): an eng::ParticleSystem on a scene
// object, following the object's pose and simulated each frame on the game's frame time
// (or the unscaled one, for effects that go on while the game is paused), until a caller
// takes its clock over with Simulate.
//
// The cameras draw it as billboards by its object's layer. On a UI rectangle it lives in the
// rectangle's own units instead (origin at the pivot, +y up the screen) and a UIParticles
// graphic on the same object draws it in the UI's own order; the cameras leave it alone.
//
// Scene settings: "duration", "looping", "playOnAwake", "rate" (per second),
// "rateOverDistance" (per unit moved), "bursts" [[time, count], ...], "maxParticles",
// "lifetime" / "startSpeed" / "startSize" / "startRotation" / "rotationSpeed" ([min, max]
// or one number), "startColor" (one colour or [colour, colour]), "palette" [colour, ...],
// "gravity" [x, y, z], "drag" (per second), "coneAngle", "radius", "box" [x, y, z],
// "space" ("Local" | "World"), "colorOverLife" [[t, colour], ...], "sizeOverLife"
// [[t, size], ...], "texture" (content texture), "additive", "depthTest" (off: drawn over
// the scene, as a finger's trail is), "unscaledTime", "seed".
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
  // Advances the system by `dt` now, from a fresh start when `restart`. From then on the
  // caller owns its clock: Update only keeps it on the object (a game engine's Simulate
  // pauses the system the same way).
  void Simulate(float dt, bool restart);
  // Whether the UI draws it (it sits on a UI rectangle).
  bool inUi() const;

  std::uint64_t resolvedEpoch = 0;  // of the renderer that resolved material.mainTexture

 private:
  void followObject();

  bool simulatedByCaller_ = false;
};

}  // namespace eng
