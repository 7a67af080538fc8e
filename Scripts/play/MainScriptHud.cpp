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
constexpr float kFullyDown = 0.02f;
constexpr float kFullyUp = 0.998f;

RectTransform* rectOf(GameObject* g) {
  auto* r = g ? dynamic_cast<RectTransform*>(&g->transform()) : nullptr;
  if (g && !r) OVUtils::DebugLog(g->name + " is not a UI rectangle", LogType::Error);
  return r;
}
}  // namespace

void MainScript::InGameUIInit() {
  const std::string card = kScorecard;
  onClick(card + "/Arrow", [this] { OnClickScorecardArrow(); });
  for (int i = 0; i < PLAYERS; ++i)
    onClick(card + "/NamesGroup/NameBtn" + std::to_string(i), [this, i] { ScorecardNamesBtnsOnClick(i); });

  hud.scorecardParentObj = found(card);
  hud.scorecardParentRectTransform = rectOf(hud.scorecardParentObj);
  hud.scorecardObj = found(card + "/Scorecard");
  hud.scorecardCanvasGroup = hud.scorecardObj ? hud.scorecardObj->GetComponent<CanvasGroup>() : nullptr;
  setActive(hud.scorecardObj, false);
  if (hud.scorecardParentRectTransform) {
    hud.scorecardTargetPosY = hud.scorecardParentRectTransform->anchoredPosition.y;
    hud.scorecardParentRectTransform->anchoredPosition.y = hud.scorecardTargetPosY - hud.scorecardTargetPosY * hud.scorecardAnimValue;
  }
  if (GameObject* arrow = found(card + "/Arrow")) hud.scorecardArrowTransform = &arrow->transform();
  for (int i = 0; i < SHOT_CELLS; ++i)
    hud.scorecardScoreTexts[idx(i)] = label(card + "/Scorecard/Score" + std::to_string(i));
  for (int i = 0; i < FRAMES; ++i)
    hud.scorecardTotalTexts[idx(i)] = label(card + "/Scorecard/Total" + std::to_string(i));
  for (int i = 0; i < PLAYERS; ++i) {
    const std::string btn = card + "/NamesGroup/NameBtn" + std::to_string(i);
    hud.scorecardNamesBtnsObj[idx(i)] = found(btn);
    hud.scorecardNamesTexts[idx(i)] = label(btn + "/Text");
  }

  hud.bottomBlinkingTextObj = found("Canvas/A/InGame/BottomBlinkingText");
  hud.bottomBlinkingTextText = hud.bottomBlinkingTextObj ? hud.bottomBlinkingTextObj->GetComponent<Text>() : nullptr;
  TermDisplayInit();
  hud.curTurnDisplayRectTransform = rectOf(found(kTurnPanel));
  if (hud.curTurnDisplayRectTransform) {
    hud.curTurnDisplayTargetPosX = hud.curTurnDisplayRectTransform->anchoredPosition.x;
    hud.curTurnDisplayRectTransform->anchoredPosition.x = hud.curTurnDisplayTargetPosX - hud.curTurnDisplayTargetPosX * hud.curTurnAnimValue;
  }
  hud.curTurnDisplayText = label(std::string(kTurnPanel) + "/Name");
  TimeTrialPanelsInit();

  // A 4:3 screen is short for the full card.
  if (iPadRatioDevice && hud.scorecardParentRectTransform) {
    hud.scorecardParentRectTransform->localScale.x = 0.8f;
    hud.scorecardParentRectTransform->localScale.y = 0.8f;
    hud.scorecardTargetPosY *= 0.8f;
    hud.scorecardParentRectTransform->anchoredPosition.y = hud.scorecardTargetPosY - hud.scorecardTargetPosY * hud.scorecardAnimValue;
  }
}

void MainScript::ShowScorecard() {
  setActive(hud.scorecardObj, true);
  hud.scorecardActive = true;
  hud.scorecardAnimTarget = 0.0f;
  hud.scorecardCurrentPlayer = currentTurn;
  PlayButtonClickSound();
  SetScoreTextsOnScorecard();
}

void MainScript::ShowScorecardForThrow() {
  ShowScorecard();
  hud.scorecardShowingFromArrow = false;
  HideCurrentTurnDisplay();
}

void MainScript::OfferScorecard(bool offered) { setActive(hud.scorecardParentObj, offered); }

void MainScript::HideScorecard() {
  hud.scorecardAnimTarget = 1.0f;
  if (!hud.scorecardShowingFromArrow) OnScorecardHide();
  hud.scorecardShowingFromArrow = false;
  CancelInvoke("ScorecardHideInvoke");
}

void MainScript::ScorecardHideInvoke() { HideScorecard(); }

