// MainScript: the game controller on "MainScriptObj". It owns the save record, the screens
// and the references to every other component; one class split by concern over several
// source files (MainScript.cpp: life cycle and frame loop; MainScriptNavigation.cpp: screen
// transitions, banner, background fade, back key).
#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Scripts/screens/PadControls.h"
#include "Scripts/screens/Parda.h"
#include "Scripts/game/SaveSystem.h"
#include "Scripts/game/ScoreSheet.h"
#include "Scripts/game/ThrowFlags.h"
#include "alley/OilPattern.h"
#include "alley/ThrowTrial.h"
#include "alley/ThrowWatchdog.h"
#include "engine/scene/Component.h"

namespace eng {
class AudioSourceComponent;
class Camera;
class CanvasGroup;
class Collider;
struct Collision;
class GameObject;
class LineRenderer;
class MeshRenderer;
class Rigidbody;
class Text;
class Toggle;
class Transform;
}  // namespace eng
class ConsyaScript;
class HighScoresScript;
class KeyboardScript;
class NewGamePromo;
class ResourcesZKLE;
class TermScript;

enum class GAME_MODE { TEN_PIN = 0, TIME_TRIAL = 1 };
enum class MODE_TYPE { NORMAL = 0, VS_CPU = 1 };

// The score sheet's rows are the controller's own fields.
class MainScript : public eng::Component, public ScoreSheet, public ThrowFlags {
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
  static inline std::string ovPSID;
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
  bool ttTimerStarted = false;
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
  // pins-and-throw fields go here
  static constexpr float BALL_OFFSET_LIMIT = 4.5f;
  static constexpr float CAM_POS_LIMIT_Z = 85.0f;
  // The throw gesture (MainScriptThrow.cpp).
  glm::vec2 tapStartPos{0.0f}, tapEndPos{0.0f};
  float tapStartTime = 0.0f, tapEndTime = 0.0f, tapEndDuration = 0.0f;
  float doubleTapFirstTapTime = -10.0f;
  float curX = 0.0f, prevX = 0.0f;
  float shootForce = 0.0f, shootAngle = 0.0f;
  float spinTouchStartX = 0.0f, spinTouchMinX = 0.0f, spinTouchMaxX = 0.0f, spinTouchEndX = 0.0f;
  float spinValue = 0.0f;
  float rollSpin = 0.0f;  // what the physics steps roll in: spinValue while the hook rolls
  glm::vec3 ballStartPos{0.0f};
  eng::Rigidbody* ballRigidbody = nullptr;
  eng::Transform* ballTransform = nullptr;
  eng::GameObject* innerMeshObj = nullptr;
  eng::Transform* innerMeshTransform = nullptr;
  eng::Transform* ballShadowObjTransform = nullptr;
  eng::GameObject* ballGutterShadowObj = nullptr;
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
  std::array<eng::LineRenderer*, 4> aimGuideLines{};
  float aimGuideNextAt = 0.0f;
  void AimGuideUpdate();
  void HideAimGuide();
  void ThrowInputUpdate();
  void BallShadowUpdate();
  void FixedUpdate() override;
  // The pins (MainScriptPins.cpp).
  eng::GameObject* pinPrefab = nullptr;
  eng::Transform* pinsParentTrans = nullptr;
  std::array<glm::vec3, 10> pinStartPosArray{};
  std::array<eng::GameObject*, 10> pinsObjArray{};
  std::array<eng::Rigidbody*, 10> pinsRigidbodyArray{};
  std::array<eng::GameObject*, 10> uiPinsDisplayObjArray{};
  // The end of the lane, by "EndTrigger" or by the watchdog.
  void BallReachedEnd();
  // The pin shadows (MainScriptShadows.cpp): line ends as last drawn, two per pin.
  std::array<eng::Transform*, 10> pinTopPoint{}, pinBottomPoint{}, pinCenterPoint{};
  std::array<eng::LineRenderer*, 10> pinShadowLineRend{};
  std::array<std::array<glm::vec3, 2>, 10> pinShadowEnds{};
  eng::Collider* pinShadowTriggerCol = nullptr;
  static constexpr glm::vec3 pinShadowOutPos{500.0f, 500.0f, 500.0f};
  // The camera rig (MainScriptCamera.cpp).
  eng::Camera* cameraObjCamera = nullptr;
  eng::Transform* cameraObjTransform = nullptr;
  eng::Camera* cameraUICamera = nullptr;
  eng::Transform* camParentObjMainMenuTransform = nullptr;
  eng::Transform* camParentObjInGameTransform = nullptr;
  eng::Transform* camParentObjPinSelectTransform = nullptr;
  glm::vec3 camPosVelocity{0.0f}, camParentPosVelocity{0.0f}, camRotVelocity{0.0f}, camTargetPos{0.0f};
  float cameraAnimSpeed = 0.0f;
  float fixedHorizontalFOV = 35.98346f;
  float defaultFOV = 60.0f;
  glm::vec3 CAM_MENU_PARENT_DEFAULT_POS{0.0f}, CAM_MENU_PARENT_DEFAULT_ROT{0.0f};
  static constexpr glm::vec3 CAM_FIRST_START_POS{0.0f, 16.25f, 21.0f};
  void AnimateFlyingCamera();
  void SetCameraLocalRotSmooth(float timeVal);
  void SetCameraFieldOfView(float fov);

