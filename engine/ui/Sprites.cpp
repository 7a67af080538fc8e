// Sprites: the sprite size and border table, each entry learnt on its first use.
#include "engine/ui/Sprites.h"

#include <map>
#include <optional>

namespace eng {

namespace {
// Keeps one table of sprite facts by name, filled with ready values or with a function that
// supplies them later. find runs that function, stores its result and drops it; defining a name
// again replaces its entry.
struct Entry {
  std::optional<SpriteInfo> info;
  std::function<SpriteInfo()> learn;
};

std::map<std::string, Entry, std::less<>>& table() {
  static std::map<std::string, Entry, std::less<>> t;
  return t;
}
}  // namespace

void Sprites::define(std::string name, const SpriteInfo& info) { table()[std::move(name)] = {info, {}}; }

void Sprites::defineLazily(std::string name, std::function<SpriteInfo()> learn) {
  table()[std::move(name)] = {std::nullopt, std::move(learn)};
}

const SpriteInfo* Sprites::find(std::string_view name) {
  auto it = table().find(name);
  if (it == table().end()) return nullptr;
  Entry& e = it->second;
  if (!e.info) {
    e.info = e.learn();
    e.learn = nullptr;
  }
  // Points into the table, so it must not be kept past clear().
  return &*e.info;
}

void Sprites::clear() { table().clear(); }

}  // namespace eng
