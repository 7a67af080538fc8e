// The command line: good flags are taken, a bad one is refused with a reason (exit 2).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {
// Builds an argv with the program name in front, so {"--seed", "7"} is passed as three arguments.
// The pointers are taken only after the insert, because inserting moves the strings, and they stay
// valid until the function returns.
bool parse(std::vector<std::string> args, zk::Options& o, std::string& err) {
  args.insert(args.begin(), "zirkalo");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return zk::parseOptions(static_cast<int>(argv.size()), argv.data(), o, err);
}
}  // namespace

TEST(Options, GoodFlags) {
  zk::Options o;
  std::string err;
  // An assertion, so that a failed parse never reaches the dereferences of seconds and seed below.
  ASSERT_TRUE(parse({"--headless", "--seconds", "12.5", "--seed", "7", "--data-dir", "/tmp/x", "--no-ads", "--msaa", "4"}, o,
                    err))
      << err;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.noAds);
  EXPECT_DOUBLE_EQ(*o.seconds, 12.5);
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.msaa, 4);
}

TEST(Options, BadFlagsAreRefusedWithAReason) {
  const std::vector<std::vector<std::string>> bad{
      {"--bogus"}, {"--seconds"}, {"--seconds", "soon"}, {"--seconds", "-1"}, {"--seconds", "inf"},
      {"--seconds", "infinity"}, {"--seconds", "nan"}, {"--at", "inf"}, {"--seed", "1.5"}, {"--data-dir"},
      // An empty data folder would quietly be the player's real one.
      {"--data-dir", ""}, {"--report", ""}, {"--screenshot", ""}, {"--dump-audio", ""}, {"--watch"}, {"--msaa", "0"}, {"--msaa", "16"}, {"--msaa", "x4"}};
  for (const auto& args : bad) {
    zk::Options o;
    // Fresh for each case, so a reason left by the one before can't pass for this one.
    std::string err;
    EXPECT_FALSE(parse(args, o, err)) << args[0];
    EXPECT_FALSE(err.empty());
  }
}

TEST(Options, TheBinaryExitsWithStatusTwoOnABadFlag) {
  const std::string bin = std::string(ZK_BINARY_DIR) + "/zirkalo";
  // The shell reports 127 when it can't find the binary, so a missing build fails both checks.
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " --no-such-flag 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((bin + " --version >/dev/null").c_str())), 0);
}
