// Assets: where the game's shipped data (scenes, tuning, text resources) is read from. An
// installed game finds it beside its binary, under <prefix>/share/zirkalo/assets, so it runs
// from any folder; a game run from its build tree reads the source tree's assets/.
#pragma once
#include <string>

namespace eng {

// The assets folder, found once per process; never ends with a slash.
const std::string& assetsFolder();

}  // namespace eng
