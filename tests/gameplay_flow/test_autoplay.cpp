// The built-in player as the command line runs it: a whole game through the menus, the
// report it writes, and the exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>

namespace {
int run(const std::string& args) {
  const std::string bin = std::string(ZK_BINARY_DIR) + "/zirkalo";
  return WEXITSTATUS(std::system((bin + " " + args + " >/dev/null 2>&1").c_str()));
}
}  // namespace

TEST(Autoplay, PlaysATenPinGameToTheEndAndReportsIt) {
  const auto dir = std::filesystem::temp_directory_path() / ("zk_autoplay_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string report = (dir / "report.json").string();
  ASSERT_EQ(run("--headless --autoplay tenpin --games 1 --seed 4 --data-dir " + dir.string() + " --report " + report), 0);

  std::ifstream in(report);
  const auto r = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(r.is_object());
  ASSERT_EQ(r["games"].size(), 1u);
  const auto& game = r["games"][0];
  EXPECT_EQ(game["mode"], "tenpin");
  EXPECT_GT(game["game_seconds"].get<double>(), 10.0);
  ASSERT_EQ(game["players"].size(), 1u);
  const auto& player = game["players"][0];
  EXPECT_EQ(player["cells"].size(), 21u);
  ASSERT_EQ(player["totals"].size(), 10u);
  // The player's final score where a reader looks for it: the last frame's total.
  EXPECT_EQ(player["score"], player["totals"][9]);
  EXPECT_EQ(game["score"], player["score"]);
  const auto throws = player["throws"].get<std::vector<int>>();
  EXPECT_EQ(player["banners"].size(), throws.size());
  EXPECT_GE(throws.size(), 11u);
  EXPECT_LE(throws.size(), 21u);
  // With no strike or spare the score is the sum of the pins; it can only be more.
  EXPECT_GE(player["totals"][9].get<int>(), std::accumulate(throws.begin(), throws.end(), 0));
  EXPECT_EQ(r["save"]["tpGamesPlayed"], 1);
  EXPECT_EQ(r["save"]["tpTotalThrows"], static_cast<int>(throws.size()));
  EXPECT_EQ(r["save"]["playerNames"][0], "AUTO");
  std::filesystem::remove_all(dir);
}

// Every mode's report gives each player's score, and the game's is the best of them (the
// winner's); none reads 0 for a game that scored.
TEST(Autoplay, EachPlayersScoreIsInTheReportInEveryMode) {
  for (const std::string mode : {"timetrial", "vscpu", "passnplay3"}) {
    SCOPED_TRACE(mode);
    const auto dir = std::filesystem::temp_directory_path() / ("zk_scores_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string report = (dir / "report.json").string();
    ASSERT_EQ(run("--headless --autoplay " + mode + " --games 1 --seed 3 --data-dir " + dir.string() + " --report " + report), 0);
    std::ifstream in(report);
    const auto game = nlohmann::json::parse(in, nullptr, false)["games"][0];
    int best = 0;
    for (const auto& player : game["players"]) {
      const int score = player["score"].get<int>();
      EXPECT_GT(score, 0);
      if (mode != "timetrial") {
        EXPECT_EQ(score, player["totals"][9].get<int>());
      }
      best = std::max(best, score);
    }
    EXPECT_EQ(game["players"].size(), mode == "timetrial" ? 1u : mode == "vscpu" ? 2u : 3u);
    EXPECT_EQ(game["score"].get<int>(), best);
    std::filesystem::remove_all(dir);
  }
}

// What the no-display demo shows in a terminal: the scorecard, frame by frame, and where the
// report went.
TEST(Autoplay, TheDemoPrintsItsScorecardAndWhereTheReportIs) {
  const auto dir = std::filesystem::temp_directory_path() / ("zk_demo_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string report = (dir / "report.json").string();
  const std::string bin = std::string(ZK_BINARY_DIR) + "/zirkalo";
  FILE* p = popen((bin + " --headless --autoplay tenpin --games 1 --seed 4 --data-dir " + dir.string() +
                   " --report " + report + " 2>&1").c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ASSERT_EQ(WEXITSTATUS(pclose(p)), 0) << out;
  std::ifstream in(report);
  const auto r = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(r.is_object());
  const auto& player = r["games"][0]["players"][0];
  EXPECT_NE(out.find("    1     2     3"), std::string::npos) << out;
  EXPECT_NE(out.find("  AUTO "), std::string::npos) << out;
  EXPECT_NE(out.find(std::string(" ").append(std::to_string(player["totals"][9].get<int>())).append("\n")), std::string::npos) << out;
  EXPECT_NE(out.find("the report is in " + report), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

TEST(Autoplay, AReportThatCannotBeWrittenFailsTheRun) {
  EXPECT_EQ(run("--headless --autoplay tenpin --games 1 --seed 4 --report /nonexistent/dir/report.json"), 1);
}

// A watched game in a real window (Xvfb where it is installed; else the offscreen driver, which
// falls back to headless) writes its report, and a normal run with no leaderboard server and
// software GL's missing vsync logs nothing that reads as a failure to a player at the terminal
// (twelve seconds take the menus past the leaderboard's first fetch).
TEST(Autoplay, AWatchedGameWritesItsReportAndLogsNoErrorLookingLine) {
  const auto dir = std::filesystem::temp_directory_path() / ("zk_watch_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string report = (dir / "report.json").string();
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
  const std::string bin = std::string(ZK_BINARY_DIR) + "/zirkalo";
  FILE* p = popen(((xvfb ? "xvfb-run -a " : "SDL_VIDEODRIVER=offscreen ") + bin +
                   " --autoplay tenpin --watch --seconds 12 --data-dir " + dir.string() + " --report " + report + " 2>&1")
                      .c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ASSERT_EQ(WEXITSTATUS(pclose(p)), 0) << out;
  std::ifstream in(report);
  const auto r = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(r.is_object()) << out;
  EXPECT_TRUE(r["games"].is_array());
  std::string lower = out;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"fail", "error", "unavailable"}) EXPECT_EQ(lower.find(word), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}
