// AudioLibrary: the name-to-clip table and the wait for clips still being made.
#include "engine/audio/AudioLibrary.h"

#include <chrono>
#include <exception>

#include "engine/core/Log.h"

namespace eng {

// Keeps one entry per name, holding either a finished clip or a future for one still being made.
// Adding a name again replaces its entry, and the first find() of a pending clip settles it for
// later look-ups.
void AudioLibrary::add(ClipRef clip) {
  if (!clip) {
    log::warn("audio: a null clip was offered to the library and ignored");
    return;
  }
  const std::string name = clip->name();
  entries_[name] = {std::move(clip), {}};
}

void AudioLibrary::addPending(const std::string& name, std::shared_future<ClipRef> clip) {
  if (!clip.valid()) {
    log::warn("audio: clip \"" + name + "\" was offered without a job and ignored");
    return;
  }
  entries_[name] = {nullptr, std::move(clip)};
}

ClipRef AudioLibrary::find(const std::string& name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    // insert() reports true only for a new name, so a missing clip looked up repeatedly is logged
    // once.
    if (reportedMissing_.insert(name).second) log::warn("audio: no clip named \"" + name + "\"");
    return nullptr;
  }
  Entry& e = it->second;
  if (e.pending.valid()) {
    const auto start = std::chrono::steady_clock::now();
    try {
      // Blocks until the job is done and rethrows its exception here; the clip then stays null.
      e.clip = e.pending.get();
    } catch (const std::exception& ex) {
      log::error("audio: making clip \"" + name + "\" failed: " + ex.what());
    }
    // Dropping the future marks the entry as settled: later look-ups return the stored clip, or
    // null after a failure, without waiting or logging again.
    e.pending = {};
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start).count();
    // Whole milliseconds only, so a clip that was already done normally logs nothing.
    if (waited > 0)
      log::info("audio: waited " + std::to_string(waited) + " ms for clip \"" + name + "\"");
    if (!e.clip) log::error("audio: clip \"" + name + "\" could not be made; it stays silent");
  }
  return e.clip;
}

std::vector<std::string> AudioLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

}  // namespace eng
