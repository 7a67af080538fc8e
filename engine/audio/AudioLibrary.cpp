// AudioLibrary: the name-to-clip table.
#include "engine/audio/AudioLibrary.h"

#include "engine/core/Log.h"

namespace eng {

void AudioLibrary::add(ClipRef clip) {
  if (!clip) {
    log::warn("audio: a null clip was offered to the library and ignored");
    return;
  }
  const std::string name = clip->name();
  clips_[name] = std::move(clip);
}

ClipRef AudioLibrary::find(const std::string& name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  if (reportedMissing_.insert(name).second)
    log::warn("audio: no clip named \"" + name + "\"");
  return nullptr;
}

std::vector<std::string> AudioLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace eng
