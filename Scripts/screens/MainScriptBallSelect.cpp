// MainScript ball chooser: the carousel of eight balls filmed into the chooser's raw image,
// swipes and taps that turn it, the set arrows, the random-ball toggle and the help hand;
// each player's choice goes to the save record. The game is paused while it is open, so
// everything here runs on real time.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "Scripts/game/MainScript.h"
#include "Scripts/_Common/ExtensionMethods.h"
#include "Scripts/_Common/SceneLookup.h"
#include "engine/core/Random.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/RectTransform.h"
#include "engine/simulation/Collider.h"
#include "engine/simulation/PhysicsScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"

using namespace eng;
using lookup::found;
using lookup::label;
using lookup::onClick;
using lookup::setActive;

namespace {
// Lets the current player pick a ball from a turning carousel and keeps the choice in
// saveData.selectedBall, where ball / 8 is the set and ball % 8 the slot. BallSelectionInit must
// run first to find the objects and give the camera its target. OpenBallSelection switches
// screens, and ShowBallSelection sets up the carousel once the animation is over.
// BallSelectionUpdate then handles swipes and eases the carousel towards ballSelRotationTarget,
// which taps set as well. OnClickBallSelectOk saves, and HideBallSelection ends the pause after
// the closing animation.
const std::string kScreen = "Canvas/A/BallSelect/";
const std::string kCarousel = "BallSelectionParent/";
constexpr const char* kChangedTimesKey = "ballChangedTimes";
// Carousel steps per 40 units of drag on a 320-unit-wide screen.
constexpr float kSwipeStep = 40.0f;
// Eight slots share the full turn: 360 / 8.
constexpr float kDegreesPerBall = 45.0f;
// Small beside the screen: four fifths of the raw image's 540x420 design size.
constexpr glm::ivec2 kCarouselTextureSize{432, 336};

// C++'s % keeps the sign, so -1 % 8 is -1; adding 8 and taking the remainder again gives slot 7,
// which the leftward swipe from ball 0 relies on.
int slotOf(int ball) { return ((ball % 8) + 8) % 8; }
int setOf(int ball) { return ball / 8; }

// "ball" followed by a carousel slot number, or -1.
int slotFromName(const std::string& name) {
  // The length test turns away a bare "ball", which has no digits to read.
  if (name.rfind("ball", 0) != 0 || name.size() == 4) return -1;
  int k = -1;
  const char* first = name.data() + 4;
  const char* last = name.data() + name.size();
  const auto r = std::from_chars(first, last, k);
  // The whole rest of the name must be a number: "ball3x" stops short of the end and is refused,
  // and so is a slot past the last one.
  if (r.ec != std::errc() || r.ptr != last || k < 0 || k >= MainScript::TOTAL_SEL_BALLS_IN_SCENE) return -1;
  return k;
}

// The coverstock a bowler would name for a cover's grip on the lane, least grip first.
const char* coverstockName(float cover) {
  // Each limit belongs to the next name up: a cover of 1.0 is URETHANE, one of exactly 1.05f
  // already PEARL REACTIVE.
  if (cover < 0.95f) return "PLASTIC";
  if (cover < 1.05f) return "URETHANE";
  if (cover < 1.15f) return "PEARL REACTIVE";
  return "SOLID REACTIVE";
}
}  // namespace

