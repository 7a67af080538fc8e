// AudioLibrary: the game's clips by name. Looking up a name that is not there logs once per
// name and answers null, which every source treats as "nothing to play".
#pragma once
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
  ClipRef find(const std::string& name) const;
  bool contains(const std::string& name) const { return clips_.count(name) != 0; }
  // Names in sorted order.
  std::vector<std::string> names() const;
  std::size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, ClipRef> clips_;
  mutable std::set<std::string> reportedMissing_;
};

}  // namespace eng
