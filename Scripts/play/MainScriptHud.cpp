// MainScript in-game HUD: the pull-down scorecard with its arrow and name tabs, the sliding
// turn panel, the blinking bottom line, and the hand-over to the next turn when the card goes up.
#include <string>

#include "Scripts/game/MainScript.h"
#include "Scripts/_Common/SceneLookup.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace eng;

using lookup::found;
using lookup::label;
using lookup::onClick;
using lookup::setActive;
using lookup::setText;

namespace {
constexpr const char* kScorecard = "Canvas/A/InGame/ScorecardParent";
constexpr const char* kTurnPanel = "Canvas/A/InGame/CurTurnDisplay";
// Animation values run from 1 (hidden) to 0 (shown), and damping only creeps up on its target, so
// "down" and "up" are tested against these margins instead of exact ends.
constexpr float kFullyDown = 0.02f;
constexpr float kFullyUp = 0.998f;

// Null in, null out without a message; only an object that exists but has no rectangle is logged.
RectTransform* rectOf(GameObject* g) {
  auto* r = g ? dynamic_cast<RectTransform*>(&g->transform()) : nullptr;
  if (g && !r) OVUtils::DebugLog(g->name + " is not a UI rectangle", LogType::Error);
  return r;
}
}  // namespace

// Collects the HUD's objects and moves the card and turn panel from where the scene lays them out
// to their hidden places. It must run once, before the update methods: a second run would take the
// hidden place for the shown one.
void MainScript::InGameUIInit() {
  const std::string card = kScorecard;
  onClick(card + "/Arrow", [this] { OnClickScorecardArrow(); });
  // Each handler captures its own copy of i, so tab 2 still reports 2 after the loop has ended.
  for (int i = 0; i < PLAYERS; ++i)
    onClick(card + "/NamesGroup/NameBtn" + std::to_string(i), [this, i] { ScorecardNamesBtnsOnClick(i); });

  scorecardParentObj = found(card);
  scorecardParentRectTransform = rectOf(scorecardParentObj);
  scorecardObj = found(card + "/Scorecard");
  scorecardCanvasGroup = scorecardObj ? scorecardObj->GetComponent<CanvasGroup>() : nullptr;
  setActive(scorecardObj, false);
  if (scorecardParentRectTransform) {
    // The laid-out y is the shown position and has to be read before it is overwritten. With the
    // value at 1 the next line gives target minus target, so the hidden position is 0.
    scorecardTargetPosY = scorecardParentRectTransform->anchoredPosition.y;
    scorecardParentRectTransform->anchoredPosition.y = scorecardTargetPosY - scorecardTargetPosY * scorecardAnimValue;
  }
  if (GameObject* arrow = found(card + "/Arrow")) scorecardArrowTransform = &arrow->transform();
  for (int i = 0; i < SHOT_CELLS; ++i)
    scorecardScoreTexts[idx(i)] = label(card + "/Scorecard/Score" + std::to_string(i));
  for (int i = 0; i < FRAMES; ++i)
    scorecardTotalTexts[idx(i)] = label(card + "/Scorecard/Total" + std::to_string(i));
  for (int i = 0; i < PLAYERS; ++i) {
    const std::string btn = card + "/NamesGroup/NameBtn" + std::to_string(i);
    scorecardNamesBtnsObj[idx(i)] = found(btn);
    scorecardNamesTexts[idx(i)] = label(btn + "/Text");
  }

  bottomBlinkingTextObj = found("Canvas/A/InGame/BottomBlinkingText");
  bottomBlinkingTextText = bottomBlinkingTextObj ? bottomBlinkingTextObj->GetComponent<Text>() : nullptr;
  TermDisplayInit();
  curTurnDisplayRectTransform = rectOf(found(kTurnPanel));
  if (curTurnDisplayRectTransform) {
    // Same scheme as the card, along x.
    curTurnDisplayTargetPosX = curTurnDisplayRectTransform->anchoredPosition.x;
    curTurnDisplayRectTransform->anchoredPosition.x = curTurnDisplayTargetPosX - curTurnDisplayTargetPosX * curTurnAnimValue;
  }
  curTurnDisplayText = label(std::string(kTurnPanel) + "/Name");
  TimeTrialPanelsInit();

  // A 4:3 screen is short for the full card.
  if (iPadRatioDevice && scorecardParentRectTransform) {
    scorecardParentRectTransform->localScale.x = 0.8f;
    scorecardParentRectTransform->localScale.y = 0.8f;
    // The travel shrinks with the card, so a shown y of -200 becomes -160; the position is then
    // worked out again from the new target.
    scorecardTargetPosY *= 0.8f;
    scorecardParentRectTransform->anchoredPosition.y = scorecardTargetPosY - scorecardTargetPosY * scorecardAnimValue;
  }
}

