// Launches of the game binary in fresh data folders: every install its own player ID, seeded
// runs repeat byte for byte, --seconds ends an autoplay run that would go on, and a second
// copy on a folder in use stops without costing the first anything.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "platform/TempDataFolder.h"

namespace {

// Each run gets its own folder under the fixture's fresh one.
class Launch : public TempDataFolder {
 protected:
  int run(const std::string& args) const {
    const std::string bin = std::string(ZK_BINARY_DIR) + "/zirkalo";
    return WEXITSTATUS(std::system((bin + " --headless " + args + " >/dev/null 2>&1").c_str()));
  }
  // The save file of a run long enough to load the save record (after the start-up logo).
  std::string saveOfRun(const std::string& folder, const std::string& args = "") const {
    EXPECT_EQ(run("--seconds 8 --data-dir " + dir + "/" + folder + " " + args), 0);
    return eng::readFile(dir + "/" + folder + "/save.dat").value_or("<none>");
  }
};

std::string playerID(const std::string& save) {
  const std::string key = "\"ovPlayerID\":\"";
  const auto at = save.find(key);
  return at == std::string::npos ? "" : save.substr(at + key.size(), 10);
}

}  // namespace

TEST_F(Launch, TwoInstallsGetTwoPlayerIDs) {
  const std::string first = playerID(saveOfRun("one")), second = playerID(saveOfRun("two"));
  EXPECT_EQ(first.size(), 10u);
  EXPECT_EQ(second.size(), 10u);
  EXPECT_NE(first, second);
}

TEST_F(Launch, SeededRunsAreByteIdentical) {
  EXPECT_EQ(saveOfRun("one", "--seed 9"), saveOfRun("two", "--seed 9"));
  for (const char* folder : {"a", "b"})
    ASSERT_EQ(run("--autoplay vscpu --games 1 --seed 4 --data-dir " + dir + "/" + folder + " --report " + dir +
                  "/" + folder + ".json"),
              0);
  const auto a = eng::readFile(dir + "/a.json"), b = eng::readFile(dir + "/b.json");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a, b);
}

TEST_F(Launch, SecondsBoundAnAutoplayRun) {
  // Three games take minutes of game time; ten seconds end the run, which then fails.
  EXPECT_EQ(run("--autoplay tenpin --games 3 --seconds 10 --seed 4 --data-dir " + dir + "/d --report " + dir + "/r.json"), 1);
  std::ifstream in(dir + "/r.json");
  const auto report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_LT(report["games"].size(), 3u);
}

namespace {

int counterIn(const std::string& text, const std::string& key) {
  const auto j = nlohmann::json::parse(text, nullptr, false);
  return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : -1;
}

}  // namespace

// Two copies of the game on one data folder would each save over the other's games. The second
// says so in one line and stops with a failing status; the first plays on, and once it is
// killed (a crash) the next start runs and counts on from everything the first saved.
TEST_F(Launch, ASecondCopyOnTheSameFolderStopsAndNothingIsLost) {
  const std::string bin = std::string(ZK_BINARY_DIR) + "/zirkalo", data = dir + "/d";
  const std::string args[] = {bin, "--headless", "--autoplay", "tenpin", "--games", "200", "--seed", "3",
                              "--data-dir", data};
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t first = 0;
  ASSERT_EQ(posix_spawn(&first, bin.c_str(), &quiet, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&quiet);
  // Until the first has a game in the save file (it holds the folder long before).
  const auto saved = [&] { return counterIn(eng::readFile(data + "/save.dat").value_or(""), "tpGamesPlayed"); };
  for (int i = 0; i < 600 && saved() < 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_GE(saved(), 1);

  FILE* p = popen((bin + " --headless --autoplay tenpin --games 1 --seed 4 --data-dir " + data + " 2>&1").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string said;
  char buf[512];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) said.append(buf, n);
  const int status = pclose(p);
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  EXPECT_NE(said.find("already running on the data folder " + data + " (process " + std::to_string(first) + ")"),
            std::string::npos)
      << said;

  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  const int before = saved();
  EXPECT_EQ(run("--autoplay tenpin --games 1 --seed 5 --data-dir " + data), 0);
  EXPECT_EQ(saved(), before + 1);
  EXPECT_EQ(counterIn(eng::readFile(data + "/prefs.json").value_or(""), "startupCounter"), 2)
      << "the refused start is not a launch";
}
