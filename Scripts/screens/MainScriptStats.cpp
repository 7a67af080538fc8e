// MainScript statistics and game over: the nine lifetime rows, the time-played account, the
// game-over screen's buttons and panels, and the texts of both.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "Scripts/game/MainScript.h"
#include "Scripts/_Common/SceneLookup.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace eng;

using lookup::found;
using lookup::label;
using lookup::onClick;

// Builds the statistics rows, fills them from saveData, keeps the time-played total and prepares
// the game-over screen and its score list. StatsInit copies the scene's one row until the title
// and value arrays are full, and SetTextsInStatsScreen later writes through those pointers, so
// set-up has to come before the texts can show. Both ways in, the game-over button included, pass
// through GoToStats, which refreshes the texts before switching. A missing row or label leaves a
// null pointer or ends the set-up early, and the text writers skip nulls.
void MainScript::StatsInit() {
  GameObject* content = found("Canvas/A/Stats/BG/Group/Content");
  GameObject* row0 = found("Canvas/A/Stats/BG/Group/Content/Title0");
  if (!content || !row0) return;
  auto take = [this](GameObject* row, std::size_t i) {
    statsUITitlesArray[i] = row->GetComponent<Text>();
    GameObject* value = row->FindChild("Value");
    statsUIValuesArray[i] = value ? value->GetComponent<Text>() : nullptr;
  };
  take(row0, 0);
  // Row 0 is the template and keeps its place; copy i sits 65 units lower per step, so row 2 is at
  // -130. The array's size sets how many copies are made.
  for (int i = 1; i < static_cast<int>(statsUITitlesArray.size()); ++i) {
    GameObject* row = GameObject::Instantiate(*row0, &content->transform());
    row->name = "Title" + std::to_string(i);
    if (RectTransform* rt = row->rectTransform()) rt->anchoredPosition.y = -65.0f * static_cast<float>(i);
    take(row, idx(i));
  }
  if (RectTransform* rt = content->rectTransform()) rt->sizeDelta.y = 590.0f;
}

void MainScript::SetTextsInStatsScreen() {
  const SaveSystem& d = saveData;
  // Whole-number division drops the fraction: 1000 points over 6 games gives 166. A total of zero
  // shows dashes, and the inner test keeps a zero game count from being divided by.
  const std::string average =
      d.tpTotalScore <= 0 ? "- -" : std::to_string(d.tpGamesPlayed > 0 ? d.tpTotalScore / d.tpGamesPlayed : 0);
  const std::array<std::pair<const char*, std::string>, 9> rows{{
      {"TOTAL STRIKES :", std::to_string(d.tpTotalStrikes)},
      {"TOTAL SPARES :", std::to_string(d.tpTotalSpares)},
      {"TOTAL THROWS :", std::to_string(d.tpTotalThrows)},
      {"GAMES PLAYED :", std::to_string(d.tpGamesPlayed)},
      {"BEST SCORE :", std::to_string(d.tpBestScore)},
      {"AVERAGE SCORE :", average},
      {"TOTAL 300s :", std::to_string(d.tpTotal300)},
      {"TIME TRIAL BEST :", std::to_string(d.ttBestScore)},
      {"TIME PLAYED :", FormatTime(d.timePlayed)},
  }};
  // The position in this table picks the row on screen, so reordering entries reorders the screen;
  // both arrays must hold at least nine elements.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (statsUITitlesArray[i]) statsUITitlesArray[i]->text = rows[i].first;
    if (statsUIValuesArray[i]) statsUIValuesArray[i]->text = rows[i].second;
  }
}

void MainScript::GoToStats() {
  SetTextsInStatsScreen();
  SwitchScreen(Parda::Stats);
}

void MainScript::OnClickGameOverStats() {
  if (gmOverParticlesParent) gmOverParticlesParent->SetActive(false);
  GoToStats();
}

// Parts that are zero are left out and hours are not wrapped into days: 3725 gives "1h 2m 5s",
// 3605 gives "1h 5s" and 90000 starts with "25h".
std::string MainScript::FormatTime(int curTime) {
  if (curTime <= 0) return "- -";
  const int m = (curTime / 60) % 60, s = curTime % 60;
  std::string out;
  if (curTime >= 3600) out += std::to_string(curTime / 3600) + "h ";
  if (m > 0) out += std::to_string(m) + "m ";
  if (s > 0) out += std::to_string(s) + "s";
  return out;
}

void MainScript::CalculateCommonStats() {
  const double t = Time::time;
  // The mark kept is a whole second, so fractions carry over to the next call. From a mark of 0, a
  // call at 10.7 counts 10 and sets the mark to 10; one at 15.2 then counts 5, making 15 in all.
  SaveSystem::Count(saveData.timePlayed, static_cast<int>(std::floor(t - timeAlreadySaved)));
  timeAlreadySaved = static_cast<int>(t);
}

void MainScript::GameOverInit() {
  const std::string root = "Canvas/A/GameOver/";
  onClick(root + "ButtonsPlace/Buttons/PlayAgainBtn", [this] { OnClickPlayAgainBtn(); });
  onClick(root + "ButtonsPlace/Buttons/MainMenuBtn", [this] { BackButtonFunctions(); });
  onClick(root + "ButtonsPlace/Buttons/StatsBtn", [this] { OnClickGameOverStats(); });
  gmOverLoadingRound = found(root + "ButtonsPlace/LoadingRound");
  if (gmOverLoadingRound) gmOverLoadingRound->SetActive(false);
  gmOverParticlesParent = found(root + "ParticlesParent");
  gmOverPanelDraw = found(root + "Panels/Draw");
  gmOverPanelSinglePlayer = found(root + "Panels/SinglePlayer");
  gmOverSinglePlayerScoreText = label(root + "Panels/SinglePlayer/ScoreText");
  gmOverSPNewBestScore = found(root + "Panels/SinglePlayer/NewBestScore");
  gmOverSPPerfectScore = found(root + "Panels/SinglePlayer/PerfectScore");
  gmOverPanelVsCPU = found(root + "Panels/VsCPU");
  gmOverVsCPUP1NameText = label(root + "Panels/VsCPU/NamePlayer1Text");
  gmOverVsCPUScoreP1Text = label(root + "Panels/VsCPU/ScorePlayer1Text");
  gmOverVsCPUScoreP2Text = label(root + "Panels/VsCPU/ScorePlayer2Text");
  gmOverVsCPUWinnerNameText = label(root + "Panels/VsCPU/WinnerNameText");
  gmOverPanelPassNPlay = found(root + "Panels/PassNPlay");
  gmOverPassNPlayAllScoresText = label(root + "Panels/PassNPlay/AllScoresText");
  gmOverPassNPlayNameText = label(root + "Panels/PassNPlay/NameText");
}

std::string MainScript::PassNPlayScoresText() const {
  std::vector<int> order(static_cast<std::size_t>(std::clamp(playerCount, 0, PLAYERS)));
  std::iota(order.begin(), order.end(), 0);
  auto final = [this](int k) { return runningTotalScoreArray[idx(k)][FRAMES - 1]; };
  // Sorts player indices by the total after the last frame, highest first; on a tie the higher
  // index goes first. Totals of 120, 150 and 120 list players 1, 2, 0. Breaking ties by index
  // keeps the order fixed, which std::sort alone does not promise.
  std::sort(order.begin(), order.end(), [&](int a, int b) { return final(a) != final(b) ? final(a) > final(b) : a > b; });
  std::string out;
  for (int k : order) {
    if (!out.empty()) out += "\n";
    out += saveData.playerNames[idx(k)] + " :  " + std::to_string(final(k));
  }
  return out;
}