// Opens on the player whose turn it is, whatever tab was viewed last. It leaves
// scorecardShowingFromArrow alone, so a card shown by the game rather than by the arrow hands over
// the turn when it hides.
void MainScript::ShowScorecard() {
  setActive(scorecardObj, true);
  scorecardActive = true;
  scorecardAnimTarget = 0.0f;
  scorecardCurrentPlayer = currentTurn;
  PlayButtonClickSound();
  SetScoreTextsOnScorecard();
}

// Starts the slide up and, unless the card was opened with the arrow just for a look, hands over
// to the next shot at once, without waiting for the slide to end.
void MainScript::HideScorecard() {
  scorecardAnimTarget = 1.0f;
  if (!scorecardShowingFromArrow) OnScorecardHide();
  scorecardShowingFromArrow = false;
  // A timed hide still pending would call this again with the arrow flag already cleared, and so
  // hand over the turn a second time.
  CancelInvoke("ScorecardHideInvoke");
}

// Cancelled by its name as a string, so renaming it means changing the CancelInvoke calls as well.
void MainScript::ScorecardHideInvoke() { HideScorecard(); }

void MainScript::OnClickScorecardArrow() {
  if (!scorecardActive) {
    ShowScorecard();
    // Set after the card is shown, so that the matching hide does not start a turn. Closing by the
    // arrow works only with the card fully down, the ball not yet at the end and the game still
    // going.
    scorecardShowingFromArrow = true;
  } else if (!ballReachedEnd && scorecardAnimValue < kFullyDown && !bGameComplete) {
    HideScorecard();
  }
}

// Changes only whose scores are viewed; currentTurn stays as it is.
void MainScript::ScorecardNamesBtnsOnClick(int val) {
  if (val < 0 || val >= PLAYERS) return;
  scorecardCurrentPlayer = val;
  SetScoreTextsOnScorecard();
  if (playerCount > 1) PlayButtonClickSound();
}

void MainScript::SetScoreTextsOnScorecard() {
  const int p = scorecardCurrentPlayer;
  if (p < 0 || p >= PLAYERS) return;
  for (int i = 0; i < SHOT_CELLS; ++i) setText(scorecardScoreTexts[idx(i)], eachShotScoreString[idx(p)][idx(i)]);
  for (int i = 0; i < FRAMES; ++i) {
    // A total of -1 marks a frame with nothing to show yet, and its cell is left blank.
    const int total = runningTotalScoreArray[idx(p)][idx(i)];
    setText(scorecardTotalTexts[idx(i)], total == -1 ? "" : std::to_string(total));
  }
  for (int i = 0; i < PLAYERS; ++i) {
    GameObject* btn = scorecardNamesBtnsObj[idx(i)];
    auto* b = btn ? btn->GetComponent<Button>() : nullptr;
    // The shown player's tab reads as selected by not answering.
    if (b && i < playerCount) b->interactable = i != p;
  }
}

// In a game against the CPU the second tab reads "CPU" in place of the saved name. Tabs past
// playerCount are switched off.
void MainScript::SetScorecardNames() {
  for (int i = 0; i < PLAYERS; ++i) {
    setText(scorecardNamesTexts[idx(i)], modeType == MODE_TYPE::VS_CPU && i == 1 ? "CPU" : saveData.playerNames[idx(i)]);
    setActive(scorecardNamesBtnsObj[idx(i)], i < playerCount);
  }
}

