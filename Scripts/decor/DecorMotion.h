// DecorMotion: the scene decorations that move on real time, so they keep moving while the
// game is paused: a sine bob, a constant-speed glide back and forth, and a steady spin.
#pragma once
#include <glm/vec3.hpp>
#include <glm/vector_relational.hpp>

#include "engine/scene/Component.h"

// Moves the object's local position from where it started by an offset of real time, along
// each axis the component flags.
class LocalOffsetMotion : public eng::Component {
 public:
  void Awake() override;
  void Update() override;
  // The offset from the start along a flagged axis at this real time.
  virtual float OffsetAt(double realTime) const = 0;

 protected:
  virtual glm::bvec3 Axes() const = 0;

 private:
  glm::vec3 start_{0.0f};
};

// Swings over `distanceVal` around the start, on a sine of real time × `speedVal`.
class BobAnimObjects : public LocalOffsetMotion {
  ZK_COMPONENT(BobAnimObjects)
 public:
  bool isFlipped = false, xVal = false, yVal = false, zVal = false;
  float speedVal = 30.0f;
  float distanceVal = 10.0f;

  void configure(const nlohmann::json& j) override;
  float OffsetAt(double realTime) const override;

 protected:
  glm::bvec3 Axes() const override { return {xVal, yVal, zVal}; }
};

// Glides back and forth over `distance`, centred on the start, at constant speed.
class PingPongAnimObjects : public LocalOffsetMotion {
  ZK_COMPONENT(PingPongAnimObjects)
 public:
  bool isFlipped = false, x = false, y = false, z = false;
  float speed = 30.0f;
  float distance = 10.0f;

  void configure(const nlohmann::json& j) override;
  float OffsetAt(double realTime) const override;

 protected:
  glm::bvec3 Axes() const override { return {x, y, z}; }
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
