// BallScript: finds the controller at the first frame and forwards contacts and triggers.
#include "Scripts/game/BallScript.h"

#include "Scripts/game/MainScript.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

void BallScript::Start() {
  if (eng::GameObject* g = eng::GameObject::Find(MainScript::MSN)) mSC = g->GetComponent<MainScript>();
  if (!mSC) eng::log::error("OV Error: the ball found no game controller");
}

void BallScript::OnCollisionEnter(const eng::Collision& collision) {
  if (mSC) mSC->OnBallCollisionEnter(collision);
}

void BallScript::OnTriggerEnter(eng::Collider* other) {
  if (mSC) mSC->OnBallTriggerEnter(other);
}
