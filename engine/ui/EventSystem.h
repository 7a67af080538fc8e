// EventSystem: turns the pointer into UI events, once per frame after input is fed.
//
// Hit-testing: the pointer (window pixels) goes through the letterboxed viewport and each
// canvas's scale, and meets the topmost graphic that takes hits: canvases front to back,
// within one the last drawn first. A graphic takes hits when it is active with
// `raycastTarget` on, a raycaster above it is enabled, no fade group above it has
// `blocksRaycasts` off, the point lies inside its (scaled, rotated) rectangle and inside the
// masks above it.
//
// Events go to the nearest object up from the hit that takes that kind (see
// PointerEvents.h). A press sends PointerDown and then moves the selection (Deselect to the
// old object, Select to the nearest one that takes it; a press on nothing clears it). A
// release sends PointerUp to the pressed object and PointerClick when the release is over
// the same object. Moving past the drag threshold (or at once, for a slider) sends BeginDrag,
// then Drag on every move and EndDrag at the release; when the drag goes elsewhere than the
// press (a list under a button), the press is released without a click. Enter and Exit follow
// the hovered object and its parents.
#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/PointerEvents.h"

namespace eng {

class GameObject;
class Graphic;

class EventSystem {
 public:
  static EventSystem& instance();

  // Reads Input's pointer for this frame and sends the events. It also leaves
  // RectTransform::rootSize() at the size of the first canvas drawn, so game code measuring
  // a root element between frames sees the canvas it is on.
  void process();

  // Whether the pointer is over a graphic that takes hits, tested now at its current
  // position: a game touch that starts on the UI can be ignored whatever order the frame runs.
  bool isPointerOverUI();
  // The topmost graphic that takes a hit at a window-pixel point, or null.
  Graphic* raycast(glm::vec2 windowPixel);
  // Every graphic taking a hit there, topmost first.
  std::vector<Graphic*> raycastAll(glm::vec2 windowPixel);

  GameObject* currentSelected() const { return selected_; }
  // Moves the selection, sending Deselect and Select.
  void setSelected(GameObject* obj);
  GameObject* pressedObject() const { return data_.pointerPress; }
  GameObject* hoveredObject() const { return hovered_; }

  // A press and release made by the keyboard or a gamepad on a control: the events a finger's
  // would send at that window point, whatever the pointer is doing.
  void pressObject(GameObject* hit, glm::vec2 windowPixel);
  void releaseObject(GameObject* hit);

  // Runs at every press, on the UI or not, before the UI hears of it: what a touch-down
  // anywhere does (closing a tooltip) then comes before the click of the same tap, also when a
  // touchpad's tap puts the press and the release in one frame.
  std::function<void()> onPress;

  // Pixels the pointer must travel before a press becomes a drag.
  float dragThreshold = 10.0f;

  // Drops every reference to the object (it is being destroyed).
  void forget(const GameObject* obj);
  // Back to a fresh state (tests, scene reloads).
  void reset();

 private:
  EventSystem() = default;
  void press(GameObject* hit);
  void release(GameObject* hit);
  void drag();
  void hover(GameObject* hit);
  void clearPress();

  PointerEventData data_;
  GameObject* dragTarget_ = nullptr;   // what would take a drag of this press
  bool pressing_ = false;
  bool pressedByKey_ = false;  // the press is a key's: the pointer's state does not end it
  GameObject* hovered_ = nullptr;
  std::vector<GameObject*> entered_;   // objects that got PointerEnter, leaf first
  GameObject* selected_ = nullptr;
  glm::vec2 lastPosition_{0.0f};
  bool havePosition_ = false;
};

// The nearest object from `from` up that has an active component taking `type`.
GameObject* uiHandlerFor(GameObject* from, PointerEventType type);
// Sends the event to every active component of `obj` that takes it; false when none did.
bool uiExecute(GameObject* obj, PointerEventType type, PointerEventData& data);

}  // namespace eng
