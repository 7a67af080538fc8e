// KeyboardScript: finding and binding the keys, the typing rules, the slide, caret and bubble.
#include <nlohmann/json.hpp>
#include "Scripts/_Common/KeyboardScript.h"

#include <algorithm>

#include "Scripts/_Common/ExtensionMethods.h"
#include "Scripts/_Common/OVUtils.h"
#include "Scripts/_Common/SceneLookup.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiJson.h"

using namespace eng;

namespace {
// Runs an on-screen keyboard that edits the label handed to Show. Init finds the parts and binds
// the keys, and has to come before Show, which copies the label's text into typedText. Screen keys
// and hardware keys then meet in the same typing, space and backspace methods, which change
// typedText and write it back to the label. Update moves the panel, reads the hardware keys and
// blinks the caret. Hide only starts the slide out; Update switches the object off when it ends.
const char* kBackspaceInvoke = "OnKbBackspaceBtnClickInvoke";
// The caret stands this far past the end of the text.
constexpr float kCaretGap = 3.0f;

// A saved name may hold letters from beyond ASCII: lengths and deletions go by UTF-8
// characters, so a backspace never leaves half a letter behind.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the bytes that begin a character, so a two-byte letter such as é counts as one.
int characterCount(const std::string& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !continuationByte(c); }));
}

