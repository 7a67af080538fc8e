// SwipeLaunch: the hook, the speed from rise and quickness, the direction from the offset.
#include "alley/SwipeLaunch.h"

#include <algorithm>
#include <cmath>

namespace alley {

Hook hookOf(const Swipe& s, float screenWidth) {
  Hook h{s.end.x, 0.0f};
  if (!s.hook) return h;
  const float e = s.end.x, start = s.start.x, mn = s.minX, mx = s.maxX;
  if (mn < e && mn < start) {
    h.aimX = mn;
    h.spin = (e - mn) / screenWidth * 20.0f;
  } else if (mx > start && mx > e) {
    h.aimX = mx;
    h.spin = (e - mx) / screenWidth * 20.0f;
  }
  return h;
}

SwipeLaunch launchFromSwipe(const Swipe& s, glm::vec2 screen, const std::function<float()>& draw) {
  SwipeLaunch l;
  l.hook = hookOf(s, screen.x);
  const float rise = s.end.y - s.start.y;
  if (l.hook.aimX > screen.x || s.end.y > screen.y || rise < kShortestSwipe) return l;
  l.thrown = true;
  const float duration = std::min(s.seconds, 1.0f);
  // A faster swipe throws harder: a second or more gives the slowest ball.
  l.quickness = draw() * std::fabs(duration - 1.0f);
  const float zone = screen.y / kThrowZoneDivisor;
  l.speed = std::clamp((rise / zone * kSwipeSpeedScale + 20.0f) * l.quickness, kMinLaunchSpeed, kMaxLaunchSpeed);
  const float a = (l.hook.aimX - s.start.x) / screen.x;
  l.angle = a > 1.0f ? 0.0f : a;
  l.velocity = {l.angle * kSidewaysSpeedScale, 0.0f, l.speed};
  return l;
}

}  // namespace alley