void MainScript::BallSelectionInit() {
  if (GameObject* raw = found(kScreen + "BallsParent/BallsRawImage")) {
    chooser.ballSelRawImgRectTrans = raw->rectTransform();
    ExtensionMethods::AddEventTrigger(raw, PointerEventType::PointerClick,
                                      [this](PointerEventData& e) { BallSelBallsClick(e.position); });
  }
  onClick(kScreen + "OkBtn", [this] { OnClickBallSelectOk(); });
  if (GameObject* t = found(kScreen + "RandomToggle")) chooser.randomBallToggleComponent = t->GetComponent<Toggle>();
  if (chooser.randomBallToggleComponent) chooser.randomBallToggleComponent->onValueChanged.addListener([this](bool v) { OnRandomBallToggle(v); });
  onClick(kScreen + "ArrowsParent/LeftArrow", [this] { OnClickBallSelectArrow(-1); });
  onClick(kScreen + "ArrowsParent/RightArrow", [this] { OnClickBallSelectArrow(1); });
  chooser.ballSelectOkBtnText = label(kScreen + "OkBtn/Text");
  chooser.ballSelectLeftArrow = found(kScreen + "ArrowsParent/LeftArrow");
  chooser.ballSelectRightArrow = found(kScreen + "ArrowsParent/RightArrow");
  chooser.ballSelectTitleText = label(kScreen + "Title");
  chooser.ballSelectSetTitleText = label(kScreen + "SetTitle");
  chooser.ballSelectFiguresText = label(kScreen + "Figures");
  chooser.ballsSelHelpHandObj = found(kScreen + "HelpHand");
  chooser.ballSelectedObj = found(kScreen + "BallsParent/Selected");
  chooser.ballSelectionParentObj = found("BallSelectionParent");
  chooser.ballSelectionObj = found(kCarousel + "ballSelection");
  if (GameObject* cam = found(kCarousel + "cameraBallSelect")) chooser.cameraBallSelectCamera = cam->GetComponent<Camera>();
  chooser.ballsLockedObj = found(kCarousel + "ballsLocked");

  // Turn per fiftieth of a second on each axis, as BallSelectionUpdate scales it; the swipe
  // handler draws new values.
  chooser.ballSelBallRotateSpeed = {Random::range(0.5f, 1.5f), Random::range(-1.5f, 1.5f), Random::range(0.5f, 1.5f)};
  for (int j = 0; j < TOTAL_SEL_BALLS_IN_SCENE; ++j) {
    const std::string ball = kCarousel + "ballSelection/ball" + std::to_string(j);
    GameObject* g = found(ball);
    chooser.ballSelBallsTransArray[idx(j)] = g ? &g->transform() : nullptr;
    if (g)
      g->transform().setLocalEulerAngles(glm::vec3(Random::range(0, 360), Random::range(0, 360), Random::range(0, 360)));
    GameObject* mesh = found(ball + "/mesh");
    chooser.ballSelInnerBallsRend[idx(j)] = mesh ? mesh->GetComponent<MeshRenderer>() : nullptr;
  }

  // The carousel camera draws only while its parent is active, into its own small target;
  // without one it must not draw at all, or it would clear the screen over the game.
  auto* sr = SceneRenderer::current();
  auto* raw = chooser.ballSelRawImgRectTrans ? chooser.ballSelRawImgRectTrans->gameObject()->GetComponent<RawImage>() : nullptr;
  // The zero test keeps a repeated set-up from making a second target and losing the id of the
  // first.
  if (sr && chooser.cameraBallSelectCamera && raw && chooser.ballSelRenderTarget == 0)
    chooser.ballSelRenderTarget = sr->renderer().createRenderTarget(kCarouselTextureSize.x, kCarouselTextureSize.y, true,
                                                            sr->renderer().viewSamples());
  if (chooser.ballSelRenderTarget != 0 && sr && raw) {
    chooser.cameraBallSelectCamera->setTargetTexture(chooser.ballSelRenderTarget, kCarouselTextureSize);
    raw->textureId = sr->renderer().renderTargetTexture(chooser.ballSelRenderTarget);
    // A render target's rows run from the bottom up, an image's from the top down.
    raw->uvRect = {0.0f, 1.0f, 1.0f, -1.0f};
  } else if (chooser.cameraBallSelectCamera) {
    OVUtils::DebugLog("The ball carousel has no render target; the chooser shows no balls", LogType::Error);
    chooser.cameraBallSelectCamera->setEnabled(false);
  }

  bBallSelectionActive = false;
  setActive(chooser.ballSelectedObj, false);
  setActive(chooser.ballSelectionParentObj, false);
  SetBallForPlayer();
  // HideBallSelHlpHand counts the times the player has managed without the hand; from the third on
  // it is not shown again.
  if (Prefs::getInt(kChangedTimesKey, 0) >= 3) {
    chooser.showBallSelectHelp = false;
    setActive(chooser.ballsSelHelpHandObj, false);
  }
}

void MainScript::ReleaseBallSelectionTarget() {
  if (chooser.ballSelRenderTarget == 0) return;
  // The camera may already be gone with its scene; only the target is the controller's.
  if (auto* sr = SceneRenderer::current()) sr->renderer().destroyRenderTarget(chooser.ballSelRenderTarget);
  // Zero marks the target as gone, so a second release does nothing and a later BallSelectionInit
  // makes a new one.
  chooser.ballSelRenderTarget = 0;
}

void MainScript::OnClickSelectBall() {
  OpenBallSelection();
  FadeInOutMenuBG(false);
}

