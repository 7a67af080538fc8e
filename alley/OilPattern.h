// OilPattern: the real lane's oil, board by board along the lane, and the ball's friction on
// it. Fresh, it is full on the middle boards from the foul line, less on the outer ones, and
// tapers off before the dry back end. Each ball wears the oil it rolls over and carries some of
// it past the pattern, so a game's lane hooks earlier in its track and less at the back.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "alley/AlleyTuning.h"

namespace alley {

class OilPattern {
 public:
  explicit OilPattern(const AlleyTuning& t);
  // The oil on the lane at (x, z): 0 dry to 1 as fresh oil; none off the lane.
  float oilAt(float x, float z) const;
  // The ball–lane friction for a ball at `position` with a coverstock of grip `cover`.
  float friction(glm::vec3 position, float cover) const;
  // The ball rolled `distance` at `position` this step: it wears the oil there and lays down
  // what it carries where the lane is drier than what it took up.
  void roll(glm::vec3 position, float distance);
  // A new ball comes out of the return clean.
  void newBall() { carried_ = 0.0f; }

 private:
  int cell(float x, float z) const;  // -1 off the lane
  AlleyTuning::Oil oil_;
  float foulZ_ = 0.0f, halfWidth_ = 0.0f, boardWidth_ = 0.0f;
  int boards_ = 0, rows_ = 0;
  std::vector<float> amount_;  // boards_ per row, one row a unit of lane
  float carried_ = 0.0f;       // oil on the ball
};

}  // namespace alley
