// InputField: focus, typing, the end of an edit and the caret.
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiJson.h"

namespace eng {

// Typed and assigned text funnels through set(), which trims it to characterLimit, ignores
// unchanged text, restarts the blink and refreshes the display before telling listeners. While
// focused, Update() applies Backspace, then typed characters, then the Return keys. Focus starts
// in ActivateInputField() and ends in DeactivateInputField(), whether a key, a Deselect event,
// disabling or lost interactability causes it. Length is counted in decoded code points, not UTF-8
// bytes.
void InputField::configure(const nlohmann::json& j) {
  Selectable::configure(j);
  uijson::read(j, "text", text_);
  uijson::read(j, "characterLimit", characterLimit);
  uijson::read(j, "readOnly", readOnly);
  std::string path;
  uijson::read(j, "textComponent", path);
  if (!path.empty()) textComponent.setPath(path);
  path.clear();
  uijson::read(j, "placeholder", path);
  if (!path.empty()) placeholder.setPath(path);
  uijson::read(j, "caretBlinkRate", caretBlinkRate);
  uijson::read(j, "caretWidth", caretWidth);
  uijson::readColor(j, "caretColor", caretColor);
}

void InputField::resolveReferences() {
  Selectable::resolveReferences();
  textComponent.resolve(gameObject());
  placeholder.resolve(gameObject());
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  updateDisplay();
}

void InputField::OnDisable() {
  // Ending the edit here means onEndEdit still fires when the field is disabled in the middle of
  // typing.
  if (focused_) DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::set(std::string t, bool notify) {
  if (characterLimit > 0) {
    std::u32string cps = decodeUtf8(t);
    if (cps.size() > static_cast<size_t>(characterLimit)) {
      cps.resize(static_cast<size_t>(characterLimit));
      t = encodeUtf8(cps);
    }
  }
  // Assigning the text already held stops here, so it neither restarts the blink nor fires
  // onValueChanged.
  if (t == text_) return;
  text_ = std::move(t);
  blinkStart_ = Time::realtimeSinceStartup;
  updateDisplay();
  if (notify) onValueChanged.invoke(text_);
}

void InputField::updateDisplay() {
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->setEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (!focused_) {
    focused_ = true;
    blinkStart_ = Time::realtimeSinceStartup;
  }
  if (EventSystem::instance().currentSelected() != gameObject()) EventSystem::instance().setSelected(gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that disables the field or calls back here cannot
  // fire onEndEdit a second time.
  focused_ = false;
  onEndEdit.invoke(text_);
}

void InputField::type(const std::string& utf8) {
  // Control characters below 0x20 and DEL (0x7F) are dropped, so a Return or Backspace that also
  // arrives as input text is not inserted.
  std::u32string add;
  for (char32_t c : decodeUtf8(utf8))
    if (c >= 0x20 && c != 0x7F) add.push_back(c);
  if (add.empty()) return;
  std::u32string cps = decodeUtf8(text_);
  for (char32_t c : add) {
    if (characterLimit > 0 && cps.size() >= static_cast<size_t>(characterLimit)) break;
    cps.push_back(c);
  }
  set(encodeUtf8(cps), true);
}

void InputField::backspace() {
  std::u32string cps = decodeUtf8(text_);
  if (cps.empty()) return;
  cps.pop_back();
  set(encodeUtf8(cps), true);
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  if (!readOnly) {
    // Deletion comes before insertion: with "ab" held, Backspace and "c" in the same frame give
    // "ac".
    if (Input::getKeyDown(Key::Backspace)) backspace();
    type(Input::inputString());
  }
  if (Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::KeypadEnter)) DeactivateInputField();
}

bool InputField::caretVisible() const {
  if (!focused_ || readOnly || !textComponent) return false;
  if (caretBlinkRate <= 0.0f) return true;
  // At the default 0.85 the period is about 1.18 s and the caret shows for its first 0.59 s. Text
  // changes reset blinkStart_, so it stays visible during steady typing.
  const double period = 1.0 / caretBlinkRate;
  return std::fmod(Time::realtimeSinceStartup - blinkStart_, period) < period * 0.5;
}

Rect InputField::caretRect(float canvasScale) {
  if (!textComponent) return {};
  Text& t = *textComponent;
  const float s = canvasScale > 0.0f ? canvasScale : 1.0f;
  const RectTransform* rt = t.rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  const auto& quads = t.layout(s).quads;
  // The alignment value is read as a 3 by 3 grid, row by row from the top: 5 gives column 2 and
  // row 1, the right edge at middle height.
  const int a = static_cast<int>(t.alignment);
  const int column = a % 3, row = a / 3;
  float x = column == 0 ? r.x : column == 1 ? r.center().x : r.xMax();
  // The layout is made at canvas scale, so dividing by s returns to local units. Empty text has no
  // quads and keeps the x from the alignment.
  if (!quads.empty()) x = quads.back().max.x / s + 1.0f;
  const float h = t.fontSize * 1.1f;
  const float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h * 0.5f : r.y;
  return {x, y, caretWidth, h};
}

bool InputField::handlesEvent(PointerEventType type) const {
  return type == PointerEventType::PointerClick || Selectable::handlesEvent(type);
}

void InputField::onPointerEvent(PointerEventType type, PointerEventData& data) {
  Selectable::onPointerEvent(type, data);
  if (type == PointerEventType::PointerClick && data.button == 0) ActivateInputField();
  else if (type == PointerEventType::Deselect) DeactivateInputField();
}

}  // namespace eng
