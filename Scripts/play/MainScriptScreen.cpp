// MainScript screen: the screen the game plays on is the content's portrait area of the
// window (letterboxed, resized or fullscreen alike), in that area's own pixels.
#include "Scripts/game/MainScript.h"
#include "engine/input/Input.h"
#include "engine/ui/UiScreen.h"

using namespace eng;

void MainScript::ScreenSizeUpdate() {
  const glm::vec2 size = UiScreen::size();
  if (size.x == screenWidth && size.y == screenHeight) return;
  screenWidth = size.x;
  screenHeight = size.y;
  screenMul = screenWidth / SCREEN_REF_WIDTH;
  TAP_RECT_HEIGHT = screenHeight / 3.2f;
  pauseBtnSize = {screenWidth / 6.4f, screenWidth / 6.4f};
  // A swipe begun at the old size would be measured against the new one.
  tapStarted = false;
}

glm::vec2 MainScript::PointerPosition() { return UiScreen::windowToViewport(Input::mousePosition()); }

glm::vec2 MainScript::ContentToWindow(glm::vec2 p) { return p + glm::vec2(UiScreen::viewport().x, UiScreen::viewport().y); }
