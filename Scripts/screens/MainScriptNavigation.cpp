// MainScript navigation: the two-phase screen transition, the title banner, the menu
// background fade, the loading interlude and the back key. Transitions run on unscaled time
// so the menus move while the game is paused.
#include <cmath>

#include "Scripts/game/MainScript.h"
#include "Scripts/screens/MessageBox.h"
#include "Scripts/_Common/Overlays.h"
#include "Scripts/_Common/KeyboardScript.h"
#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Application.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {
// A missing object is logged but still returned as null, so callers must test the result before
// using it.
GameObject* findOrLog(const std::string& path) {
  GameObject* g = GameObject::Find(path);
  if (!g) OVUtils::DebugLog("Missing scene object " + path, LogType::Error);
  return g;
}
}  // namespace

void MainScript::MenuSystemInit() {
  if (GameObject* box = findOrLog("Canvas/A/MessageBox")) MessageBox::MakeInstance(this, &box->transform());
  nav.gameNameObj = findOrLog("Canvas/A/GameName");
  nav.curScreen = nav.prevScreen = Parda::MainMenu;
  // The index doubles as the Parda value, because MenuSystemUpdate casts the enum to reach this
  // array. kPardaNames must therefore keep the enum's order, and each name must match a child of
  // Canvas/A. Slot 0 is the one screen not deactivated here.
  for (size_t i = 0; i < nav.screensObjArray.size(); ++i) {
    nav.screensObjArray[i] = findOrLog("Canvas/A/" + std::string(kPardaNames[i]));
    if (nav.screensObjArray[i] && i != 0) nav.screensObjArray[i]->SetActive(false);
  }
}

void MainScript::FindUIObjects() {
  // The button first appears when the startup counter reaches 3.
  if (GameObject* gmg = findOrLog("Canvas/A/MainMenu/IconsGroup/GMGBtn")) gmg->SetActive(SaveSystem::startupCounter > 2);
  FindHighScoresBadge();
  nav.menuBgObj = findOrLog("Canvas/BG");
  nav.menuBgCanvasGrp = nav.menuBgObj ? nav.menuBgObj->GetComponent<CanvasGroup>() : nullptr;
  nav.menuParticleObj = findOrLog("CameraUI/menuParticle");
  FindMenuTexts();
}

// Queues a screen change without showing anything; MenuSystemUpdate does the swap once the value
// reaches 1. A second call before the swap replaces the first target, and prevScreen still records
// the screen on display.
void MainScript::SwitchScreen(Parda targetScreen) {
  // An action queued without a screen leaves the value resting at 1. Without this reset the value
  // would already equal its target, and MenuSystemUpdate would return before doing the swap.
  if (btnAnimValue == 1.0f) btnAnimValue = 0.0f;
  nav.btnAnimTarget = 1.0f;
  nav.screenToGoAfterMenuAnim = targetScreen;
  nav.prevScreen = nav.curScreen;
}

// Leaves prevScreen as it was, unlike SwitchScreen. After going back, curScreen and prevScreen are
// the same, so this is one step back and not a history.
void MainScript::SwitchToPrevScreen() {
  if (btnAnimValue == 1.0f) btnAnimValue = 0.0f;
  nav.btnAnimTarget = 1.0f;
  nav.screenToGoAfterMenuAnim = nav.prevScreen;
}

void MainScript::ShowConsoleScreen() {
  GameNameShow(false);
  SwitchScreen(Parda::Console);
}

// There is a single action slot, so a later call replaces an action still waiting. If no screen is
// queued either, the value stays at 1 after the action has run.
void MainScript::DoThisAfterAnim(std::function<void()> a) {
  if (btnAnimValue == 1.0f) btnAnimValue = 0.0f;
  nav.btnAnimTarget = 1.0f;
  nav.whatToDoAfterMenuAnim = std::move(a);
}