void MainScript::OpenBallSelection() {
  SwitchScreen(Parda::BallSelect);
  // The carousel is set up and the game paused only after the screen animation.
  DoThisAfterAnim([this] { ShowBallSelection(); });
  bBallSelectionActive = true;
}

void MainScript::ShowBallSelection() {
  const auto p = idx(currentTurn);
  // A reference into the save record, so the repair below corrects the stored choice as well as
  // the view.
  int& ball = saveData.selectedBall[p];
  if (ball < 0 || ball >= TOTAL_SELECTION_BALLS) {
    OVUtils::DebugLog("Saved ball " + std::to_string(ball) + " does not exist; ball 0 is shown", LogType::Error);
    ball = 0;
  }
  // Slot k faces the camera at -45 * k degrees: ball 11 is slot 3, so the target is -135.
  chooser.ballSelRotationTarget = static_cast<float>(slotOf(ball)) * -kDegreesPerBall;
  setActive(chooser.ballSelectionParentObj, true);
  SwitchBallSelectSet(ball);
  // Half a turn away, so the carousel swings into place as the screen opens.
  float t = chooser.ballSelRotationTarget + static_cast<float>(OVUtils::GetRandomOneOrMinusOne()) * 180.0f;
  // Keeps the start angle from going negative once 360 is added below. For slot 7 the target is
  // -315; half a turn less is -495, which becomes -135 here and 225 in the transform.
  if (t < -360.0f) t += 360.0f;
  if (chooser.ballSelectionObj) chooser.ballSelectionObj->transform().setLocalEulerAngles(glm::vec3(0.0f, t + 360.0f, 0.0f));
  // Speed left over from the last visit would otherwise carry into the opening swing.
  chooser.ballSelRotationVel = 0.0f;
  if (chooser.randomBallToggleComponent) chooser.randomBallToggleComponent->setIsOn(saveData.randomBall[p] == 1);
  // On Classic every ball rolls alike: figures there would promise a difference there is not.
  if (chooser.ballSelectFiguresText) setActive(chooser.ballSelectFiguresText->gameObject(), RealLane());
  lookup::setText(chooser.ballSelectTitleText, playerCount == 1 ? "SELECT BALL" : "SELECT BALL [ " + curPlayerName + " ]");
  // Only one hiding may be pending; a leftover one would switch the alley off too early.
  StopCoroutine(chooser.ballSelActiveTask);
  chooser.ballSelActiveTask = StartCoroutine(BallSelectionActiveAfter(0.5));
  PauseGameTimeScale();
}

eng::Coroutine MainScript::BallSelectionActiveAfter(double realSeconds) {
  co_await WaitForRealSeconds(realSeconds);
  // The id is cleared before the alley is hidden, so nobody later tries to stop a task that has
  // run its course.
  chooser.ballSelActiveTask = 0;
  OnBallSelectionActive();
}

void MainScript::OnBallSelectionActive() { setActive(levelParentObj, false); }

void MainScript::OnClickBallSelectOk() {
  SwitchScreen(Parda::InGame);
  DoThisAfterAnim([this] { HideBallSelection(); });
  // If OK comes within the half second, the pending task would hide the alley again after it is
  // switched back on below.
  StopCoroutine(chooser.ballSelActiveTask);
  // Swings the carousel away while the screen closes: bBallSelectionActive is still set, so the
  // update keeps turning it. The next ShowBallSelection computes the target afresh.
  chooser.ballSelRotationTarget += static_cast<float>(OVUtils::GetRandomOneOrMinusOne()) * 180.0f;
  setActive(levelParentObj, true);
  // Swipes, taps and the toggle only change the record in memory; this is the chooser's one call
  // to Save.
  saveData.Save(saveData);
  SetBallForPlayer();
}

void MainScript::HideBallSelection() {
  bBallSelectionActive = false;
  setActive(chooser.ballSelectionParentObj, false);
  // Game time starts again only here, after the closing animation, not at the press of OK.
  ResumeGameTimeScale();
}

bool MainScript::BallSelTakesInput() const {
  // The flag alone is not enough: it is set as soon as opening begins and cleared only after
  // closing ends, so the screen tests shut out input during both animations.
  return bBallSelectionActive && CurrentScreen() == Parda::BallSelect && !ScreenSwitchPending();
}

void MainScript::OnClickBallSelectArrow(int val) {
  if (!BallSelTakesInput()) return;
  // Moving by 8 changes the set and keeps the slot: 3 becomes 11. A step outside the range, such
  // as 3 - 8 = -5, is refused by SwitchBallSelectSet.
  SwitchBallSelectSet(saveData.selectedBall[idx(currentTurn)] + 8 * val);
}

