// InputField: a one-line text entry. A click focuses it (and selects it); while focused it
// takes the characters typed this frame from Input, Backspace deletes the last character and
// Return (or keypad Enter) ends the edit, as does selecting anything else. The text shows in
// `textComponent`; `placeholder` shows while it is empty; a caret blinks after the text
// while focused. `characterLimit` counts characters (0: no limit); a `readOnly` field
// focuses but never changes. onEndEdit fires in the frame the edit ends, so a listener can
// still see which key ended it.
//
// Scene settings, besides those of every control: "text", "characterLimit", "readOnly",
// "textComponent" and "placeholder" (paths), "caretBlinkRate" (blinks per second),
// "caretWidth", "caretColor".
#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class InputField : public Selectable {
  ZK_COMPONENT(InputField)
 public:
  int characterLimit = 0;
  bool readOnly = false;
  float caretBlinkRate = 0.85f;
  float caretWidth = 2.0f;
  glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1.0f};
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  UiRef<Text> textComponent;
  UiRef<Graphic> placeholder;

  void configure(const nlohmann::json& j) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  const std::string& text() const { return text_; }
  void setText(std::string t) { set(std::move(t), true); }
  void SetTextWithoutNotify(std::string t) { set(std::move(t), false); }
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Whether the caret shows now, and where: a rectangle in the text component's local units.
  bool caretVisible() const;
  Rect caretRect(float canvasScale);

  bool handlesEvent(PointerEventType type) const override;
  void onPointerEvent(PointerEventType type, PointerEventData& data) override;

 protected:
  void resolveReferences() override;

 private:
  void set(std::string t, bool notify);
  void type(const std::string& utf8);
  void backspace();
  void updateDisplay();

  std::string text_;
  bool focused_ = false;
  double blinkStart_ = 0.0;
};

}  // namespace eng
