// SetTextFromVariable: a label that shows a field of another component, read each time the
// label is enabled. Components make a field readable by name with Expose; the scene names the
// object ("target", a path), the component type ("targetScript") and the field
// ("targetVariable").
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

class SetTextFromVariable : public eng::Component {
  ZK_COMPONENT(SetTextFromVariable)
 public:
  std::string target;
  std::string targetScript;
  std::string targetVariable;

  // The field as text, or nullopt for a value that is none.
  using Reader = std::function<std::optional<std::string>(const eng::Component&)>;
  static void Expose(const std::string& type, const std::string& field, Reader reader);
  // A text field of component type C, whose scene name is `type`.
  template <class C>
  static void Expose(const std::string& type, const std::string& field, std::string C::*member) {
    Expose(type, field, [member](const eng::Component& c) {
      return std::optional<std::string>(static_cast<const C&>(c).*member);
    });
  }

  void configure(const nlohmann::json& j) override;
  void OnEnable() override;
};
