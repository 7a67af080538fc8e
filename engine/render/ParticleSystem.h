// ParticleSystem: a CPU particle emitter — bursts, a steady rate and emission over the
// distance the emitter moves, random start values, gravity, colour and size over life —
// simulated by the caller's clock and drawn by the Renderer as billboards (or by the UI as
// quads that also turn). Its random stream is its own, so visual effects never shift the
// game's random numbers.
#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <random>
#include <vector>

namespace eng {

struct FloatRange {
  float min = 1.0f;
  float max = 1.0f;
};

struct ColorRange {
  glm::vec4 a{1.0f};
  glm::vec4 b{1.0f};
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
};

// A value over a particle's life (t 0..1), linear between keys sorted by t.
template <typename T>
struct Keyed {
  struct Key {
    float t;
    T value;
  };
  std::vector<Key> keys;
  T evaluate(float t, T fallback) const;
};

enum class SimulationSpace { Local, World };

struct ParticleSettings {
  float duration = 1.0f;  // length of one emission cycle
  bool looping = false;
  float rateOverTime = 0.0f;  // particles per second
  // Particles per unit the emitter moves, laid along its path (world space only). A move
  // that follows a step at rest starts the path afresh: the emitter was picked up and put
  // down elsewhere (a finger lifted and pressed again), which is no stroke to fill in.
  float rateOverDistance = 0.0f;
  std::vector<ParticleBurst> bursts;
  int maxParticles = 500;
  FloatRange lifetime{1.0f, 1.0f};
  FloatRange startSpeed{5.0f, 5.0f};
  FloatRange startSize{1.0f, 1.0f};
  ColorRange startColor;
  // When set, each particle takes one of these colours at random, times the start colour.
  std::vector<glm::vec4> palette;
  // Degrees about the view axis, and degrees per second (drawn by the UI only).
  FloatRange startRotation{0.0f, 0.0f};
  FloatRange rotationSpeed{0.0f, 0.0f};
  glm::vec3 gravity{0.0f};
  float drag = 0.0f;  // share of its speed a particle loses per second (paper in air)
  // Directions: a cone around the emitter's local +y of this half-angle (180 = any direction),
  // starting within this radius of the emitter.
  float coneAngleDegrees = 25.0f;
  float shapeRadius = 0.0f;
  // When any side is non-zero, particles start anywhere in this box around the emitter
  // instead (confetti over the whole screen).
  glm::vec3 boxSize{0.0f};
  SimulationSpace space = SimulationSpace::World;
  Keyed<glm::vec4> colorOverLife;  // multiplies the start colour
  Keyed<float> sizeOverLife;       // multiplies the start size
};

struct Particle {
  glm::vec3 position{0.0f};  // in the system's simulation space
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  glm::vec4 startColor{1.0f};
  float rotation = 0.0f;  // radians
  float spin = 0.0f;      // radians per second
};

class ParticleSystem {
 public:
  explicit ParticleSystem(ParticleSettings settings = {}, std::uint32_t seed = 1);

  ParticleSettings settings;
  // The emitter's place in the world; local-space particles follow it as it moves.
  glm::mat4 transform{1.0f};

  // Starts a new emission cycle unless one is running; live particles stay.
  void play();
  void stop();  // no more emission; live particles finish their lives
  // Clears every particle and plays from the start of the cycle.
  void restart();
  void clear();
  void emit(int count);
  void simulate(float dt);

  bool isPlaying() const { return playing_; }
  // True while emitting or while any particle is still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // The particle's world position, current colour and size.
  glm::vec3 worldPosition(const Particle& p) const;
  glm::vec4 color(const Particle& p) const;
  float size(const Particle& p) const;

 private:
  float random(const FloatRange& r);
  glm::vec3 randomDirection();
  glm::vec3 randomStart();
  void emitBursts(float from, float to);
  // One particle from an emitter whose origin is at `origin` (world space) or at the
  // emitter (local space), already `age` seconds old.
  void emitOne(const glm::vec3& origin, float age);
  // Lays the particles of the distance the emitter moved in a step of `dt`.
  void emitAlongPath(float dt);

  std::vector<Particle> particles_;
  std::minstd_rand rng_;
  float time_ = 0.0f;
  float rateAccumulator_ = 0.0f;
  float distanceAccumulator_ = 0.0f;
  glm::vec3 lastOrigin_{0.0f};
  bool movedLastStep_ = false;
  bool playing_ = false;
};

}  // namespace eng
