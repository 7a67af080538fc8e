// Navigation: what the screen transitions (MainScriptNavigation.cpp) keep between frames: the
// screens' objects, the current, previous and pending screen, the buttons' and the title
// banner's animation and the menu background's fade. The values components read are statics
// of the controller.
#pragma once
#include <array>
#include <functional>

#include "Scripts/screens/Parda.h"

namespace eng {
class CanvasGroup;
class GameObject;
}  // namespace eng

struct Navigation {
  std::array<eng::GameObject*, 19> screensObjArray{};
  Parda curScreen = Parda::MainMenu;
  Parda prevScreen = Parda::MainMenu;
  Parda screenToGoAfterMenuAnim = Parda::Null;
  std::function<void()> whatToDoAfterMenuAnim;
  float btnAnimTarget = 0.0f;
  float btnAnimVel = 0.0f;
  float btnAnimCompleteCheckVal = 0.0f;
  eng::GameObject* gameNameObj = nullptr;
  float gameNameTargetPos = 0.0f;
  float gameNameVel = 0.0f;
  bool gameNameHidden = false;
  eng::GameObject* menuBgObj = nullptr;
  eng::CanvasGroup* menuBgCanvasGrp = nullptr;
  eng::GameObject* menuParticleObj = nullptr;
  bool bMenuBgFading = false;
  float menuBgAlphaVal = 0.0f;
  float menuBgAlphaChanger = 0.0f;
};
