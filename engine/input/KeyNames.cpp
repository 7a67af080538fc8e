// KeyNames: one table of the named keys; letters and digits by arithmetic.
#include "engine/input/KeyNames.h"

#include <array>
#include <utility>

namespace eng {
namespace {

// Translates keys to their written names and back, so that a name produced by one function is read
// as the same key by the other. Both try the single-character letters and digits first and then
// search this table linearly. A new named key needs a row here and the array's size raised to
// match.
constexpr std::array<std::pair<Key, std::string_view>, 29> kNamed{{
    {Key::Escape, "Escape"},
    {Key::Backspace, "Backspace"},
    {Key::Return, "Return"},
    {Key::KeypadEnter, "KeypadEnter"},
    {Key::Tab, "Tab"},
    {Key::Space, "Space"},
    {Key::Backquote, "Backquote"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::F11, "F11"},
    {Key::Shift, "Shift"},
    {Key::PadA, "PadA"},
    {Key::PadB, "PadB"},
    {Key::PadX, "PadX"},
    {Key::PadY, "PadY"},
    {Key::PadBack, "PadBack"},
    {Key::PadStart, "PadStart"},
    {Key::PadLeftShoulder, "PadLeftShoulder"},
    {Key::PadRightShoulder, "PadRightShoulder"},
    {Key::PadUp, "PadUp"},
    {Key::PadDown, "PadDown"},
    {Key::PadLeft, "PadLeft"},
    {Key::PadRight, "PadRight"},
    {Key::StickUp, "StickUp"},
    {Key::StickDown, "StickDown"},
    {Key::StickLeft, "StickLeft"},
    {Key::StickRight, "StickRight"},
}};

}  // namespace

std::string keyName(Key key) {
  const int k = static_cast<int>(key);
  if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + (k - static_cast<int>(Key::A))));
  if (key >= Key::Num0 && key <= Key::Num9)
    return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Num0))));
  // Count, Unknown or a key without a row here yields an empty string.
  for (const auto& [named, name] : kNamed)
    if (named == key && key != Key::Unknown) return std::string(name);
  return {};
}

Key keyFromName(std::string_view name) {
  if (name.empty()) return Key::Unknown;
  // keyForChar also accepts lower case, so only the exact spellings are let through: "a" matches
  // no row below and gives Key::Unknown, while "7" gives Num7.
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
    return keyForChar(name[0]);
  for (const auto& [key, n] : kNamed)
    if (n == name) return key;
  return Key::Unknown;
}

}  // namespace eng
