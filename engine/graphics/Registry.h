// Registry: the live (active and enabled) components of one kind, in the order they were
// enabled, so the renderer walks them each frame without searching the scene graph.
#pragma once
#include <algorithm>
#include <vector>

namespace eng {

template <class T>
class Registry {
 public:
  static void add(T* c) {
    auto& v = list();
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
  }
  // Keeps the order of the rest: the draw order of equal items must not depend on removals.
  static void remove(T* c) { std::erase(list(), c); }
  static const std::vector<T*>& all() { return list(); }

 private:
  static std::vector<T*>& list() {
    static std::vector<T*> v;
    return v;
  }
};

}  // namespace eng
