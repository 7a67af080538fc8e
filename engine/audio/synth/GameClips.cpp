// GameClips: the name table and the parallel build.
#include "engine/audio/synth/GameClips.h"

#include <future>
#include <string_view>
#include <system_error>

#include "engine/audio/synth/Sounds.h"
#include "engine/core/Log.h"

namespace eng::synth {
namespace {

// Splits "pinCrash2" into "pinCrash" and 2; a name without a trailing digit gets -1.
std::pair<std::string_view, int> numbered(std::string_view name) {
  if (name.empty() || name.back() < '0' || name.back() > '9') return {name, -1};
  // Takes one digit, so a series can have at most ten entries: "music10" would split into "music1"
  // and 0 and match no stem.
  return {name.substr(0, name.size() - 1), name.back() - '0'};
}

}  // namespace

// Each name here needs a branch in makeGameClip with the same stem and count, or its clip comes
// out null.
std::vector<std::string> gameClipNames() {
  std::vector<std::string> names;
  auto series = [&](const std::string& stem, int count) {
    for (int i = 0; i < count; ++i) names.push_back(stem + std::to_string(i));
  };
  series("pinCrash", kPinCrashCount);
  names.push_back("onePinFall");
  series("strikeCheer", kStrikeCheerCount);
  series("spareCheer", kSpareCheerCount);
  names.push_back("gutterGroan");
  names.push_back("buttonClick");
  names.push_back("ballRolling");
  names.push_back("gameComplete");
  series("music", kMusicTrackCount);
  names.push_back("closingTune");
  return names;
}

ClipRef makeGameClip(const std::string& name) {
  const auto [stem, n] = numbered(name);
  // A bare "pinCrash" carries n = -1 and fails the range test, so it ends as null instead of
  // picking a variant.
  if (stem == "pinCrash" && n >= 0 && n < kPinCrashCount) return makePinCrash(name, n);
  if (stem == "strikeCheer" && n >= 0 && n < kStrikeCheerCount) return makeStrikeCheer(name, n);
  if (stem == "spareCheer" && n >= 0 && n < kSpareCheerCount) return makeSpareCheer(name, n);
  if (stem == "music" && n >= 0 && n < kMusicTrackCount) return makeMusicTrack(name, n);
  if (name == "onePinFall") return makeOnePinFall(name);
  if (name == "gutterGroan") return makeGutterGroan(name);
  if (name == "buttonClick") return makeButtonClick(name);
  if (name == "ballRolling") return makeBallRolling(name);
  if (name == "gameComplete") return makeGameComplete(name);
  if (name == "closingTune") return makeClosingTune(name);
  return nullptr;
}

void addGameClips(AudioLibrary& library) {
  for (const auto& name : gameClipNames()) {
    try {
      // The task copies name because it may still be running after the loop's string is gone.
      // Clips are made side by side, so the makers must not share changing state.
      library.addPending(name, std::async(std::launch::async, [name] { return makeGameClip(name); }).share());
    } catch (const std::system_error& e) {
      log::warn("audio: no thread for clip \"" + name + "\" (" + e.what() + "); making it now");
      // std::async throws when no thread can start; this clip is then made on the calling thread,
      // and the loop still tries a thread for the next.
      library.add(makeGameClip(name));
    }
  }
}

}  // namespace eng::synth
