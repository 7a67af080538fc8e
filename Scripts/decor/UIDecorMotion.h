// UIDecorMotion: UI decorations that move: scale that follows the screen transitions every
// frame, a pulse and a rock on real time, and a constant-speed glide of the anchored position.
#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

// Each flagged scale component is 1 − the transition value, every frame (unlike UIAnimator,
// also between transitions).
class UIAnimForObjects : public eng::Component {
  ZK_COMPONENT(UIAnimForObjects)
 public:
  bool animScaleX = false, animScaleY = false, animScaleZ = false;

  void configure(const nlohmann::json& j) override;
  void Start() override;
  void Update() override;

 private:
  void Follow();
};

// Pulses the element's scale by `scaleAmount` and rocks it by `rotateAmount` degrees, on sines
// of real time.
class UIBobAnim : public eng::Component {
  ZK_COMPONENT(UIBobAnim)
 public:
  bool animScale = false, animRotate = false;
  float scaleAmount = 0.2f;
  float scaleSpeed = 5.0f;
  float rotateAmount = 10.0f;
  float rotateSpeed = 5.0f;

  void configure(const nlohmann::json& j) override;
  void Start() override;
  void Update() override;
  float ScaleAt(double realTime) const;
  float AngleAt(double realTime) const;

 private:
  eng::RectTransform* rt_ = nullptr;
};

// Glides the anchored position back and forth over `distanceVal`, centred on its start.
class UIPingPongAnim : public eng::Component {
  ZK_COMPONENT(UIPingPongAnim)
 public:
  bool isFlipped = false, dirX = false, dirY = false;
  float speedVal = 30.0f;
  float distanceVal = 10.0f;

  void configure(const nlohmann::json& j) override;
  void Awake() override;
  void Update() override;
  float OffsetAt(double realTime) const;

 private:
  eng::RectTransform* rt_ = nullptr;
  glm::vec2 start_{0.0f};
};
