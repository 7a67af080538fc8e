// MainScript ball: the lane ball, its mesh and shadows; it wears the current player's chosen
// (or a random) ball.
#include "Scripts/game/MainScript.h"
#include "Scripts/game/ResourcesZKLE.h"
#include "Scripts/_Common/OVUtils.h"
#include "Scripts/_Common/SceneLookup.h"
#include "engine/core/Random.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/simulation/PhysicsScene.h"
#include "engine/simulation/Rigidbody.h"

// Looks up the ball's body, mesh and shadows, then keeps what the player sees in step with the
// rolling body. Spin is drawn on the inner mesh, while a ray from the body to the ground places
// the shadow. The ball picked for the current player sets both the mesh texture and laneBall,
// which the throw code reads for the ball's physics on the real lane. The lookup has to run before
// the rest, and the helpers skip parts that are null.
void MainScript::FindBall() {
  if (eng::GameObject* body = lookup::found("Ball")) {
    ball.ballRigidbody = body->GetComponent<eng::Rigidbody>();
    ball.ballTransform = &body->transform();
  }
  ball.innerMeshObj = lookup::found("Ball/ballMesh");
  ball.innerMeshTransform = ball.innerMeshObj ? &ball.innerMeshObj->transform() : nullptr;
  eng::GameObject* shadow = lookup::found("BallShadow");
  ball.ballShadowObjTransform = shadow ? &shadow->transform() : nullptr;
  ball.ballGutterShadowObj = lookup::found("BallShadow/BallShadowGutter");
  ShowGutterShadow(false);
}

void MainScript::BallInit() {
  if (ball.ballTransform) ball.ballStartPos = ball.ballTransform->position();
  FaceBallMeshForward();
}

void MainScript::FaceBallMeshForward() {
  if (ball.innerMeshTransform) ball.innerMeshTransform->setLocalEulerAngles(glm::vec3(0.0f, 296.0f, 0.0f));
}

void MainScript::SpinBallMesh(glm::vec3 degrees) {
  if (ball.innerMeshTransform) ball.innerMeshTransform->rotate(degrees, true);
}

void MainScript::ShowGutterShadow(bool on) {
  if (ball.ballGutterShadowObj) ball.ballGutterShadowObj->SetActive(on);
}

void MainScript::BallShadowUpdate() {
  if (!ball.ballRigidbody || !ball.ballTransform || !ball.ballShadowObjTransform) return;
  eng::RaycastHit hit;
  // On the real lane the body turns as it rolls, so its own up axis would swing the ray around
  // with it. Elsewhere FixedUpdate keeps the moving ball upright.
  const glm::vec3 down = RealLane() ? glm::vec3(0.0f, -1.0f, 0.0f) : -ball.ballTransform->up();
  if (eng::Physics::Raycast(ball.ballRigidbody->position(), down, 100.0f, layerMaskGround, hit))
    ball.ballShadowObjTransform->setPosition(hit.point);
}

void MainScript::SetBallForPlayer() {
  const auto p = static_cast<std::size_t>(std::clamp(currentTurn, 0, 3));
  int design = -1;
  // A setting other than 0 or 1 leaves design at -1, which keeps the current ball and texture.
  if (saveData.randomBall[p] == 0) {
    design = saveData.selectedBall[p];
  } else if (saveData.randomBall[p] == 1) {
    // Player 1's first ball of a game is always ball 0, as the lane shows it at the start.
    design = (currentTurn != 0 || throwNumber[0] != 0) ? eng::Random::range(0, TOTAL_SELECTION_BALLS) : 0;
  }
  // Stored before the mesh check, so the physics gets the chosen ball even when there is no mesh
  // to draw it on.
  if (design >= 0) laneBall = design;
  if (design < 0 || !ball.innerMeshObj) return;
  ShowBallOn(ball.innerMeshObj->GetComponent<eng::MeshRenderer>(), design);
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
