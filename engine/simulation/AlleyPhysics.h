// AlleyPhysics: builds the alley's physics from the tuning file (assets/tuning/alley.json), so
// the scene carries no physics numbers. On its object ("Collisions") it makes one static child
// per part of the lane, gutters, kickbacks and pit; it gives the trigger objects their volumes,
// the ball and the pin template their tuned bodies, the pin template its marker points and
// drawn mesh offset, and the pin spots their places.
//
// Scene-file settings (object paths; the defaults are the game's names):
//   "ball": "Ball", "pinTemplate": "PinPrefab", "pinMesh": "pinMesh" (child of the template),
//   "pinSpots": "PinPositions" (children "0".."9"), "pinDeckTrigger": "PinDeckTrigger",
//   "endTrigger": "EndTrigger", "gutterTrigger": "GutterballTrigger",
//   "pinShadowTrigger": "Collisions/PinShadowTrigger"
#pragma once
#include <string>

#include "engine/physics/AlleyBuilder.h"
#include "engine/physics/AlleyTuning.h"
#include "engine/scene/Component.h"

namespace eng {

class AlleyPhysics : public Component {
  ZK_COMPONENT(AlleyPhysics)
 public:
  std::string ball = "Ball";
  std::string pinTemplate = "PinPrefab";
  std::string pinMesh = "pinMesh";
  std::string pinSpots = "PinPositions";
  std::string pinDeckTrigger = "PinDeckTrigger";
  std::string endTrigger = "EndTrigger";
  std::string gutterTrigger = "GutterballTrigger";
  std::string pinShadowTrigger = "Collisions/PinShadowTrigger";

  phys::AlleyTuning tuning;

  void configure(const nlohmann::json& settings) override;
  void Awake() override;

 private:
  void buildStatics(const phys::AlleyLayout& layout);
  void buildTriggers(const phys::AlleyLayout& layout);
  void tuneBall(const phys::AlleyLayout& layout);
  void tunePinTemplate(const phys::AlleyLayout& layout);
  void placePinSpots();
};

}  // namespace eng
