// MainScript: the game controller on "MainScriptObj". It owns the save record, the screens
// and the references to every other component; one class split by concern over several
// source files (MainScript.cpp: life cycle and frame loop; MainScriptNavigation.cpp: screen
// transitions, banner, background fade, back key; and so on, each named below). What a
// concern keeps between frames is one plain struct declared beside its file (`chooser` in
// Scripts/screens/BallChooser.h for MainScriptBallSelect.cpp, `hud`, `rig`, `sound`...): that
// file works on it, and the other concerns, the built-in player and the tests ask through
// the named calls declared with it (the ball's `BallBody`, the pins' `PinSpot`...). Left loose
// here: the state every concern shares (mode, turn, frame, the pins down).
#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Scripts/_Common/GameHost.h"
#include "Scripts/game/ComputerThrow.h"
#include "Scripts/game/LaneBall.h"
#include "Scripts/game/PinRack.h"
#include "Scripts/game/ResultBanner.h"
#include "Scripts/game/SaveSystem.h"
#include "Scripts/game/ScoreSheet.h"
#include "Scripts/game/ThrowFlags.h"
#include "Scripts/game/ThrowGesture.h"
#include "Scripts/game/TimeTrial.h"
#include "Scripts/online/AdHooks.h"
#include "Scripts/online/OnlineHooks.h"
#include "Scripts/play/AimGuide.h"
#include "Scripts/play/CameraRig.h"
#include "Scripts/play/GameSound.h"
#include "Scripts/play/Hud.h"
#include "Scripts/play/PinShadows.h"
#include "Scripts/screens/BallChooser.h"
#include "Scripts/screens/GameOverScreens.h"
#include "Scripts/screens/NameEntry.h"
#include "Scripts/screens/Navigation.h"
#include "Scripts/screens/PadControls.h"
#include "Scripts/screens/Parda.h"
#include "Scripts/screens/RatePrompt.h"
#include "Scripts/screens/SettingsScreen.h"
#include "alley/OilPattern.h"
#include "alley/ThrowTrial.h"
#include "alley/ThrowWatchdog.h"
#include "engine/scene/Component.h"

namespace eng {
class Camera;
class Collider;
struct Collision;
class GameObject;
class LineRenderer;
class MeshRenderer;
class Rigidbody;
class Text;
class Transform;
}  // namespace eng
class ConsyaScript;
class HighScoresScript;
class KeyboardScript;
class ResourcesZKLE;

enum class GAME_MODE { TEN_PIN = 0, TIME_TRIAL = 1 };
enum class MODE_TYPE { NORMAL = 0, VS_CPU = 1 };

// The score sheet's rows are the controller's own fields.
class MainScript : public eng::Component, public GameHost, public ScoreSheet, public ThrowFlags {
  ZK_COMPONENT(MainScript)
 public:
  // --- life cycle and frame loop -------------------------------------------------------
  static constexpr const char* MSN = "MainScriptObj";
  static constexpr float SCREEN_REF_WIDTH = 320.0f;
  static constexpr int TOTAL_PINS = 10;
  static constexpr float TIME_TRIAL_TOTAL_TIME = 120.0f;
  static constexpr float CAM_POS_LIMIT_X_NORMAL = 3.0f;
  static constexpr float CAM_POS_LIMIT_X_iPAD = 2.5f;
  static constexpr float MENU_BG_ALPHA_CHANGER = 3.0f;
  static inline int T_FRAMES = 10;

  bool levelLoadingDone = false;
  // The keyboard's and gamepad's state on every screen (PadControls.cpp).
  PadControls padControls;
  eng::GameObject* firstLoadingParentObj = nullptr;
  SaveSystem saveData;
  float screenWidth = 0.0f;
  float screenHeight = 0.0f;
  float screenMul = 0.0f;
  float TAP_RECT_HEIGHT = 0.0f;
  std::array<float, 2> pauseBtnSize{0.0f, 0.0f};
  // The game sees the screen as the content's own portrait area, whatever the window around
  // it (MainScriptScreen.cpp): pointer positions in its pixels from its lower-left corner,
  // and the sizes above re-derived whenever the window is resized.
  void ScreenSizeUpdate();
  static glm::vec2 PointerPosition();
  static glm::vec2 ContentToWindow(glm::vec2 p);
  static inline bool iPadRatioDevice = false;
  float camPosLimitX = CAM_POS_LIMIT_X_NORMAL;
  ResourcesZKLE* resourcesComp = nullptr;
  KeyboardScript* keyboardScrptComp = nullptr;

