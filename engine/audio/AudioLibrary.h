// AudioLibrary: the game's clips by name. A clip may be added while it is still being made
// (a future); the first find() of it waits for it, so slow clips such as music tracks cost
// start-up nothing unless they are asked for before they are done. Looking up a name that
// is not there logs once per name and answers null, which every source treats as "nothing
// to play". Used from the main thread.
#pragma once
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

class AudioLibrary {
 public:
  // A clip with a name already held replaces the old one.
  void add(ClipRef clip);
  void addPending(const std::string& name, std::shared_future<ClipRef> clip);
  ClipRef find(const std::string& name) const;
  bool contains(const std::string& name) const { return entries_.count(name) != 0; }
  // Names in sorted order, finished or not.
  std::vector<std::string> names() const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    ClipRef clip;
    std::shared_future<ClipRef> pending;
  };
  mutable std::map<std::string, Entry> entries_;
  mutable std::set<std::string> reportedMissing_;
};

}  // namespace eng
