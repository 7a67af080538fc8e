// UiJson: the readers every UI component's `configure` uses. A missing key keeps the current
// value; a key of the wrong kind keeps it too and logs the key, so a typo in a scene file
// never stops the scene from loading.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

namespace eng::uijson {

void read(const nlohmann::json& j, const char* key, bool& out);
void read(const nlohmann::json& j, const char* key, int& out);
void read(const nlohmann::json& j, const char* key, float& out);
void read(const nlohmann::json& j, const char* key, std::string& out);
// [x, y], or one number for both.
void read(const nlohmann::json& j, const char* key, glm::vec2& out);
// [x, y, z, w], or one number for all four.
void read(const nlohmann::json& j, const char* key, glm::vec4& out);
// A colour: [r, g, b] or [r, g, b, a] in 0..1, "#RRGGBB", "#RRGGBBAA" or a colour name.
void readColor(const nlohmann::json& j, const char* key, glm::vec4& out);

// Logs a setting that was ignored; returns false.
bool badKey(const char* key, std::string_view value);

// An enumeration by name (case-sensitive, as written in scene files).
template <class E>
void readEnum(const nlohmann::json& j, const char* key, E& out,
              std::initializer_list<std::pair<std::string_view, E>> names) {
  std::string s;
  bool found = false;
  read(j, key, s);
  if (s.empty()) return;
  for (const auto& [n, v] : names)
    if (n == s) {
      out = v;
      found = true;
    }
  if (!found) badKey(key, s);
}

}  // namespace eng::uijson
