// MainScript game flow: starting a game from name entry, the fresh state of a new game,
// help and the one-time tip, the time-trial clock, pause and resume, quitting, and the end
// of the game with its bookkeeping and result panel.
#include <algorithm>

#include "Scripts/game/MainScript.h"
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
  if (CurrentScreen() == Parda::EnterName && !CheckNamesEntered()) return;
  ApplyPlayerNamesInputData();
  saveData.Save(saveData);
  SetScorecardNames();
  if (!bTipAlreadyShown && SaveSystem::startupCounter == 1) {
    SetTipText("YOU CAN ENABLE / DISABLE RANDOM BALL FOR EACH PLAYER IN THE BALL SELECTION SCREEN.");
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
  FaceBallMeshForward();
  ShowGutterShadow(false);
  HideResultBanner();
  ResetScoreArrays();
  ResetPins();

  CameraToLane();
  FadeInOutMenuBG(false);
  HideBottomBlinkingText();
  curPlayerName = saveData.playerNames[0];
  if (playerCount > 1) ShowCurrentTurnDisplay();

  SetHelpTextForControl();
  SwitchScreen(playingFirstRound && SaveSystem::startupCounter < 4 ? Parda::Help : Parda::InGame);

  const bool timeTrial = gameMode == GAME_MODE::TIME_TRIAL;
  OfferTimeTrialPanels(timeTrial);
  OfferScorecard(!timeTrial);
  if (timeTrial) TimeTrialStart();
  AMOnStartGame();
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
  bGamePaused = bGameComplete = false;
  StopCounting();
  Time::timeScale = 1.0f;
  CameraToMenu();
  ResetPins();
  ResetBallPos();
  HideCurrentTurnDisplay();
  CancelInvoke("ResetBallInv");
  CancelInvoke("ScorecardHideInvoke");
  CancelAI();
  SwitchScreen(Parda::MainMenu);
  AskToRate();
  GameNameShow(true);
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
  ShowBannerText(t);
}

void MainScript::GOverWithLoading() {
  DoLoadingThen([this] { GameCompleteEvent(); });
}

void MainScript::GameCompleteEvent() {
  PlayClosingTune();
  const bool alone = modeType == MODE_TYPE::NORMAL && playerCount == 1;
  const int F = runningTotalScoreArray[0][FRAMES - 1];
  // The records follow the device's player in every game type; badges only when alone.
  bool newBest = false, perfect = false;
  if (gameMode == GAME_MODE::TIME_TRIAL) {
    if (scoreValue > saveData.ttBestScore) {
      newBest = true;
      saveData.ttBestScore = scoreValue;
    }
  } else {
    if (F > saveData.tpBestScore) {
      newBest = true;
      saveData.tpBestScore = F;
    }
    if (F == 300) {
      perfect = true;
      SaveSystem::Count(saveData.tpTotal300);
    }
    SaveSystem::Count(saveData.tpGamesPlayed);
    SaveSystem::Count(saveData.tpTotalScore, F);
  }
  CalculateCommonStats();
  saveData.Save(saveData);
  FillGameOverPanels(alone && newBest, alone && perfect);
  // A launch that could not open the save plays under a stand-in ID: its count would start a
  // stray row on the board (and bind that ID to this install), so it posts nothing.
  if (SaveSystem::CanSave()) SubmitLifetimeStrikes();
  SwitchScreen(Parda::GameOver);
  FadeInOutMenuBG(true);
  AMShowInters();
}
