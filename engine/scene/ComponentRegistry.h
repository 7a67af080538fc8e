// ComponentRegistry: makes components by type name, for scene files. Each library registers
// its types in a plain function the app calls at start-up (static registration objects would
// be dropped by the linker from static libraries).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static void add(std::string typeName, Factory f);
  template <class T>
  static void add(std::string typeName) {
    add(std::move(typeName), [] { return std::make_unique<T>(); });
  }
  static std::unique_ptr<Component> make(std::string_view typeName);
  static bool has(std::string_view typeName);
  static std::vector<std::string> names();
};

}  // namespace eng
