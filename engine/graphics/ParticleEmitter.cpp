// ParticleEmitter: scene settings, the per-frame simulation and the live list.
#include "engine/graphics/ParticleEmitter.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/graphics/Registry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiJson.h"

namespace eng {
namespace {

// A single number fills both ends, so 2 gives min 2 and max 2, while [1, 3] gives min 1 and max 3.
// A missing key leaves `out` as it was; any other shape is reported and leaves it too.
void readRange(const nlohmann::json& j, const char* key, FloatRange& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_number()) {
    out.min = out.max = it->get<float>();
  } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  } else {
    uijson::badKey(key, it->dump());
  }
}

// One colour for both ends, or [a, b].
void readColorRange(const nlohmann::json& j, const char* key, ColorRange& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // Two elements mean a pair only when the first is not a number; an array that starts with a
  // number goes whole to readColor as one colour.
  if (it->is_array() && it->size() == 2 && !(*it)[0].is_number()) {
    // readColor looks its value up by key, so each end is wrapped in a small object of its own.
    const nlohmann::json a{{"c", (*it)[0]}}, b{{"c", (*it)[1]}};
    uijson::readColor(a, "c", out.a);
    uijson::readColor(b, "c", out.b);
  } else {
    uijson::readColor(j, key, out.a);
    out.b = out.a;
  }
}

void readVec3(const nlohmann::json& j, const char* key, glm::vec3& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number())
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  else
    uijson::badKey(key, it->dump());
}

void readPalette(const nlohmann::json& j, const char* key, std::vector<glm::vec4>& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // A key that is present replaces the whole palette, so a value that is not an array leaves it
  // empty.
  out.clear();
  if (!it->is_array()) {
    uijson::badKey(key, it->dump());
    return;
  }
  for (const auto& c : *it) {
    glm::vec4 v{1.0f};
    uijson::readColor(nlohmann::json{{"c", c}}, "c", v);
    out.push_back(v);
  }
}

// Rebuilds a curve from [time, value] pairs. Each value is wrapped under "v" so that `readValue`
// can use the ordinary keyed readers. A malformed pair is reported and skipped, and the rest stay
// in file order, as nothing sorts them here.
template <typename T, typename ReadValue>
void readKeys(const nlohmann::json& j, const char* key, Keyed<T>& out, ReadValue readValue) {
  auto it = j.find(key);
  if (it == j.end()) return;
  out.keys.clear();
  for (const auto& k : *it) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
      uijson::badKey(key, k.dump());
      continue;
    }
    T v{};
    readValue(nlohmann::json{{"v", k[1]}}, v);
    out.keys.push_back({k[0].get<float>(), v});
  }
}

}  // namespace

// configure later changes only the blend and the depth test of this material, so the shader and
// the depth-write setting chosen here stay in force.
ParticleEmitter::ParticleEmitter() {
  material.shader = ShaderKind::UnlitTransparent;
  material.blend = BlendMode::Alpha;
  material.depthWrite = false;
}

// A copy simulates on its own from an empty start, with its own handles.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& o)
    : Component(o),
      system(o.system.settings),
      playOnAwake(o.playOnAwake),
      unscaledTime(o.unscaledTime),
      textureName(o.textureName),
      material(o.material) {
  // resolvedEpoch is not copied either and starts at 0, which no renderer's epoch equals, so
  // collect looks the texture up again for the copy.
  material.mainTexture = 0;
}

void ParticleEmitter::configure(const nlohmann::json& j) {
  ParticleSettings& s = system.settings;
  uijson::read(j, "duration", s.duration);
  uijson::read(j, "looping", s.looping);
  uijson::read(j, "playOnAwake", playOnAwake);
  uijson::read(j, "rate", s.rateOverTime);
  uijson::read(j, "rateOverDistance", s.rateOverDistance);
  if (auto it = j.find("bursts"); it != j.end()) {
    // Cleared first, so configuring again replaces the bursts instead of adding to them.
    s.bursts.clear();
    for (const auto& b : *it)
      if (b.is_array() && b.size() == 2 && b[0].is_number() && b[1].is_number())
        s.bursts.push_back({b[0].get<float>(), b[1].get<int>()});
      else
        uijson::badKey("bursts", b.dump());
  }
  uijson::read(j, "maxParticles", s.maxParticles);
  readRange(j, "lifetime", s.lifetime);
  readRange(j, "startSpeed", s.startSpeed);
  readRange(j, "startSize", s.startSize);
  readRange(j, "startRotation", s.startRotation);
  readRange(j, "rotationSpeed", s.rotationSpeed);
  readColorRange(j, "startColor", s.startColor);
  readPalette(j, "palette", s.palette);
  readVec3(j, "gravity", s.gravity);
  uijson::read(j, "drag", s.drag);
  uijson::read(j, "coneAngle", s.coneAngleDegrees);
  uijson::read(j, "radius", s.shapeRadius);
  readVec3(j, "box", s.boxSize);
  uijson::readEnum(j, "space", s.space, {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
  readKeys(j, "colorOverLife", s.colorOverLife,
           [](const nlohmann::json& v, glm::vec4& out) { uijson::readColor(v, "v", out); });
  readKeys(j, "sizeOverLife", s.sizeOverLife,
           [](const nlohmann::json& v, float& out) { uijson::read(v, "v", out); });
  uijson::read(j, "texture", textureName);
  // Starts from the blend in force, so settings without "additive" keep it.
  bool additive = material.blend == BlendMode::Additive;
  uijson::read(j, "additive", additive);
  material.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
  uijson::read(j, "depthTest", material.depthTest);
  uijson::read(j, "unscaledTime", unscaledTime);
  int seed = 0;
  uijson::read(j, "seed", seed);
  // `s` refers into `system`, so the new system is built from it before the assignment replaces
  // it. This has to follow every settings key. A seed of 0 keeps the present system; -1 becomes
  // 4294967295.
  if (seed != 0) system = ParticleSystem(s, static_cast<std::uint32_t>(seed));
  resolvedEpoch = 0;
}

// One test decides both the pose (identity in followObject) and who draws: SceneRenderer skips
// these emitters when it resolves textures and when it draws particles.
bool ParticleEmitter::inUi() const { return rectTransform() != nullptr; }

void ParticleEmitter::followObject() {
  // A UI emitter's particles are in its rectangle's units, which the UI places itself.
  system.transform = inUi() ? glm::mat4(1.0f) : transform().localToWorld();
}

void ParticleEmitter::OnEnable() {
  Registry<ParticleEmitter>::add(this);
  // The pose is set before play(), so the system starts where the object is now. With playOnAwake,
  // play() is called at every enable, not just the first.
  followObject();
  if (playOnAwake) system.play();
}

void ParticleEmitter::OnDisable() { Registry<ParticleEmitter>::remove(this); }
// The registry holds raw pointers, so the emitter must be out of it before its memory goes.
// Removing one that OnDisable already took out does nothing.
void ParticleEmitter::OnDestroy() { Registry<ParticleEmitter>::remove(this); }

void ParticleEmitter::Update() {
  followObject();
  if (!simulatedByCaller_) system.simulate(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void ParticleEmitter::Simulate(float dt, bool restart) {
  // Nothing in this class clears the flag again, so Update stops advancing the system from here
  // on; a copied emitter starts with it false.
  simulatedByCaller_ = true;
  followObject();
  // The restart comes before the step, so Simulate(0.5, true) ends half a second into a new run,
  // while Simulate(0.5, false) adds half a second to the present one.
  if (restart) system.restart();
  system.simulate(dt);
}

}  // namespace eng