// The hand-over. On a first shot (curShot 0) the name is set and, against the CPU, player 1 starts
// the AI while player 0 clears aiPlaying. On a later shot the AI goes on only if it was already
// playing. The name has to be set before the turn panel, which shows it, and a single player gets
// no panel.
void MainScript::OnScorecardHide() {
  if (curShot == 0) {
    if (currentTurn >= 0 && currentTurn < PLAYERS) curPlayerName = saveData.playerNames[idx(currentTurn)];
    if (modeType == MODE_TYPE::VS_CPU) {
      if (currentTurn == 1) AIStart();
      else aiPlaying = false;
    }
  } else if (aiPlaying) {
    AIStart();
  }
  if (playerCount != 1) ShowCurrentTurnDisplay();
}

// Run each frame: steps the value, applies it, then looks for a tap that closes the card.
void MainScript::ScorecardUpdate() {
  scorecardAnimValue = smoothDamp(scorecardAnimValue, scorecardAnimTarget, scorecardAnimVel, 0.2f, Time::deltaTime);
  ScorecardApplyAnim();
  // Only when the slide up is practically over does the card's object go off and the arrow count
  // it as closed.
  if (scorecardAnimValue > kFullyUp) {
    scorecardActive = false;
    setActive(scorecardObj, false);
  }
  // A tap closes the card under the same conditions as the arrow, and only with the pointer's y
  // under 0.6 of the screen height: on a 1000-high screen 599 closes it, 600 does not.
  if (Input::getMouseButtonDown(0) && !ballReachedEnd && scorecardAnimValue < kFullyDown && !bGameComplete &&
      PointerPosition().y < 0.6f * screenHeight)
    HideScorecard();
}

// Derives everything visible from the one value. At 0.25 the card is three quarters of the way
// down, its alpha is 0.75 and the arrow is turned to -135 degrees.
void MainScript::ScorecardApplyAnim() {
  const float v = scorecardAnimValue;
  if (scorecardParentRectTransform) scorecardParentRectTransform->anchoredPosition.y = scorecardTargetPosY - v * scorecardTargetPosY;
  if (scorecardCanvasGroup) scorecardCanvasGroup->alpha = 1.0f - v;
  if (scorecardArrowTransform) {
    glm::vec3 e = scorecardArrowTransform->eulerAngles();
    e.z = (1.0f - v) * -180.0f;
    scorecardArrowTransform->setEulerAngles(e);
  }
}

// Skips both the slide and the hand-over in OnScorecardHide. The velocity is zeroed so the next
// opening does not start with leftover motion, and a pending timed hide is cancelled so it cannot
// hand over a turn later.
void MainScript::ScorecardHideAtOnce() {
  scorecardActive = false;
  scorecardAnimValue = scorecardAnimTarget = 1.0f;
  scorecardAnimVel = 0.0f;
  setActive(scorecardObj, false);
  ScorecardApplyAnim();
  CancelInvoke("ScorecardHideInvoke");
}

// The panel is only moved, never switched off; at value 1 it rests at x 0.
void MainScript::CurTurnDisplayUpdate() {
  curTurnAnimValue = smoothDamp(curTurnAnimValue, curTurnAnimTarget, curTurnAnimVel, 0.15f, Time::deltaTime);
  if (curTurnDisplayRectTransform)
    curTurnDisplayRectTransform->anchoredPosition.x = curTurnDisplayTargetPosX - curTurnAnimValue * curTurnDisplayTargetPosX;
}

// Takes the text from curPlayerName as it is now, so a later change of name needs another call.
// Only the target is set; CurTurnDisplayUpdate does the sliding.
void MainScript::ShowCurrentTurnDisplay() {
  setText(curTurnDisplayText, curPlayerName);
  curTurnAnimTarget = 0.0f;
}

void MainScript::HideCurrentTurnDisplay() { curTurnAnimTarget = 1.0f; }

void MainScript::ShowBottomBlinkingText(const std::string& val) {
  setActive(bottomBlinkingTextObj, true);
  setText(bottomBlinkingTextText, val);
}

void MainScript::HideBottomBlinkingText() { setActive(bottomBlinkingTextObj, false); }
