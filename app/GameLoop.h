// GameLoop: one frame of the engine in a fixed order of stages. Services (input, UI,
// physics, audio, rendering) add their work to a stage at start-up, so the loop itself knows
// none of them:
//   Input -> Scenes (async loads) -> Ui (pointer events) -> Physics (fixed steps, FixedUpdate)
//   -> Update -> Timers (delayed calls, frame tasks) -> LateUpdate -> Render -> EndOfFrame
//   -> Cleanup (destroyed objects leave).
#pragma once
#include <functional>
#include <vector>

namespace zk {

enum class Stage { Input, Scenes, Ui, Physics, Update, Timers, LateUpdate, Render, EndOfFrame, Cleanup, Count };

class GameLoop {
 public:
  static void add(Stage stage, std::function<void()> fn);
  // Advances the clocks by realDt and runs every stage once.
  static void frame(float realDt);
  // Drops every stage's work (between tests).
  static void reset();

 private:
  static std::vector<std::function<void()>>& stage(Stage s);
};

}  // namespace zk
