// MainScript navigation: the two-phase screen transition, the title banner, the menu
// background fade, the loading interlude and the back key. Transitions run on unscaled time
// so the menus move while the game is paused.
#include <cmath>

#include "Scripts/game/MainScript.h"
#include "Scripts/screens/MessageBox.h"
#include "Scripts/screens/Overlays.h"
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
GameObject* findOrLog(const std::string& path) {
  GameObject* g = GameObject::Find(path);
  if (!g) OVUtils::DebugLog("Missing scene object " + path, LogType::Error);
  return g;
}
}  // namespace

void MainScript::MenuSystemInit() {
  if (GameObject* box = findOrLog("Canvas/A/MessageBox")) MessageBox::MakeInstance(this, &box->transform());
  gameNameObj = findOrLog("Canvas/A/GameName");
  curScreen = prevScreen = Parda::MainMenu;
  for (size_t i = 0; i < screensObjArray.size(); ++i) {
    screensObjArray[i] = findOrLog("Canvas/A/" + std::string(kPardaNames[i]));
    if (screensObjArray[i] && i != 0) screensObjArray[i]->SetActive(false);
  }
}

void MainScript::FindUIObjects() {
  if (GameObject* gmg = findOrLog("Canvas/A/MainMenu/IconsGroup/GMGBtn")) gmg->SetActive(SaveSystem::startupCounter > 2);
  highScoresBtnBadge = findOrLog("Canvas/A/MainMenu/HighScoresBtn/Badge");
  if (highScoresBtnBadge && saveData.playerNames[0].empty()) highScoresBtnBadge->SetActive(false);
  menuBgObj = findOrLog("Canvas/BG");
  menuBgCanvasGrp = menuBgObj ? menuBgObj->GetComponent<CanvasGroup>() : nullptr;
  menuParticleObj = findOrLog("CameraUI/menuParticle");
  if (GameObject* t = findOrLog("Canvas/A/Tips/Text")) tipsText = t->GetComponent<Text>();
  if (GameObject* t = findOrLog("Canvas/A/Help/Text")) helpText = t->GetComponent<Text>();
}

void MainScript::SwitchScreen(Parda targetScreen) {
  if (btnAnimValue == 1.0f) btnAnimValue = 0.0f;
  btnAnimTarget = 1.0f;
  screenToGoAfterMenuAnim = targetScreen;
  prevScreen = curScreen;
}

void MainScript::SwitchToPrevScreen() {
  if (btnAnimValue == 1.0f) btnAnimValue = 0.0f;
  btnAnimTarget = 1.0f;
  screenToGoAfterMenuAnim = prevScreen;
}

void MainScript::DoThisAfterAnim(std::function<void()> a) {
  if (btnAnimValue == 1.0f) btnAnimValue = 0.0f;
  btnAnimTarget = 1.0f;
  whatToDoAfterMenuAnim = std::move(a);
}

void MainScript::MenuSystemUpdate() {
  if (Time::time - sceneLoadedTime <= 0.5 || Overlays::AnyOpen()) return;
  const float dt = Time::unscaledDeltaTime;
  if (curScreen != Parda::InGame)
    gameNamePos = smoothDamp(gameNamePos, gameNameTargetPos, gameNameVel, 0.15f, dt);
  if (gameNameTargetPos == 1.0f && 1.0f - gameNamePos < 0.05f) {
    if (!gameNameHidden) {
      gameNameHidden = true;
      if (gameNameObj) gameNameObj->SetActive(false);
    }
  } else if (gameNameHidden) {
    gameNameHidden = false;
    if (gameNameObj) gameNameObj->SetActive(true);
  }
  btnAnimCompleteCheckVal = btnAnimTarget == 1.0f ? 0.05f : 0.003f;
  if (std::fabs(btnAnimValue - btnAnimTarget) >= btnAnimCompleteCheckVal) {
    bAnimateGui = true;
    btnAnimValue = smoothDamp(btnAnimValue, btnAnimTarget, btnAnimVel, 0.15f, dt);
    return;
  }
  if (btnAnimValue == btnAnimTarget) return;
  bAnimateGui = false;
  btnAnimValue = btnAnimTarget;
  if (whatToDoAfterMenuAnim) {
    auto action = std::move(whatToDoAfterMenuAnim);
    whatToDoAfterMenuAnim = nullptr;
    action();
  }
  if (screenToGoAfterMenuAnim != Parda::Null) {
    if (auto* old = screensObjArray[static_cast<size_t>(curScreen)]) old->SetActive(false);
    btnAnimTarget = 0.0f;
    curScreen = screenToGoAfterMenuAnim;
    if (auto* now = screensObjArray[static_cast<size_t>(curScreen)]) now->SetActive(true);
  }
  screenToGoAfterMenuAnim = Parda::Null;
}

