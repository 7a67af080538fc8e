// MainScriptOnline: the controller's side of the leaderboard and the promotion: their set-up at
// start-up, the LEADERBOARD button and the other-games button.
#include "Scripts/game/MainScript.h"
#include "Scripts/_Common/Overlays.h"
#include "Scripts/_Common/HighScoresScript.h"
#include "Scripts/_Common/NewGamePromo.h"
#include "Scripts/_Common/SceneLookup.h"

using namespace eng;
using namespace lookup;

void MainScript::OnlineInit() {
  online.ovHighScoresComp = gameObject()->GetComponent<HighScoresScript>();
  GameObject* parent = found("Canvas/A/HighScores/HighScoresParent");
  if (online.ovHighScoresComp && parent)
    online.ovHighScoresComp->Init(saveData.tpTotalStrikes, saveData.playerNames[0], &parent->transform());
  else if (!online.ovHighScoresComp)
    OVUtils::DebugLog("No HighScoresScript on " + std::string(MSN), LogType::Error);
  onClick("Canvas/A/MainMenu/HighScoresBtn", [this] { GoToHighScores(); });

  if (GameObject* promo = found("Canvas/A/MoreGames")) online.newGamePromoComp = promo->GetComponent<NewGamePromo>();
  // While the picture shows, the menus hold still and the back key closes it; while it is
  // still loading the back key acts on the screen behind.
  Overlays::Add({[] { return NewGamePromo::a; },
                 [] {
                   GameObject* g = GameObject::Find("Canvas/A/MoreGames");
                   if (auto* p = g ? g->GetComponent<NewGamePromo>() : nullptr) p->OnClickMoreGamesClose();
                 }});
  onClick("Canvas/A/MainMenu/IconsGroup/GMGBtn", [this] {
    if (online.newGamePromoComp) online.newGamePromoComp->OnClickMoreGamesStore();
  });
}

void MainScript::FindHighScoresBadge() {
  online.highScoresBtnBadge = found("Canvas/A/MainMenu/HighScoresBtn/Badge");
  // A player with no name yet has no place on the board to be told about.
  if (online.highScoresBtnBadge && saveData.playerNames[0].empty()) online.highScoresBtnBadge->SetActive(false);
}

void MainScript::SubmitLifetimeStrikes() {
  if (online.ovHighScoresComp) online.ovHighScoresComp->SubmitScore(saveData.tpTotalStrikes, saveData.playerNames[0]);
}

HighScoresScript* MainScript::Leaderboard() const { return online.ovHighScoresComp; }

void MainScript::GoToHighScores() {
  SwitchScreen(Parda::HighScores);
  GameNameShow(false);
  if (online.ovHighScoresComp) online.ovHighScoresComp->GetScores();
  setActive(online.highScoresBtnBadge, false);
}