void MainScript::SwitchBallSelectSet(int val) {
  if (val < 0 || val >= TOTAL_SELECTION_BALLS) {
    OVUtils::DebugLog("No ball " + std::to_string(val) + " to choose", LogType::Error);
    return;
  }
  saveData.selectedBall[idx(currentTurn)] = val;
  // With two sets, just one arrow shows at a time: left from ball 8 on, right up to ball 7.
  setActive(chooser.ballSelectLeftArrow, val > 7);
  setActive(chooser.ballSelectRightArrow, val <= 7);
  // The eight meshes are reused for both sets: for ball 11 they show balls 8 to 15.
  for (int j = 0; j < TOTAL_SEL_BALLS_IN_SCENE; ++j) ShowBallOn(chooser.ballSelInnerBallsRend[idx(j)], j + 8 * setOf(val));
  setActive(chooser.ballsLockedObj, false);
  lookup::setText(chooser.ballSelectSetTitleText, "Set " + std::to_string(setOf(val) + 1) + " of 2");
  lookup::setText(chooser.ballSelectOkBtnText, "OK");
}

void MainScript::OnRandomBallToggle(bool val) {
  if (!BallSelTakesInput()) return;
  saveData.randomBall[idx(currentTurn)] = val ? 1 : 0;
}

void MainScript::BallSelectionUpdate() {
  if (!bBallSelectionActive) return;
  // Scaled time stands still during the pause, and the carousel would freeze with it.
  const float dt = Time::unscaledDeltaTime;
  int& ball = saveData.selectedBall[idx(currentTurn)];
  if (BallSelTakesInput()) {
    if (Input::getMouseButtonDown(0)) {
      prevX = PointerPosition().x;
      chooser.ballSelSwiped = false;
    }
    if (Input::getMouseButton(0)) {
      curX = PointerPosition().x;
      // Dividing by screenMul makes a swipe cover the same share of any screen: at a screenMul of
      // 2 the pointer must move more than 80 pixels for one step.
      const float d = (curX - prevX) / screenMul;
      if (d > kSwipeStep || d < -kSwipeStep) {
        setActive(chooser.ballSelectedObj, false);
        if (d > kSwipeStep) {
          chooser.ballSelRotationTarget -= kDegreesPerBall;
          // Swipes stay within the set: from 7 the ball becomes 8, whose slot is 0, and goes back
          // to 0; from 15 it goes back to 8.
          if (slotOf(++ball) == 0) ball -= 8;
        } else {
          chooser.ballSelRotationTarget += kDegreesPerBall;
          // The same wrap the other way: from 8 the ball becomes 7 and then 15, from 0 it becomes
          // -1 and then 7.
          if (slotOf(--ball) == 7) ball += 8;
        }
        // Measuring starts again from here, so one long drag can turn several balls, at most one a
        // frame.
        prevX = curX;
        chooser.ballSelBallRotateSpeed = {Random::range(0.5f, 1.5f), Random::range(0.5f, 1.5f), Random::range(0.5f, 1.5f)};
        if (chooser.randomBallToggleComponent) chooser.randomBallToggleComponent->setIsOn(false);
        // Written directly as well, so the choice is recorded even when the scene has no toggle.
        saveData.randomBall[idx(currentTurn)] = 0;
        // Keeps the click that may follow the release from also picking a ball; the next press
        // clears it.
        chooser.ballSelSwiped = true;
        HideBallSelHlpHand();
      }
    }
  }

  if (chooser.ballSelectionObj) {
    Transform& t = chooser.ballSelectionObj->transform();
    const float y = smoothDampAngle(t.localEulerAngles().y, chooser.ballSelRotationTarget, chooser.ballSelRotationVel, 0.3f,
                                    kNoSpeedLimit, dt);
    t.setLocalEulerAngles(glm::vec3(0.0f, y, 0.0f));
  }
  if (chooser.ballSelectedObj) {
    const bool shown = chooser.ballSelectedObj->activeSelf();
    // The gap between 3.0 and 3.1 leaves the marker as it is, so it does not flicker when the
    // speed hovers around one limit.
    if (shown && std::fabs(chooser.ballSelRotationVel) > 3.1f) chooser.ballSelectedObj->SetActive(false);
    else if (!shown && std::fabs(chooser.ballSelRotationVel) < 3.0f) chooser.ballSelectedObj->SetActive(true);
  }
  // Only the chosen ball spins. The factor is 1 for a frame of 0.02 s, so a speed of 1.5 adds up
  // to 75 a second at any frame rate.
  if (Transform* spun = chooser.ballSelBallsTransArray[idx(slotOf(ball))]) spun->rotate(chooser.ballSelBallRotateSpeed * (dt * 50.0f));
  ShowBallSelFigures(ball);
  BallSelDecorUpdate();
}

