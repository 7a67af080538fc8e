// LaneConfig: the settings of the lane the game plays and of the aim guide drawn on it, each
// read from the preferences, the settings file and the command line.
#pragma once
#include <string>

#include "alley/AlleyTuning.h"

struct LaneConfig {
  // "lane": "classic" (the default) or "real", the lane the game plays. The settings screen's
  // choice, kept in the preferences under LANE_PREF, wins over the file, and the command line's
  // --lane (`commandLine`, empty when not given) over both; a name that is neither is refused
  // with a log line and passed over.
  static constexpr const char* LANE_PREF = "lane";
  static alley::LaneKind LANE(const std::string& commandLine);
  // "aim_guide": true or false, the path the swipe would roll drawn on the lane while it is
  // drawn; the preferences' AIM_GUIDE_PREF ("on" or "off") wins over the file. Unset, it is on
  // on the real lane and off on Classic.
  static constexpr const char* AIM_GUIDE_PREF = "aim_guide";
  static bool AIM_GUIDE(alley::LaneKind lane);
};
