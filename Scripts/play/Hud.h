// Hud: what the in-game HUD (MainScriptHud.cpp) keeps between frames: the scorecard, its name
// tabs and arrow, the current-turn panel and the blinking line at the bottom. Each animated
// element runs a value from 1 (hidden) to 0 (shown).
#pragma once
#include <array>

#include "Scripts/game/ScoreSheet.h"

namespace eng {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

struct Hud {
  static constexpr int SHOT_CELLS = ScoreSheet::SHOT_CELLS, FRAMES = ScoreSheet::FRAMES, PLAYERS = ScoreSheet::PLAYERS;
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
};
