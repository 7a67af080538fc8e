// OnlineHooks: what the controller's side of the leaderboard and the promotion
// (MainScriptOnline.cpp) keeps: the leaderboard component, the cross-promotion on
// "Canvas/A/MoreGames" (it registers as an overlay) and the menu's badge on LEADERBOARD.
#pragma once

namespace eng {
class GameObject;
}  // namespace eng
class HighScoresScript;
class NewGamePromo;

struct OnlineHooks {
  HighScoresScript* ovHighScoresComp = nullptr;
  NewGamePromo* newGamePromoComp = nullptr;
  eng::GameObject* highScoresBtnBadge = nullptr;
};
