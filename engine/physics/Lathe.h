// Lathe: a solid of revolution about +y given by its profile (height, radius) — the pin. Gives
// its mass properties and a convex hull for the collider, both about the centre of mass.
#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace eng::phys {

struct LatheProfilePoint {
  float y = 0.0f;
  float r = 0.0f;
};

struct LatheMass {
  float volume = 0.0f;
  float centreY = 0.0f;  // height of the centre of mass above the profile's y = 0
  // Principal moments about the centre of mass for the given mass: x and z are equal.
  glm::vec3 inertia{0.0f};
};

// Uniform density; the profile must rise in y. A degenerate profile gives zero volume.
LatheMass latheMass(const std::vector<LatheProfilePoint>& profile, float mass);

// Hull points in the centre-of-mass frame: rings of `segments` points on the profile's convex
// outline (the neck is hollow in a hull anyway), drawn in by `margin` so the collision surface
// (points + margin) matches the profile. Apex rings of radius 0 become single points.
std::vector<glm::vec3> latheHullPoints(const std::vector<LatheProfilePoint>& profile,
                                       float centreY, int segments, float margin);

}  // namespace eng::phys
