// ComponentRegistry: a name-to-factory table.
#include "engine/scene/ComponentRegistry.h"

#include <map>

namespace eng {

namespace {
// Keeps one process-wide map from type name to factory, created on first use so that registration
// can come at any moment, and lets the registry's static methods add to it, query it and list it.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& table() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> t;
  return t;
}
}  // namespace

// Adding a name a second time replaces its earlier factory.
void ComponentRegistry::add(std::string typeName, Factory f) { table()[std::move(typeName)] = std::move(f); }

std::unique_ptr<Component> ComponentRegistry::make(std::string_view typeName) {
  auto it = table().find(typeName);
  return it == table().end() ? nullptr : it->second();
}

bool ComponentRegistry::has(std::string_view typeName) { return table().count(typeName) > 0; }

std::vector<std::string> ComponentRegistry::names() {
  std::vector<std::string> n;
  for (auto& [k, v] : table()) n.push_back(k);
  return n;
}

}  // namespace eng
