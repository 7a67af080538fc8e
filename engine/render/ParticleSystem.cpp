// ParticleSystem: emission, simulation and per-particle values over life.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace eng {

template <typename T>
T Keyed<T>::evaluate(float t, T fallback) const {
  if (keys.empty()) return fallback;
  if (t <= keys.front().t) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].t) {
      const float span = keys[i].t - keys[i - 1].t;
      const float f = span > 0.0f ? (t - keys[i - 1].t) / span : 1.0f;
      return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
    }
  }
  return keys.back().value;
}

template struct Keyed<float>;
template struct Keyed<glm::vec4>;

ParticleSystem::ParticleSystem(ParticleSettings s, std::uint32_t seed)
    : settings(std::move(s)), rng_(seed == 0 ? 1u : seed) {}

void ParticleSystem::play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0.0f;
  rateAccumulator_ = 0.0f;
  // A burst at time 0 shows on the very first frame, not one simulate later.
  emitBursts(-1.0f, 0.0f);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::restart() {
  clear();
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
  const float cosMin = std::cos(half);
  const float y = random({cosMin, 1.0f});
  const float phi = random({0.0f, glm::two_pi<float>()});
  const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
  return {r * std::cos(phi), y, r * std::sin(phi)};
}

void ParticleSystem::emit(int count) {
  const bool world = settings.space == SimulationSpace::World;
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    Particle p;
    const glm::vec3 dir = randomDirection();
    glm::vec3 pos = randomDirection() * random({0.0f, settings.shapeRadius});
    glm::vec3 vel = dir * random(settings.startSpeed);
    if (world) {
      pos = glm::vec3(transform * glm::vec4(pos, 1.0f));
      vel = glm::vec3(transform * glm::vec4(vel, 0.0f));
    }
    p.position = pos;
    p.velocity = vel;
    p.lifetime = std::max(1e-3f, random(settings.lifetime));
    p.startSize = random(settings.startSize);
    const float mix = random({0.0f, 1.0f});
    p.startColor = settings.startColor.a + (settings.startColor.b - settings.startColor.a) * mix;
    particles_.push_back(p);
  }
}

void ParticleSystem::emitBursts(float from, float to) {
  for (const auto& b : settings.bursts)
    if (b.time > from && b.time <= to) emit(b.count);
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0.0f) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  const float duration = std::max(settings.duration, 1e-3f);
  float remaining = dt;
  // Walk the cycle in pieces so a long step that wraps a looping cycle still fires its bursts.
  while (remaining > 0.0f && playing_) {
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
