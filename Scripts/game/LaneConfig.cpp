// LaneConfig: the lane and the aim guide as the preferences, the settings file and the
// command line choose them.
#include "Scripts/game/LaneConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"

// Picks the lane and the aim guide's default by ranked lookup. The sources stand strongest first
// and the first name `laneNamed` knows wins: with "--lane foo" and a saved "real", foo is logged
// and Real is returned.
alley::LaneKind LaneConfig::LANE(const std::string& commandLine) {
  const std::pair<std::string, const char*> sources[] = {
      {commandLine, "--lane"},
      {eng::Prefs::hasKey(LANE_PREF) ? eng::Prefs::getString(LANE_PREF) : std::string(), "the saved lane"},
      {eng::Settings::text("lane", ""), "setting \"lane\""}};
  for (const auto& [name, from] : sources) {
    if (name.empty()) continue;
    if (const auto lane = alley::laneNamed(name)) return *lane;
    eng::log::error(std::string(from) + ": \"" + name + "\" is not a lane (classic or real)");
  }
  return alley::LaneKind::Classic;
}

bool LaneConfig::AIM_GUIDE(alley::LaneKind lane) {
  // Once a value is saved the file is not asked, and any text but exactly "on" counts as off.
  if (eng::Prefs::hasKey(AIM_GUIDE_PREF)) return eng::Prefs::getString(AIM_GUIDE_PREF) == "on";
  return eng::Settings::flag("aim_guide", lane == alley::LaneKind::Real);
}
