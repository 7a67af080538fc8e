// MessageBox: set-up over "Canvas/A/MessageBox", showing and the button presses.
#include "Scripts/screens/MessageBox.h"

#include <memory>

#include "Scripts/game/MainScript.h"
#include "Scripts/_Common/OVUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {
// Holds the single message box and carries a press from its buttons to the caller's action. This
// function's static pointer owns the box, while the public instance pointer is a plain view of it,
// so the two are set and cleared together. Show stores the actions and switches to the box's
// screen; OnClickBtn starts the way back and then runs the stored action.
std::unique_ptr<MessageBox>& owned() {
  static std::unique_ptr<MessageBox> box;
  return box;
}

Text* textAt(Transform* root, const char* path) {
  Transform* t = root->find(path);
  if (!t) {
    OVUtils::DebugLog(std::string("Message box has no ") + path, LogType::Error);
    return nullptr;
  }
  return t->gameObject()->GetComponent<Text>();
}
}  // namespace

void MessageBox::MakeInstance(MainScript* ms, Transform* t) {
  // A second call changes nothing until DropInstance has run.
  if (instance) return;
  owned() = std::make_unique<MessageBox>();
  instance = owned().get();
  instance->Init(ms, t);
}

void MessageBox::DropInstance() {
  // The button listeners hold the box's address, so drop it once those buttons can no longer fire.
  owned().reset();
  instance = nullptr;
}

void MessageBox::Init(MainScript* ms, Transform* t) {
  mSC = ms;
  msgText = textAt(t, "Box/Message");
  btnTexts[0] = textAt(t, "Box/Buttons/Btn1/Text");
  btnTexts[1] = textAt(t, "Box/Buttons/Btn2/Text");
  for (int i = 0; i < 2; ++i) {
    Transform* b = t->find(i == 0 ? "Box/Buttons/Btn1" : "Box/Buttons/Btn2");
    btnObjs[static_cast<size_t>(i)] = b ? b->gameObject() : nullptr;
  }
  // Btn1 goes the way of the back key, so both end in OnClickBtn(0).
  if (btnObjs[0])
    if (auto* b = btnObjs[0]->GetComponent<Button>()) b->onClick.addListener([this] { mSC->BackButtonFunctions(); });
  if (btnObjs[1])
    if (auto* b = btnObjs[1]->GetComponent<Button>()) b->onClick.addListener([this] { OnClickBtn(1); });
}

void MessageBox::Show(int n, const std::string& m, std::vector<Action> c, std::vector<std::string> t) {
  if (msgText) msgText->text = m;
  if (t.empty()) t = n == 1 ? std::vector<std::string>{"OK", ""} : std::vector<std::string>{"CANCEL", "YES"};
  // The second button may still be active from an earlier two-button box, so it is hidden before
  // the loop turns on the first n.
  if (btnObjs[1]) btnObjs[1]->SetActive(false);
  for (int i = 0; i < n && i < 2; ++i) {
    const auto k = static_cast<size_t>(i);
    if (btnObjs[k]) btnObjs[k]->SetActive(true);
    if (btnTexts[k] && k < t.size()) btnTexts[k]->text = t[k];
  }
  // Clears both slots first, so a box shown without actions cannot run those of the box before it.
  cbAction = {};
  for (size_t i = 0; i < c.size() && i < 2; ++i) cbAction[i] = std::move(c[i]);
  if (mSC) mSC->SwitchScreen(Parda::MessageBox);
}

void MessageBox::OnClickBtn(int id) {
  if (mSC) mSC->SwitchToPrevScreen();
  if (id >= 0 && id < 2 && cbAction[static_cast<size_t>(id)]) {
    // Runs a copy, because the action may call Show, which replaces the stored function while it
    // would still be running.
    auto action = cbAction[static_cast<size_t>(id)];
    action();
  }
}
