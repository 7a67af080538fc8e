// Shipped text resources, looked up by plain name.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/TextResources.h"

using eng::TextResources;

// Loads resources by bare name, without folder or extension; failures give an empty result and a
// log line.
TEST(TextResources, BuildInfoShipsWithTheVersion) {
  const auto text = TextResources::load("OVBuildInfo");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("1.88"), std::string::npos);
}

TEST(TextResources, MissingOrPathLikeNamesGiveNothingAndALogLine) {
  // An unknown name, a path to a resource that does exist, and an empty name.
  for (const char* name : {"NoSuchResource", "../text/OVBuildInfo", ""}) {
    eng::LogCapture log;
    EXPECT_FALSE(TextResources::load(name)) << name;
    EXPECT_FALSE(log.text().empty()) << name;
  }
}
