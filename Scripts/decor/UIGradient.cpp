// UIGradient: the vertical extent of the mesh and the colour ramp over it.
#include "Scripts/decor/UIGradient.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/ui/UiJson.h"

using namespace eng;

namespace {

// Reads a colour of four 8-bit channels: [r, g, b, a] in 0..255.
void readColor32(const nlohmann::json& j, const char* key, UIGradient::Color32& out) {
  const auto it = j.find(key);
  // A missing key is not an error: the colour keeps its default.
  if (it == j.end()) return;
  const bool ok = it->is_array() && it->size() == 4 &&
                  std::all_of(it->begin(), it->end(), [](const nlohmann::json& c) {
                    // The integer test comes first, so get is not called on a string or another
                    // type that it cannot convert.
                    return c.is_number_integer() && c.get<int>() >= 0 && c.get<int>() <= 255;
                  });
  // Nothing is written to out until all four channels have passed, so a bad value never leaves a
  // half-changed colour.
  if (!ok) {
    uijson::badKey(key, it->dump());
    return;
  }
  for (size_t i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>((*it)[i].get<int>());
}

}  // namespace

void UIGradient::configure(const nlohmann::json& j) {
  readColor32(j, "topColor", topColor);
  readColor32(j, "bottomColor", bottomColor);
}

UIGradient::Color32 UIGradient::ColorAt(float t) const {
  // The clamp also keeps each channel between the two end colours, so the cast to 8 bits cannot
  // overflow; top 255 and bottom 0 at t 0.5 give 127.
  t = std::clamp(t, 0.0f, 1.0f);
  Color32 c{};
  for (size_t i = 0; i < 4; ++i)
    c[i] = static_cast<std::uint8_t>(t * (static_cast<float>(topColor[i]) - bottomColor[i]) + bottomColor[i]);
  return c;
}

void UIGradient::ModifyMesh(std::vector<UIMeshVertex>& vertices) {
  if (vertices.empty()) return;
  // Both limits start from a real vertex, not from 0, so a mesh lying wholly above or below the
  // origin is measured correctly.
  float bottom = vertices.front().position.y, top = bottom;
  for (const UIMeshVertex& v : vertices) {
    if (v.position.y > top) top = v.position.y;
    else if (v.position.y < bottom) bottom = v.position.y;
  }
  const float height = top - bottom;
  for (UIMeshVertex& v : vertices) {
    // The height test avoids dividing by zero on a flat mesh.
    const Color32 c = ColorAt(height > 0.0f ? (v.position.y - bottom) / height : 0.0f);
    v.color = glm::vec4(c[0], c[1], c[2], c[3]) / 255.0f;
  }
}
