// ParticleSystem: emission, simulation and per-particle values over life.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace eng {

// Advances particles by the caller's time step: simulate ages and moves the live ones, drops the
// expired, then emits along the emitter's path and from bursts and the steady rate. Each of these
// ends in emitOne, which enforces the cap and draws the start values from one random stream, so
// the order of draws shapes the result for a given seed. simulate emits only after play, while
// emit works at any time. color and size scale a particle's start values by evaluate at age /
// lifetime, which interpolates between sorted keys and holds the end values outside them.
template <typename T>
T Keyed<T>::evaluate(float t, T fallback) const {
  if (keys.empty()) return fallback;
  if (t <= keys.front().t) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    // Keys 0 -> 1 and 1 -> 0 give 0.75 at t = 0.25. Two keys with the same t make a step: at that
    // t the first one's value holds, and just past it the second's takes over.
    if (t <= keys[i].t) {
      const float span = keys[i].t - keys[i - 1].t;
      const float f = span > 0.0f ? (t - keys[i - 1].t) / span : 1.0f;
      return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
    }
  }
  return keys.back().value;
}

// The body of evaluate lives in this source file, so other files can link only against the types
// instantiated here.
template struct Keyed<float>;
template struct Keyed<glm::vec4>;

// A multiplicative generator cannot run from state 0, so seed 0 becomes 1 and gives the same
// stream as seed 1.
ParticleSystem::ParticleSystem(ParticleSettings s, std::uint32_t seed)
    : settings(std::move(s)), rng_(seed == 0 ? 1u : seed) {}

