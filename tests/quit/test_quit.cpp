// Closing the game in the middle of a game keeps what leaving it for the menu keeps: the close
// button, the window's close event and Alt+F4 through SDL's own queue, and a real process
// ended by SIGTERM.
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/WindowInput.h"
#include "engine/ui/UiScreen.h"
#include "tests/gameplay_flow/SdlEventsFixture.h"

namespace {

SDL_Event quitEvent() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}
SDL_Event closeEvent() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  return e;
}
SDL_Event f4(Uint16 mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F4;
  e.key.keysym.mod = mod;
  e.key.state = SDL_PRESSED;
  return e;
}

}  // namespace

class QuitTest : public SdlEventsTest {
 protected:
  zk::WindowEvents poll(SDL_Event e) {
    EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    const glm::ivec2 size(eng::UiScreen::size());
    eng::InputFeed::beginFrame();
    return input.poll(size, size);
  }
  // A swipe up the throw zone, one frame per step.
  void swipeUp() {
    const glm::vec2 from(270.0f, 60.0f), to(270.0f, 260.0f);
    eng::InputFeed::beginFrame();
    eng::InputFeed::pointerDown(from.x, from.y);
    zk::GameLoop::frame(zk::kHeadlessFrame);
    for (int i = 1; i <= 6; ++i) {
      eng::InputFeed::beginFrame();
      const glm::vec2 p = from + (to - from) * (i / 6.0f);
      eng::InputFeed::pointerMove(p.x, p.y);
      if (i == 6) eng::InputFeed::pointerUp(p.x, p.y);
      zk::GameLoop::frame(zk::kHeadlessFrame);
    }
  }
  zk::WindowInput input;
};

TEST_F(QuitTest, TheWindowsCloseRequestsQuitAndAPlainF4DoesNot) {
  startToMenu();
  EXPECT_TRUE(poll(quitEvent()).quit);
  EXPECT_TRUE(poll(closeEvent()).quit);
  EXPECT_TRUE(poll(f4(KMOD_LALT)).quit);
  EXPECT_FALSE(poll(f4(KMOD_NONE)).quit);
}

TEST_F(QuitTest, ClosingInTheMiddleOfAGameSavesItsThrowsAndTime) {
  MainScript* m = toLane();
  ASSERT_EQ(saved().tpTotalThrows, 0);
  swipeUp();
  ASSERT_TRUE(m->shotStarted());
  runFor(3.0);
  ASSERT_EQ(m->saveData.tpTotalThrows, 1);
  ASSERT_TRUE(poll(quitEvent()).quit);
  zk::bookQuit();
  const SaveSystem s = saved();
  EXPECT_EQ(s.tpTotalThrows, 1);
  EXPECT_GE(s.timePlayed, static_cast<int>(eng::Time::time) - 1);
  EXPECT_EQ(s.tpGamesPlayed, 0);  // an unfinished game is not a game played
}

// The game binary, sitting in its menus, is sent SIGTERM: it exits with status 0 and the save
// holds the time it ran.
TEST(QuitSignal, SigtermSavesAndExitsCleanly) {
  const auto dir = std::filesystem::temp_directory_path() / ("zk_sigterm_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string bin = std::string(ZK_BINARY_DIR) + "/zirkalo";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(bin.c_str(), bin.c_str(), "--headless", "--seconds", "100000", "--data-dir", dir.c_str(), nullptr);
    _exit(127);
  }
  // The first launch writes its save at start-up; the game runs on a while after it: three
  // seconds, so that a sanitized build on a loaded machine has played a few game seconds too.
  const auto save = dir / "save.dat";
  for (int i = 0; i < 300 && !std::filesystem::exists(save); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(save);
  std::stringstream text;
  text << in.rdbuf();
  SaveSystem s;
  ASSERT_TRUE(s.FromJson(text.str()));
  EXPECT_GT(s.timePlayed, 0);
  std::filesystem::remove_all(dir);
}
