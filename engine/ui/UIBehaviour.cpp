// UIBehaviour: forgetting destroyed UI objects, and settings paths between UI objects.
#include "engine/ui/UIBehaviour.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRef.h"

namespace eng {

// Makes the event system forget a destroyed component's object, and converts between settings
// paths and objects. resolveUiPath climbs for each leading ".." and then searches below;
// pathWithin climbs from an object to a root, collecting names.
void UIBehaviour::OnDestroy() { EventSystem::instance().forget(gameObject()); }

GameObject* resolveUiPath(const GameObject* from, std::string_view path) {
  if (path.empty() || !from) return nullptr;
  GameObject* found = nullptr;
  if (path.front() == '/') {
    found = GameObject::Find(path.substr(1));
  } else {
    const GameObject* at = from;
    std::string_view rest = path;
    // From A/B/C, "../../D" climbs to A and leaves "D" to look up. A bare ".." leaves nothing, so
    // the parent itself is the result; climbing above the top finds nothing.
    while (at && (rest.starts_with("../") || rest == "..")) {
      at = at->parent();
      rest = rest.size() > 2 ? rest.substr(3) : std::string_view{};
    }
    if (at && (rest.empty() || rest == "."))
      found = const_cast<GameObject*>(at);
    else if (at)
      found = at->FindChild(rest);
  }
  if (!found) log::warn("UI: '" + from->path() + "' refers to '" + std::string(path) + "', which is not there");
  return found;
}

std::string pathWithin(const GameObject* root, const GameObject* obj) {
  if (!root || !obj) return {};
  if (obj == root) return ".";
  std::string path;
  for (const GameObject* g = obj; g; g = g->parent()) {
    if (g == root) return path;
    path = path.empty() ? g->name : g->name + "/" + path;
  }
  // The climb never met root, so obj lies outside it.
  return {};
}

}  // namespace eng
