// Game: services, component registration and the headless run loop.
#include "app/Game.h"

#include "Scripts/game/Config.h"
#include "Scripts/game/GameComponents.h"
#include "Scripts/game/MainScript.h"
#include "Scripts/screens/MessageBox.h"
#include "Scripts/_Common/AdMobScript.h"
#include "Scripts/_Common/FPS.h"
#include "app/GameLoop.h"
#include "app/Services.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/AdStandIn.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiComponents.h"

namespace zk {

// Sets a game up, runs it frame by frame and takes it down again. runGame picks the kind of run
// from the options; a plain headless run goes through startGame, headlessFrame until the time or a
// quit request ends it, bookQuit and shutdownGame, in that order. startGame adds jobs to the
// GameLoop stages and shutdownGame drops them, so a second start without a shutdown between would
// run those jobs twice a frame.
void startGame(const Options& options) {
  eng::Time::reset();
  eng::Application::quitRequested = false;
  if (!options.dataDir.empty()) eng::DataFolder::set(options.dataDir);
  eng::Prefs::reset();
  MainScript::ResetStatics();
  AdMobScript::ResetStatics();
  eng::ads::AdSettings ads = eng::ads::AdSettings::fromSettings();
  // Replaces what the settings gave for this field: --no-ads alone decides it.
  ads.enabled = !options.noAds;
  eng::ads::MobileAds::configure(ads);
  FPS::shownAtStart = options.showFps;
  eng::log::info("Assets from " + eng::assetsFolder());
  // The optional is tested, not the number, so --seed 0 counts as a seed.
  if (options.seed) eng::Random::seed(*options.seed);
  else eng::log::info("Random seed " + std::to_string(eng::Random::seedFromEntropy()) + " (--seed repeats this run)");
  eng::registerUiComponents();
  registerGameComponents();
  installRendering(options);
  installAudio(options);
  alley::chooseLane(Config::LANE(options.lane));
  installPhysics(options);
  installNetwork(!options.headless && options.screenshotPath.empty());
  GameLoop::add(Stage::Ui, [] { eng::EventSystem::instance().process(); });
  GameLoop::add(Stage::Timers, [] { eng::ads::MobileAds::poll(); });
  eng::SceneManager::LoadScene("logo", eng::LoadSceneMode::Single);
}

void headlessFrame() {
  eng::InputFeed::beginFrame();
  GameLoop::frame(kHeadlessFrame);
}

// Does nothing when the main scene or its script is not there. It has to run before shutdownGame,
// which resets the world searched here.
void bookQuit() {
  if (auto* main = eng::World::findScene("main"))
    if (auto* g = main->findRoot(MainScript::MSN))
      if (auto* m = g->GetComponent<MainScript>()) m->OnApplicationQuit();
}

void shutdownGame() {
  eng::World::reset();
  shutdownPhysics();
  shutdownNetwork();
  shutdownAudio();
  shutdownRendering();
  eng::SceneManager::reset();
  eng::Scheduler::instance().clear();
  MessageBox::DropInstance();
  GameLoop::reset();
  eng::InputFeed::reset();
  eng::FocusNavigator::instance().reset();
}

bool runTimeLeft(const Options& options, double unbounded) {
  // Strictly less, so with --seconds 0 there is no time left from the start.
  return eng::Time::realtimeSinceStartup < options.seconds.value_or(unbounded);
}

int runGame(const Options& options) {
  if (!options.dumpAudioDir.empty()) return runDumpAudio(options);
  // Two games on one folder would each save over the other's progress: the second one stops.
  if (!options.dataDir.empty()) eng::DataFolder::set(options.dataDir);
  if (const auto taken = eng::DataFolder::claim()) {
    eng::log::error(*taken);
    // The box is for runs that would open a window for a person; headless, screenshot and autoplay
    // runs get the log line and status 1.
    if (!options.headless && options.screenshotPath.empty() && options.autoplayMode.empty()) showErrorBox(*taken);
    return 1;
  }
  // Tested before autoplay, so --screenshot together with --autoplay is a screenshot run.
  if (!options.screenshotPath.empty()) return runScreenshot(options);
  if (!options.autoplayMode.empty() && !options.watch) return runAutoplay(options);
  if (!options.headless) {
    const int status = runWindowed(options);
    if (status >= 0) return status;
    eng::log::info("No window could be opened: running headless.");
  }
  // Reached with --watch when no window opened or --headless was given too; without --watch,
  // autoplay has already returned above.
  if (!options.autoplayMode.empty()) return runAutoplay(options);
  startGame(options);
  while (runTimeLeft(options, 60.0) && !eng::Application::quitRequested) headlessFrame();
  bookQuit();
  shutdownGame();
  return 0;
}

}  // namespace zk