void MainScript::OnClickScorecardArrow() {
  if (!hud.scorecardActive) {
    ShowScorecard();
    hud.scorecardShowingFromArrow = true;
  } else if (!ballReachedEnd() && hud.scorecardAnimValue < kFullyDown && !bGameComplete) {
    HideScorecard();
  }
}

void MainScript::ScorecardNamesBtnsOnClick(int val) {
  if (val < 0 || val >= PLAYERS) return;
  hud.scorecardCurrentPlayer = val;
  SetScoreTextsOnScorecard();
  if (playerCount > 1) PlayButtonClickSound();
}

void MainScript::SetScoreTextsOnScorecard() {
  const int p = hud.scorecardCurrentPlayer;
  if (p < 0 || p >= PLAYERS) return;
  for (int i = 0; i < SHOT_CELLS; ++i) setText(hud.scorecardScoreTexts[idx(i)], eachShotScoreString[idx(p)][idx(i)]);
  for (int i = 0; i < FRAMES; ++i) {
    const int total = runningTotalScoreArray[idx(p)][idx(i)];
    setText(hud.scorecardTotalTexts[idx(i)], total == -1 ? "" : std::to_string(total));
  }
  for (int i = 0; i < PLAYERS; ++i) {
    GameObject* btn = hud.scorecardNamesBtnsObj[idx(i)];
    auto* b = btn ? btn->GetComponent<Button>() : nullptr;
    // The shown player's tab reads as selected by not answering.
    if (b && i < playerCount) b->interactable = i != p;
  }
}

void MainScript::SetScorecardNames() {
  for (int i = 0; i < PLAYERS; ++i) {
    setText(hud.scorecardNamesTexts[idx(i)], modeType == MODE_TYPE::VS_CPU && i == 1 ? "CPU" : saveData.playerNames[idx(i)]);
    setActive(hud.scorecardNamesBtnsObj[idx(i)], i < playerCount);
  }
}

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

void MainScript::ScorecardUpdate() {
  if (!hud.scorecardActive) return;
  hud.scorecardAnimValue = smoothDamp(hud.scorecardAnimValue, hud.scorecardAnimTarget, hud.scorecardAnimVel, 0.2f, Time::deltaTime);
  ScorecardApplyAnim();
  if (hud.scorecardAnimValue > kFullyUp) {
    hud.scorecardActive = false;
    setActive(hud.scorecardObj, false);
  }
  if (Input::getMouseButtonDown(0) && !ballReachedEnd() && hud.scorecardAnimValue < kFullyDown && !bGameComplete &&
      PointerPosition().y < 0.6f * screenHeight)
    HideScorecard();
}

void MainScript::ScorecardApplyAnim() {
  const float v = hud.scorecardAnimValue;
  if (hud.scorecardParentRectTransform) hud.scorecardParentRectTransform->anchoredPosition.y = hud.scorecardTargetPosY - v * hud.scorecardTargetPosY;
  if (hud.scorecardCanvasGroup) hud.scorecardCanvasGroup->alpha = 1.0f - v;
  if (hud.scorecardArrowTransform) {
    glm::vec3 e = hud.scorecardArrowTransform->eulerAngles();
    e.z = (1.0f - v) * -180.0f;
    hud.scorecardArrowTransform->setEulerAngles(e);
  }
}

void MainScript::ScorecardHideAtOnce() {
  hud.scorecardActive = false;
  hud.scorecardAnimValue = hud.scorecardAnimTarget = 1.0f;
  hud.scorecardAnimVel = 0.0f;
  setActive(hud.scorecardObj, false);
  ScorecardApplyAnim();
  CancelInvoke("ScorecardHideInvoke");
}

void MainScript::CurTurnDisplayUpdate() {
  hud.curTurnAnimValue = smoothDamp(hud.curTurnAnimValue, hud.curTurnAnimTarget, hud.curTurnAnimVel, 0.15f, Time::deltaTime);
  if (hud.curTurnDisplayRectTransform)
    hud.curTurnDisplayRectTransform->anchoredPosition.x = hud.curTurnDisplayTargetPosX - hud.curTurnAnimValue * hud.curTurnDisplayTargetPosX;
}

void MainScript::HideCurrentTurnDisplay() { hud.curTurnAnimTarget = 1.0f; }

void MainScript::ShowCurrentTurnDisplay() {
  setText(hud.curTurnDisplayText, curPlayerName);
  hud.curTurnAnimTarget = 0.0f;
}

void MainScript::ShowBottomBlinkingText(const std::string& val) {
  setActive(hud.bottomBlinkingTextObj, true);
  setText(hud.bottomBlinkingTextText, val);
}

void MainScript::HideBottomBlinkingText() { setActive(hud.bottomBlinkingTextObj, false); }