  // --- game state shared by the gameplay concerns ---------------------------------------
  GAME_MODE gameMode = GAME_MODE::TEN_PIN;
  MODE_TYPE modeType = MODE_TYPE::NORMAL;
  int playerCount = 1;
  bool bGamePaused = false;
  bool bGameComplete = false;
  bool playingFirstRound = true;
  bool aiPlaying = false;
  bool bBallSelectionActive = false;
  int currentTurn = 0;
  int curFrame = 0;
  int curShot = 0;
  std::array<int, 10> fallenArray{};
  int totalFallenPins = 0;

  // --- pins, ball, throw, camera, pin shadows (MainScriptPins.cpp, MainScriptThrow.cpp,
  //     MainScriptCamera.cpp, MainScriptShadows.cpp) -----------------------------------
  void FindGameObjects();
  void FallTriggerOnExit(int p);
  void OnBallCollisionEnter(const eng::Collision& collision);
  void OnBallTriggerEnter(eng::Collider* c);
  void GutterballSoundInvoke();
  void ResetPins();
  void SendPinsToOutPos();
  void ThrowTheBall();
  void ResetBallPos();
  void CameraInit();
  void CameraUpdate();
  void PinShadowUpdate();
  void PinShadowReset();
  // Puts the current player's ball texture on the lane ball (MainScriptBall.cpp).
  void SetBallForPlayer();
  // Shows ball `v` (0 to 15) on a renderer; false, logged, for a number with no texture.
  bool ShowBallOn(eng::MeshRenderer* rend, int v);
  static constexpr float BALL_OFFSET_LIMIT = 4.5f;
  static constexpr float CAM_POS_LIMIT_Z = 85.0f;
  // The throw gesture's own (MainScriptThrow.cpp).
  ThrowGesture gesture;
  // The pointer's x now and at the last step of a drag, shared by the throw's aiming and
  // steering and the chooser's swipes (never both at once).
  float curX = 0.0f, prevX = 0.0f;
  float rollSpin = 0.0f;  // what the physics steps roll in: spinValue while the hook rolls
  // The lane ball's own (MainScriptBall.cpp).
  LaneBall ball;
  // The ball's body and transform, and the spot it waits on for a throw.
  eng::Rigidbody* BallBody() const { return ball.ballRigidbody; }
  eng::Transform* BallTransform() const { return ball.ballTransform; }
  glm::vec3 BallStartPos() const { return ball.ballStartPos; }
  // The ball and its shadows; FindGameObjects calls it first.
  void FindBall();
  // Once the scene is set up: the spot the ball waits on, and its mesh turned to face the lane.
  void BallInit();
  // The ball's mesh as a new game shows it, and as it rolls (angles in degrees, on its own axes).
  void FaceBallMeshForward();
  void SpinBallMesh(glm::vec3 degrees);
  // The dark patch a ball in the gutter drags along.
  void ShowGutterShadow(bool on);
  eng::GameObject* levelParentObj = nullptr;
  eng::Transform* touchTrailObjTransform = nullptr;
  int layerMaskGround = 1 << 8;  // the lane, deck and gutters
  // A ball that stops or leaves the alley before "EndTrigger" still closes its throw.
  alley::ThrowWatchdog throwWatchdog;
  float pocketBoostSeconds = 0.09f;  // from the alley tuning, read by FindGameObjects
  float pinOutDrop = 15.8f;          // likewise: how far below its spot a swept pin waits
  // The lane's rules (MainScriptThrow.cpp): the tuning AlleyPhysics read, the real lane's oil
  // as a game wears it, and which ball of the chooser is rolling.
  const alley::AlleyTuning* alleyTuning = nullptr;
  std::optional<alley::OilPattern> laneOil;
  int laneBall = 0;
  bool RealLane() const;
  void ResetLaneOil();
  // A new game plays the lane chosen in the settings, rebuilding the alley's bodies if it changed.
  void ApplyChosenLane();
  // Sets the ball off: on the real lane with the hook as its spin, on Classic as it is.
  void ReleaseBall(glm::vec3 velocity, float hook);
  // The aim guide (MainScriptAimGuide.cpp): while a swipe is drawn, the path its ball would
  // roll, re-rolled a few times a second, fading out before the pins.
  AimGuide aimGuide;
  void AimGuideUpdate();
  void HideAimGuide();
  void ThrowInputUpdate();
  // The ball's shadow under it on the lane (MainScriptBall.cpp).
  void BallShadowUpdate();
  void FixedUpdate() override;
  // The pins' own (MainScriptPins.cpp).
  PinRack pins;
  // Pin i's spot on the deck (0 the head pin).
  glm::vec3 PinSpot(int i) const { return pins.pinStartPosArray[static_cast<std::size_t>(i)]; }
  // The ten pins' bodies, for the physics steps and the computer's aim.
  const std::array<eng::Rigidbody*, 10>& PinBodies() const { return pins.pinsRigidbodyArray; }
  // The end of the lane, by "EndTrigger" or by the watchdog.
  void BallReachedEnd();
  // The pin shadows' own (MainScriptShadows.cpp).
  PinShadows shadows;
  // The shadows' points, lines and the volume their rays hit; FindGameObjects calls it once
  // the pins stand.
  void FindPinShadows();
  // The camera rig's own (MainScriptCamera.cpp).
  CameraRig rig;
  // The camera that films the lane (rays from the screen, points under the finger).
  eng::Camera* LaneCamera() const { return rig.cameraObjCamera; }
  static constexpr glm::vec3 CAM_FIRST_START_POS{0.0f, 16.25f, 21.0f};
  void AnimateFlyingCamera();
  // A game starts: the camera rides behind the ball.
  void CameraToLane();
  // Back to the menus: the camera flies its loop again at the default field of view.
  void CameraToMenu();
  void SetCameraLocalRotSmooth(float timeVal);
  void SetCameraFieldOfView(float fov);

