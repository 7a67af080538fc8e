// Overlays: the registered pop-ups, newest last.
#include "Scripts/screens/Overlays.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// Keeps the pop-ups in the order they were added, so a search from the back finds the newest open
// one. Whether one is open is asked through its callback at each query, not stored.
struct Entry {
  int id;
  Overlays::Overlay overlay;
};
struct Registry {
  std::vector<Entry> entries;
  int nextId = 1;
};
Registry& registry() {
  static Registry r;
  return r;
}
// An overlay without an isOpen callback counts as closed.
bool open(const Entry& e) { return e.overlay.isOpen && e.overlay.isOpen(); }
}  // namespace

int Overlays::Add(Overlay overlay) {
  Registry& r = registry();
  r.entries.push_back({r.nextId, std::move(overlay)});
  return r.nextId++;
}

void Overlays::Remove(int id) {
  auto& e = registry().entries;
  e.erase(std::remove_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; }), e.end());
}

bool Overlays::AnyOpen() {
  const auto& e = registry().entries;
  return std::any_of(e.begin(), e.end(), open);
}

bool Overlays::CloseTop() {
  auto& e = registry().entries;
  const auto it = std::find_if(e.rbegin(), e.rend(), open);
  if (it == e.rend()) return false;
  if (it->overlay.close) it->overlay.close();
  return true;
}

// The id counter keeps running, so an id from before the reset cannot match a later entry.
void Overlays::Reset() { registry().entries.clear(); }
