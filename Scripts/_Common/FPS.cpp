// FPS: the half-second averages and the switch that shows or hides the read-out.
#include "Scripts/_Common/FPS.h"

#include <cmath>
#include <cstdio>

#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

using namespace eng;

void FPS::Awake() {
  label_ = gameObject()->GetComponent<Text>();
  if (!label_) OVUtils::DebugLog("FPS on " + gameObject()->name + " has no text label", LogType::Error);
  SetShown(shownAtStart);
}

void FPS::Start() { timeleft_ = updateInterval_; }

void FPS::SetShown(bool v) {
  setEnabled(v);
  if (label_) label_->setEnabled(v);
}

bool FPS::Accumulate(float frameTime, float timeScale) {
  // Paused, the frame time is 0 and time scale ÷ frame time has no value: the read-out waits.
  if (!(frameTime > 0.0f) || !std::isfinite(frameTime)) return false;
  timeleft_ -= frameTime;
  accum_ += timeScale / frameTime;
  ++frames_;
  if (timeleft_ > 0.0f) return false;
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.2f", accum_ / static_cast<float>(frames_));
  if (label_) label_->text = prefixForDebug + "  " + figure;
  accum_ = 0.0f;
  frames_ = 0;
  timeleft_ = updateInterval_;
  return true;
}

void FPS::Update() { Accumulate(Time::deltaTime, Time::timeScale); }
