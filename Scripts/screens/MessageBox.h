// MessageBox: the modal confirmation screen with one or two buttons; each button runs the
// caller's action after starting the return to the previous screen.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng
class MainScript;

class MessageBox {
 public:
  using Action = std::function<void()>;
  static inline MessageBox* instance = nullptr;

  static void MakeInstance(MainScript* ms, eng::Transform* t);
  // Forgets the instance (the scene that held it is gone; tests).
  static void DropInstance();

  void Show(int n, const std::string& m, std::vector<Action> c = {}, std::vector<std::string> t = {});
  void OnClickBtn(int id);

  eng::Text* msgText = nullptr;
  std::array<eng::GameObject*, 2> btnObjs{};
  std::array<eng::Text*, 2> btnTexts{};
  std::array<Action, 2> cbAction{};
  MainScript* mSC = nullptr;

 private:
  void Init(MainScript* ms, eng::Transform* t);
};
