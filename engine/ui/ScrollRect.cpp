// ScrollRect: dragging, bounds, inertia and the elastic spring back.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiJson.h"

namespace eng {

// Scrolls by changing the content's anchoredPosition, always through setContentPosition(), which
// holds disabled axes still and raises onValueChanged. During a drag, pointer events place the
// content while LateUpdate() samples its speed into velocity; after release LateUpdate() spends
// that velocity on the glide or spring. Both paths use offsetFor() to find how far a move would
// leave the bounds, measured by bounds() in the view's local space. Callers open a CanvasScope
// before measuring.
void ScrollRect::configure(const nlohmann::json& j) {
  std::string path;
  uijson::read(j, "content", path);
  if (!path.empty()) content.setPath(path);
  path.clear();
  uijson::read(j, "viewport", path);
  if (!path.empty()) viewport.setPath(path);
  uijson::read(j, "horizontal", horizontal);
  uijson::read(j, "vertical", vertical);
  uijson::readEnum(j, "movementType", movementType,
                   {{"Unrestricted", ScrollMovement::Unrestricted},
                    {"Elastic", ScrollMovement::Elastic},
                    {"Clamped", ScrollMovement::Clamped}});
  uijson::read(j, "elasticity", elasticity);
  uijson::read(j, "inertia", inertia);
  uijson::read(j, "decelerationRate", decelerationRate);
}

void ScrollRect::Awake() {
  content.resolve(gameObject());
  viewport.resolve(gameObject());
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = glm::vec2(0.0f);
  // Forgetting the previous position keeps a move made while disabled from being read as drag
  // speed later.
  havePrev_ = false;
}

RectTransform* ScrollRect::view() const { return viewport ? viewport.get() : rectTransform(); }

void ScrollRect::bounds(Bounds& cb, Bounds& vb) const {
  RectTransform* v = view();
  const Rect vr = v->rect();
  vb = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
  glm::vec2 corners[4];
  content->corners(corners);
  // Starting from a real corner, the loop grows an axis-aligned box, so rotated content is still
  // fully covered.
  cb.min = cb.max = v->canvasToLocal(corners[0]);
  for (auto& c : corners) {
    const glm::vec2 p = v->canvasToLocal(c);
    cb.min = glm::min(cb.min, p);
    cb.max = glm::max(cb.max, p);
  }
  // Content smaller than the view stays put around its own pivot.
  const glm::vec2 size = cb.max - cb.min, viewSize = vb.max - vb.min;
  // The box is padded to the view's size. With a view 100 high, content 40 high and pivot y 1, the
  // excess of 60 all goes below, which holds the content at the top.
  for (int i = 0; i < 2; ++i)
    if (size[i] < viewSize[i]) {
      const float excess = viewSize[i] - size[i];
      cb.min[i] -= excess * content->pivot[i];
      cb.max[i] += excess * (1.0f - content->pivot[i]);
    }
}

glm::vec2 ScrollRect::offsetFor(glm::vec2 delta) const {
  glm::vec2 offset{0.0f};
  if (movementType == ScrollMovement::Unrestricted) return offset;
  Bounds cb, vb;
  bounds(cb, vb);
  for (int i = 0; i < 2; ++i) {
    if (axes()[i] == 0.0f) continue;
    const float lo = cb.min[i] + delta[i], hi = cb.max[i] + delta[i];
    // One correction per axis is enough, because bounds() makes the content at least as large as
    // the view. For a view of 0..100 and content of -50..150, a delta of 70 puts lo at 20 and
    // gives an offset of -20.
    if (lo > vb.min[i]) offset[i] = vb.min[i] - lo;
    else if (hi < vb.max[i]) offset[i] = vb.max[i] - hi;
  }
  return offset;
}

void ScrollRect::setContentPosition(glm::vec2 p) {
  const glm::vec2 a = axes();
  const glm::vec2 cur = content->anchoredPosition;
  const glm::vec2 next = cur + (p - cur) * a;
  if (next == cur) return;
  content->anchoredPosition = next;
  onValueChanged.invoke({0.0f, verticalNormalizedPosition()});
}

namespace {
// Damps an overstretch so that it grows ever more slowly toward viewSize and keeps its sign. A
// pull of 50 in a view of 100 gives (1 - 1/1.275) * 100, about 21.6.
float rubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretch < 0.0f ? -1.0f : 1.0f);
}
}  // namespace

