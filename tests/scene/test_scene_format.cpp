// The scene-file layout tool: short arrays and objects on one line, long ones a member a line,
// every scalar's text kept, bad input refused; on every shipped scene file it keeps the value
// and a second run changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"
#include "tools/scene-format/SceneFormat.h"

namespace {

std::string laidOut(const std::string& text) {
  std::string error;
  const auto out = scene_format::format(text, error);
  EXPECT_TRUE(out) << error;
  return out.value_or("");
}

TEST(SceneFormat, ShortOnOneLineLongOneMemberALineScalarsAsWritten) {
  EXPECT_EQ(laidOut("{\n \"pos\": [\n  0,\n  -30.50\n ],\n \"rot\":[1e-5,150.0, -0]}"),
            "{\"pos\": [0, -30.50], \"rot\": [1e-5, 150.0, -0]}\n");
  EXPECT_EQ(laidOut(" [ ] "), "[]\n");
  EXPECT_EQ(laidOut("{\"s\": \"a \\\"b\\\" \\u00e9\", \"e\": {}, \"t\": [true, false, null]}"),
            "{\"s\": \"a \\\"b\\\" \\u00e9\", \"e\": {}, \"t\": [true, false, null]}\n");
  const std::string name(60, 'x');
  EXPECT_EQ(laidOut("{\"a\": \"" + name + "\", \"b\": [\"" + name + "\", 1]}"),
            "{\n  \"a\": \"" + name + "\",\n  \"b\": [\"" + name + "\", 1]\n}\n")
      << "what fits within the width after its indent and key stays on its line";
}

TEST(SceneFormat, RefusesWhatIsNotJson) {
  for (const char* bad : {"", "{", "{\"a\" 1}", "[1, 2,]", "[01]", "[1.]", "\"tab\there\"", "[\"\\x\"]", "nul",
                          "{} {}", "{1: 2}"}) {
    std::string error;
    EXPECT_FALSE(scene_format::format(bad, error)) << bad;
    EXPECT_NE(error.find("offset"), std::string::npos) << bad;
  }
}

TEST(SceneFormat, EverySceneFileKeepsItsValueAndIsLaidOutOnce) {
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(ZK_SOURCE_DIR) + "/assets/scenes")) {
    if (e.path().extension() != ".json") continue;
    ++files;
    const std::string text = eng::readFile(e.path().string()).value_or("");
    const std::string once = laidOut(text);
    EXPECT_EQ(nlohmann::json::parse(once), nlohmann::json::parse(text)) << e.path();
    EXPECT_EQ(laidOut(once), once) << e.path();
  }
  EXPECT_GT(files, 20);
}

}  // namespace