  // --- score sheet and game flow (MainScriptScore.cpp, MainScriptFlow.cpp) ----------------
  void ResetBallInv();
  void CalculateFrameScores();
  void SwitchTurn();
  void StartNewGame();
  void PauseGameFunction();
  void ResumeGameFunction();
  void QuitToMainMenu();
  // Closing the application books what leaving a game books and saves.
  void OnApplicationQuit();
  static constexpr int TT_BONUS_SECONDS = 15;
  int passNPlayWinner = 0;
  int scoreValue = 0;
  bool bChotOn = false;  // the console's cheat: the game ends with random totals
  bool bTipAlreadyShown = false;
  std::string curPlayerName;
  int timeAlreadySaved = 0;
  // The pins and throw of every throw closed in this game, and its banner, for the report of
  // the built-in player.
  struct ThrowRecord {
    int player = 0;
    int pins = 0;
    std::string banner;
  };
  std::vector<ThrowRecord> throwLog;
  void ScheduleGameOver(const std::string& t);
  void GOverWithLoading();
  void GameCompleteEvent();
  void PauseGameTimeScale();
  void ResumeGameTimeScale();
  void OnClickStartGameBtn();
  void OnClickPlayAgainBtn();
  void SetGameMode(GAME_MODE v) { gameMode = v; }
  void SetModeType(MODE_TYPE v);
  void SetPlayerCount(int v);

  // --- time trial (MainScriptTimeTrial.cpp) ------------------------------------------------
  // The time trial's own: its clock, multiplier and panels.
  TimeTrial trial;
  // Frame step 9 on the in-game screen, after the throw input; false when the time ran out.
  bool TimeTrialClockUpdate();
  static std::string FormatInGameTime(int curTime);
  void TimeTrialPanelsInit();
  // The panels are there in a time trial, not in a ten-pin game.
  void OfferTimeTrialPanels(bool offered);
  // A new time trial: the full time, multiplier 1, score 0, the clock waiting for the first launch.
  void TimeTrialStart();
  // The first launch starts the clock (in a time trial; again is no change).
  void StartTimeTrialClock();
  // Every fifth strike in a row adds TT_BONUS_SECONDS.
  void TimeTrialBonus();
  void BookTimeTrialThrow(int p, int pins);
  void UpdateScore(int val);

