// SceneLookup: scene look-ups for a component's set-up: a missing object of the scene contract is
// logged and the set-up carries on without it.
#pragma once
#include <functional>
#include <string>

#include "Scripts/_Common/OVUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace lookup {

inline eng::GameObject* found(const std::string& path) {
  eng::GameObject* g = eng::GameObject::Find(path);
  if (!g) OVUtils::DebugLog("Missing scene object " + path, LogType::Error);
  return g;
}

inline eng::Text* label(const std::string& path) {
  eng::GameObject* g = found(path);
  return g ? g->GetComponent<eng::Text>() : nullptr;
}

inline void onClick(const std::string& path, std::function<void()> fn) {
  eng::GameObject* g = found(path);
  auto* b = g ? g->GetComponent<eng::Button>() : nullptr;
  if (b) b->onClick.addListener(std::move(fn));
  else if (g) OVUtils::DebugLog("No button on " + path, LogType::Error);
}

inline void setActive(eng::GameObject* g, bool v) {
  if (g) g->SetActive(v);
}

inline void setText(eng::Text* t, const std::string& v) {
  if (t) t->text = v;
}

inline std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

}  // namespace lookup
