// KeyboardScript: the game's own on-screen keyboard on "Canvas/A/Keyboard", typing straight
// into one text label (a player's name field) with a caret, a key bubble and repeating backspace.
#pragma once
#include <array>
#include <functional>
#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
class UIImage;
}  // namespace eng

class KeyboardScript : public eng::Component {
  ZK_COMPONENT(KeyboardScript)
 public:
  static constexpr int T_LETTER_KEYS = 26;
  static constexpr int MAX_LENGTH = 100;
  static constexpr const char* lettersCaps = "QWERTYUIOPASDFGHJKLZXCVBNM";
  static constexpr const char* lettersSmall = "qwertyuiopasdfghjklzxcvbnm";
  static constexpr const char* lettersNum = "1234567890";
  static constexpr float ANIM_SMOOTH_TIME = 0.11f;
  static constexpr float CARET_BLINK_SECONDS = 0.3f;
  static constexpr double BACKSPACE_REPEAT_DELAY = 0.5;
  static constexpr double BACKSPACE_REPEAT_RATE = 0.06;

  // Shown, or still sliding out: the back key closes the keyboard before anything else.
  static inline bool a = false;

  int maxLength = MAX_LENGTH;
  // What closing with done does besides hiding; each Show clears it.
  std::function<void()> onDone;
  // Hardware keys type every printable character, not only letters and digits; each Show
  // clears it.
  bool acceptSymbols = false;
  eng::Text* targetTextComp = nullptr;
  eng::GameObject* targetErrTextObj = nullptr;
  std::string typedText;
  eng::GameObject* kbObj = nullptr;
  eng::RectTransform* panelRectTrans = nullptr;
  float targetPosY = 0.0f;
  float animValue = 1.0f;  // 0 shown, 1 hidden
  float animTarget = 0.0f;
  float animVel = 0.0f;
  eng::RectTransform* typedKeyPopTrans = nullptr;
  eng::Text* typedKeyPopText = nullptr;
  eng::RectTransform* caretRectTrans = nullptr;
  float caretTimer = 0.0f;
  float caretStartSizeX = 0.0f;
  std::array<eng::GameObject*, T_LETTER_KEYS> kbBtnsArray{};
  std::array<eng::Text*, T_LETTER_KEYS> kbBtnsTextArray{};
  bool bCapsOn = false;
  bool bNumOn = false;
  eng::UIImage* capsOnIndicatorImg = nullptr;
  eng::UIImage* numOnIndicatorImg = nullptr;
  glm::vec4 indicatorOnColor{0.335f, 1.0f, 0.0f, 1.0f};
  glm::vec4 indicatorOffColor{0.0f, 0.0f, 0.0f, 1.0f};

  // Scene settings: "indicatorOnColor", "indicatorOffColor" (the scene's keys give their lamps
  // a dim unlit tone, not a black bar).
  void configure(const nlohmann::json& j) override;

  void Init();
  void Show(eng::Text* targetObj, eng::GameObject* errTextObj, int maxL);
  void Hide();
  void TypeText(const std::string& v);
  void OnKbLettersClick(int val);
  void OnKbCapsBtnClick();
  void OnKbNumBtnClick();
  void OnKbSpaceBtnClick();
  void OnKbBackspaceHold(bool v);
  void OnKbBackspaceBtnClickInvoke();
  // Hides the keyboard and runs onDone once (the done key, or Return on a hardware keyboard).
  void OnKbDoneBtnClick();
  void HideTypedPop();
  void SetLettersOnKeys();
  void CheckEmptyText();

  void Update() override;
  void OnDestroy() override;

 private:
  // Keys typed on a hardware keyboard this frame.
  void HardwareKeysUpdate();
  // Whether a hardware key's character goes into the field: letters and digits, and any
  // printable ASCII where symbols are taken.
  bool Accepts(char c) const;
  void CaretUpdate();
  // At the end of the text in the target label.
  void PlaceCaret();
  void SetPanelPosY(float y);
  // The character key `val` types in the current modes.
  char KeyChar(int val) const;
  void PaintLamp(eng::UIImage* lamp, bool on);
  eng::GameObject* Part(const std::string& path) const;
};