void MainScript::MenuSystemUpdate() {
  // Transitions hold still for the first half second after the scene loads and while an overlay is
  // open. Queued screens and actions are kept meanwhile.
  if (Time::time - sceneLoadedTime <= 0.5 || Overlays::AnyOpen()) return;
  const float dt = Time::unscaledDeltaTime;
  if (nav.curScreen != Parda::InGame)
    gameNamePos = smoothDamp(gameNamePos, nav.gameNameTargetPos, nav.gameNameVel, 0.15f, dt);
  // The banner is switched off once it is within 0.05 of its hidden position, for example at 0.96.
  // Any other target switches it on at once, so its return movement can be seen. The
  // gameNameHidden flag limits SetActive to real changes.
  if (nav.gameNameTargetPos == 1.0f && 1.0f - gameNamePos < 0.05f) {
    if (!nav.gameNameHidden) {
      nav.gameNameHidden = true;
      if (nav.gameNameObj) nav.gameNameObj->SetActive(false);
    }
  } else if (nav.gameNameHidden) {
    nav.gameNameHidden = false;
    if (nav.gameNameObj) nav.gameNameObj->SetActive(true);
  }
  // smoothDamp closes in on its target ever more slowly, so a tolerance decides when a phase is
  // over. Going out, 0.96 is near enough to snap to 1; coming back, 0.04 keeps animating until the
  // value is under 0.003.
  nav.btnAnimCompleteCheckVal = nav.btnAnimTarget == 1.0f ? 0.05f : 0.003f;
  if (std::fabs(btnAnimValue - nav.btnAnimTarget) >= nav.btnAnimCompleteCheckVal) {
    bAnimateGui = true;
    btnAnimValue = smoothDamp(btnAnimValue, nav.btnAnimTarget, nav.btnAnimVel, 0.15f, dt);
    return;
  }
  // Exact comparison works here because the end of a phase assigns the target itself. Equality
  // means the menu is at rest and the completion steps below have already run.
  if (btnAnimValue == nav.btnAnimTarget) return;
  bAnimateGui = false;
  btnAnimValue = nav.btnAnimTarget;
  if (nav.whatToDoAfterMenuAnim) {
    // The slot is emptied before the call, so an action can queue another one through
    // DoThisAfterAnim without it being wiped afterwards. An action that calls SwitchScreen has its
    // screen picked up by the check below in the same frame.
    auto action = std::move(nav.whatToDoAfterMenuAnim);
    nav.whatToDoAfterMenuAnim = nullptr;
    action();
  }
  if (nav.screenToGoAfterMenuAnim != Parda::Null) {
    // The old screen must be switched off before curScreen changes, as curScreen is the only index
    // to it here.
    if (auto* old = nav.screensObjArray[static_cast<size_t>(nav.curScreen)]) old->SetActive(false);
    // Turning the target to 0 starts the second phase, which brings the new screen in.
    nav.btnAnimTarget = 0.0f;
    nav.curScreen = nav.screenToGoAfterMenuAnim;
    if (auto* now = nav.screensObjArray[static_cast<size_t>(nav.curScreen)]) now->SetActive(true);
  }
  // With the request cleared, the end of the second phase finds no screen to swap and the menu
  // comes to rest.
  nav.screenToGoAfterMenuAnim = Parda::Null;
}

void MainScript::DoLoadingThen(std::function<void()> a) {
  // Only the latest request survives: a loading wait still in progress is stopped, and its
  // callback never runs.
  StopCoroutine(loadingTask_);
  loadingTask_ = StartCoroutine(LoadingThen(std::move(a)));
}

// The callback is taken by value so that it lives in the coroutine's frame across the wait. A
// reference could outlast the caller's function object.
eng::Coroutine MainScript::LoadingThen(std::function<void()> a) {
  SwitchScreen(Parda::Loading);
  co_await WaitForRealSeconds(1.5);
  // The handle is cleared before the callback runs, so a callback that calls DoLoadingThen again
  // does not stop the coroutine it is running in.
  loadingTask_ = 0;
  if (a) a();
}

void MainScript::FadeInOutMenuBG(bool fadeVal) {
  nav.bMenuBgFading = true;
  // Starting from the alpha on display lets a fade be reversed halfway without a jump.
  if (nav.menuBgCanvasGrp) nav.menuBgAlphaVal = nav.menuBgCanvasGrp->alpha;
  if (nav.menuParticleObj) nav.menuParticleObj->SetActive(fadeVal);
  if (fadeVal) {
    // A completed fade-out deactivates the background, so it must be active again before it can
    // fade in.
    if (nav.menuBgObj) nav.menuBgObj->SetActive(true);
    nav.menuBgAlphaChanger = MENU_BG_ALPHA_CHANGER;
  } else {
    nav.menuBgAlphaChanger = -MENU_BG_ALPHA_CHANGER;
  }
}

