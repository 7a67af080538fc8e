// MainScriptOnline: the controller's side of the leaderboard and the promotion: their set-up at
// start-up, the LEADERBOARD button and the other-games button.
#include "Scripts/game/MainScript.h"
#include "Scripts/screens/Overlays.h"
#include "Scripts/_Common/HighScoresScript.h"
#include "Scripts/_Common/NewGamePromo.h"
#include "Scripts/_Common/SceneLookup.h"

using namespace eng;
using namespace lookup;

void MainScript::OnlineInit() {
  ovHighScoresComp = gameObject()->GetComponent<HighScoresScript>();
  GameObject* parent = found("Canvas/A/HighScores/HighScoresParent");
  if (ovHighScoresComp && parent)
    ovHighScoresComp->Init(saveData.tpTotalStrikes, saveData.playerNames[0], &parent->transform());
  else if (!ovHighScoresComp)
    OVUtils::DebugLog("No HighScoresScript on " + std::string(MSN), LogType::Error);
  onClick("Canvas/A/MainMenu/HighScoresBtn", [this] { GoToHighScores(); });

  if (GameObject* promo = found("Canvas/A/MoreGames")) newGamePromoComp = promo->GetComponent<NewGamePromo>();
  // While the picture shows, the menus hold still and the back key closes it; while it is
  // still loading the back key acts on the screen behind.
  Overlays::Add({[] { return NewGamePromo::a; },
                 [] {
                   GameObject* g = GameObject::Find("Canvas/A/MoreGames");
                   if (auto* p = g ? g->GetComponent<NewGamePromo>() : nullptr) p->OnClickMoreGamesClose();
                 }});
  onClick("Canvas/A/MainMenu/IconsGroup/GMGBtn", [this] {
    if (newGamePromoComp) newGamePromoComp->OnClickMoreGamesStore();
  });
}

void MainScript::GoToHighScores() {
  SwitchScreen(Parda::HighScores);
  GameNameShow(false);
  if (ovHighScoresComp) ovHighScoresComp->GetScores();
  setActive(highScoresBtnBadge, false);
}
