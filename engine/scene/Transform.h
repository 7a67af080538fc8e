// Transform: position, rotation and scale of a scene object, local to its parent, with the
// world pose derived through the parent chain. Euler angles are degrees applied z, then x,
// then y (the usual game-engine order). UI objects carry a RectTransform instead.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

// Paths that a look-up did not find since the last clear (at most a few hundred).
std::vector<std::string>& lookupMisses();

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return children_.at(static_cast<size_t>(i)); }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // Finds a descendant by a "a/b/c" path of names, inactive ones included. A path that is
  // not found is remembered in lookupMisses(), so tests can hold the scenes to the code.
  Transform* find(std::string_view path) const;

  // Re-parenting keeps the world pose when worldPositionStays, else keeps the local values.
  void setParent(Transform* parent, bool worldPositionStays = true);

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::vec3 position() const;
  void setPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void setRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& e);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& e);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  // Turns by Euler angles about the world axes (world) or the object's own (local).
  void rotate(const glm::vec3& euler, bool worldSpace = false);
  void translate(const glm::vec3& d) { setPosition(position() + d); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;

  static glm::quat fromEuler(const glm::vec3& degrees);
  static glm::vec3 toEuler(const glm::quat& q);

 private:
  friend class GameObject;

// Paths that a look-up did not find since the last clear (at most a few hundred).
std::vector<std::string>& lookupMisses();
  friend class World;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace eng
