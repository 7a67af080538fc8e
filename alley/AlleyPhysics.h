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
#include <vector>

#include "alley/AlleyBuilder.h"
#include "alley/AlleyTuning.h"
#include "engine/scene/Component.h"

namespace alley {

class AlleyPhysics : public eng::Component {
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

  AlleyTuning tuning;

  void configure(const nlohmann::json& settings) override;
  void Awake() override;
  // Reads the chosen lane's tuning and gives it to the pair materials, the ball, the pin
  // template and its copies `pins` (between steps).
  void applyLane(const std::vector<eng::GameObject*>& pins);

 private:
  void buildStatics(const AlleyLayout& layout);
  void buildTriggers(const AlleyLayout& layout);
  void tuneBall(const AlleyLayout& layout);
  void tunePinTemplate(const AlleyLayout& layout);
  void tunePin(eng::GameObject* pin, const AlleyLayout& layout);
  void placePinSpots();
};

}  // namespace alley
