// Selectable: pointer state, interactability and the colour-tint transition.
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiJson.h"

namespace eng {

// Reduces pointer, selection and interactability to one state and moves the target graphic's tint
// to that state's colour. Events only set flags and call refreshTint(), which picks the colour and
// starts a fade; Update() advances the fade on unscaled time. Update() also polls interactability,
// since a change there sends no event to this class. Enabling and disabling apply the colour at
// once.
void Selectable::configure(const nlohmann::json& j) {
  uijson::read(j, "interactable", interactable);
  uijson::readEnum(j, "transition", transition,
                   {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});
  std::string target;
  uijson::read(j, "targetGraphic", target);
  if (!target.empty()) targetGraphic.setPath(target);
  uijson::readColor(j, "normalColor", colors.normalColor);
  uijson::readColor(j, "highlightedColor", colors.highlightedColor);
  uijson::readColor(j, "pressedColor", colors.pressedColor);
  uijson::readColor(j, "selectedColor", colors.selectedColor);
  uijson::readColor(j, "disabledColor", colors.disabledColor);
  uijson::read(j, "colorMultiplier", colors.colorMultiplier);
  uijson::read(j, "fadeDuration", colors.fadeDuration);
}

void Selectable::resolveReferences() {
  targetGraphic.resolve(gameObject());
  // Without a path, or when it finds nothing, the graphic on this same object is tinted.
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::Awake() { resolveReferences(); }

void Selectable::OnEnable() { refreshTint(true); }

void Selectable::OnDisable() {
  // Cleared so that the control does not come back pressed, highlighted or selected when enabled
  // again.
  pointerInside_ = pointerDown_ = selected_ = false;
  refreshTint(true);
}

bool Selectable::IsInteractable() const {
  return interactable && gameObject() && CanvasGroup::allowsInteraction(gameObject());
}

// The order of the tests is the priority: a selected control shows Pressed while held, and
// Selected rather than Highlighted under the pointer.
Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (selected_) return State::Selected;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::refreshTint(bool instant) {
  if (!targetGraphic || transition != SelectableTransition::ColorTint) return;
  glm::vec4 c = colors.normalColor;
  switch (currentState()) {
    case State::Normal: c = colors.normalColor; break;
    case State::Highlighted: c = colors.highlightedColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Selected: c = colors.selectedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
  }
  c *= colors.colorMultiplier;
  // An unchanged target must not restart a running fade, as when the pointer enters a control that
  // is already selected.
  if (c == fadeTo_ && !instant) return;
  // Starting from the tint now shown lets a fade interrupted halfway turn to its new colour
  // without a jump.
  fadeFrom_ = targetGraphic->tint;
  fadeTo_ = c;
  fadeElapsed_ = 0.0f;
  if (instant || colors.fadeDuration <= 0.0f) {
    targetGraphic->tint = c;
    fadeFrom_ = c;
  }
}

void Selectable::Update() {
  const bool nowInteractable = IsInteractable();
  if (nowInteractable != lastInteractable_) {
    lastInteractable_ = nowInteractable;
    refreshTint(false);
  }
  if (!targetGraphic || transition != SelectableTransition::ColorTint || targetGraphic->tint == fadeTo_) return;
  fadeElapsed_ += Time::unscaledDeltaTime;
  // With a duration of 0.1 s, 0.025 s elapsed gives t = 0.25. The clamp stops a long frame from
  // overshooting the colour, and a zero duration finishes at once instead of dividing by zero.
  const float t = colors.fadeDuration > 0.0f ? std::clamp(fadeElapsed_ / colors.fadeDuration, 0.0f, 1.0f) : 1.0f;
  targetGraphic->tint = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
}

bool Selectable::handlesEvent(PointerEventType type) const {
  switch (type) {
    case PointerEventType::PointerEnter:
    case PointerEventType::PointerExit:
    case PointerEventType::PointerDown:
    case PointerEventType::PointerUp:
    case PointerEventType::Deselect:
      return true;
    // Selection is refused while not interactable, but the exit, release and deselect events above
    // are still taken so that their flags can clear.
    case PointerEventType::Select:
      return IsInteractable();
    default:
      return false;
  }
}

void Selectable::onPointerEvent(PointerEventType type, PointerEventData& data) {
  switch (type) {
    case PointerEventType::PointerEnter: pointerInside_ = true; break;
    case PointerEventType::PointerExit: pointerInside_ = false; break;
    // Another button, or a press while not interactable, leaves this false, so becoming
    // interactable during the hold does not show Pressed.
    case PointerEventType::PointerDown: pointerDown_ = data.button == 0 && IsInteractable(); break;
    case PointerEventType::PointerUp: pointerDown_ = false; break;
    case PointerEventType::Select: selected_ = true; break;
    case PointerEventType::Deselect: selected_ = false; break;
    default: break;
  }
  refreshTint(false);
}

}  // namespace eng
