// DecorMotion: the scene decorations that move on real time, so they keep moving while the
// game is paused: a sine bob, a constant-speed glide back and forth, and a steady spin.
#pragma once
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

// Swings the object's local position over `distanceVal` around where it started, on a sine of
// real time × `speedVal`, along each flagged axis.
class BobAnimObjects : public eng::Component {
  ZK_COMPONENT(BobAnimObjects)
 public:
  bool isFlipped = false, xVal = false, yVal = false, zVal = false;
  float speedVal = 30.0f;
  float distanceVal = 10.0f;

  void configure(const nlohmann::json& j) override;
  void Awake() override;
  void Update() override;
  // The offset from the start along a flagged axis at this real time.
  float OffsetAt(double realTime) const;

 private:
  glm::vec3 start_{0.0f};
};

// Glides the object's local position back and forth over `distance`, centred on its start,
// at constant speed, along each flagged axis.
class PingPongAnimObjects : public eng::Component {
  ZK_COMPONENT(PingPongAnimObjects)
 public:
  bool isFlipped = false, x = false, y = false, z = false;
  float speed = 30.0f;
  float distance = 10.0f;

  void configure(const nlohmann::json& j) override;
  void Awake() override;
  void Update() override;
  float OffsetAt(double realTime) const;

 private:
  glm::vec3 start_{0.0f};
};

// Turns the object about its own axes by `rotationDir` degrees per real second; with
// `bAnimScale` its x and y scale also pulse by a fifth.
class RotateObject : public eng::Component {
  ZK_COMPONENT(RotateObject)
 public:
  glm::vec3 rotationDir{0.0f};
  bool bAnimScale = false;

  void configure(const nlohmann::json& j) override;
  void Update() override;
  static float ScaleAt(double realTime);
};