// Each frame shows the stored alpha and then advances it, so the end branches write the exact 0 or
// 1 themselves. The object is switched off only at 0, when it can no longer be seen.
void MainScript::MenuBgFadeUpdate() {
  if (!nav.bMenuBgFading) return;
  if (nav.menuBgCanvasGrp) nav.menuBgCanvasGrp->alpha = nav.menuBgAlphaVal;
  nav.menuBgAlphaVal += nav.menuBgAlphaChanger * Time::unscaledDeltaTime;
  if (nav.menuBgAlphaVal >= 1.0f) {
    nav.bMenuBgFading = false;
    nav.menuBgAlphaVal = 1.0f;
    if (nav.menuBgCanvasGrp) nav.menuBgCanvasGrp->alpha = 1.0f;
  } else if (nav.menuBgAlphaVal <= 0.0f) {
    nav.bMenuBgFading = false;
    nav.menuBgAlphaVal = 0.0f;
    if (nav.menuBgCanvasGrp) nav.menuBgCanvasGrp->alpha = 0.0f;
    if (nav.menuBgObj) nav.menuBgObj->SetActive(false);
  }
}

void MainScript::BackButtonFunctions() {
  // A pop-up over the screen takes the back key first, then the keyboard.
  if (Overlays::CloseTop()) return;
  if (KeyboardScript::a) {
    if (keyboardScrptComp) keyboardScrptComp->Hide();
    return;
  }
  switch (nav.curScreen) {
    case Parda::MainMenu:
      if (MessageBox::instance)
        MessageBox::instance->Show(2, "ARE YOU SURE YOU WANT TO CLOSE THE GAME?",
                                   {nullptr, [this] { CallbackCloseGame(); }});
      break;
    case Parda::ModeSelect:
    case Parda::HighScores:
    case Parda::Console:
      SwitchScreen(Parda::MainMenu);
      GameNameShow(true);
      break;
    case Parda::EnterName:
      // The count alone is not enough: a VS_CPU game has two players but was chosen on the main
      // menu, so it must return there and not to the player-count screen.
      if (modeType == MODE_TYPE::VS_CPU || playerCount == 1) {
        SwitchScreen(Parda::MainMenu);
        GameNameShow(true);
      } else {
        SwitchScreen(Parda::ModeSelect);
      }
      break;
    // Opening About leaves the title banner in place, so there is no GameNameShow call on the way
    // back.
    case Parda::About:
    case Parda::RateGameMsg:
      SwitchScreen(Parda::MainMenu);
      break;
    case Parda::Stats:
      if (bGameComplete) {
        SwitchScreen(Parda::GameOver);
      } else {
        SwitchScreen(Parda::MainMenu);
        GameNameShow(true);
      }
      break;
    case Parda::MessageBox:
      if (MessageBox::instance) MessageBox::instance->OnClickBtn(0);
      break;
    case Parda::Help:
      // Leaving Help goes straight to the lane, not to Pause, because OnClickHelp has already
      // queued the return of game time.
      playingFirstRound = false;
      SwitchScreen(Parda::InGame);
      break;
    case Parda::Rules:
      SwitchScreen(Parda::EnterName);
      break;
    case Parda::Settings:
      // The toggles and the slider change the record only in memory, so leaving the screen is the
      // point where it is saved.
      saveData.Save(saveData);
      AMSettingsLeft(saveData.musicVolVal);
      // Settings can be opened from the main menu or from Pause, and the paused flag tells which
      // one to return to.
      if (bGamePaused) {
        SwitchScreen(Parda::Pause);
      } else {
        SwitchScreen(Parda::MainMenu);
        GameNameShow(true);
      }
      break;
    case Parda::InGame:
      PauseGameFunction();
      break;
    case Parda::Pause:
      ResumeGameFunction();
      break;
    case Parda::GameOver:
      QuitToMainMenu();
      break;
    // Screens without a case, such as Loading, ignore the back key, so a loading wait cannot be
    // interrupted by it.
    default:
      break;
  }
}

void MainScript::CallbackCloseGame() { eng::Application::Quit(); }
