// UiJson: tolerant readers of UI component settings.
#include "engine/ui/UiJson.h"

#include "engine/core/Log.h"
#include "engine/text/RichText.h"

namespace eng::uijson {

using nlohmann::json;

// Each reader looks up one key and writes to the caller's variable only once the value has passed
// its checks, so whatever the variable held before serves as the default. An absent key is silent,
// while an unusable value ends up here to be logged.
bool badKey(const char* key, std::string_view value) {
  log::warn(std::string("UI settings: ignoring \"") + key + "\": " + std::string(value));
  return false;
}

namespace {
// Null means no such key, or that j is no object. An explicit JSON null is still found, so the
// readers report it as a wrong kind.
const json* find(const json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}
}  // namespace

void read(const json& j, const char* key, bool& out) {
  if (const json* v = find(j, key)) {
    if (v->is_boolean()) out = v->get<bool>();
    else if (v->is_number()) out = v->get<double>() != 0.0;
    else badKey(key, v->dump());
  }
}

void read(const json& j, const char* key, int& out) {
  if (const json* v = find(j, key)) {
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (v->is_number()) out = static_cast<int>(v->get<double>());
    else badKey(key, v->dump());
  }
}

void read(const json& j, const char* key, float& out) {
  if (const json* v = find(j, key)) {
    if (v->is_number()) out = v->get<float>();
    else badKey(key, v->dump());
  }
}

void read(const json& j, const char* key, std::string& out) {
  if (const json* v = find(j, key)) {
    if (v->is_string()) out = v->get<std::string>();
    else badKey(key, v->dump());
  }
}

template <int N, class V>
static void readVector(const json& j, const char* key, V& out) {
  const json* v = find(j, key);
  if (!v) return;
  if (v->is_number()) {
    out = V(v->get<float>());
    return;
  }
  if (!v->is_array() || v->size() != N) {
    badKey(key, v->dump());
    return;
  }
  // Filled separately so that [1, "x"] leaves out untouched instead of half written.
  V r;
  for (int i = 0; i < N; ++i) {
    if (!(*v)[i].is_number()) {
      badKey(key, v->dump());
      return;
    }
    r[i] = (*v)[i].get<float>();
  }
  out = r;
}

void read(const json& j, const char* key, glm::vec2& out) { readVector<2>(j, key, out); }
void read(const json& j, const char* key, glm::vec4& out) { readVector<4>(j, key, out); }

void readColor(const json& j, const char* key, glm::vec4& out) {
  const json* v = find(j, key);
  if (!v) return;
  if (v->is_string()) {
    if (auto c = parseColor(v->get<std::string>())) out = *c;
    else badKey(key, v->dump());
    return;
  }
  if (v->is_array() && v->size() == 3) {
    glm::vec4 c = out;
    for (int i = 0; i < 3; ++i) {
      if (!(*v)[i].is_number()) {
        badKey(key, v->dump());
        return;
      }
      c[i] = (*v)[i].get<float>();
    }
    // Three numbers mean opaque, even if the current colour was see-through.
    c.a = 1.0f;
    out = c;
    return;
  }
  // A lone number lands here too and also sets alpha: 0.5 gives half-transparent grey.
  readVector<4>(j, key, out);
}

}  // namespace eng::uijson
