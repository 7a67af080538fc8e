// AutoplayService: `--autoplay MODE --games N --report FILE`: the built-in player plays N
// games headless through the menus; the exit status is 0 only when every game reached the
// game-over screen and the report was written. The window's --watch ends the same way.
#include <cstdio>
#include <fstream>
#include <limits>

#include "Scripts/game/MainScript.h"
#include "app/AutoplayPlayer.h"
#include "app/AutoplayReport.h"
#include "app/Game.h"
#include "app/Services.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace zk {

bool finishAutoplay(const autoplay::Player& player, const Options& o) {
  const MainScript* m = nullptr;
  if (auto* main = eng::World::findScene("main"))
    if (auto* g = main->findRoot(MainScript::MSN)) m = g->GetComponent<MainScript>();
  for (const auto& game : player.games()) std::fputs(autoplay::scorecardText(game).c_str(), stdout);
  bool written = true;
  if (!o.reportPath.empty()) {
    written = autoplay::writeReport(o.reportPath, autoplay::report(player.games(), m));
    if (written) eng::log::info("autoplay: the report is in " + o.reportPath);
  }
  eng::log::info("autoplay: " + std::to_string(player.games().size()) + " of " + std::to_string(o.games) +
                 " games played" + (player.failed() ? " (" + player.failure() + ")" : ""));
  return written;
}

int runAutoplay(const Options& options) {
  // A report that cannot be written fails the run before any game is played.
  if (!options.reportPath.empty() && !std::ofstream(options.reportPath, std::ios::app)) {
    eng::log::error("autoplay: cannot write the report " + options.reportPath);
    return 1;
  }
  Options o = options;
  o.headless = true;
  startGame(o);
  autoplay::Player player(o.autoplayMode, o.games, o.seed.value_or(1));
  const double unbounded = std::numeric_limits<double>::infinity();
  while (runTimeLeft(o, unbounded) && player.frame() && !eng::Application::quitRequested) {
  }
  if (!runTimeLeft(o, unbounded)) eng::log::error("autoplay: --seconds ran out before every game was played");
  // A run stopped by a signal keeps the game it was playing, as a player's would.
  if (eng::Application::quitRequested) bookQuit();
  const bool played = !player.failed() && static_cast<int>(player.games().size()) == o.games;
  const bool ok = finishAutoplay(player, o) && played;
  shutdownGame();
  return ok ? 0 : 1;
}

}  // namespace zk
