// Selectable: the base of the controls (buttons, toggles, sliders, input fields). It tracks
// whether the pointer is over it, pressing it or has selected it, and tints its target
// graphic for that state, fading over `fadeDuration` seconds of unscaled time so menus keep
// reacting while the game is paused. A control is interactable when its own flag is on and
// no fade group above it says otherwise. Keys and gamepads reach controls through
// FocusNavigator.
//
// Scene settings: "interactable", "transition" ("None" | "ColorTint"), "targetGraphic"
// (path to the graphic; default the graphic on the same object), "normalColor",
// "highlightedColor", "pressedColor", "selectedColor", "disabledColor", "colorMultiplier",
// "fadeDuration".
#pragma once
#include <glm/vec4.hpp>
#include <string>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRef.h"

namespace eng {

struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

enum class SelectableTransition { None, ColorTint };

class Selectable : public UIBehaviour, public IPointerHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  UiRef<Graphic> targetGraphic;

  void configure(const nlohmann::json& j) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool IsInteractable() const;
  State currentState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool hasSelection() const { return selected_; }

  bool handlesEvent(PointerEventType type) const override;
  void onPointerEvent(PointerEventType type, PointerEventData& data) override;

 protected:
  // Finds the objects named by settings paths; runs at Awake.
  virtual void resolveReferences();
  // Applies the tint of the current state, at once or by a fade.
  void refreshTint(bool instant);

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
  glm::vec4 fadeFrom_{1.0f}, fadeTo_{1.0f};
  float fadeElapsed_ = 0.0f;
  bool lastInteractable_ = true;
};

}  // namespace eng
