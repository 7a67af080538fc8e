// SimJson: reading the physics components' scene-file values; a wrong type logs and keeps the default.
#pragma once
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng::simjson {

// Overloads that copy one setting out of a JSON object, chosen by the type of the variable passed
// in. A missing key is silent and leaves the variable alone, so its current value serves as the
// default; a key set to null counts as a wrong type and warns.
inline void read(const nlohmann::json& j, const char* key, float& out) {
  if (!j.contains(key)) return;
  if (j[key].is_number()) out = j[key].get<float>();
  else log::warn(std::string("physics component: \"") + key + "\" should be a number");
}

inline void read(const nlohmann::json& j, const char* key, int& out) {
  if (!j.contains(key)) return;
  // A number written as 3.0 is parsed as floating point and refused here; 3 passes.
  if (j[key].is_number_integer()) out = j[key].get<int>();
  else log::warn(std::string("physics component: \"") + key + "\" should be an integer");
}

inline void read(const nlohmann::json& j, const char* key, bool& out) {
  if (!j.contains(key)) return;
  if (j[key].is_boolean()) out = j[key].get<bool>();
  else log::warn(std::string("physics component: \"") + key + "\" should be true or false");
}

inline void read(const nlohmann::json& j, const char* key, glm::vec3& out) {
  if (!j.contains(key)) return;
  const auto& v = j[key];
  // All three elements are checked before any is taken, so a bad one never leaves a half-written
  // vector.
  if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
    out = glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  else log::warn(std::string("physics component: \"") + key + "\" should be [x, y, z]");
}

}  // namespace eng::simjson
