// KeyNames: the written names of keys and gamepad buttons ("Space", "A", "PadA", "StickLeft"),
// as a bindings file spells them.
#pragma once
#include <string>
#include <string_view>

#include "engine/input/Key.h"

namespace eng {

// The key's name; "" for Key::Unknown.
std::string keyName(Key key);
// The key a name stands for (exactly as keyName writes it), or Key::Unknown.
Key keyFromName(std::string_view name);

}  // namespace eng
