// Bindings: the default keys, the bindings file's reader and writer.
#include "Scripts/screens/Bindings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Scripts/_Common/OVUtils.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileRead.h"

using eng::Key;

namespace {
// Maps each action to its keys and turns that map into JSON and back. The position of a name in
// this table is the action's PadAction value, so the two must stay in the same order: ActionName
// and ToJson go from index to name, FromJson from name to index. The constructor fills in the
// defaults, Load lays the file over them through FromJson, and Held, Down and Up then ask the
// input layer about each key of an action.
constexpr std::array<const char*, static_cast<std::size_t>(PadAction::Count)> kNames{
    "focus_up", "focus_down", "focus_left", "focus_right", "focus_next", "focus_previous", "press", "back",
    "pause",    "aim_left",   "aim_right",  "throw",       "ball_chooser"};
}  // namespace

const char* Bindings::ActionName(PadAction a) { return kNames[static_cast<std::size_t>(a)]; }

Bindings::Bindings() {
  const auto set = [this](PadAction a, std::vector<Key> k) { keys_[static_cast<std::size_t>(a)] = std::move(k); };
  set(PadAction::FocusUp, {Key::Up, Key::PadUp, Key::StickUp});
  set(PadAction::FocusDown, {Key::Down, Key::PadDown, Key::StickDown});
  set(PadAction::FocusLeft, {Key::Left, Key::PadLeft, Key::StickLeft});
  set(PadAction::FocusRight, {Key::Right, Key::PadRight, Key::StickRight});
  set(PadAction::FocusNext, {Key::Tab, Key::PadRightShoulder});
  set(PadAction::FocusPrevious, {Key::PadLeftShoulder});
  set(PadAction::Press, {Key::Return, Key::KeypadEnter, Key::Space, Key::PadA});
  set(PadAction::Back, {Key::PadB});
  set(PadAction::Pause, {Key::PadStart});
  set(PadAction::AimLeft, {Key::Left, Key::A, Key::PadLeft, Key::StickLeft});
  set(PadAction::AimRight, {Key::Right, Key::D, Key::PadRight, Key::StickRight});
  set(PadAction::Throw, {Key::Space, Key::Up, Key::W, Key::Return, Key::KeypadEnter, Key::PadA, Key::StickUp});
  set(PadAction::BallChooser, {Key::PadY, Key::B});
}

bool Bindings::Held(PadAction a) const {
  for (Key k : keys(a))
    if (eng::Input::getKey(k)) return true;
  return false;
}

bool Bindings::Down(PadAction a) const {
  for (Key k : keys(a))
    if (eng::Input::getKeyDown(k)) return true;
  return false;
}

bool Bindings::Up(PadAction a) const {
  for (Key k : keys(a))
    if (eng::Input::getKeyUp(k)) return true;
  return false;
}

std::optional<std::string> Bindings::FromJson(std::string_view text) {
  // Checked before parsing, so an oversized text costs no parse.
  if (text.size() > kMaxFileBytes) return "it is over " + std::to_string(kMaxFileBytes) + " bytes";
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so fails the next test too.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::string("it is not a JSON object");
  // Changes go into a copy that replaces this record only after the last member has passed, so an
  // error in the third action does not leave the first two applied.
  Bindings read = *this;
  for (const auto& [name, value] : j.items()) {
    const auto at = std::find_if(kNames.begin(), kNames.end(), [&](const char* n) { return name == n; });
    // The name comes from the file and may be very long; 40 characters are enough to recognise it
    // in the message.
    if (at == kNames.end()) return "there is no action \"" + name.substr(0, 40) + "\"";
    // The size limit counts the names as written, before repeated ones are dropped below.
    if (!value.is_array() || value.empty() || value.size() > kMaxKeys)
      return "\"" + name + "\" is not a list of 1 to " + std::to_string(kMaxKeys) + " key names";
    std::vector<Key> keys;
    for (const auto& k : value) {
      // An entry that is not a string takes the same path as an unknown key name.
      const Key key = k.is_string() ? eng::keyFromName(k.get<std::string>()) : Key::Unknown;
      if (key == Key::Unknown) return "\"" + name + "\" names a key there is no such thing as";
      if (key == Key::Escape) return "Escape is always back and is not bound";
      // A key listed twice is kept once, in the place where it first appeared.
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    // The distance from the table's start is the action's value: "throw" is at index 11, which is
    // PadAction::Throw.
    read.keys_[static_cast<std::size_t>(at - kNames.begin())] = std::move(keys);
  }
  *this = std::move(read);
  return std::nullopt;
}

std::string Bindings::ToJson() const {
  // The ordered variant keeps the actions in table order; the plain json type would sort them by
  // name.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    auto& list = j[kNames[i]] = nlohmann::ordered_json::array();
    for (Key k : keys_[i]) list.push_back(eng::keyName(k));
  }
  return j.dump(1);
}

void Bindings::Load() {
  const std::string path = eng::DataFolder::path() + "/" + kFileName;
  const eng::FileText file = eng::readFileWithin(path, kMaxFileBytes);
  // Having no file is the normal case, so the defaults stay and nothing is logged.
  if (file.fault == eng::ReadFault::Missing) return;
  // A file that exists but could not be read has no text; its read error then serves as the reason
  // for refusal.
  const auto refused = file.text ? FromJson(*file.text) : std::optional<std::string>(file.why);
  if (refused) OVUtils::DebugLog("Bindings file " + path + " refused: " + *refused + "; the default keys are used", LogType::Error);
}