void ScrollRect::LateUpdate() {
  if (!content) return;
  CanvasScope scope(gameObject());
  const float dt = Time::unscaledDeltaTime;
  // A zero time step would break the division by dt in the velocity sample below.
  if (dt <= 0.0f) return;
  const glm::vec2 offset = offsetFor({0.0f, 0.0f});
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
    glm::vec2 pos = content->anchoredPosition;
    for (int i = 0; i < 2; ++i) {
      if (axes()[i] == 0.0f) {
        velocity[i] = 0.0f;
        continue;
      }
      if (movementType == ScrollMovement::Elastic && offset[i] != 0.0f) {
        float v = velocity[i];
        // The target is the nearest in-bounds position. The present velocity goes in and the
        // updated one comes out, so a glide that overruns the edge flows into the spring without a
        // jolt.
        pos[i] = smoothDamp(pos[i], pos[i] + offset[i], v, std::max(elasticity, 1e-3f), dt);
        velocity[i] = std::fabs(v) < 1.0f ? 0.0f : v;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 falls to 135 after one second. Speeds under 1 are then cut to zero so the glide
        // ends.
        velocity[i] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity[i]) < 1.0f) velocity[i] = 0.0f;
        pos[i] += velocity[i] * dt;
      } else {
        velocity[i] = 0.0f;
      }
    }
    // The content has not moved yet, so the pending move is passed as a delta and corrected before
    // it is applied.
    if (movementType == ScrollMovement::Clamped) pos += offsetFor(pos - content->anchoredPosition);
    setContentPosition(pos);
  }
  if (dragging_ && inertia && havePrev_) {
    const glm::vec2 now = (content->anchoredPosition - prevPosition_) / dt;
    // Blending smooths the release speed over several frames: at 60 frames per second each takes
    // about a sixth of the difference. The cap prevents overshoot on frames longer than 0.1 s.
    velocity += (now - velocity) * std::min(1.0f, dt * 10.0f);
  }
  prevPosition_ = content->anchoredPosition;
  havePrev_ = true;
}

float ScrollRect::verticalNormalizedPosition() {
  if (!content) return 0.0f;
  CanvasScope scope(gameObject());
  Bounds cb, vb;
  bounds(cb, vb);
  const float range = (cb.max.y - cb.min.y) - (vb.max.y - vb.min.y);
  // With nothing to scroll, this avoids dividing by zero and reports one end or the other.
  if (range <= 0.0f) return vb.min.y > cb.min.y ? 1.0f : 0.0f;
  return (vb.min.y - cb.min.y) / range;
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
  if (!content) return;
  CanvasScope scope(gameObject());
  Bounds cb, vb;
  bounds(cb, vb);
  const float range = (cb.max.y - cb.min.y) - (vb.max.y - vb.min.y);
  // The inverse of the getter: with a range of 100, v = 1 puts the content's bottom 100 below the
  // view's, so their tops meet.
  const float newMin = vb.min.y - std::clamp(v, 0.0f, 1.0f) * range;
  glm::vec2 p = content->anchoredPosition;
  p.y += newMin - cb.min.y;
  setContentPosition(p);
}

bool ScrollRect::handlesEvent(PointerEventType type) const {
  return type == PointerEventType::InitializePotentialDrag || type == PointerEventType::BeginDrag ||
         type == PointerEventType::Drag || type == PointerEventType::EndDrag;
}

void ScrollRect::onPointerEvent(PointerEventType type, PointerEventData& data) {
  if (!content || data.button != 0) return;
  switch (type) {
    case PointerEventType::InitializePotentialDrag:
      // A press alone stops a glide, even if no drag follows.
      velocity = glm::vec2(0.0f);
      break;
    case PointerEventType::BeginDrag:
      // From where the finger went down, so the list follows it exactly past the threshold.
      pointerStart_ = windowToLocal(*view(), data.pressPosition);
      contentStart_ = content->anchoredPosition;
      dragging_ = true;
      break;
    case PointerEventType::Drag: {
      if (!dragging_) break;
      const glm::vec2 local = windowToLocal(*view(), data.position);
      // A non-finite point would otherwise enter anchoredPosition and spoil each position computed
      // from it.
      if (!std::isfinite(local.x) || !std::isfinite(local.y)) break;
      CanvasScope scope(gameObject());
      // Working from the drag's start rather than adding frame deltas avoids drift, and the
      // pointer's full overstretch is known each time.
      glm::vec2 pos = contentStart_ + (local - pointerStart_) * axes();
      const glm::vec2 offset = offsetFor(pos - content->anchoredPosition);
      pos += offset;
      // pos is now at the edge and offset points back inside, so subtracting its damped value lets
      // the content stretch outward.
      if (movementType == ScrollMovement::Elastic) {
        Bounds cb, vb;
        bounds(cb, vb);
        for (int i = 0; i < 2; ++i)
          if (offset[i] != 0.0f) pos[i] -= rubberDelta(offset[i], vb.max[i] - vb.min[i]);
      }
      setContentPosition(pos);
      break;
    }
    case PointerEventType::EndDrag:
      dragging_ = false;
      break;
    default:
      break;
  }
}

}  // namespace eng
