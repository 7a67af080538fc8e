// UiRef: a UI component's link to a component (or the rectangle) of another object, such as
// a toggle's checkmark or a slider's fill. Scene files give it as a path (see resolveUiPath);
// code assigns it directly. When the owner is copied, a link into the owner's own tree
// points at the same place in the copy, as a template's rows need; a link elsewhere is kept.
#pragma once
#include <string>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

// The path from `root` down to `obj` ("." for root itself), or "" when obj is not below it.
std::string pathWithin(const GameObject* root, const GameObject* obj);

template <class T>
class UiRef {
 public:
  UiRef() = default;
  UiRef(T* p) : ptr_(p) {}  // NOLINT: assigning a pointer is the common case
  UiRef(const UiRef& o) : ptr_(o.ptr_), path_(o.path_) {
    if (o.owner_ && o.ptr_) {
      std::string rel = pathWithin(o.owner_, o.ptr_->gameObject());
      if (!rel.empty()) {
        path_ = std::move(rel);
        ptr_ = nullptr;
      }
    }
  }
  UiRef& operator=(const UiRef&) = delete;
  UiRef& operator=(T* p) {
    ptr_ = p;
    path_.clear();
    return *this;
  }

  T* get() const { return ptr_; }
  operator T*() const { return ptr_; }  // NOLINT
  T* operator->() const { return ptr_; }

  void setPath(std::string p) {
    path_ = std::move(p);
    ptr_ = nullptr;
  }
  // Looks the path up from the owner if nothing is linked yet, and remembers the owner.
  void resolve(const GameObject* owner) {
    owner_ = owner;
    if (ptr_ || path_.empty()) return;
    if (GameObject* g = resolveUiPath(owner, path_)) {
      if constexpr (std::is_same_v<T, RectTransform>)
        ptr_ = g->rectTransform();
      else
        ptr_ = g->template GetComponent<T>();
    }
  }

 private:
  T* ptr_ = nullptr;
  std::string path_;
  const GameObject* owner_ = nullptr;
};

}  // namespace eng