  // --- result banner (MainScriptBanner.cpp) ------------------------------------------------
  // The result banner's own (MainScriptBanner.cpp).
  ResultBanner banner;
  void TermDisplayInit();
  void HideResultBanner();
  // A banner with a line of its own, no term ("TIME'S UP", "GAME COMPLETED").
  void ShowBannerText(const std::string& t);
  // Shows the banner of the throw just made and returns what it reads (the term when it
  // has no text; empty when no banner shows).
  std::string DecideTerm();

  // --- statistics and game over (MainScriptStats.cpp) --------------------------------------
  // The statistics and game-over screens' own (MainScriptStats.cpp).
  GameOverScreens results;
  void StatsInit();
  void SetTextsInStatsScreen();
  void GoToStats();
  void OnClickGameOverStats();
  void GameOverInit();
  // The result panel of the game just completed, and the badges of a player alone.
  void FillGameOverPanels(bool newBestBadge, bool perfectBadge);
  void CalculateCommonStats();
  static std::string FormatTime(int curTime);
  // The pass-and-play result lines: by final total, highest first, ties by higher number.
  std::string PassNPlayScoresText() const;

  // --- menus, name entry, tips and help (MainScriptMenus.cpp) ----------------------------
  // The menus' own (MainScriptMenus.cpp).
  NameEntry names;
  void FindMenuTexts();
  // Every shown name field has a name; otherwise the error under START shows.
  bool CheckNamesEntered();
  void HideNameEntryError();
  void SetTipText(const std::string& t);
  // Player i's name field on the name-entry screen.
  eng::Text* NameField(int i) const;
  static constexpr int NAME_MAX_LENGTH = SaveSystem::NAME_MAX_LENGTH;
  void SetupUIFunctions();
  void EnterNameInit();
  void ENOnModeTpSet();
  void ENOnPlNmSel();
  void ApplyPlayerNamesInputData();
  // Opens the on-screen keyboard on name field i.
  void OnClickNameField(int i);
  void OnClickTipsContinue();
  void OnClickHelp();
  void CallbackQuit();

  // --- about panel, its links and the rating prompt (MainScriptAbout.cpp) -----------------
  // The rating prompt's own (MainScriptAbout.cpp).
  RatePrompt ratePrompt;
  void AboutPanelInit();
  void RateGameInit();
  void AskToRate();
  void CallbackRateGame();
  void GoToRateThisGame();

  // --- sound and music (MainScriptSound.cpp) -----------------------------------------------
  void PlaySoundFX(const std::string& clip, float vol);
  void PlaySoundCheersFX(const std::string& clip, float vol);
  void PlayButtonClickSound();
  void SetMusicVol(float val);
  // Sound and music's own (MainScriptSound.cpp).
  GameSound sound;
  static constexpr float MUSIC_VOL_MULTIPLIER_MENU = 1.0f;
  static constexpr float MUSIC_VOL_MULTIPLIER_INGAME = 1.0f;
  void configure(const nlohmann::json& settings) override;
  // The four sources: FindGameObjects calls it as its last step.
  void FindAudioSources();
  // Frame step 3: a new random track when none plays and one may start.
  void MusicUpdate();
  // The start-up fade-in toward `tVol`, once per run (SettingsInit starts it); the music
  // slider's first move ends it, so the slider's volume wins.
  eng::Coroutine MusicFadeIn(float tVol);
  void StartMusicFadeIn(float tVol);
  void EndMusicFadeIn();
  // A ball's first pin contact: impact sounds by the pins already down, twice on a first ball.
  void PlayPinImpact(int pinsDown, bool firstBall);
  // The crowd at a full rack: a strike's cheer, or a spare's.
  void PlayRackCheer(bool spare);
  void PlayGutterCheer();
  // At a game's completion, before the result: the closing tune and the fanfare.
  void PlayClosingTune();
  // At a game start and the return to the menu: after a completed game the tune stops and a
  // new track starts next frame; the volume becomes the setting × `multiplier`.
  void MusicBackToTracks(float multiplier);
  // The rolling ball: started at the throw, follows the ball's speed each physics step,
  // muted while the game is paused, stopped when the throw closes.
  void StartBallRollingSound();
  void BallRollingSoundUpdate(float speed);
  void MuteBallRollingSound();
  void StopBallRollingSound();