  // --- score sheet, game flow, result banner, statistics (MainScriptScore.cpp,
  //     MainScriptFlow.cpp, MainScriptBanner.cpp, MainScriptStats.cpp) ---------------------
  void ResetBallInv();
  void CalculateFrameScores();
  void SwitchTurn();
  void StartNewGame();
  void PauseGameFunction();
  void ResumeGameFunction();
  void QuitToMainMenu();
  // Closing the application books what leaving a game books and saves.
  void OnApplicationQuit();
  // score-and-flow fields go here
  static constexpr int TT_BONUS_SECONDS = 15;
  int passNPlayWinner = 0;
  int scoreValue = 0;
  int ttScoreMultiplier = 1;
  bool bChotOn = false;  // the console's cheat: the game ends with random totals
  bool bTipAlreadyShown = false;
  std::string curPlayerName;
  int ttGameStartTime = 0;
  int ttCurrentTime = 120;
  int timeAlreadySaved = 0;
  // The pins and throw of every throw closed in this game, and its banner, for the report of
  // the built-in player.
  struct ThrowRecord {
    int player = 0;
    int pins = 0;
    std::string banner;
  };
  std::vector<ThrowRecord> throwLog;
  void UpdateScore(int val);
  void BookTimeTrialThrow(int p, int pins);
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
  // Frame step 9 on the in-game screen, after the throw input; false when the time ran out.
  bool TimeTrialClockUpdate();
  static std::string FormatInGameTime(int curTime);
  // The in-game time-trial panels: parent, title and value of the left, middle and right.
  struct InGamePanel {
    eng::GameObject* parent = nullptr;
    eng::Text* title = nullptr;
    eng::Text* text = nullptr;
  };
  InGamePanel igLeftText, igMultiplierText, igRightText;
  void TimeTrialPanelsInit();
  // Result banner (MainScriptBanner.cpp).
  eng::GameObject* termDisplayObj = nullptr;
  TermScript* termsScriptComp = nullptr;
  std::array<std::string, 13> baggerTextsArray{"", "", "", "", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN", "ELEVEN", ""};
  void TermDisplayInit();
  // Shows the banner of the throw just made and returns what it reads (the term when it
  // has no text; empty when no banner shows).
  std::string DecideTerm();
  // Statistics and game over (MainScriptStats.cpp).
  std::array<eng::Text*, 9> statsUITitlesArray{};
  std::array<eng::Text*, 9> statsUIValuesArray{};
  eng::GameObject* gmOverLoadingRound = nullptr;
  eng::GameObject* gmOverParticlesParent = nullptr;
  eng::GameObject* gmOverPanelDraw = nullptr;
  eng::GameObject* gmOverPanelSinglePlayer = nullptr;
  eng::Text* gmOverSinglePlayerScoreText = nullptr;
  eng::GameObject* gmOverSPNewBestScore = nullptr;
  eng::GameObject* gmOverSPPerfectScore = nullptr;
  eng::GameObject* gmOverPanelVsCPU = nullptr;
  eng::Text* gmOverVsCPUP1NameText = nullptr;
  eng::Text* gmOverVsCPUScoreP1Text = nullptr;
  eng::Text* gmOverVsCPUScoreP2Text = nullptr;
  eng::Text* gmOverVsCPUWinnerNameText = nullptr;
  eng::GameObject* gmOverPanelPassNPlay = nullptr;
  eng::Text* gmOverPassNPlayAllScoresText = nullptr;
  eng::Text* gmOverPassNPlayNameText = nullptr;
  void StatsInit();
  void SetTextsInStatsScreen();
  void GoToStats();
  void OnClickGameOverStats();
  void GameOverInit();
  void CalculateCommonStats();
  static std::string FormatTime(int curTime);
  // The pass-and-play result lines: by final total, highest first, ties by higher number.
  std::string PassNPlayScoresText() const;
  // Menus (MainScriptMenus.cpp).
  eng::Text* enterNameTitleText = nullptr;
  std::array<eng::Text*, 4> enterNamePlayerBtnTexts{};
  std::array<eng::GameObject*, 4> enterNamePlayerErrObjs{};
  eng::GameObject* enterNameErrorObj = nullptr;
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
  bool alreadyAskedToRate = false;  // the prompt was shown since launch
  // Each tap on the About panel's version label (the developer console counts them).
  std::function<void()> onVersionLabelTap;
  // The saved music volume, handed over whenever the settings screen is left (the ad
  // manager's application volume).
  std::function<void(float)> onSettingsLeftMusicVol;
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
  // sound fields go here
  // The clips, by name, as the scene sets them on the controller.
  std::string buttonClickSound;
  std::string onePinFallSound;
  std::vector<std::string> strikeSounds;
  std::vector<std::string> strikeCheersSounds;
  std::vector<std::string> spareCheersSounds;
  std::vector<std::string> gutterballSounds;
  std::string gameCompleteSound;
  eng::AudioSourceComponent* musicAudioSource = nullptr;
  eng::AudioSourceComponent* thisAudioSource = nullptr;
  eng::AudioSourceComponent* ballRollingAudioSource = nullptr;
  eng::AudioSourceComponent* uiAudioSource = nullptr;
  bool musicPlayNextTrack = true;
  bool musicFadeInDone = false;
  static constexpr float MUSIC_VOL_MULTIPLIER_MENU = 1.0f;
  static constexpr float MUSIC_VOL_MULTIPLIER_INGAME = 1.0f;
  void configure(const nlohmann::json& settings) override;
  // The four sources: FindGameObjects calls it as its last step.
  void FindAudioSources();
  // Frame step 3: a new random track when none plays and one may start.
  void MusicUpdate();
  // The start-up fade-in toward `tVol`, once per run (SettingsInit starts it).
  eng::Coroutine MusicFadeIn(float tVol);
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
  static constexpr int T_SETTINGS_GROUPS = 2;
  int curSettingsGroup = 0;  // kept for the run, so the screen reopens on the group last shown
  std::array<eng::GameObject*, T_SETTINGS_GROUPS> settingsGroupsArray{};
  std::array<eng::Transform*, T_SETTINGS_GROUPS> settingsTabBtnsTransArray{};
  eng::Transform* settingsSelectedTabArrowTrans = nullptr;
  eng::Toggle* spinToggleComponent1 = nullptr;
  eng::Toggle* spinToggleComponent2 = nullptr;
  // The start-up music fade-in, which the slider's first move ends: the slider's volume wins.
  eng::TaskId settingsMusicFadeTask = 0;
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
  static constexpr int TOTAL_SEL_BALLS_IN_SCENE = 8;
  eng::RectTransform* ballSelRawImgRectTrans = nullptr;
  eng::Text* ballSelectOkBtnText = nullptr;
  eng::Toggle* randomBallToggleComponent = nullptr;
  eng::GameObject* ballSelectLeftArrow = nullptr;
  eng::GameObject* ballSelectRightArrow = nullptr;
  eng::Text* ballSelectTitleText = nullptr;
  eng::Text* ballSelectSetTitleText = nullptr;
  eng::GameObject* ballsSelHelpHandObj = nullptr;
  eng::GameObject* ballSelectedObj = nullptr;
  eng::GameObject* ballSelectionParentObj = nullptr;
  eng::GameObject* ballSelectionObj = nullptr;
  eng::Camera* cameraBallSelectCamera = nullptr;
  eng::GameObject* ballsLockedObj = nullptr;
  std::array<eng::Transform*, TOTAL_SEL_BALLS_IN_SCENE> ballSelBallsTransArray{};
  std::array<eng::MeshRenderer*, TOTAL_SEL_BALLS_IN_SCENE> ballSelInnerBallsRend{};
  float ballSelRotationTarget = 0.0f;
  float ballSelRotationVel = 0.0f;
  glm::vec3 ballSelBallRotateSpeed{0.0f};
  bool showBallSelectHelp = true;
  bool ballSelSwiped = false;
  // The pending hiding of the alley, 0.5 s of real time after the chooser opens.
  eng::TaskId ballSelActiveTask = 0;
  // What the carousel camera draws into, shown by the raw image; made at set-up.
  std::uint32_t ballSelRenderTarget = 0;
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
  // Each animated element runs a value from 1 (hidden) to 0 (shown).
  eng::GameObject* scorecardParentObj = nullptr;
  eng::RectTransform* scorecardParentRectTransform = nullptr;
  eng::GameObject* scorecardObj = nullptr;
  eng::CanvasGroup* scorecardCanvasGroup = nullptr;
  eng::Transform* scorecardArrowTransform = nullptr;
  std::array<eng::Text*, SHOT_CELLS> scorecardScoreTexts{};
  std::array<eng::Text*, FRAMES> scorecardTotalTexts{};
  std::array<eng::GameObject*, PLAYERS> scorecardNamesBtnsObj{};
  std::array<eng::Text*, PLAYERS> scorecardNamesTexts{};
  eng::RectTransform* curTurnDisplayRectTransform = nullptr;
  eng::Text* curTurnDisplayText = nullptr;
  eng::GameObject* bottomBlinkingTextObj = nullptr;
  eng::Text* bottomBlinkingTextText = nullptr;
  bool scorecardActive = false;
  float scorecardAnimValue = 1.0f, scorecardAnimTarget = 1.0f, scorecardAnimVel = 0.0f;
  float scorecardTargetPosY = 0.0f;  // the shown position as laid out; hidden is 0
  int scorecardCurrentPlayer = 0;
  bool scorecardShowingFromArrow = false;
  float curTurnAnimValue = 1.0f, curTurnAnimTarget = 1.0f, curTurnAnimVel = 0.0f;
  float curTurnDisplayTargetPosX = 0.0f;  // likewise for the turn panel's x
  void InGameUIInit();
  void ShowScorecard();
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
  // The computer opponent (MainScriptAI.cpp): think, slide to the aiming point, roll.
  bool aiMovingBall = false;
  float aiMoveBallSpeed = 4.0f;
  float aiMoveBallValue = 0.0f;
  float aiMoveBallStartTime = 0.0f;
  float aiMoveBallStartPosX = 0.0f;
  float aiMoveBallTarget = 0.0f;
  // On the real lane the computer's first ball is a hook it has worked out for the pocket.
  std::optional<alley::Launch> aiLaunch;
  float aiMoveBallPrevPos = 0.0f;
  void AIStart();
  void AIStep2();
  void AIUpdate();
  void AIStep3();
  void CancelAI();

  // --- screens -----------------------------------------------------------------------------
  std::array<eng::GameObject*, 19> screensObjArray{};
  Parda curScreen = Parda::MainMenu;
  Parda prevScreen = Parda::MainMenu;
  Parda screenToGoAfterMenuAnim = Parda::Null;
  std::function<void()> whatToDoAfterMenuAnim;
  static inline bool bAnimateGui = true;
  static inline float btnAnimValue = 1.0f;
  float btnAnimTarget = 0.0f;
  float btnAnimVel = 0.0f;
  float btnAnimCompleteCheckVal = 0.0f;
  eng::GameObject* gameNameObj = nullptr;
  static inline float gameNamePos = 1.0f;
  float gameNameTargetPos = 0.0f;
  float gameNameVel = 0.0f;
  bool gameNameHidden = false;
  eng::GameObject* menuBgObj = nullptr;
  eng::CanvasGroup* menuBgCanvasGrp = nullptr;
  eng::GameObject* menuParticleObj = nullptr;
  bool bMenuBgFading = false;
  float menuBgAlphaVal = 0.0f;
  float menuBgAlphaChanger = 0.0f;
  eng::GameObject* highScoresBtnBadge = nullptr;
  eng::Text* tipsText = nullptr;
  // How to play explains the control chosen in Settings (MainScriptMenus.cpp).
  eng::Text* helpText = nullptr;
  void SetHelpTextForControl();
  static inline int adDisplacement = 0;

  // The statics as a fresh process has them (a new game in the same process starts clean).
  static void ResetStatics();

  // --- advertising hooks (MainScriptAds.cpp) -----------------------------------------------
  bool firstEntryAdShown = false;
  void AdMobInit();
  void AMOnStartGame();
  void AMShowInters();
  void AMReqInters();
  void AMReqBanner();
  void AMDestBanner();
  void AMOnGameCompleteEv();
  void AMOnIntersLoaded() {}
  void AMOnIntersFailedToLoad() {}
  void AMOnIntersOpenedContent() {}
  void AMOnIntersClosedContent() {}
  void AMOnIntersFailedToOpen() {}
  void AMOnRewardedLoaded() {}
  void AMOnRewardedFailedToLoad() {}
  void AMOnRewardGranted() {}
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
  void CoinSystemInit() {}
  void BlurGameView(bool) {}
  // The console offers each word it does not know, with its switch value; no command here.
  void GameSpecificConsyaParse(const std::string&, bool, bool& handled) { handled = false; }

  // --- leaderboard and promotion (MainScriptOnline.cpp) ----------------------------------
  // Places added to the estimated rank per strike below the 25th row.
  static constexpr int HS_OUT_RANK_MUL = 12;
  HighScoresScript* ovHighScoresComp = nullptr;
  // The cross-promotion on "Canvas/A/MoreGames"; it registers as an overlay.
  NewGamePromo* newGamePromoComp = nullptr;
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
  void GameNameShow(bool v) { gameNameTargetPos = v ? 0.0f : 1.0f; }
  void FadeInOutMenuBG(bool fadeVal);
  void BackButtonFunctions();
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
  eng::Coroutine BallSelectionActiveAfter(double realSeconds);
  int sceneLoadedListener_ = 0;
  eng::TaskId loadingTask_ = 0;
};
