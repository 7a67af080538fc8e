// Sprites: the sprite size and border table.
#include "engine/ui/Sprites.h"

#include <map>

namespace eng {

namespace {
std::map<std::string, SpriteInfo, std::less<>>& table() {
  static std::map<std::string, SpriteInfo, std::less<>> t;
  return t;
}
}  // namespace

void Sprites::define(std::string name, const SpriteInfo& info) { table()[std::move(name)] = info; }

const SpriteInfo* Sprites::find(std::string_view name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : &it->second;
}

void Sprites::clear() { table().clear(); }

}  // namespace eng
