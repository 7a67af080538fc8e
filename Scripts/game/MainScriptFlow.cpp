// MainScript game flow: starting a game from name entry, the fresh state of a new game,
// help and the one-time tip, the time-trial clock, pause and resume, quitting, and the end
// of the game with its bookkeeping and result panel.
#include <algorithm>

#include "Scripts/game/MainScript.h"
#include "Scripts/play/TermScript.h"
#include "Scripts/_Common/HighScoresScript.h"
#include "Scripts/_Common/OVUtils.h"
#include "Scripts/_Common/SceneLookup.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

using namespace eng;

using lookup::setActive;
using lookup::setText;
using lookup::trimmed;

void MainScript::SetModeType(MODE_TYPE v) {
  modeType = v;
  ENOnModeTpSet();
}

void MainScript::SetPlayerCount(int v) {
  playerCount = std::clamp(v, 1, PLAYERS);
  ENOnPlNmSel();
}

void MainScript::OnClickStartGameBtn() {
  if (curScreen == Parda::EnterName) {
    for (Text* field : enterNamePlayerBtnTexts) {
      if (field && trimmed(field->text).empty()) {
        setActive(enterNameErrorObj, true);
        return;
      }
    }
  }
  ApplyPlayerNamesInputData();
  saveData.Save(saveData);
  SetScorecardNames();
  if (!bTipAlreadyShown && SaveSystem::startupCounter == 1) {
    setText(tipsText, "YOU CAN ENABLE / DISABLE RANDOM BALL FOR EACH PLAYER IN THE BALL SELECTION SCREEN.");
    SwitchScreen(Parda::Tips);
    bTipAlreadyShown = true;
    return;
  }
  DoLoadingThen([this] { StartNewGame(); });
}

void MainScript::OnClickPlayAgainBtn() { StartNewGame(); }

void MainScript::StartNewGame() {
  CancelInvoke("ResetBallInv");
  MusicBackToTracks(1.0f);
  totalFallenPins = 0;
  aiPlaying = bGamePaused = bGameComplete = false;
  ClearThrow();
  ResetCounters();
  curShot = curFrame = currentTurn = passNPlayWinner = 0;
  throwLog.clear();
  ScorecardHideAtOnce();

  ApplyChosenLane();
  ResetBallPos();
  SetBallForPlayer();
  // A new game's lane is freshly oiled.
  ResetLaneOil();
  if (innerMeshTransform) innerMeshTransform->setLocalEulerAngles(glm::vec3(0.0f, 296.0f, 0.0f));
  setActive(ballGutterShadowObj, false);
  setActive(termDisplayObj, false);
  ResetScoreArrays();
  ResetPins();

  if (cameraObjTransform && camParentObjInGameTransform) cameraObjTransform->setParent(camParentObjInGameTransform, true);
  FadeInOutMenuBG(false);
  HideBottomBlinkingText();
  curPlayerName = saveData.playerNames[0];
  if (playerCount > 1) ShowCurrentTurnDisplay();

  SetHelpTextForControl();
  SwitchScreen(playingFirstRound && SaveSystem::startupCounter < 4 ? Parda::Help : Parda::InGame);

  const bool timeTrial = gameMode == GAME_MODE::TIME_TRIAL;
  for (InGamePanel* panel : {&igLeftText, &igMultiplierText, &igRightText}) setActive(panel->parent, timeTrial);
  setActive(scorecardParentObj, !timeTrial);
  if (timeTrial) {
    ttTimerStarted = false;
    ttGameStartTime = -1;
    ttCurrentTime = static_cast<int>(TIME_TRIAL_TOTAL_TIME);
    ttScoreMultiplier = 1;
    setText(igLeftText.title, "SCORE");
    UpdateScore(0);
    setText(igMultiplierText.title, "MULTIPLIER");
    setText(igMultiplierText.text, std::string("x").append(std::to_string(ttScoreMultiplier)));
    setText(igRightText.title, "TIME");
    setText(igRightText.text, FormatInGameTime(ttCurrentTime));
  }
  AMOnStartGame();
}

bool MainScript::TimeTrialClockUpdate() {
  if (gameMode != GAME_MODE::TIME_TRIAL || !ttTimerStarted) return true;
  // The clock starts with the first launch of the ball.
  if (ttGameStartTime < 0) ttGameStartTime = static_cast<int>(Time::time);
  const int remaining = static_cast<int>(ttGameStartTime - Time::time + ttCurrentTime);
  setText(igRightText.text, FormatInGameTime(remaining));
  if (remaining > 0) return true;
  ScheduleGameOver("TIME'S UP");
  return false;
}

std::string MainScript::FormatInGameTime(int curTime) {
  // The clock reads 0 when time is up, not a blank panel.
  if (curTime <= 0) return "0s";
  std::string out;
  if (curTime >= 60) out = std::to_string(curTime / 60) + "m ";
  if (curTime % 60 > 0) out += std::to_string(curTime % 60) + "s";
  return out;
}

void MainScript::TimeTrialPanelsInit() {
  auto panel = [](const std::string& name) {
    InGamePanel p;
    p.parent = GameObject::Find("Canvas/A/InGame/" + name);
    if (!p.parent) {
      OVUtils::DebugLog("Missing in-game panel " + name, LogType::Error);
      return p;
    }
    if (GameObject* t = p.parent->FindChild("BG/Title")) p.title = t->GetComponent<Text>();
    if (GameObject* t = p.parent->FindChild("BG/Text")) p.text = t->GetComponent<Text>();
    return p;
  };
  igLeftText = panel("LeftTextParent");
  igMultiplierText = panel("MultiplierTextParent");
  igRightText = panel("RightTextParent");
}