  // --- settings screen (MainScriptSettings.cpp) -------------------------------------------
  // Two groups behind two tabs: 0 the throw (how spin is given), 1 the sound.
  static constexpr int T_SETTINGS_GROUPS = SettingsScreen::T_SETTINGS_GROUPS;
  // The settings screen's own (MainScriptSettings.cpp).
  SettingsScreen settingsScreen;
  void SettingsInit();
  // The lane row: switches between Classic and Real, kept for the next start, played from the
  // next game on.
  void OnLaneBtn();
  void ShowLaneChoice();
  void GoToSettings();
  void OnSoundEnabledToggle(bool val);
  void OnSoundCheersEnabledToggle(bool val);
  void OnMusicSliderValueChange(float val);
  void SetSpinToggleOption(bool val);
  void SwitchSettingsGroup(int val);
  void SettingsGroupNextPrev(int val);

  // --- ball chooser (MainScriptBallSelect.cpp) ---------------------------------------------
  // Sixteen designs in two sets of eight; the carousel shows one set, 45 degrees per ball.
  static constexpr int TOTAL_SELECTION_BALLS = 16;
  static constexpr int TOTAL_SEL_BALLS_IN_SCENE = BallChooser::TOTAL_SEL_BALLS_IN_SCENE;
  // The ball chooser's own (MainScriptBallSelect.cpp).
  BallChooser chooser;
  void BallSelectionInit();
  void OnClickSelectBall();
  // The steps both ways in share: the chooser's screen, and the carousel when it is reached.
  void OpenBallSelection();
  void ShowBallSelection();
  void OnBallSelectionActive();
  void OnClickBallSelectOk();
  void HideBallSelection();
  void OnClickBallSelectArrow(int val);
  void SwitchBallSelectSet(int val);
  void OnRandomBallToggle(bool val);
  void BallSelectionUpdate();
  void BallSelBallsClick(glm::vec2 pointer);
  void HideBallSelHlpHand();
  // The render target goes back to the renderer (the controller's end).
  void ReleaseBallSelectionTarget();

  // --- in-game HUD, scorecard and computer opponent (MainScriptHud.cpp, MainScriptAI.cpp) ---
  // The HUD's own (MainScriptHud.cpp).
  Hud hud;
  void InGameUIInit();
  void ShowScorecard();
  // The lane's end drops the card for the throw just made (not for the arrow) and the turn
  // panel goes.
  void ShowScorecardForThrow();
  // The card and its arrow are there in a ten-pin game, not in the time trial.
  void OfferScorecard(bool offered);
  void HideScorecard();
  void ScorecardHideInvoke();
  void OnClickScorecardArrow();
  void ScorecardNamesBtnsOnClick(int val);
  void SetScoreTextsOnScorecard();
  void OnScorecardHide();
  void ScorecardUpdate();
  // The card parent's position, the card's alpha and the arrow's angle for the current value.
  void ScorecardApplyAnim();
  // A new game: the card hidden at once, without its animation.
  void ScorecardHideAtOnce();
  // A game started from the menus: the name tabs' labels, and one tab per player.
  void SetScorecardNames();
  // Frame step 8: the turn panel slides toward its target.
  void CurTurnDisplayUpdate();
  void ShowCurrentTurnDisplay();
  void HideCurrentTurnDisplay();
  void ShowBottomBlinkingText(const std::string& val);
  void HideBottomBlinkingText();
  // The computer's own (MainScriptAI.cpp): think, slide to the aiming point, roll.
  ComputerThrow cpu;
  void AIStart();
  void AIStep2();
  void AIUpdate();
  void AIStep3();
  void CancelAI();

  // --- screens -----------------------------------------------------------------------------
  // The screen transitions' own (MainScriptNavigation.cpp); other concerns ask through
  // SwitchScreen, CurrentScreen, GameNameShow, FadeInOutMenuBG and MenusAtRest.
  Navigation nav;
  static inline bool bAnimateGui = true;
  static inline float btnAnimValue = 1.0f;
  static inline float gameNamePos = 1.0f;
  void SetHelpTextForControl();
  static inline int adDisplacement = 0;