void ParticleSystem::play() {
  if (playing_) return;
  // Room for as many as the cap allows, once: emitting mid-effect never allocates.
  particles_.reserve(static_cast<std::size_t>(std::max(settings.maxParticles, 0)));
  playing_ = true;
  time_ = 0.0f;
  rateAccumulator_ = 0.0f;
  distanceAccumulator_ = 0.0f;
  // The path is measured from the transform as it is now, and the bursts at time 0 start there
  // too, so place the emitter before calling play.
  lastOrigin_ = glm::vec3(transform[3]);
  movedLastStep_ = false;
  // A burst at time 0 shows on the very first frame, not one simulate later.
  emitBursts(-1.0f, 0.0f);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::restart() {
  clear();
  // play returns at once while playing_ is set, so it has to be cleared first.
  playing_ = false;
  play();
}

float ParticleSystem::random(const FloatRange& r) {
  const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
  return r.min + (r.max - r.min) * u;
}

glm::vec3 ParticleSystem::randomDirection() {
  // Uniform over the spherical cap of the cone around +y.
  const float half = glm::radians(std::clamp(settings.coneAngleDegrees, 0.0f, 180.0f));
  // Equal steps in y cover equal areas of a sphere, so an even y gives an even spread. A
  // half-angle of 60 degrees draws y from 0.5 to 1, and 180 draws it from -1 to 1.
  const float cosMin = std::cos(half);
  const float y = random({cosMin, 1.0f});
  const float phi = random({0.0f, glm::two_pi<float>()});
  const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
  return {r * std::cos(phi), y, r * std::sin(phi)};
}

glm::vec3 ParticleSystem::randomStart() {
  const glm::vec3& box = settings.boxSize;
  if (box.x != 0.0f || box.y != 0.0f || box.z != 0.0f)
    return {random({-0.5f, 0.5f}) * box.x, random({-0.5f, 0.5f}) * box.y, random({-0.5f, 0.5f}) * box.z};
  return randomDirection() * random({0.0f, settings.shapeRadius});
}

void ParticleSystem::emitOne(const glm::vec3& origin, float age) {
  // At the cap the new particle is dropped rather than replacing an old one, and no random numbers
  // are used up.
  if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
  Particle p;
  const glm::vec3 dir = randomDirection();
  p.position = randomStart();
  p.velocity = dir * random(settings.startSpeed);
  if (settings.space == SimulationSpace::World) {
    // The 3x3 part turns and scales but does not move; the place comes from origin, which
    // emitAlongPath sets to points behind the emitter. Local particles skip this and meet the
    // transform in worldPosition.
    const glm::mat3 turn(transform);
    p.position = origin + turn * p.position;
    p.velocity = turn * p.velocity;
  }
  p.age = age;
  // Kept above zero because color and size divide by it.
  p.lifetime = std::max(1e-3f, random(settings.lifetime));
  p.startSize = random(settings.startSize);
  const float mix = random({0.0f, 1.0f});
  p.startColor = settings.startColor.a + (settings.startColor.b - settings.startColor.a) * mix;
  if (!settings.palette.empty()) {
    const auto n = settings.palette.size();
    const auto pick = static_cast<std::size_t>(random({0.0f, 1.0f}) * static_cast<float>(n));
    // With 4 colours a draw of 0.6 gives 2.4 and picks index 2. The min covers a draw that rounds
    // up to 1, which would index past the end.
    p.startColor *= settings.palette[std::min(n - 1, pick)];
  }
  p.rotation = glm::radians(random(settings.startRotation));
  p.spin = glm::radians(random(settings.rotationSpeed));
  particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
  const glm::vec3 origin(transform[3]);
  for (int i = 0; i < count; ++i) emitOne(origin, 0.0f);
}

void ParticleSystem::emitAlongPath(float dt) {
  const glm::vec3 here(transform[3]);
  const glm::vec3 path = here - lastOrigin_;
  // Updated ahead of the early returns, so distance covered while nothing is laid is not filled in
  // later.
  lastOrigin_ = here;
  const float length = glm::length(path);
  const bool stroke = length > 0.0f && movedLastStep_;
  movedLastStep_ = length > 0.0f;
  if (settings.rateOverDistance <= 0.0f || settings.space != SimulationSpace::World) return;
  if (!stroke) {
    distanceAccumulator_ = 0.0f;
    return;
  }
  distanceAccumulator_ += length * settings.rateOverDistance;
  const int n = static_cast<int>(distanceAccumulator_);
  distanceAccumulator_ -= static_cast<float>(n);
  // Back from here along the path, one spacing apart, each as old as the time since the
  // emitter passed it, so a fast stroke fades as smoothly as a slow one.
  const float spacing = 1.0f / settings.rateOverDistance;
  for (int i = 0; i < n; ++i) {
    // The remainder is the distance since the newest particle, in spacings. At 2 per unit, a move
    // of 1.25 from an empty accumulator gives 2.5: two particles and 0.5 left, placed at 0.2 and
    // 0.6 of the way back.
    const float back = std::min(1.0f, (distanceAccumulator_ + static_cast<float>(i)) * spacing / length);
    emitOne(here - path * back, dt * back);
  }
}

void ParticleSystem::emitBursts(float from, float to) {
  for (const auto& b : settings.bursts)
    if (b.time > from && b.time <= to) emit(b.count);
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0.0f) return;
  // A drag of 2 over 0.1 s keeps 0.8 of the velocity. Without the clamp, a long step would reverse
  // it.
  const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep + settings.gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  // Expired particles go before emission, which frees their room under the cap.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  emitAlongPath(dt);
  const float duration = std::max(settings.duration, 1e-3f);
  float remaining = dt;
  // Walk the cycle in pieces so a long step that wraps a looping cycle still fires its bursts.
  while (remaining > 0.0f && playing_) {
    // Stops at the cycle's end: with duration 1, time_ 0.8 and dt 0.5, a looping system runs 0.2,
    // wraps to 0, then runs 0.3.
    const float step = std::min(remaining, duration - time_);
    emitBursts(time_, time_ + step);
    rateAccumulator_ += settings.rateOverTime * step;
    const int n = static_cast<int>(rateAccumulator_);
    rateAccumulator_ -= static_cast<float>(n);
    emit(n);
    time_ += step;
    remaining -= step;
    if (time_ >= duration) {
      if (settings.looping) {
        time_ = 0.0f;
        // The next piece starts just after 0, so bursts at time 0 have to be fired here.
        emitBursts(-1.0f, 0.0f);
      } else {
        playing_ = false;
      }
    }
  }
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
  if (settings.space == SimulationSpace::World) return p.position;
  return glm::vec3(transform * glm::vec4(p.position, 1.0f));
}

glm::vec4 ParticleSystem::color(const Particle& p) const {
  return p.startColor * settings.colorOverLife.evaluate(p.age / p.lifetime, glm::vec4(1.0f));
}

float ParticleSystem::size(const Particle& p) const {
  return p.startSize * settings.sizeOverLife.evaluate(p.age / p.lifetime, 1.0f);
}

}  // namespace eng
