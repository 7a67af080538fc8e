// SettingsScreen: what the settings screen (MainScriptSettings.cpp) keeps: its two groups behind
// two tabs (0 the throw, how spin is given; 1 the sound), the tab arrow and the spin switches.
#pragma once
#include <array>

namespace eng {
class GameObject;
class Toggle;
class Transform;
}  // namespace eng

struct SettingsScreen {
  static constexpr int T_SETTINGS_GROUPS = 2;
  int curSettingsGroup = 0;  // kept for the run, so the screen reopens on the group last shown
  std::array<eng::GameObject*, T_SETTINGS_GROUPS> settingsGroupsArray{};
  std::array<eng::Transform*, T_SETTINGS_GROUPS> settingsTabBtnsTransArray{};
  eng::Transform* settingsSelectedTabArrowTrans = nullptr;
  eng::Toggle* spinToggleComponent1 = nullptr;
  eng::Toggle* spinToggleComponent2 = nullptr;
};
