// UIParticles: draws the ParticleEmitter on its own UI object as quads of the UI, so effects
// under a canvas (the result banner's burst, the game-over celebration) sit in the UI's draw
// order: over what is drawn before them, under the screens that come after. Each particle is
// a square of its size (or a strip of `aspect` width to height, like a scrap of confetti),
// turned by its rotation, in the emitter's colour times this graphic's colour and with the
// emitter's texture and blending. It never takes pointer hits.
//
// Scene settings, besides those of every graphic: "aspect" (width / height).
#pragma once
#include "engine/ui/Graphic.h"

namespace eng {

class ParticleEmitter;

class UIParticles : public Graphic {
  ZK_COMPONENT(UIParticles)
 public:
  UIParticles();

  float aspect = 1.0f;

  void configure(const nlohmann::json& j) override;
  UiTexture texture() const override;
  bool hitLocal(glm::vec2) const override { return false; }

 protected:
  void populateMesh(std::vector<UIMeshVertex>& out, float canvasScale) override;

 private:
  // Looked up each time, so a copy of the object draws its own emitter.
  ParticleEmitter* emitter() const;
};

}  // namespace eng
