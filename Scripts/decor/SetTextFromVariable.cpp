// SetTextFromVariable: the exposed fields by type and name, and the read on enable.
#include "Scripts/decor/SetTextFromVariable.h"

#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "Scripts/_Common/OVUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiJson.h"

using namespace eng;

namespace {
// Fills a text label from a field of another object's component, named in the scene settings.
// Expose registers a reader under a type and field name, and OnEnable finds the component and its
// reader and writes the result. The map is built on first call, so registration works even during
// static initialization.
std::map<std::pair<std::string, std::string>, SetTextFromVariable::Reader>& readers() {
  static std::map<std::pair<std::string, std::string>, SetTextFromVariable::Reader> r;
  return r;
}
}  // namespace

void SetTextFromVariable::Expose(const std::string& type, const std::string& field, Reader reader) {
  // Registering the same pair again replaces the earlier reader.
  readers()[{type, field}] = std::move(reader);
}

void SetTextFromVariable::configure(const nlohmann::json& j) {
  uijson::read(j, "target", target);
  uijson::read(j, "targetScript", targetScript);
  uijson::read(j, "targetVariable", targetVariable);
}

void SetTextFromVariable::OnEnable() {
  Text* label = gameObject()->GetComponent<Text>();
  const std::string where = "SetTextFromVariable on " + gameObject()->name + ": ";
  if (!label) {
    OVUtils::DebugLog(where + "no text label", LogType::Error);
    return;
  }
  GameObject* obj = GameObject::Find(target);
  Component* comp = obj ? obj->GetComponentByTypeName(targetScript) : nullptr;
  // The same type name selects both the component and the reader, so a reader gets the type it was
  // registered for.
  const auto reader = readers().find({targetScript, targetVariable});
  if (!comp || reader == readers().end()) {
    OVUtils::DebugLog(where + "no field " + targetScript + "." + targetVariable + " on " + target, LogType::Error);
    return;
  }
  // A reader with no value blanks the label. Later changes to the field show only at the next
  // enable.
  label->text = reader->second(*comp).value_or("");
}
