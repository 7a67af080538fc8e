// Component: a behaviour attached to a scene object. The engine calls Awake when the object
// first becomes active, OnEnable/OnDisable as it is switched, Start before its first Update,
// Update/LateUpdate each frame, FixedUpdate each physics step and OnDestroy at the end;
// trigger and collision events arrive after the physics step.
// Named delayed calls and frame tasks started through a component die with it.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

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
  void StopAllCoroutines();

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
};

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
