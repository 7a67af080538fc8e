// FPS: the frame-rate read-out, the mean of 1 / real frame time over each half second of game
// time, shown on the object's label. Off unless the player asks for it (--show-fps) or the
// developer console switches it on; while the game is paused it holds its last figure.
#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class Text;
}

class FPS : public eng::Component {
  ZK_COMPONENT(FPS)
 public:
  static inline std::string prefixForDebug;
  // Whether read-outs start shown (the --show-fps flag).
  static inline bool shownAtStart = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  // Turns the read-out and its label on or off together.
  void SetShown(bool v);
  bool Shown() const { return enabled(); }
  // One frame of `frameTime` game seconds at time scale `timeScale`; a frame of no game time
  // (paused) is not counted. Returns true when the label was rewritten.
  bool Accumulate(float frameTime, float timeScale);

 private:
  float updateInterval_ = 0.5f;
  float accum_ = 0.0f;
  int frames_ = 0;
  float timeleft_ = 0.0f;
  eng::Text* label_ = nullptr;
};
