// BallScript: the ball's physics events, handed to the game controller.
#pragma once
#include "engine/scene/Component.h"

class MainScript;

class BallScript : public eng::Component {
  ZK_COMPONENT(BallScript)
 public:
  MainScript* mSC = nullptr;
  void Start() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider* other) override;
};