void MainScript::ShowBallSelFigures(int ball) {
  if (!chooser.ballSelectFiguresText || !RealLane()) return;
  const alley::BallSpec b = alley::ballSpec(*alleyTuning, ball);
  char line[64];
  std::snprintf(line, sizeof line, "RG %.2f  DIFF %.3f  %s", static_cast<double>(b.rgInches),
                static_cast<double>(b.differential), coverstockName(b.cover));
  lookup::setText(chooser.ballSelectFiguresText, line);
}

void MainScript::BallSelBallsClick(glm::vec2 pointer) {
  // The pointer goes from window to image, then to a fraction of the image, then to the camera's
  // pixels and a ray. If the image starts at x = -270 and is 540 wide, a local x of 135 is 0.75,
  // or pixel 324 of a view 432 wide.
  if (chooser.ballSelSwiped || !BallSelTakesInput() || !chooser.ballSelRawImgRectTrans || !chooser.cameraBallSelectCamera) return;
  const glm::vec2 local = windowToLocal(*chooser.ballSelRawImgRectTrans, pointer);
  const Rect r = chooser.ballSelRawImgRectTrans->rect();
  // An image without area would make the fractions below divide by zero.
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const glm::vec2 viewport{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
  const PixelRect px = chooser.cameraBallSelectCamera->pixelRect();
  const cam::Ray ray = chooser.cameraBallSelectCamera->ScreenPointToRay(
      {static_cast<float>(px.x) + viewport.x * static_cast<float>(px.w),
       static_cast<float>(px.y) + viewport.y * static_cast<float>(px.h)});
  // Only what the carousel camera films can be picked.
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, 100.0f, static_cast<int>(chooser.cameraBallSelectCamera->cullingMask), hit))
    return;
  const int k = slotFromName(hit.collider->gameObject()->name);
  if (k < 0) return;
  int& ball = saveData.selectedBall[idx(currentTurn)];
  // A tap changes the slot and keeps the set: tapping ball2 while ball 11 is chosen gives 10.
  ball = k + 8 * setOf(ball);
  chooser.ballSelRotationTarget = static_cast<float>(slotOf(ball)) * -kDegreesPerBall;
  if (chooser.randomBallToggleComponent) chooser.randomBallToggleComponent->setIsOn(false);
  saveData.randomBall[idx(currentTurn)] = 0;
  HideBallSelHlpHand();
}

void MainScript::HideBallSelHlpHand() {
  // The flag lets the stored count rise only for the first swipe or pick after set-up, not for
  // each one.
  if (!chooser.showBallSelectHelp) return;
  chooser.showBallSelectHelp = false;
  setActive(chooser.ballsSelHelpHandObj, false);
  Prefs::setInt(kChangedTimesKey, Prefs::getInt(kChangedTimesKey, 0) + 1);
}

void MainScript::BallSelDecorUpdate() {
  const auto t = static_cast<float>(Time::realtimeSinceStartup);
  if (chooser.showBallSelectHelp && chooser.ballsSelHelpHandObj && chooser.ballsSelHelpHandObj->activeSelf()) {
    // A finger pressed on the glass sweeps right and back, over and over.
    if (GameObject* hand = chooser.ballsSelHelpHandObj->FindChild("Hand")) {
      // One sweep takes 1.8 s: the hand is at -70 at phase 0 and at +70 half-way. It shrinks to
      // 0.94 in mid-sweep, where it moves fastest, and is full size at both ends.
      const float phase = std::fmod(t, 1.8f) / 1.8f;
      if (auto* rt = hand->rectTransform()) rt->anchoredPosition.x = -70.0f * std::cos(phase * 6.2831853f);
      hand->transform().localScale = glm::vec3(1.0f - 0.06f * std::fabs(std::sin(phase * 6.2831853f)));
    }
  }
  // The marker breathes between 0.95 and 1.05 of its size, about once every 2.1 s.
  if (chooser.ballSelectedObj && chooser.ballSelectedObj->activeSelf())
    chooser.ballSelectedObj->transform().localScale = glm::vec3(1.0f + 0.05f * std::sin(t * 3.0f));
}