  // The statics as a fresh process has them (a new game in the same process starts clean).
  static void ResetStatics();

  // --- advertising hooks (MainScriptAds.cpp) -----------------------------------------------
  // The advertising hooks' own (MainScriptAds.cpp).
  AdHooks ads;
  void AdMobInit();
  // Leaving the settings screen hands the saved music volume to the ad manager.
  void AMSettingsLeft(float musicVol);
  void AMOnStartGame();
  void AMShowInters();
  void AMReqInters();
  void AMReqBanner();
  void AMDestBanner();
  // The developer console, made at start-up (Scripts/_Common/ConsyaScript.h).
  std::shared_ptr<ConsyaScript> consyaScript;

  // --- call-backs ----------------------------------------------------------------------------
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  void LoadSavedData();
  void FirstLoadingInit();
  void OnLevelFinishedLoading(const std::string& sceneName);
  void LevelLoadingFinishedContinue();
  void StartAfterLevelLoaded();
  // What the common pieces ask of the game (Scripts/_Common/GameHost.h). The console's words
  // are all its own: no command here.
  void GameSpecificConsyaParse(const std::string&, bool, bool& handled) override { handled = false; }
  void ShowConsoleScreen() override;
  KeyboardScript* Keyboard() const override { return keyboardScrptComp; }
  void SetCheat(bool on) override { bChotOn = on; }

  // --- leaderboard and promotion (MainScriptOnline.cpp) ----------------------------------
  // The leaderboard's and the promotion's own (MainScriptOnline.cpp).
  OnlineHooks online;
  HighScoresScript* Leaderboard() const;
  // The main menu's badge on LEADERBOARD, found with the menu's objects.
  void FindHighScoresBadge();
  // The game's end posts the player's lifetime strikes.
  void SubmitLifetimeStrikes();
  // Takes the leaderboard component and starts its first fetch; takes the promotion; wires the
  // LEADERBOARD and other-games buttons.
  void OnlineInit();
  void GoToHighScores();

  // --- navigation ----------------------------------------------------------------------------
  void MenuSystemInit();
  void FindUIObjects();
  void MenuSystemUpdate();
  void MenuBgFadeUpdate();
  void SwitchScreen(Parda targetScreen);
  void SwitchToPrevScreen();
  void DoThisAfterAnim(std::function<void()> a);
  void DoLoadingThen(std::function<void()> a);
  void GameNameShow(bool v) { nav.gameNameTargetPos = v ? 0.0f : 1.0f; }
  // Started, and no screen waits to come in: the screen asked for is up, its buttons perhaps
  // still coming in.
  bool ScreenUp() const { return levelLoadingDone && !bAnimateGui && !ScreenSwitchPending(); }
  bool ScreenSwitchPending() const { return nav.screenToGoAfterMenuAnim != Parda::Null; }
  // The screen is up and its buttons have come all the way in: the menus are at rest.
  bool MenusAtRest() const { return ScreenUp() && btnAnimValue == nav.btnAnimTarget; }
  Parda CurrentScreen() const { return nav.curScreen; }
  void FadeInOutMenuBG(bool fadeVal);
  void BackButtonFunctions() override;
  void CallbackCloseGame();

  // The game clock when the last scene finished loading (menus wait 0.5 s after it).
  double sceneLoadedTime = 0.0;

 private:
  eng::Coroutine FadeInFirstLoadingName();
  eng::Coroutine LoadingThen(std::function<void()> a);
  // The current screen's input; false when the time trial ran out and the frame ends here.
  bool ScreenInput();
  void TouchDownHides();
  // The chooser is the screen on show and not being left: only then do swipes, taps, the
  // arrows and the toggle change the choice (after OK it is already saved and on the lane).
  bool BallSelTakesInput() const;
  // The help hand's swipe and the resting marker's pulse, on real time.
  void BallSelDecorUpdate();
  void ShowBallSelFigures(int ball);
  eng::Coroutine BallSelectionActiveAfter(double realSeconds);
  int sceneLoadedListener_ = 0;
  eng::TaskId loadingTask_ = 0;
};