void MainScript::DoLoadingThen(std::function<void()> a) {
  StopCoroutine(loadingTask_);
  loadingTask_ = StartCoroutine(LoadingThen(std::move(a)));
}

eng::Coroutine MainScript::LoadingThen(std::function<void()> a) {
  SwitchScreen(Parda::Loading);
  co_await WaitForRealSeconds(1.5);
  loadingTask_ = 0;
  if (a) a();
}

void MainScript::FadeInOutMenuBG(bool fadeVal) {
  bMenuBgFading = true;
  if (menuBgCanvasGrp) menuBgAlphaVal = menuBgCanvasGrp->alpha;
  if (menuParticleObj) menuParticleObj->SetActive(fadeVal);
  if (fadeVal) {
    if (menuBgObj) menuBgObj->SetActive(true);
    menuBgAlphaChanger = MENU_BG_ALPHA_CHANGER;
  } else {
    menuBgAlphaChanger = -MENU_BG_ALPHA_CHANGER;
  }
}

void MainScript::MenuBgFadeUpdate() {
  if (menuBgCanvasGrp) menuBgCanvasGrp->alpha = menuBgAlphaVal;
  menuBgAlphaVal += menuBgAlphaChanger * Time::unscaledDeltaTime;
  if (menuBgAlphaVal >= 1.0f) {
    bMenuBgFading = false;
    menuBgAlphaVal = 1.0f;
    if (menuBgCanvasGrp) menuBgCanvasGrp->alpha = 1.0f;
  } else if (menuBgAlphaVal <= 0.0f) {
    bMenuBgFading = false;
    menuBgAlphaVal = 0.0f;
    if (menuBgCanvasGrp) menuBgCanvasGrp->alpha = 0.0f;
    if (menuBgObj) menuBgObj->SetActive(false);
  }
}

void MainScript::BackButtonFunctions() {
  // A pop-up over the screen takes the back key first, then the keyboard.
  if (Overlays::CloseTop()) return;
  if (KeyboardScript::a) {
    if (keyboardScrptComp) keyboardScrptComp->Hide();
    return;
  }
  switch (curScreen) {
    case Parda::MainMenu:
      if (MessageBox::instance)
        MessageBox::instance->Show(2, "ARE YOU SURE YOU WANT TO CLOSE THE GAME?",
                                   {nullptr, [this] { CallbackCloseGame(); }});
      break;
    case Parda::ModeSelect:
    case Parda::HighScores:
    case Parda::Console:
      SwitchScreen(Parda::MainMenu);
      gameNameTargetPos = 0.0f;
      break;
    case Parda::EnterName:
      if (modeType == MODE_TYPE::VS_CPU || playerCount == 1) {
        SwitchScreen(Parda::MainMenu);
        gameNameTargetPos = 0.0f;
      } else {
        SwitchScreen(Parda::ModeSelect);
      }
      break;
    case Parda::About:
    case Parda::RateGameMsg:
      SwitchScreen(Parda::MainMenu);
      break;
    case Parda::Stats:
      if (bGameComplete) {
        SwitchScreen(Parda::GameOver);
      } else {
        SwitchScreen(Parda::MainMenu);
        gameNameTargetPos = 0.0f;
      }
      break;
    case Parda::MessageBox:
      if (MessageBox::instance) MessageBox::instance->OnClickBtn(0);
      break;
    case Parda::Help:
      playingFirstRound = false;
      SwitchScreen(Parda::InGame);
      break;
    case Parda::Rules:
      SwitchScreen(Parda::EnterName);
      break;
    case Parda::Settings:
      saveData.Save(saveData);
      if (onSettingsLeftMusicVol) onSettingsLeftMusicVol(saveData.musicVolVal);
      if (bGamePaused) {
        SwitchScreen(Parda::Pause);
      } else {
        SwitchScreen(Parda::MainMenu);
        gameNameTargetPos = 0.0f;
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
    default:
      break;
  }
}

void MainScript::CallbackCloseGame() { eng::Application::Quit(); }
