// HighScoresScript: the worldwide leaderboard of lifetime strikes. Builds the 25-row table of
// the high-scores screen, fetches the top 25, submits the player's count when it beats the 25th,
// marks the player's own row and, for a player outside the 25, shows an extra row with an
// estimated rank.
#pragma once
#include <array>
#include <glm/vec2.hpp>
#include <string>

#include "Scripts/_Common/HighScoresBody.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class HighScoresScript : public eng::Component {
  ZK_COMPONENT(HighScoresScript)
 public:
  static constexpr int T_SC = 25;
  static constexpr int R_H = 80;
  static constexpr int R_S = 2;
  // Places added to the estimated rank per strike below the 25th row.
  static constexpr int HS_OUT_RANK_MUL = 12;

  HighScoresScript();
  void configure(const nlohmann::json& settings) override;

  bool initalScoreSubmitted = false;
  int scoreToSubmit = 0;
  std::string pNS;
  eng::RectTransform* panelRectTrans = nullptr;
  glm::vec2 panelRectOffsetMin{0.0f};
  eng::GameObject* scrollAreaObj = nullptr;
  eng::RectTransform* scrollContentsRT = nullptr;
  eng::GameObject* errorText = nullptr;
  eng::GameObject* loadingRound = nullptr;
  std::array<eng::GameObject*, T_SC> rowsObjArray{};
  std::array<eng::Text*, T_SC> namesTextArray{};
  std::array<eng::Text*, T_SC> scoresTextArray{};
  eng::Transform* youLabelTrans = nullptr;
  eng::GameObject* outPlaceRowObj = nullptr;
  eng::Text* outPlaceRankText = nullptr;
  eng::Text* outPlaceNameText = nullptr;
  eng::Text* outPlaceScore = nullptr;
  // Sprites of the medals of ranks 1, 2 and 3 (scene setting "medalImages").
  std::array<std::string, 3> medalImagesArray{"medal0", "medal1", "medal2"};
  std::string phpSubmitUrl;
  std::string phpGetScoresUrl;
  HighScoresTable ovHighScoresArray{};
  bool ovHighScoresGetError = false;
  int ovHighScoresMinScoreVal = 0;

  void Init(int s, const std::string& n, eng::Transform* t);
  void SubmitScore(int s, const std::string& n);
  void GetScores();
  void RefreshHighScoresGui();
  std::string CalculateOutPlaceRank() const;

 private:
  eng::Coroutine SubmitHighScore();
  eng::Coroutine GetHighScores();
  eng::GameObject* Lookup(eng::Transform* t, const std::string& path) const;
};
