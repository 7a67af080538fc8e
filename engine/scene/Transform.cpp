// Transform: pose math and the parent-child links.
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

// Derives world poses on demand by walking up the parent links, and converts world values to local
// ones when they are set. Nothing is cached, so the local fields may be assigned directly, but
// every world query costs a walk to the root. The links run both ways and are changed together in
// setParent(); the order of children_ is the sibling order. find() walks down the same links by
// name and records failures in one process-wide list that stops growing at 500 entries.
std::vector<std::string>& lookupMisses() {
  static std::vector<std::string> misses;
  return misses;
}

namespace {
void rememberMiss(std::string path) {
  if (lookupMisses().size() < 500) lookupMisses().push_back(std::move(path));
}

// Maps an angle to [0, 360): -90 becomes 270. The last test turns values a rounding error below a
// full turn into 0, including a tiny negative angle that the addition rounds to exactly 360.
float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a >= 359.9999f) a = 0.0f;
  return a;
}
}  // namespace

glm::quat Transform::fromEuler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::toEuler(const glm::quat& qIn) {
  // Inverse of R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // m[col][row]; element (row 1, col 2) = -sin(x).
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x at plus or minus 90 degrees, y and z turn about the same axis and cannot be told
    // apart. z is fixed at 0 and y takes the combined turn: (90, 30, 10) comes back as about (90,
    // 20, 0), the same rotation.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::find(c.begin(), c.end(), this));
  // Clamped after the removal, so the index counts the other siblings: with three children, index
  // 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
}

// An empty path returns this object. Among children of the same name the first in sibling order is
// taken, with no return to later ones if the rest of the path fails below it.
Transform* Transform::find(std::string_view fullPath) const {
  std::string_view path = fullPath;
  const Transform* cur = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto* c : cur->children_)
      if (c->owner_->name == part) {
        next = c;
        break;
      }
    if (!next) {
      rememberMiss(owner_->path() + "/" + std::string(fullPath));
      return nullptr;
    }
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // The world pose has to be read while the old parent is still linked; afterwards the same calls
  // would answer for the new one.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  World::structureChanged();
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5. The lower bound
    // avoids division by zero under a flattened parent.
    localScale = ws / glm::max(ps, glm::vec3(1e-6f));
  }
  owner_->onParentChanged();
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorld() const {
  return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

// Only the parent's matrix matters here: under an unrotated parent at (10, 0, 0) with scale 2,
// local (1, 0, 0) lies at (12, 0, 0).
glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition, 1.0f))
                 : localPosition;
}

void Transform::setPosition(const glm::vec3& p) {
  localPosition = parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)) : p;
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& q) {
  localRotation = parent_ ? glm::inverse(parent_->rotation()) * q : q;
}

glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& e) { setRotation(fromEuler(e)); }
glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation); }
void Transform::setLocalEulerAngles(const glm::vec3& e) { localRotation = fromEuler(e); }

// Multiplies scales axis by axis and ignores rotation, so it can differ from the matrix when a
// turned child sits under a non-uniform scale.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void Transform::rotate(const glm::vec3& euler, bool worldSpace) {
  const glm::quat q = fromEuler(euler);
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  if (worldSpace)
    setRotation(q * rotation());
  else
    localRotation = localRotation * q;
}

}  // namespace eng
