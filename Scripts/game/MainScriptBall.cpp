// MainScript ball: the lane ball wears the current player's chosen (or a random) ball.
#include "Scripts/game/MainScript.h"
#include "Scripts/game/ResourcesZKLE.h"
#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Random.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"

void MainScript::SetBallForPlayer() {
  const auto p = static_cast<std::size_t>(std::clamp(currentTurn, 0, 3));
  int ball = -1;
  if (saveData.randomBall[p] == 0) {
    ball = saveData.selectedBall[p];
  } else if (saveData.randomBall[p] == 1) {
    // Player 1's first ball of a game is always ball 0, as the lane shows it at the start.
    ball = (currentTurn != 0 || throwNumber[0] != 0) ? eng::Random::range(0, TOTAL_SELECTION_BALLS) : 0;
  }
  if (ball >= 0) laneBall = ball;
  if (ball < 0 || !innerMeshObj) return;
  ShowBallOn(innerMeshObj->GetComponent<eng::MeshRenderer>(), ball);
}

bool MainScript::ShowBallOn(eng::MeshRenderer* rend, int v) {
  if (!rend || !resourcesComp) return false;
  const auto& textures = resourcesComp->ballTextures;
  if (v < 0 || v >= static_cast<int>(textures.size())) {
    OVUtils::DebugLog("No ball texture for ball " + std::to_string(v), LogType::Error);
    return false;
  }
  rend->setTexture(textures[static_cast<std::size_t>(v)]);
  return true;
}
