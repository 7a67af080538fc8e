// ParticleOnPause: a fresh start on each enable, then one unscaled frame time per frame.
#include "Scripts/decor/ParticleOnPause.h"

#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Time.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void ParticleOnPause::Awake() {
  particles_ = gameObject()->GetComponent<ParticleEmitter>();
  if (!particles_)
    OVUtils::DebugLog("ParticleOnPause on " + gameObject()->name + " finds no particle system", LogType::Error);
}

void ParticleOnPause::OnEnable() {
  if (particles_) particles_->Simulate(Time::unscaledDeltaTime, true);
}

void ParticleOnPause::Update() {
  if (particles_) particles_->Simulate(Time::unscaledDeltaTime, false);
}
