// Settings: the player's and the operator's settings (server address, keys, link addresses,
// stand-in behaviour), read from zirkalo/settings.json in the user's config folder, each one
// overridden by its environment variable. Code names a setting by its key and gives its default;
// the game's named values live in Config.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Settings {
 public:
  // The value of `key`: the environment variable ZIRKALO_<KEY IN UPPER CASE> when set and not
  // empty, else the member `key` of the settings file when it is a string, else `fallback`.
  static std::string text(std::string_view key, std::string_view fallback);
  // The same for a number (a JSON number in the file, a decimal in the environment).
  static double number(std::string_view key, double fallback);
  // The same within [lo, hi]: a value outside (or not a number at all) is refused with a log
  // line, once, and `fallback` is used.
  static double number(std::string_view key, double fallback, double lo, double hi);
  // The same for a switch (JSON true/false in the file; 1/0, true/false, yes/no, on/off in the
  // environment).
  static bool flag(std::string_view key, bool fallback);

  // True when the environment or the file gives `key` a value (of any type).
  static bool has(std::string_view key);

  // "ZIRKALO_SERVER_URL" for "server_url".
  static std::string environmentName(std::string_view key);
  // $XDG_CONFIG_HOME/zirkalo/settings.json (an absolute XDG_CONFIG_HOME only), else
  // ~/.config/zirkalo/settings.json.
  static std::string filePath();
  // Forgets the file read, so the next lookup reads it again (tests; a changed file).
  static void reload();
};

}  // namespace eng
