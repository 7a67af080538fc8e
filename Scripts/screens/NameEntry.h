// NameEntry: what the menus (MainScriptMenus.cpp) keep: the name-entry screen's title, name
// fields and their errors, and the texts of the tip and of how to play.
#pragma once
#include <array>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

struct NameEntry {
  eng::Text* enterNameTitleText = nullptr;
  std::array<eng::Text*, 4> enterNamePlayerBtnTexts{};
  std::array<eng::GameObject*, 4> enterNamePlayerErrObjs{};
  eng::GameObject* enterNameErrorObj = nullptr;
  eng::Text* tipsText = nullptr;
  // How to play explains the control chosen in Settings.
  eng::Text* helpText = nullptr;
};
