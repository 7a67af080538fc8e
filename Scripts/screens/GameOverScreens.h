// GameOverScreens: the scene objects of the statistics screen and of the game-over screen's
// result panels (MainScriptStats.cpp).
#pragma once
#include <array>

namespace eng {
// Gathers the labels and panels that the end-of-game and statistics screens fill in or switch on
// and off. It has no behaviour of its own: its pointers start out null and are set from elsewhere.
class GameObject;
class Text;
}  // namespace eng

// Holds plain pointers and has no destructor, so dropping it frees none of the objects it points
// to.
struct GameOverScreens {
  // The braces matter: without them the nine pointers would hold indeterminate values instead of
  // null.
  std::array<eng::Text*, 9> statsUITitlesArray{};
  std::array<eng::Text*, 9> statsUIValuesArray{};
  eng::GameObject* gmOverLoadingRound = nullptr;
  eng::GameObject* gmOverParticlesParent = nullptr;
  eng::GameObject* gmOverPanelDraw = nullptr;
  eng::GameObject* gmOverPanelSinglePlayer = nullptr;
  eng::Text* gmOverSinglePlayerScoreText = nullptr;
  eng::GameObject* gmOverSPNewBestScore = nullptr;
  eng::GameObject* gmOverSPPerfectScore = nullptr;
  eng::GameObject* gmOverPanelVsCPU = nullptr;
  eng::Text* gmOverVsCPUP1NameText = nullptr;
  eng::Text* gmOverVsCPUScoreP1Text = nullptr;
  eng::Text* gmOverVsCPUScoreP2Text = nullptr;
  eng::Text* gmOverVsCPUWinnerNameText = nullptr;
  eng::GameObject* gmOverPanelPassNPlay = nullptr;
  eng::Text* gmOverPassNPlayAllScoresText = nullptr;
  eng::Text* gmOverPassNPlayNameText = nullptr;
};
