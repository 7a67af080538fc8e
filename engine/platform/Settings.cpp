// Settings: reading the settings file once, and the environment over it. Values are never
// logged: a setting may be a key.
#include "engine/platform/Settings.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonRecord.h"

namespace eng {
namespace {

// Looks up settings by key, trying the environment first, then the settings file, then the
// caller's fallback. One function-local Loaded holds the parsed members and the faults already
// logged. The first lookup that gets past the environment reads the file, and later ones reuse the
// result until reload() swaps in a fresh Loaded. A value of the wrong kind is logged once and the
// lookup moves on to the next source, so a bad variable still lets a good file member through.
struct Loaded {
  bool done = false;
  json::Object members = json::Object::object();
  // Keys already refused, so a setting read every frame logs its fault once.
  std::set<std::string, std::less<>> refused;
};

Loaded& loaded() {
  static Loaded l;
  return l;
}

// The file's members; an unreadable or malformed file is refused whole, once, with its reason.
const json::Object& fileMembers() {
  Loaded& l = loaded();
  if (l.done) return l.members;
  // Set before the read, so a missing or malformed file is not tried again on every lookup;
  // members then stays empty until reload().
  l.done = true;
  const std::string path = Settings::filePath();
  const FileText file = readFileWithin(path, kMaxRecordFileBytes);
  // Having no settings file is normal, so this case returns without a log line.
  if (file.fault == ReadFault::Missing) return l.members;
  if (!file.text) {
    log::error("Settings file " + file.why + "; using the default settings");
  } else if (auto obj = json::parseObject(*file.text)) {
    l.members = std::move(*obj);
  } else {
    log::error("Settings file " + path + " is not a JSON object; using the default settings");
  }
  return l.members;
}

const json::Object* fileMember(std::string_view key) {
  const json::Object& members = fileMembers();
  const auto it = members.find(key);
  // Points into the shared members, so it must not be kept across reload().
  return it == members.end() ? nullptr : &*it;
}

void refuseMember(std::string_view key, const char* wanted) {
  if (!loaded().refused.emplace(key).second) return;
  log::error("Settings file member \"" + std::string(key) + "\" is not " + wanted +
             "; using its default");
}

std::optional<std::string> environment(std::string_view key) {
  const char* v = std::getenv(Settings::environmentName(key).c_str());
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

void refuseEnvironment(std::string_view key, const char* wanted) {
  // Recorded under the variable's full name, while file faults use the bare key, so a fault in one
  // source does not silence the other's.
  if (!loaded().refused.emplace(Settings::environmentName(key)).second) return;
  log::error(Settings::environmentName(key) + " is not " + wanted + "; ignoring it");
}

std::optional<bool> parseSwitch(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (s == "1" || s == "true" || s == "yes" || s == "on") return true;
  if (s == "0" || s == "false" || s == "no" || s == "off") return false;
  return std::nullopt;
}

}  // namespace

std::string Settings::environmentName(std::string_view key) {
  std::string name = "ZIRKALO_";
  for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string Settings::filePath() {
  // Relative XDG paths are to be ignored, so only an absolute one counts.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    // Trailing slashes are dropped, so "/cfg//" gives "/cfg/zirkalo/settings.json".
    std::string dir = xdg;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + "/zirkalo/settings.json";
  }
  return homeFolder() + "/.config/zirkalo/settings.json";
}

// Also empties the refused set, so faults that remain are logged again.
void Settings::reload() { loaded() = Loaded{}; }

bool Settings::has(std::string_view key) { return environment(key) || fileMember(key); }

std::string Settings::text(std::string_view key, std::string_view fallback) {
  if (auto env = environment(key)) return *env;
  if (const json::Object* v = fileMember(key)) {
    std::string out;
    if (json::get(*v, out)) return out;
    refuseMember(key, "a string");
  }
  return std::string(fallback);
}

double Settings::number(std::string_view key, double fallback) {
  if (auto env = environment(key)) {
    char* end = nullptr;
    // strtod sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good value.
    errno = 0;
    const double d = std::strtod(env->c_str(), &end);
    // The end check turns down "12px", and isfinite turns down "inf" and "nan", which strtod
    // accepts.
    if (errno == 0 && end && *end == '\0' && std::isfinite(d)) return d;
    refuseEnvironment(key, "a number");
  }
  if (const json::Object* v = fileMember(key)) {
    if (v->is_number() && std::isfinite(v->get<double>())) return v->get<double>();
    refuseMember(key, "a number");
  }
  return fallback;
}

double Settings::number(std::string_view key, double fallback, double lo, double hi) {
  const double v = number(key, fallback);
  // With limits 0 to 1 and fallback 0.5, a variable of 2 gives 0.5, even if the file holds a valid
  // 0.8. The fallback is returned without being clamped.
  if (v >= lo && v <= hi) return v;
  if (loaded().refused.emplace(std::string(key) + " range").second) {
    std::ostringstream line;
    line << "Setting " << key << " must lie between " << lo << " and " << hi << "; keeping " << fallback;
    log::error(line.str());
  }
  return fallback;
}

bool Settings::flag(std::string_view key, bool fallback) {
  if (auto env = environment(key)) {
    if (auto b = parseSwitch(*env)) return *b;
    refuseEnvironment(key, "a switch (1/0, true/false, yes/no, on/off)");
  }
  if (const json::Object* v = fileMember(key)) {
    bool out = false;
    if (json::get(*v, out)) return out;
    refuseMember(key, "true or false");
  }
  return fallback;
}

}  // namespace eng
