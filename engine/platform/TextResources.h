// TextResources: text files that ship with the game under assets/text/, looked up by name.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class TextResources {
 public:
  // The text of assets/text/<name>.txt, or nullopt (logged) when there is no such resource.
  // Names are plain file names: anything with a path separator is refused.
  static std::optional<std::string> load(std::string_view name);
};

}  // namespace eng
