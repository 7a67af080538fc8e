// MainScript life cycle: creation, waiting for the game scene, the start-up order and the
// per-frame update.
#include "Scripts/game/MainScript.h"

#include <cmath>

#include "Scripts/_Common/Overlays.h"
#include "Scripts/screens/MessageBox.h"
#include "Scripts/game/ResourcesZKLE.h"
#include "Scripts/screens/TooltipScript.h"
#include "Scripts/_Common/ConsyaScript.h"
#include "Scripts/_Common/HouseAds.h"
#include "Scripts/_Common/KeyboardScript.h"
#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

using namespace eng;

// Brings the game from launch to its frame loop. Awake loads the save and starts the title fade,
// whose coroutine then adds the "zirkalo" scene. The listener set in OnEnable hears that load and
// books the delayed start-up, which finds the scene's objects, runs each concern's set-up and
// raises `levelLoadingDone`. Until then Update returns at once; afterwards it runs the frame's
// steps in a fixed order, and the in-game screen's clock can end a frame early.
void MainScript::ResetStatics() {
  iPadRatioDevice = false;
  T_FRAMES = 10;
  bAnimateGui = true;
  btnAnimValue = 1.0f;
  gameNamePos = 1.0f;
  adDisplacement = 0;
  ovPSID.clear();
  Overlays::Reset();
}

void MainScript::Awake() {
  LoadSavedData();
  FirstLoadingInit();
}

void MainScript::OnEnable() {
  sceneLoadedListener_ = World::addSceneLoadedListener(
      [this](Scene& s, LoadSceneMode) { OnLevelFinishedLoading(s.name); });
}

void MainScript::OnDisable() {
  World::removeSceneLoadedListener(sceneLoadedListener_);
  // Zero marks the listener as gone, so OnDestroy does not remove it a second time.
  sceneLoadedListener_ = 0;
}

void MainScript::OnDestroy() {
  if (sceneLoadedListener_) World::removeSceneLoadedListener(sceneLoadedListener_);
  // The handler captures `this`, so it must not outlive the controller.
  EventSystem::instance().onPress = nullptr;
  ReleaseBallSelectionTarget();
}

void MainScript::LoadSavedData() {
  SaveSystem fresh;
  saveData = fresh.Load();
  ovPSID = saveData.ovPlayerID;
  if (saveData.playerNames[0] == "Player 1") saveData.playerNames[0] = "";
  // A record whose first ball is locked is taken as having no unlocks, and all sixteen balls are
  // opened.
  if (saveData.ballsUnlocked[0] == 0)
    for (int i = 0; i < 16; ++i) saveData.ballsUnlocked[static_cast<size_t>(i)] = 1;
}

void MainScript::FirstLoadingInit() {
  firstLoadingParentObj = GameObject::Find("FirstLoadingParent");
  StartCoroutine(FadeInFirstLoadingName());
}

eng::Coroutine MainScript::FadeInFirstLoadingName() {
  GameObject* name = GameObject::Find("FirstLoadingParent/CanvasFirstLoading/Name");
  CanvasGroup* group = name ? name->GetComponent<CanvasGroup>() : nullptr;
  float timer = 0.0f;
  for (;;) {
    timer += Time::deltaTime;
    if (timer >= 1.0f) break;
    // Full at 0.8 s and held until the loop ends at 1 s: at 0.4 s the alpha is 0.5. Without a
    // group the wait still runs and the scene still loads.
    if (group) group->alpha = std::clamp(timer / 0.8f, 0.0f, 1.0f);
    co_await NextFrame();
  }
  if (group) group->alpha = 1.0f;
  // Additive, so the scene this controller lives in stays loaded.
  SceneManager::LoadSceneAsync("zirkalo", LoadSceneMode::Additive);
}

void MainScript::OnLevelFinishedLoading(const std::string& sceneName) {
  sceneLoadedTime = Time::time;
  if (sceneName == "main") return;
  // A further scene load restarts both delays instead of running the start-up twice.
  CancelInvoke("AdMobInit");
  CancelInvoke("LevelLoadingFinishedContinue");
  Invoke("AdMobInit", 0.5, [this] { AdMobInit(); });
  Invoke("LevelLoadingFinishedContinue", 4.0, [this] { LevelLoadingFinishedContinue(); });
}

