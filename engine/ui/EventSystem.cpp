// EventSystem: hit-testing and the pointer's press, release, drag, hover and selection.
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace eng {

// Finds the graphic under the pointer and sends pointer events to the objects that handle them.
// process() runs the frame in a fixed order: hit test, hover, press, drag, release; pressObject()
// and releaseObject() enter from outside it and share the same press state. uiHandlerFor() walks
// up the parents to choose the receiver, and uiExecute() delivers to that one object. The system
// stores plain object pointers between frames, so forget() must run before an object goes away.
GameObject* uiHandlerFor(GameObject* from, PointerEventType type) {
  for (GameObject* g = from; g; g = g->parent())
    for (auto& c : g->components()) {
      auto* h = componentAs<IPointerHandler>(c.get());
      if (h && c->isActiveAndEnabled() && h->handlesEvent(type)) return g;
    }
  return nullptr;
}

bool uiExecute(GameObject* obj, PointerEventType type, PointerEventData& data) {
  if (!obj) return false;
  std::vector<Component*> targets;
  for (auto& c : obj->components()) {
    auto* h = componentAs<IPointerHandler>(c.get());
    if (h && c->isActiveAndEnabled() && h->handlesEvent(type)) targets.push_back(c.get());
  }
  for (Component* c : targets)
    // An earlier handler may have switched this one off.
    if (c->isActiveAndEnabled()) componentAs<IPointerHandler>(c)->onPointerEvent(type, data);
  return !targets.empty();
}

EventSystem& EventSystem::instance() {
  static EventSystem e;
  return e;
}

namespace {
// The graphics under a window pixel, topmost first; with `firstOnly` the walk stops at the
// topmost, leaving the canvases beneath it uncollected.
std::vector<Graphic*> hitsAt(glm::vec2 windowPixel, const std::vector<Canvas*>& canvases, bool firstOnly) {
  std::vector<Graphic*> hits;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const Canvas& canvas = **it;
    CanvasScope scope(&canvas);
    const glm::vec2 p = canvas.windowToCanvas(windowPixel);
    const auto items = collectUiItems(canvas);
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      if (!item->hittable || !item->graphic) continue;
      if (item->clipped && !item->clip.contains(p)) continue;
      const glm::vec2 local = item->rect->canvasToLocal(p);
      if (std::isfinite(local.x) && std::isfinite(local.y) && item->graphic->hitLocal(local)) {
        hits.push_back(item->graphic);
        if (firstOnly) return hits;
      }
    }
  }
  return hits;
}
}  // namespace

std::vector<Graphic*> EventSystem::raycastAll(glm::vec2 windowPixel) {
  return hitsAt(windowPixel, Canvas::drawOrder(), false);
}

