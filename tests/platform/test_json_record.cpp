// Typed JSON reads that keep defaults, and float numbers that read back exactly.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/JsonRecord.h"

using namespace eng;

TEST(JsonRecord, FloatsAreWrittenShortAndReadBackExactly) {
  EXPECT_EQ(json::dump(json::number(0.75f)), "0.75");
  // The nearest float to 0.3 is 0.300000011920929 when widened to double, so writing it as a
  // double would print that long tail.
  EXPECT_EQ(json::dump(json::number(0.3f)), "0.3");
  EXPECT_EQ(json::dump(json::number(1.0f)), "1.0");
  // A fixed seed repeats the same numbers on each run, so a failure can be reproduced.
  Random::seed(3);
  for (int i = 0; i < 20000; ++i) {
    // Random bits rather than random values reach all sizes of float, down to the tiniest.
    std::uint32_t bits = static_cast<std::uint32_t>(Random::engine()());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(f)) continue;
    const auto back = json::parseObject("{\"v\":" + json::dump(json::number(f)) + "}");
    float read = -1.0f;
    ASSERT_TRUE(back && json::read(*back, "v", read));
    ASSERT_EQ(read, f) << json::dump(json::number(f));
  }
}

// Valid JSON of another kind is refused as well, and so is text after the closing brace; white
// space around the object is fine.
TEST(JsonRecord, OnlyObjectsParse) {
  for (const char* text : {"", "{", "[]", "42", "null", "\"s\"", "{\"a\":1}x"})
    EXPECT_FALSE(json::parseObject(text)) << text;
  EXPECT_TRUE(json::parseObject(" {\"a\" : [1, 2]}\n"));
}

TEST(JsonRecord, WrongTypesAndRangesKeepTheTarget) {
  const auto obj = *json::parseObject(
      R"({"big":4294967296,"neg":-2147483648,"f":1.5,"b":1,"s":7,"n":null,"huge":1e300})");
  int i = 5;
  // 4294967296 is 2^32, which cut down to 32 bits would read as 0.
  EXPECT_FALSE(json::read(obj, "big", i));
  EXPECT_FALSE(json::read(obj, "f", i));
  EXPECT_FALSE(json::read(obj, "missing", i));
  EXPECT_EQ(i, 5);
  EXPECT_TRUE(json::read(obj, "neg", i));
  // Written as a subtraction because 2147483648 alone doesn't fit an int.
  EXPECT_EQ(i, -2147483647 - 1);

  bool b = true;
  EXPECT_FALSE(json::read(obj, "b", b));
  std::string s = "keep";
  EXPECT_FALSE(json::read(obj, "s", s));
  EXPECT_FALSE(json::read(obj, "n", s));
  float f = 2.0f;
  // 1e300 is far beyond the largest float, about 3.4e38.
  EXPECT_FALSE(json::read(obj, "huge", f));
  EXPECT_TRUE(json::read(obj, "neg", f));  // an integer is a number too
  EXPECT_TRUE(b);
  EXPECT_EQ(s, "keep");
}

TEST(JsonRecord, ArraysArePaddedCutAndFilteredPerEntry) {
  const auto obj = *json::parseObject(R"({"short":[7],"long":[1,2,3,4,5],"mixed":[1,"x",3],"no":5})");
  // The nines show which entries a read left alone.
  std::array<int, 3> a{9, 9, 9};
  EXPECT_TRUE(json::read(obj, "short", a));
  EXPECT_EQ(a, (std::array<int, 3>{7, 9, 9}));
  EXPECT_TRUE(json::read(obj, "long", a));
  EXPECT_EQ(a, (std::array<int, 3>{1, 2, 3}));
  a = {9, 9, 9};
  EXPECT_TRUE(json::read(obj, "mixed", a));
  // The bad middle entry keeps its old value, and the 3 stays in its own place instead of moving
  // up.
  EXPECT_EQ(a, (std::array<int, 3>{1, 9, 3}));
  EXPECT_FALSE(json::read(obj, "no", a));
  EXPECT_EQ(a, (std::array<int, 3>{1, 9, 3}));
}
