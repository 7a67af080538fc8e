// MainScriptOnline: the controller's side of the leaderboard: its set-up at start-up and the
// LEADERBOARD button.
#include "Scripts/MainScript.h"
#include "Scripts/MainScriptLookup.h"
#include "Scripts/_Common/HighScoresScript.h"

using namespace eng;
using namespace lookup;

void MainScript::HighScoresInit() {
  // The leaderboard component is expected on the controller's own object; without it an error is
  // logged and the pointer stays null.
  ovHighScoresComp = gameObject()->GetComponent<HighScoresScript>();
  GameObject* parent = found("Canvas/A/HighScores/HighScoresParent");
  if (ovHighScoresComp && parent)
    ovHighScoresComp->Init(saveData.tpTotalStrikes, saveData.playerNames[0], &parent->transform());
  else if (!ovHighScoresComp)
    OVUtils::DebugLog("No HighScoresScript on " + std::string(MSN), LogType::Error);
  // The button is wired even when the component is missing, since GoToHighScores checks the
  // pointer and still opens the screen.
  onClick("Canvas/A/MainMenu/HighScoresBtn", [this] { GoToHighScores(); });
}

void MainScript::GoToHighScores() {
  SwitchScreen(Parda::HighScores);
  GameNameShow(false);
  // The scores are asked for at each opening, so the screen doesn't rely on an earlier fetch.
  if (ovHighScoresComp) ovHighScoresComp->GetScores();
  setActive(highScoresBtnBadge, false);
}
