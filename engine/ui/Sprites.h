// Sprites: what the UI knows about the named sprites the renderer draws: their size in pixels
// and their 9-slice border. The code that makes the textures defines them; an image of an
// unlisted sprite still draws, taken as kDefaultSize pixels square with no border.
#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace eng {

struct SpriteInfo {
  glm::vec2 size{64.0f};
  glm::vec4 border{0.0f};  // left, bottom, right, top, in pixels
};

class Sprites {
 public:
  static constexpr float kDefaultSize = 64.0f;
  static void define(std::string name, const SpriteInfo& info);
  // A sprite whose facts cost a painted image to learn: `learn` runs on the first find of
  // that name only, so a run that never lays the sprite out never paints it.
  static void defineLazily(std::string name, std::function<SpriteInfo()> learn);
  static const SpriteInfo* find(std::string_view name);
  static void clear();
};

}  // namespace eng
