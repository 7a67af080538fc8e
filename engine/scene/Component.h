// Component: a behaviour attached to a scene object. The engine calls Awake when the object
// first becomes active, OnEnable/OnDisable as it is switched, Start before its first Update,
// Update/LateUpdate each frame, FixedUpdate each physics step and OnDestroy at the end;
// trigger and collision events arrive after the physics step.
// Named delayed calls and frame tasks started through a component die with it.
#pragma once
#include <cstddef>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Scheduler.h"

namespace eng {

class GameObject;
class Transform;
class RectTransform;
class Collider;
struct Collision;

class Component {
 public:
  Component() = default;
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual std::unique_ptr<Component> clone() const = 0;
  virtual const char* typeName() const = 0;
  // Settings from a scene file; unknown keys are ignored.
  virtual void configure(const nlohmann::json& settings) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  // Physics events, delivered after the step that raised them (the physics components
  // define Collider and Collision).
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  RectTransform* rectTransform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  void Invoke(std::string name, double delay, std::function<void()> fn);
  void InvokeRepeating(std::string name, double delay, double rate, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  TaskId StartCoroutine(Coroutine task);
  void StopCoroutine(TaskId& id);  // clears id

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
};

// A component as T, the answer dynamic_cast gives, remembered per component type: dynamic_cast
// walks the class tree comparing type names with strcmp, and the scene and UI walks ask it for
// every component of every object each frame. A type's answer (T's place inside it, or none)
// never changes, so it is looked up once per thread.
template <class T>
T* componentAs(Component* c) {
  if (!c) return nullptr;
  constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();  // no T in it
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  auto [it, fresh] = offsets.try_emplace(&typeid(*c), kNone);
  char* base = reinterpret_cast<char*>(c);
  if (fresh)
    if (T* as = dynamic_cast<T*>(c)) it->second = reinterpret_cast<char*>(as) - base;
  return it->second == kNone ? nullptr : reinterpret_cast<T*>(base + it->second);
}
template <class T>
const T* componentAs(const Component* c) {
  return componentAs<T>(const_cast<Component*>(c));
}

// Declares the clone and type-name boilerplate of a concrete component.
#define ZK_COMPONENT(T)                                                  \
 public:                                                                 \
  std::unique_ptr<::eng::Component> clone() const override {             \
    return std::make_unique<T>(*this);                                   \
  }                                                                      \
  const char* typeName() const override { return #T; }                   \
                                                                         \
 private:

}  // namespace eng
