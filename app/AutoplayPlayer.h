// AutoplayPlayer: the built-in player. It plays the real game through its screens the way a
// person would: it clicks buttons with pointer presses at their centres on screen, fills the
// name fields, taps the help away and swipes up the throw zone with a hand's small errors.
#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/input/InputScript.h"

class MainScript;
namespace eng {
class GameObject;
}

namespace zk::autoplay {

// Window pixels (origin lower-left) of the centre of a UI element as drawn.
glm::vec2 screenCentre(const eng::GameObject& g);

class Player {
 public:
  static constexpr double kGameTimeLimit = 30.0 * 60.0;  // game seconds before a game fails
  static constexpr double kResultLook = 2.5;             // real seconds on the game-over screen
  // Game seconds a throw (the roll, the pins, the computer's turn) may keep the player waiting.
  static constexpr double kThrowTimeLimit = 60.0;

  Player(std::string mode, int games, std::uint64_t seed);
  // Runs one frame of the game with this frame's input; false once the player is done.
  bool frame();
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }
  const nlohmann::ordered_json& games() const { return games_; }

  // Queues a press and a release on the button at `path`; false when it is not on screen.
  bool click(const std::string& path);

 private:
  void act(MainScript& m);
  void startChosenGame(MainScript& m);
  void enterNames(MainScript& m);
  void throwBall(MainScript& m);
  // Where across the lane the next ball is lined up.
  static float lineTarget(const MainScript& m);
  void onGameOver(MainScript& m);
  void fail(std::string why);

  std::string mode_;
  int gamesWanted_;
  std::mt19937_64 rng_;
  eng::InputScript input_;
  nlohmann::ordered_json games_ = nlohmann::ordered_json::array();
  double gameStart_ = -1.0;     // game clock at the game's start, -1 between games
  double readySince_ = -1.0;    // when the ball became ready to throw
  double busySince_ = -1.0;     // when the game stopped being ready for a throw
  double nextActionAt_ = 0.0;   // real time before which the player waits
  bool recorded_ = false;       // this game's game-over screen is in the report
  bool done_ = false;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace zk::autoplay
