// MainScript aim guide: while the swipe is drawn, the path the ball would roll from the gesture
// so far, rolled by the alley's own rules on the lane as it is, drawn on the lane in fading
// pieces that stop short of the pins.
#include <algorithm>

#include "Scripts/_Common/Config.h"
#include "Scripts/game/LaneConfig.h"
#include "Scripts/game/MainScript.h"
#include "alley/SwipeLaunch.h"
#include "alley/ThrowTrial.h"
#include "engine/core/Time.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/simulation/Rigidbody.h"

using namespace eng;

namespace {
constexpr float kRerollSeconds = 0.2f;
constexpr float kStopBeforePins = 14.0f;  // the guide ends this far before the head pin
constexpr float kLift = 0.03f;            // over the lane, under the ball
}  // namespace

void MainScript::HideAimGuide() {
  for (LineRenderer* l : aimGuide.aimGuideLines)
    if (l) l->setPositionCount(0);
}

void MainScript::AimGuideUpdate() {
  const bool drawing = !shotStarted() && tapStarted() && Input::getMouseButton(0) && alleyTuning && BallBody();
  if (!drawing || !LaneConfig::AIM_GUIDE(alleyTuning ? alleyTuning->laneKind : alley::LaneKind::Classic)) {
    HideAimGuide();
    return;
  }
  const float now = static_cast<float>(Time::time);
  if (now < aimGuide.aimGuideNextAt) return;
  const glm::vec2 pointer = PointerPosition();
  alley::Swipe swipe{gesture.tapStartPos, pointer, now - gesture.tapStartTime, !saveData.spinAfterThrow, gesture.spinTouchMinX, gesture.spinTouchMaxX};
  if (swipe.hook) swipe.start.x = gesture.spinTouchStartX;
  // The launch's drawn share of quickness is not known before the release: the guide takes its mean.
  const alley::SwipeLaunch launch = alley::launchFromSwipe(swipe, {screenWidth, screenHeight}, [] { return 0.75f; });
  if (!launch.thrown) {
    HideAimGuide();
    return;
  }
  aimGuide.aimGuideNextAt = now + kRerollSeconds;
  alley::Launch l;
  l.x = BallBody()->position().x;
  l.speed = launch.speed;
  l.aim = launch.angle;
  l.spin = launch.hook.spin;
  l.ball = laneBall;
  const std::vector<glm::vec3> path = alley::rollPath(*alleyTuning, l, PinSpot(0).z - kStopBeforePins,
                                                      laneOil ? &*laneOil : nullptr);
  if (aimGuide.aimGuideLines[0] == nullptr) {
    GameObject* root = GameObject::Create("AimGuide");
    for (std::size_t i = 0; i < aimGuide.aimGuideLines.size(); ++i) {
      auto* line = GameObject::Create("Piece" + std::to_string(i), &root->transform())->AddComponent<LineRenderer>();
      line->alongFloor = true;
      line->width = 0.3f;
      line->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.55f * (1.0f - static_cast<float>(i) / aimGuide.aimGuideLines.size()));
      aimGuide.aimGuideLines[i] = line;
    }
  }
  // Equal pieces of the path, each fainter than the one before.
  const std::size_t pieces = aimGuide.aimGuideLines.size(), n = path.size();
  for (std::size_t i = 0; i < pieces; ++i) {
    const std::size_t from = n * i / pieces, to = std::min(n - 1, n * (i + 1) / pieces);
    LineRenderer* line = aimGuide.aimGuideLines[i];
    line->setPositionCount(to > from ? static_cast<int>(to - from + 1) : 0);
    for (std::size_t k = from; to > from && k <= to; ++k)
      line->setPosition(static_cast<int>(k - from), glm::vec3(path[k].x, kLift, path[k].z));
  }
}
