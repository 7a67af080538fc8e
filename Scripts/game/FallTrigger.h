// FallTrigger: the pin deck volume; a pin whose collider leaves it has fallen.
#pragma once
#include "engine/scene/Component.h"

class MainScript;

class FallTrigger : public eng::Component {
  ZK_COMPONENT(FallTrigger)
 public:
  MainScript* mainScriptComp = nullptr;
  void Start() override;
  void OnTriggerExit(eng::Collider* other) override;
};
