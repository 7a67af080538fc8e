// GameClips: the table of kinds, the parallel build and the length-only stand-ins.
#include "content/sound/GameClips.h"

#include <malloc.h>

#include <algorithm>
#include <future>
#include <memory>
#include <thread>
#include <string_view>
#include <system_error>

#include "content/SoundVersion.h"
#include "content/sound/Sounds.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Bytes.h"
#include "engine/core/Log.h"

namespace content::sound {

using namespace eng;

namespace {

// Clips this long or longer are made last, and streamed from a file when there is a folder.
constexpr float kLongClipSeconds = 5.0f;

// One kind of clip: a single clip when `count` is 0, else the series stem0..stem<count-1>.
struct Kind {
  std::string_view stem;
  int count;
  ClipRef (*make)(const std::string& name, int variant);
  float (*seconds)(int variant);
};

constexpr Kind kKinds[] = {
    {"pinCrash", kPinCrashCount, makePinCrash, [](int) { return kPinCrashSeconds; }},
    {"onePinFall", 0, [](const std::string& n, int) { return makeOnePinFall(n); },
     [](int) { return kOnePinFallSeconds; }},
    {"strikeCheer", kStrikeCheerCount, makeStrikeCheer, [](int) { return kStrikeCheerSeconds; }},
    {"spareCheer", kSpareCheerCount, makeSpareCheer, [](int) { return kSpareCheerSeconds; }},
    {"gutterGroan", 0, [](const std::string& n, int) { return makeGutterGroan(n); },
     [](int) { return kGutterGroanSeconds; }},
    {"buttonClick", 0, [](const std::string& n, int) { return makeButtonClick(n); },
     [](int) { return kButtonClickSeconds; }},
    {"ballRolling", 0, [](const std::string& n, int) { return makeBallRolling(n); },
     [](int) { return kBallRollingSeconds; }},
    {"gameComplete", 0, [](const std::string& n, int) { return makeGameComplete(n); },
     [](int) { return gameCompleteSeconds(); }},
    {"music", kMusicTrackCount, makeMusicTrack, musicTrackSeconds},
    {"closingTune", 0, [](const std::string& n, int) { return makeClosingTune(n); },
     [](int) { return closingTuneSeconds(); }},
};

// The kind and variant of a game clip's name, or no kind for a name the game does not have.
std::pair<const Kind*, int> lookUp(std::string_view name) {
  for (const Kind& k : kKinds) {
    if (k.count == 0 && name == k.stem) return {&k, 0};
    if (k.count > 0 && name.size() == k.stem.size() + 1 && name.substr(0, k.stem.size()) == k.stem) {
      const int n = name.back() - '0';
      if (n >= 0 && n < k.count) return {&k, n};
    }
  }
  return {nullptr, -1};
}

}  // namespace

std::vector<std::string> gameClipNames() {
  std::vector<std::string> names;
  for (const Kind& k : kKinds) {
    if (k.count == 0) names.emplace_back(k.stem);
    for (int i = 0; i < k.count; ++i) names.push_back(std::string(k.stem) + std::to_string(i));
  }
  return names;
}

ClipRef makeGameClip(const std::string& name) {
  const auto [kind, variant] = lookUp(name);
  return kind ? kind->make(name, variant) : nullptr;
}

float gameClipSeconds(const std::string& name) {
  const auto [kind, variant] = lookUp(name);
  return kind ? kind->seconds(variant) : 0.0f;
}

void addGameClips(AudioLibrary& library, const std::string& streamFolder) {
  // One background worker makes the clips one after another, short effects first: making
  // them all at once held every track's mixing buffers together (some 200 MB at the peak).
  std::vector<std::string> names = gameClipNames();
  const auto isShort = [](const std::string& n) { return gameClipSeconds(n) < kLongClipSeconds; };
  std::stable_partition(names.begin(), names.end(), isShort);
  auto promises = std::make_shared<std::vector<std::promise<ClipRef>>>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) library.addPending(names[i], (*promises)[i].get_future().share());
  auto work = [names, promises, streamFolder, isShort] {
    const ClipCache cache(streamFolder);
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& name = names[i];
      if (streamFolder.empty() || isShort(name)) {
        (*promises)[i].set_value(makeGameClip(name));
        continue;
      }
      const std::uint64_t key = hashBytes(std::string(ZK_SOUND_VERSION) + "\n" + name);
      const auto end = std::size_t(gameClipSeconds(name) * AudioClip::kSampleRate);
      ClipRef clip = cache.load(name, key, end);
      (*promises)[i].set_value(clip ? clip : cache.store(makeGameClip(name), key));
    }
    // The worker's heap held every clip's scratch memory; give what is free back.
    malloc_trim(0);
  };
  try {
    std::thread(work).detach();
  } catch (const std::system_error& e) {
    log::warn(std::string("audio: no thread for the clips (") + e.what() + "); making them now");
    work();
  }
}

void addGameClipLengths(AudioLibrary& library) {
  for (const auto& name : gameClipNames())
    library.add(AudioClip::lengthOnly(name, 2, std::size_t(gameClipSeconds(name) * AudioClip::kSampleRate)));
}

}  // namespace content::sound
