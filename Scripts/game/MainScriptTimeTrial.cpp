// MainScript time trial: 120 seconds from the first launch, every throw on a fresh rack, the
// score growing by the pins times a multiplier that rises with consecutive strikes, and the
// three panels over the lane that show score, multiplier and clock.
#include "Scripts/_Common/OVUtils.h"
#include "Scripts/_Common/SceneLookup.h"
#include "Scripts/game/MainScript.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

using namespace eng;

using lookup::setActive;
using lookup::setText;

void MainScript::OfferTimeTrialPanels(bool offered) {
  for (TimeTrial::InGamePanel* panel : {&trial.igLeftText, &trial.igMultiplierText, &trial.igRightText})
    setActive(panel->parent, offered);
}

void MainScript::TimeTrialStart() {
  trial.ttTimerStarted = false;
  trial.ttGameStartTime = -1;
  trial.ttCurrentTime = static_cast<int>(TIME_TRIAL_TOTAL_TIME);
  trial.ttScoreMultiplier = 1;
  setText(trial.igLeftText.title, "SCORE");
  UpdateScore(0);
  setText(trial.igMultiplierText.title, "MULTIPLIER");
  setText(trial.igMultiplierText.text, std::string("x").append(std::to_string(trial.ttScoreMultiplier)));
  setText(trial.igRightText.title, "TIME");
  setText(trial.igRightText.text, FormatInGameTime(trial.ttCurrentTime));
}

void MainScript::StartTimeTrialClock() {
  if (gameMode == GAME_MODE::TIME_TRIAL) trial.ttTimerStarted = true;
}

void MainScript::TimeTrialBonus() { trial.ttCurrentTime += TT_BONUS_SECONDS; }

bool MainScript::TimeTrialClockUpdate() {
  if (gameMode != GAME_MODE::TIME_TRIAL || !trial.ttTimerStarted) return true;
  // The clock starts with the first launch of the ball.
  if (trial.ttGameStartTime < 0) trial.ttGameStartTime = static_cast<int>(Time::time);
  const int remaining = static_cast<int>(trial.ttGameStartTime - Time::time + trial.ttCurrentTime);
  setText(trial.igRightText.text, FormatInGameTime(remaining));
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
    TimeTrial::InGamePanel p;
    p.parent = GameObject::Find("Canvas/A/InGame/" + name);
    if (!p.parent) {
      OVUtils::DebugLog("Missing in-game panel " + name, LogType::Error);
      return p;
    }
    if (GameObject* t = p.parent->FindChild("BG/Title")) p.title = t->GetComponent<Text>();
    if (GameObject* t = p.parent->FindChild("BG/Text")) p.text = t->GetComponent<Text>();
    return p;
  };
  trial.igLeftText = panel("LeftTextParent");
  trial.igMultiplierText = panel("MultiplierTextParent");
  trial.igRightText = panel("RightTextParent");
}

void MainScript::BookTimeTrialThrow(int p, int pins) {
  if (p >= 0 && p < PLAYERS) ++throwNumber[idx(p)];
  UpdateScore(scoreValue + pins * trial.ttScoreMultiplier);
  trial.ttScoreMultiplier = pins == 10 ? trial.ttScoreMultiplier + 1 : 1;
  if (trial.igMultiplierText.text) trial.igMultiplierText.text->text = std::string("x").append(std::to_string(trial.ttScoreMultiplier));
  ResetPins();
}

void MainScript::UpdateScore(int val) {
  scoreValue = val;
  if (trial.igLeftText.text) trial.igLeftText.text->text = std::to_string(scoreValue);
}
