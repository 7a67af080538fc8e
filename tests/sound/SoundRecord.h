// What the installed null backend heard: the calls of one source, by kind.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/sound/Sound.h"

namespace zktest {

inline eng::NullAudioBackend& nullBackend() {
  return dynamic_cast<eng::NullAudioBackend&>(eng::Sound::engine()->backend());
}

inline std::vector<eng::AudioCall> callsOf(const std::string& source, eng::AudioCall::Kind kind) {
  std::vector<eng::AudioCall> out;
  for (const auto& c : nullBackend().calls())
    if (c.source == source && c.kind == kind) out.push_back(c);
  return out;
}

}  // namespace zktest
