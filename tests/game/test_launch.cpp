// Launches of the game binary in fresh data folders: every install its own player ID, seeded
// runs repeat byte for byte, and --seconds ends an autoplay run that would go on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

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