// Drops the trailing continuation bytes, then the byte that leads them: "a" followed by a two-byte
// é becomes "a". An empty string stays empty.
void popCharacter(std::string& s) {
  while (!s.empty() && continuationByte(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

bool contains(const char* letters, char c) {
  for (const char* p = letters; *p; ++p)
    if (*p == c) return true;
  return false;
}
}  // namespace

// Logs a missing part and returns null, which leaves the decision to the caller.
GameObject* KeyboardScript::Part(const std::string& path) const {
  GameObject* g = gameObject()->FindChild(path);
  if (!g) OVUtils::DebugLog("Missing keyboard part " + path, LogType::Error);
  return g;
}

void KeyboardScript::Init() {
  kbObj = gameObject();
  if (GameObject* caret = Part("Caret")) {
    caretRectTrans = caret->rectTransform();
    // Remembered because blinking sets the width to 0, after which the scene's value could not be
    // read back.
    if (caretRectTrans) caretStartSizeX = caretRectTrans->sizeDelta.x;
    caret->SetActive(false);
  }
  if (GameObject* bg = Part("BG")) panelRectTrans = bg->rectTransform();
  // The scene's height is read before the first SetPanelPosY, which overwrites it.
  if (panelRectTrans) targetPosY = panelRectTrans->anchoredPosition.y;
  SetPanelPosY(targetPosY - targetPosY * animValue);
  if (GameObject* pop = Part("BG/Parent/0/Btn5/TypedPop")) {
    typedKeyPopTrans = pop->rectTransform();
    typedKeyPopText = pop->FindChild("Text") ? pop->FindChild("Text")->GetComponent<Text>() : nullptr;
    pop->SetActive(false);
  }
  using ExtensionMethods::AddEventTrigger;
  int row = 0;
  // Key numbers run on across the rows: 0 to 9 lie in row 0, 10 to 18 in row 1 and the rest in row
  // 2, so key 10 is "BG/Parent/1/Btn10".
  for (int k = 0; k < T_LETTER_KEYS; ++k) {
    GameObject* key = Part("BG/Parent/" + std::to_string(row) + "/Btn" + std::to_string(k));
    kbBtnsArray[static_cast<size_t>(k)] = key;
    GameObject* caption = key ? key->FindChild("kbtxt") : nullptr;
    kbBtnsTextArray[static_cast<size_t>(k)] = caption ? caption->GetComponent<Text>() : nullptr;
    // A letter is typed on the press; the release only takes the bubble away.
    AddEventTrigger(key, PointerEventType::PointerDown, [this, k](PointerEventData&) { OnKbLettersClick(k); });
    AddEventTrigger(key, PointerEventType::PointerUp, [this](PointerEventData&) { HideTypedPop(); });
    if (k == 9 || k == 18) ++row;
  }
  AddEventTrigger(Part("BG/Parent/2/BtnCaps"), PointerEventType::PointerDown,
                  [this](PointerEventData&) { OnKbCapsBtnClick(); });
  GameObject* backspace = Part("BG/Parent/2/BtnBackspace");
  // Press and release work as a pair: the first starts the repetition, the second stops it.
  AddEventTrigger(backspace, PointerEventType::PointerDown, [this](PointerEventData&) { OnKbBackspaceHold(true); });
  AddEventTrigger(backspace, PointerEventType::PointerUp, [this](PointerEventData&) { OnKbBackspaceHold(false); });
  AddEventTrigger(Part("BG/Parent/3/BtnNum"), PointerEventType::PointerDown,
                  [this](PointerEventData&) { OnKbNumBtnClick(); });
  AddEventTrigger(Part("BG/Parent/3/BtnSpace"), PointerEventType::PointerDown,
                  [this](PointerEventData&) { OnKbSpaceBtnClick(); });
  const std::string root = gameObject()->path() + "/";
  // Done and a tap outside differ: both slide the keyboard away, but only Done runs onDone.
  lookup::onClick(root + "BG/Parent/3/BtnDone", [this] { OnKbDoneBtnClick(); });
  lookup::onClick(root + "OutTapCloseBtn", [this] { Hide(); });
  if (GameObject* lamp = Part("BG/Parent/2/BtnCaps/On")) capsOnIndicatorImg = lamp->GetComponent<UIImage>();
  if (GameObject* lamp = Part("BG/Parent/3/BtnNum/On")) numOnIndicatorImg = lamp->GetComponent<UIImage>();
  SetLettersOnKeys();
  // This is the component's own object, so Show has to switch it on again before anything is seen.
  kbObj->SetActive(false);
}

// Can also be called during the slide out, which it turns around. A null target is allowed: the
// text starts empty and the caret stays hidden.
void KeyboardScript::Show(Text* targetObj, GameObject* errTextObj, int maxL) {
  if (!kbObj) {
    OVUtils::DebugLog("Keyboard shown before Init", LogType::Error);
    return;
  }
  a = true;
  animTarget = 0.0f;
  kbObj->SetActive(true);
  targetTextComp = targetObj;
  targetErrTextObj = errTextObj;
  // This and acceptSymbols are reset on each call, so a caller that wants either must set it after
  // Show.
  onDone = nullptr;
  acceptSymbols = false;
  // Existing text is taken whole even if longer than maxL; TypeText then adds nothing until enough
  // has been deleted.
  typedText = targetObj ? targetObj->text : std::string();
  maxLength = maxL;
  if (caretRectTrans) {
    // Inside the label the caret can be placed in the label's own coordinates.
    if (targetObj) caretRectTrans->setParent(&targetObj->transform(), false);
    // Must come before PlaceCaret, which returns at once for an inactive caret.
    caretRectTrans->gameObject()->SetActive(targetObj != nullptr);
    caretTimer = 0.0f;
    caretRectTrans->sizeDelta.x = caretStartSizeX;
  }
  PlaceCaret();
}

void KeyboardScript::OnKbDoneBtnClick() {
  Hide();
  // Hidden first and moved to a local, so the callback may call Show for another field without its
  // settings being undone afterwards.
  if (auto done = std::move(onDone)) done();
}

// Only sets the goal of the slide. The repetition is cancelled here because a backspace held at
// this moment would go on deleting.
void KeyboardScript::Hide() {
  animTarget = 1.0f;
  if (caretRectTrans) caretRectTrans->gameObject()->SetActive(false);
  HideTypedPop();
  CancelInvoke(kBackspaceInvoke);
}

// The limit counts characters and is tested before adding, so it holds exactly when v is one
// character. At the limit the text stays, but the empty-text notice is still brought up to date.
void KeyboardScript::TypeText(const std::string& v) {
  if (characterCount(typedText) < maxLength) {
    typedText += v;
    if (targetTextComp) targetTextComp->text = typedText;
  }
  CheckEmptyText();
}

// Digits exist only on keys 0 to 9; the others keep giving letters in the current case while
// bNumOn is set. The index must be a valid key, which OnKbLettersClick checks first.
char KeyboardScript::KeyChar(int val) const {
  if (val <= 9 && bNumOn) return lettersNum[val];
  return bCapsOn ? lettersCaps[val] : lettersSmall[val];
}

void KeyboardScript::OnKbLettersClick(int val) {
  if (val < 0 || val >= T_LETTER_KEYS) return;
  const std::string c(1, KeyChar(val));
  TypeText(c);
  if (!typedKeyPopTrans) return;
  lookup::setText(typedKeyPopText, c);
  // One bubble serves all keys by moving to the one pressed. It appears even when the limit kept
  // the letter out.
  if (GameObject* key = kbBtnsArray[static_cast<size_t>(val)]) typedKeyPopTrans->setParent(&key->transform(), false);
  typedKeyPopTrans->gameObject()->SetActive(true);
}

void KeyboardScript::OnKbCapsBtnClick() {
  bCapsOn = !bCapsOn;
  // Also ends the digit mode, so switching case always brings the letters back.
  SetLettersOnKeys();
}

void KeyboardScript::configure(const nlohmann::json& j) {
  uijson::readColor(j, "indicatorOnColor", indicatorOnColor);
  uijson::readColor(j, "indicatorOffColor", indicatorOffColor);
}

void KeyboardScript::PaintLamp(UIImage* lamp, bool on) {
  if (lamp) lamp->color = on ? indicatorOnColor : indicatorOffColor;
}

void KeyboardScript::SetLettersOnKeys() {
  // The loop below writes letters on all keys, the first ten included. Were bNumOn left set, those
  // keys would show letters and type digits.
  if (bNumOn) {
    bNumOn = false;
    PaintLamp(numOnIndicatorImg, false);
  }
  PaintLamp(capsOnIndicatorImg, bCapsOn);
  const char* letters = bCapsOn ? lettersCaps : lettersSmall;
  for (int k = 0; k < T_LETTER_KEYS; ++k) lookup::setText(kbBtnsTextArray[static_cast<size_t>(k)], std::string(1, letters[k]));
}

void KeyboardScript::OnKbNumBtnClick() {
  bNumOn = !bNumOn;
  PaintLamp(numOnIndicatorImg, bNumOn);
  // Only the ten keys that have digits are relabelled. KeyChar looks at the mode just switched, so
  // leaving it restores the letters in the current case.
  for (int k = 0; k <= 9; ++k) lookup::setText(kbBtnsTextArray[static_cast<size_t>(k)], std::string(1, KeyChar(k)));
}

void KeyboardScript::OnKbSpaceBtnClick() {
  // Allows no space at the start and no two in a row: after "Ann " another one is ignored. A
  // single trailing space can remain.
  if (!typedText.empty() && typedText.back() != ' ') TypeText(" ");
}

// Deletes one character, for the first press as well as for each repetition. On empty text it only
// refreshes the notice.
void KeyboardScript::OnKbBackspaceBtnClickInvoke() {
  if (!typedText.empty()) {
    popCharacter(typedText);
    if (targetTextComp) targetTextComp->text = typedText;
  }
  CheckEmptyText();
}

void KeyboardScript::OnKbBackspaceHold(bool v) {
  // Cancelled before starting anew, so a hardware key and the screen key held together do not run
  // two repetitions.
  CancelInvoke(kBackspaceInvoke);
  if (!v) return;
  // The first deletion is immediate; the repetition begins only after the delay, so a short tap
  // removes one character.
  OnKbBackspaceBtnClickInvoke();
  InvokeRepeating(kBackspaceInvoke, BACKSPACE_REPEAT_DELAY, BACKSPACE_REPEAT_RATE,
                  [this] { OnKbBackspaceBtnClickInvoke(); });
}

void KeyboardScript::HideTypedPop() {
  if (typedKeyPopTrans) typedKeyPopTrans->gameObject()->SetActive(false);
}

void KeyboardScript::CheckEmptyText() {
  // Runs on typing and deleting but not from Show, so a field opened empty does not change its
  // notice until a key is used.
  lookup::setActive(targetErrTextObj, typedText.empty());
}

void KeyboardScript::SetPanelPosY(float y) {
  if (panelRectTrans) panelRectTrans->anchoredPosition.y = y;
}

void KeyboardScript::Update() {
  if (!a) return;
  // Unscaled time keeps the slide moving while the game's time is stopped.
  animValue = smoothDamp(animValue, animTarget, animVel, ANIM_SMOOTH_TIME, kNoSpeedLimit, Time::unscaledDeltaTime);
  // At animValue 0 the panel rests at targetPosY; at 1 it stands at -0.1 * targetPosY, so a rest
  // height of 200 ends at -20.
  SetPanelPosY(targetPosY + animValue * (-1.1f * targetPosY));
  // The smoothing only creeps towards 1, so 0.998 counts as arrived. Testing the goal as well
  // keeps a keyboard that Show has just called back from being switched off.
  if (animTarget == 1.0f && animValue > 0.998f) {
    a = false;
    kbObj->SetActive(false);
    return;
  }
  HardwareKeysUpdate();
  // A lost window focus forgets held keys and the pointer without a release: a repetition
  // with nothing holding it would eat the whole name.
  if (IsInvoking(kBackspaceInvoke) && !Input::getKey(Key::Backspace) && !Input::getMouseButton(0))
    CancelInvoke(kBackspaceInvoke);
  CaretUpdate();
}

void KeyboardScript::HardwareKeysUpdate() {
  // The frame's text is taken a character at a time: a fast typist, a paste or a busy frame
  // brings several, and a symbol key the game has no name for (the console's - and +) brings
  // its character all the same. A space arrives as text too; the space key acts alone only
  // when no text came with it.
  if (Input::getKeyDown(Key::Backspace)) OnKbBackspaceHold(true);
  const std::string& typed = Input::inputString();
  for (const char c : typed) {
    if (c == ' ') OnKbSpaceBtnClick();
    else if (Accepts(c)) TypeText(std::string(1, c));
  }
  if (typed.empty() && Input::getKeyDown(Key::Space)) OnKbSpaceBtnClick();
  // Keys are still read during the slide out; the test of the goal keeps a second Return from
  // finishing again.
  if ((Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::KeypadEnter)) && animTarget == 0.0f) OnKbDoneBtnClick();
  if (Input::getKeyUp(Key::Backspace)) OnKbBackspaceHold(false);
}

bool KeyboardScript::Accepts(char c) const {
  // Lets in the printable ASCII characters from 33 to 126. Without acceptSymbols only characters
  // found on the keys pass, whatever the keyboard's current mode.
  if (acceptSymbols && c > ' ' && c < 127) return true;
  return contains(lettersCaps, c) || contains(lettersSmall, c) || contains(lettersNum, c);
}

void KeyboardScript::CaretUpdate() {
  if (!caretRectTrans || !caretRectTrans->gameObject()->activeSelf()) return;
  caretTimer += Time::deltaTime;
  if (caretTimer > CARET_BLINK_SECONDS) {
    caretTimer = 0.0f;
    // Blinks by width and not by switching the object off, because its active state tells this
    // method and PlaceCaret whether the caret is in use.
    caretRectTrans->sizeDelta.x = caretRectTrans->sizeDelta.x == 0.0f ? caretStartSizeX : 0.0f;
  }
  PlaceCaret();
}

void KeyboardScript::PlaceCaret() {
  if (!caretRectTrans || !caretRectTrans->gameObject()->activeSelf()) return;
  // The caret keeps its height from the scene and follows the end of the text, wherever the
  // label's alignment puts it.
  if (!targetTextComp) return;
  const auto* label = targetTextComp->rectTransform();
  if (!label) return;
  const float labelW = label->rect().width;
  // Capped at the label's width, so text that overflows leaves the caret at the label's edge.
  const float textW = std::min(targetTextComp->preferredWidth(), labelW);
  // The remainder is used as the horizontal placement: 0 puts the free space on the right, 1
  // halves it, 2 puts it on the left.
  const int column = static_cast<int>(targetTextComp->alignment) % 3;
  // With a label 200 wide starting at -100 and text 80 wide, the text begins at -100, -40 or 20
  // for columns 0, 1 and 2.
  const float left = label->rect().x + (labelW - textW) * 0.5f * static_cast<float>(column);
  // The rectangle is measured from the label's pivot; the last term turns that into a distance
  // from its centre. In the example above, column 1 and a pivot of 0.5 give -40 + 80 + 3 = 43.
  caretRectTrans->anchoredPosition.x = left + textW + kCaretGap + (label->pivot.x - 0.5f) * labelW;
}

void KeyboardScript::OnDestroy() { a = false; }
