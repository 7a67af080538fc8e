// GameObject: a node of the scene graph. It owns its transform and components; the scene
// owns the objects. Objects are found by "a/b/c" paths from a scene root, deactivated and
// activated with SetActive, cloned from templates and destroyed at the end of the frame.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace eng {

class Scene;

class GameObject {
 public:
  GameObject(std::string name, bool isRect);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;
  int layer = 0;

  Scene* scene() const { return scene_; }
  Transform& transform() const { return *transform_; }
  RectTransform* rectTransform() const { return rect_ ? static_cast<RectTransform*>(transform_.get()) : nullptr; }
  GameObject* parent() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  Component* AddComponent(std::unique_ptr<Component> c);
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    std::vector<T*> all;
    collect<T>(all, includeInactive, true);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> all;
    collect<T>(all, includeInactive, false);
    return all;
  }
  Component* GetComponentByTypeName(std::string_view type) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A descendant by relative path, inactive ones included.
  GameObject* FindChild(std::string_view path) const;
  // Full path from the scene root ("Canvas/A/MainMenu").
  std::string path() const;

  // Creates an object in the active scene (or the given parent's scene).
  static GameObject* Create(std::string name, Transform* parent = nullptr, bool isRect = false);
  // Finds "root/child/..." in every loaded scene, inactive objects included.
  static GameObject* Find(std::string_view path);
  // Copies an object with its children and components; the copy is parented to `parent`
  // (keeping its local values) or placed at the original's world pose when parent is null.
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  // Marks the object and its children; they leave the scene at the end of the frame.
  static void Destroy(GameObject* obj);

  // Called by Transform::setParent.
  void onParentChanged();

 private:
  friend class Scene;
  friend class World;
  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) {
        out.push_back(t);
        if (firstOnly) return;
      }
    for (auto* ch : transform_->children()) {
      ch->gameObject()->collect<T>(out, includeInactive, firstOnly);
      if (firstOnly && !out.empty()) return;
    }
  }
  static GameObject* cloneInto(const GameObject& src, Transform* attachTo, Scene* scene,
                               std::vector<std::unique_ptr<GameObject>>& owned);
  // Runs the activation call-backs for this object and its subtree when `nowActive`.
  void propagateActivation(bool nowActive);

  std::unique_ptr<Transform> transform_;
  bool rect_ = false;  // transform_ is a RectTransform
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool hierarchyActiveCache_ = false;  // last activation state the call-backs saw
};

}  // namespace eng
