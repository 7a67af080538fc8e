// ParticleOnPause: keeps the particle effect on its object going in real time, so the menu's
// sparkle and the game-over celebration move on while the game is paused.
#pragma once
#include "engine/scene/Component.h"

namespace eng {
class ParticleEmitter;
}

class ParticleOnPause : public eng::Component {
  ZK_COMPONENT(ParticleOnPause)
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  eng::ParticleEmitter* particles_ = nullptr;
};
