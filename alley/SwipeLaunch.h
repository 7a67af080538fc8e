// SwipeLaunch: the ball's launch from the player's swipe. Screen positions are pixels with the
// origin at the lower left and y up. The swipe's rise over the throw zone (a 3.2th of the
// screen height) and its quickness give the speed along the lane, its sideways offset over
// the screen width the direction; a hook (out to one side and back) aims at its turning point
// and turns the way back into spin.
#pragma once
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace alley {

struct Swipe {
  glm::vec2 start{0.0f};
  glm::vec2 end{0.0f};
  float seconds = 0.0f;  // from the press to the throw
  // The hook: the smallest and largest x while the pointer was held. Off when the player
  // steers the rolling ball instead.
  bool hook = false;
  float minX = 0.0f;
  float maxX = 0.0f;
};

struct Hook {
  float aimX = 0.0f;  // where the throw's direction is taken to
  float spin = 0.0f;  // sideways acceleration while the ball rolls (units/s²)
};

struct SwipeLaunch {
  bool thrown = false;  // false: too short or ending off the screen
  glm::vec3 velocity{0.0f};
  float speed = 0.0f;   // along the lane, 30 to 70
  float angle = 0.0f;   // the sideways factor, x velocity over 25
  float quickness = 0.0f;  // the speed factor: the draw times 1 less the capped duration
  Hook hook;
};

inline constexpr float kThrowZoneDivisor = 3.2f;  // the throw zone is the screen height over this
inline constexpr float kShortestSwipe = 20.0f;          // pixels of rise that throw
inline constexpr float kSwipeSpeedScale = 70.0f;
inline constexpr float kMinLaunchSpeed = 30.0f;
inline constexpr float kMaxLaunchSpeed = 70.0f;
inline constexpr float kSidewaysSpeedScale = 25.0f;

// The hook of a swipe: toward its turning point, the way back as spin; no hook, no spin.
Hook hookOf(const Swipe& swipe, float screenWidth);
// `draw` gives a uniform number in [0.5, 1]; it is called once, and only when the swipe throws.
SwipeLaunch launchFromSwipe(const Swipe& swipe, glm::vec2 screen, const std::function<float()>& draw);

}  // namespace alley