Graphic* EventSystem::raycast(glm::vec2 windowPixel) {
  const auto hits = hitsAt(windowPixel, Canvas::drawOrder(), true);
  return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::isPointerOverUI() { return raycast(Input::mousePosition()) != nullptr; }

void EventSystem::process() {
  const auto canvases = Canvas::drawOrder();
  // Done outside any scope, so this root size is the one that hitsAt's scopes put back and the
  // handlers below find.
  if (!canvases.empty()) canvases.front()->rootCanvas()->applyLayout();
  const glm::vec2 pos = Input::mousePosition();
  // The first frame has no earlier position, so its delta is zero.
  if (!havePosition_) lastPosition_ = pos;
  havePosition_ = true;
  data_.delta = pos - lastPosition_;
  data_.position = pos;
  lastPosition_ = pos;

  const auto hits = hitsAt(pos, canvases, true);
  Graphic* top = hits.empty() ? nullptr : hits.front();
  GameObject* hit = top ? top->gameObject() : nullptr;
  data_.pointerCurrentRaycast = hit;
  hover(hit);

  if (Input::getMouseButtonDown(0)) {
    if (pressing_) release(hit);  // a press without its release (focus lost)
    press(hit);
  }
  if (pressing_ && !pressedByKey_ && data_.delta != glm::vec2(0.0f)) drag();
  // A button that is simply not held also ends the press, which covers a missed release event.
  // Pressing and releasing in one frame still runs press, then release.
  if (pressing_ && !pressedByKey_ && (Input::getMouseButtonUp(0) || !Input::getMouseButton(0))) release(hit);
}

void EventSystem::pressObject(GameObject* hit, glm::vec2 windowPixel) {
  if (pressing_) release(data_.pointerCurrentRaycast);
  data_.position = windowPixel;
  press(hit);
  // Keeps process() from dragging this press or ending it because the mouse button is up. It is
  // set last, as the release above clears it.
  pressedByKey_ = true;
}

void EventSystem::releaseObject(GameObject* hit) {
  if (pressing_ && pressedByKey_) release(hit);
}

// Tracks the hit object and its parents that handle hover, and notifies only the difference:
// moving between two children of one panel leaves the panel entered.
void EventSystem::hover(GameObject* hit) {
  hovered_ = hit;
  std::vector<GameObject*> chain;
  for (GameObject* g = hit; g; g = g->parent())
    if (uiHandlerFor(g, PointerEventType::PointerEnter) == g || uiHandlerFor(g, PointerEventType::PointerExit) == g)
      chain.push_back(g);
  const auto old = entered_;
  entered_ = chain;
  for (GameObject* g : old)
    if (std::find(chain.begin(), chain.end(), g) == chain.end()) uiExecute(g, PointerEventType::PointerExit, data_);
  for (GameObject* g : chain)
    if (std::find(old.begin(), old.end(), g) == old.end()) uiExecute(g, PointerEventType::PointerEnter, data_);
}

void EventSystem::press(GameObject* hit) {
  if (onPress) onPress();
  pressing_ = true;
  data_.pressPosition = data_.position;
  data_.dragging = false;
  data_.useDragThreshold = true;
  data_.pointerPress = nullptr;

  // Without a PointerDown handler the click handler is remembered instead, so release() can still
  // click it.
  GameObject* target = uiHandlerFor(hit, PointerEventType::PointerDown);
  if (target) uiExecute(target, PointerEventType::PointerDown, data_);
  else target = uiHandlerFor(hit, PointerEventType::PointerClick);
  data_.pointerPress = target;

  // Null when nothing selectable was hit, which clears the selection.
  GameObject* selectable = uiHandlerFor(hit, PointerEventType::Select);
  if (selectable != selected_) setSelected(selectable);

  dragTarget_ = uiHandlerFor(hit, PointerEventType::Drag);
  data_.pointerDrag = dragTarget_;
  // Sent before any drag begins, so the handler can turn useDragThreshold off in time for drag().
  if (dragTarget_) uiExecute(dragTarget_, PointerEventType::InitializePotentialDrag, data_);
}

void EventSystem::drag() {
  if (!dragTarget_) return;
  if (!data_.dragging) {
    // Distance from the press, not from the last frame, so slow movement adds up; with a threshold
    // of 10, an offset of (6, 8) starts the drag.
    const float moved = glm::length(data_.position - data_.pressPosition);
    if (data_.useDragThreshold && moved < dragThreshold) return;
    data_.dragging = true;
    uiExecute(dragTarget_, PointerEventType::BeginDrag, data_);
    // A drag taken by something else (the list under a button) ends the press unclicked.
    if (data_.pointerPress && data_.pointerPress != dragTarget_) {
      uiExecute(data_.pointerPress, PointerEventType::PointerUp, data_);
      data_.pointerPress = nullptr;
    }
  }
  // Checked again because a BeginDrag handler may have led to forget() clearing it.
  if (dragTarget_) uiExecute(dragTarget_, PointerEventType::Drag, data_);
}

// The click needs the same handler under the pointer as at the press; a press handed over to a
// drag has a null pointerPress and gets none. EndDrag comes last, before the state is cleared.
void EventSystem::release(GameObject* hit) {
  GameObject* pressed = data_.pointerPress;
  if (pressed) uiExecute(pressed, PointerEventType::PointerUp, data_);
  if (pressed && uiHandlerFor(hit, PointerEventType::PointerClick) == pressed)
    uiExecute(pressed, PointerEventType::PointerClick, data_);
  if (data_.dragging && dragTarget_) uiExecute(dragTarget_, PointerEventType::EndDrag, data_);
  clearPress();
}

void EventSystem::clearPress() {
  pressing_ = false;
  pressedByKey_ = false;
  dragTarget_ = nullptr;
  data_.pointerPress = data_.pointerDrag = nullptr;
  data_.dragging = false;
}

void EventSystem::setSelected(GameObject* obj) {
  if (obj == selected_) return;
  GameObject* old = selected_;
  // Stored before the events go out, so a Deselect handler may select something else; the check
  // below then skips the outdated Select.
  selected_ = obj;
  if (old) uiExecute(old, PointerEventType::Deselect, data_);
  if (obj && selected_ == obj) uiExecute(obj, PointerEventType::Select, data_);
}

void EventSystem::forget(const GameObject* obj) {
  if (!obj) return;
  FocusNavigator::instance().forget(obj);
  const auto drop = [obj](GameObject*& p) {
    if (p == obj) p = nullptr;
  };
  drop(dragTarget_);
  drop(hovered_);
  drop(selected_);
  drop(data_.pointerPress);
  drop(data_.pointerDrag);
  drop(data_.pointerCurrentRaycast);
  std::erase(entered_, obj);
}

// Forgets everything without sending exit, release or deselect events; onPress and dragThreshold
// keep their values.
void EventSystem::reset() {
  FocusNavigator::instance().reset();
  data_ = PointerEventData{};
  dragTarget_ = hovered_ = selected_ = nullptr;
  entered_.clear();
  pressing_ = pressedByKey_ = false;
  havePosition_ = false;
}

}  // namespace eng