void MainScript::LevelLoadingFinishedContinue() { StartAfterLevelLoaded(); }

void MainScript::StartAfterLevelLoaded() {
  Time::timeScale = 1.0f;
  ScreenSizeUpdate();
  OnlineInit();
  if (GameObject* kb = GameObject::Find("Canvas/A/Keyboard")) keyboardScrptComp = kb->GetComponent<KeyboardScript>();
  if (keyboardScrptComp) keyboardScrptComp->Init();
  else OVUtils::DebugLog("No keyboard on Canvas/A/Keyboard", LogType::Error);
  FindGameObjects();
  SetupUIFunctions();
  FindUIObjects();
  // Matches a 4:3 portrait screen: 1024 / 768 × 100 is 133.3, floored to 133. The narrower camera
  // limit has to be set before CameraInit below.
  if (static_cast<int>(std::floor(screenHeight / screenWidth * 100.0f)) == 133) {
    iPadRatioDevice = true;
    camPosLimitX = CAM_POS_LIMIT_X_iPAD;
  }
  if (GameObject* res = GameObject::Find("ResourcesObj")) resourcesComp = res->GetComponent<ResourcesZKLE>();
  CameraInit();
  BallInit();
  BallSelectionInit();
  SettingsInit();
  EnterNameInit();
  StatsInit();
  InGameUIInit();
  GameOverInit();
  consyaScript = std::make_shared<ConsyaScript>(this);
  RateGameInit();
  if (GameObject* cloud = GameObject::Find("Canvas/A/Settings/Box/Groups/Group0/CloudSyncBtn")) cloud->SetActive(false);
  MenuSystemInit();
  EventSystem::instance().onPress = [this] { TouchDownHides(); };
  if (firstLoadingParentObj) GameObject::Destroy(firstLoadingParentObj);
  firstLoadingParentObj = nullptr;
  // Raised only after every set-up call above, since it lets Update and the touch handler use what
  // they found.
  levelLoadingDone = true;
  // The player's progress is in a file this launch could not use: they hear why nothing saves.
  if (!SaveSystem::CanSave() && MessageBox::instance)
    MessageBox::instance->Show(1, "YOUR SAVED GAME CAN'T BE READ, SO NOTHING IS SAVED THIS TIME. THE FILE IS LEFT AS IT IS.");
}

void MainScript::Update() {
  if (!levelLoadingDone) return;
  ScreenSizeUpdate();
  MenuSystemUpdate();
  MenuBgFadeUpdate();
  MusicUpdate();
  // An interstitial or a consent dialog over the game takes the pointer (and, as a pop-up,
  // the back key).
  const bool adCovers = HouseAds::CoversScreen();
  if (Input::escapeReleased()) BackButtonFunctions();
  padControls.Update(*this);
  BallSelectionUpdate();
  ScorecardUpdate();
  if (playerCount != 1) CurTurnDisplayUpdate();
  // False only when the time trial has just run out, and the shadow, computer and camera steps are
  // then skipped for this frame. Under a covering ad the input is not read, but those steps still
  // run.
  if (!adCovers && !ScreenInput()) return;
  if (hitStarted()) PinShadowUpdate();
  if (aiPlaying) AIUpdate();
  CameraUpdate();
  BallShadowUpdate();
}

// A touch-down anywhere hides the name-entry error and the settings' tooltips; it runs as the
// press reaches the UI, so a tap that opens one of them never closes it again in its own frame.
void MainScript::TouchDownHides() {
  if (!levelLoadingDone || HouseAds::CoversScreen()) return;
  if (CurrentScreen() == Parda::EnterName) HideNameEntryError();
  if (CurrentScreen() == Parda::Settings) TooltipScript::Hide();
}

bool MainScript::ScreenInput() {
  switch (CurrentScreen()) {
    case Parda::Help:
      if (Input::getMouseButtonUp(0)) BackButtonFunctions();
      break;
    case Parda::InGame:
      // While the game is paused, over, in the computer's hands or in the chooser, neither the
      // throw nor the time trial's clock moves.
      if (!bGamePaused && !bGameComplete && !aiPlaying && !bBallSelectionActive) {
        ThrowInputUpdate();
        return TimeTrialClockUpdate();
      }
      break;
    default:
      break;
  }
  return true;
}