void MainScript::PauseGameFunction() {
  if (bGamePaused || bGameComplete || bBallSelectionActive) return;
  SwitchScreen(Parda::Pause);
  PauseGameTimeScale();
  FadeInOutMenuBG(true);
}

void MainScript::PauseGameTimeScale() {
  bGamePaused = true;
  Time::timeScale = 0.0f;
  MuteBallRollingSound();
}

void MainScript::ResumeGameFunction() {
  FadeInOutMenuBG(false);
  SwitchScreen(Parda::InGame);
  DoThisAfterAnim([this] { ResumeGameTimeScale(); });
}

void MainScript::ResumeGameTimeScale() {
  bGamePaused = false;
  Time::timeScale = 1.0f;
}

void MainScript::QuitToMainMenu() {
  if (!bGameComplete) AMShowInters();
  AMReqBanner();
  // An unfinished game counts only its booked throws and the time played.
  if (!bGameComplete) {
    CalculateCommonStats();
    saveData.Save(saveData);
  }
  MusicBackToTracks(1.0f);
  // The pause menu's and the result's veil and sparkles go with the game they covered.
  FadeInOutMenuBG(false);
  bGamePaused = bGameComplete = bCheckPinFallTrigger = false;
  Time::timeScale = 1.0f;
  cameraAnimSpeed = 3.3f;
  AnimateFlyingCamera();
  if (cameraObjTransform && camParentObjMainMenuTransform) cameraObjTransform->setParent(camParentObjMainMenuTransform, true);
  SetCameraFieldOfView(defaultFOV);
  ResetPins();
  ResetBallPos();
  curTurnAnimTarget = 1.0f;
  CancelInvoke("ResetBallInv");
  CancelInvoke("ScorecardHideInvoke");
  CancelAI();
  SwitchScreen(Parda::MainMenu);
  AskToRate();
  gameNameTargetPos = 0.0f;
}

void MainScript::OnApplicationQuit() {
  if (!levelLoadingDone) return;
  // The throws are counted as they are made; the time since the last save is what would be lost.
  CalculateCommonStats();
  saveData.Save(saveData);
}

void MainScript::ScheduleGameOver(const std::string& t) {
  bGameComplete = true;
  Invoke("GOverWithLoading", 2.0, [this] { GOverWithLoading(); });
  if (termsScriptComp) termsScriptComp->Show(TERM::NONE, t);
}

void MainScript::GOverWithLoading() {
  DoLoadingThen([this] { GameCompleteEvent(); });
}

void MainScript::GameCompleteEvent() {
  PlayClosingTune();
  setActive(gmOverSPNewBestScore, false);
  setActive(gmOverSPPerfectScore, false);
  const bool alone = modeType == MODE_TYPE::NORMAL && playerCount == 1;
  const int F = runningTotalScoreArray[0][FRAMES - 1];
  // The records follow the device's player in every game type; badges only when alone.
  if (gameMode == GAME_MODE::TIME_TRIAL) {
    if (scoreValue > saveData.ttBestScore) {
      if (alone) setActive(gmOverSPNewBestScore, true);
      saveData.ttBestScore = scoreValue;
    }
  } else {
    if (F > saveData.tpBestScore) {
      if (alone) setActive(gmOverSPNewBestScore, true);
      saveData.tpBestScore = F;
    }
    if (F == 300) {
      if (alone) setActive(gmOverSPPerfectScore, true);
      SaveSystem::Count(saveData.tpTotal300);
    }
    SaveSystem::Count(saveData.tpGamesPlayed);
    SaveSystem::Count(saveData.tpTotalScore, F);
  }
  CalculateCommonStats();
  saveData.Save(saveData);

  setActive(gmOverParticlesParent, true);
  for (GameObject* panel : {gmOverPanelDraw, gmOverPanelSinglePlayer, gmOverPanelVsCPU, gmOverPanelPassNPlay})
    setActive(panel, false);
  if (modeType == MODE_TYPE::VS_CPU) {
    const int C = runningTotalScoreArray[1][FRAMES - 1];
    if (F == C) {
      setActive(gmOverPanelDraw, true);
    } else {
      setActive(gmOverPanelVsCPU, true);
      setText(gmOverVsCPUP1NameText, saveData.playerNames[0]);
      setText(gmOverVsCPUScoreP1Text, std::to_string(F));
      setText(gmOverVsCPUScoreP2Text, std::to_string(C));
      setText(gmOverVsCPUWinnerNameText, F > C ? saveData.playerNames[0] : "CPU");
      if (F < C) setActive(gmOverParticlesParent, false);
    }
  } else if (playerCount == 2 && F == runningTotalScoreArray[1][FRAMES - 1]) {
    setActive(gmOverPanelDraw, true);
  } else if (playerCount == 1) {
    setActive(gmOverPanelSinglePlayer, true);
    setText(gmOverSinglePlayerScoreText, std::to_string(gameMode == GAME_MODE::TIME_TRIAL ? scoreValue : F));
  } else {
    setActive(gmOverPanelPassNPlay, true);
    setText(gmOverPassNPlayAllScoresText, PassNPlayScoresText());
    setText(gmOverPassNPlayNameText, saveData.playerNames[idx(std::clamp(passNPlayWinner, 0, PLAYERS - 1))]);
  }
  // A launch that could not open the save plays under a stand-in ID: its count would start a
  // stray row on the board (and bind that ID to this install), so it posts nothing.
  if (ovHighScoresComp && SaveSystem::CanSave())
    ovHighScoresComp->SubmitScore(saveData.tpTotalStrikes, saveData.playerNames[0]);
  SwitchScreen(Parda::GameOver);
  FadeInOutMenuBG(true);
  AMShowInters();
}
