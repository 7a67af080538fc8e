// The bindings file beside the save: what it may say, what is refused whole, and a rebound
// key at work in the game.
#include <fstream>

#include "Scripts/screens/Bindings.h"
#include "engine/simulation/Rigidbody.h"
#include "tests/gamepad/PadFixture.h"

using eng::Key;

// FromJson returns nothing on success and the reason as text on refusal.
TEST(Bindings, AFileRebindsTheActionsItNamesAndRefusesWhatItCannotRead) {
  Bindings b;
  EXPECT_EQ(b.FromJson(R"({"aim_left": ["J", "PadX", "J"], "throw": ["K"]})"), std::nullopt);
  // The repeated J is dropped and the order of first mention is kept.
  EXPECT_EQ(b.keys(PadAction::AimLeft), (std::vector<Key>{Key::J, Key::PadX}));
  EXPECT_EQ(b.keys(PadAction::Throw), std::vector<Key>{Key::K});
  EXPECT_EQ(b.keys(PadAction::Back), Bindings().keys(PadAction::Back));  // left out: the default
  // Taken after a successful load, so the comparison in the loop shows that a refusal keeps the
  // bindings already in force instead of falling back to the defaults.
  const std::string before = b.ToJson();
  const struct {
    const char* text;
    const char* why;
  } refused[] = {
      {"[]", "not a JSON object"},
      {"{\"throw\": [\"Space\"", "not a JSON object"},
      {R"({"jump": ["Space"]})", "no action"},
      {R"({"throw": []})", "1 to 8"},
      {R"({"throw": "Space"})", "1 to 8"},
      {R"({"throw": ["A","B","C","D","E","F","G","H","I"]})", "1 to 8"},
      {R"({"throw": ["Spacebar"]})", "no such thing"},
      {R"({"throw": [3]})", "no such thing"},
      {R"({"back": ["Escape"]})", "Escape"},
  };
  for (const auto& r : refused) {
    const auto why = b.FromJson(r.text);
    ASSERT_TRUE(why.has_value()) << r.text;
    EXPECT_NE(why->find(r.why), std::string::npos) << r.text << ": " << *why;
    EXPECT_EQ(b.ToJson(), before) << r.text;
  }
  EXPECT_TRUE(b.FromJson(std::string(Bindings::kMaxFileBytes + 1, ' ')).has_value());
  // What it writes it reads back the same.
  Bindings again;
  // The second object starts from the defaults, so it can match only if the text carries the
  // changed bindings.
  EXPECT_EQ(again.FromJson(before), std::nullopt);
  EXPECT_EQ(again.ToJson(), before);
}

TEST_F(PadTest, AReboundKeyAimsTheBallAndABadFileIsKeptAsItIs) {
  std::filesystem::create_directories(dataDir);
  // Written before toLane starts the game. The temporary stream closes at the end of the
  // statement, so the text is in the file by then.
  std::ofstream(dataDir / Bindings::kFileName) << R"({"aim_left": ["J"]})";
  MainScript* m = toLane();
  const float x0 = m->ball.ballRigidbody->position().x;
  frame({key(SDL_KEYDOWN, SDLK_j)});
  frames(20);
  frame({key(SDL_KEYUP, SDLK_j)});
  EXPECT_LT(m->ball.ballRigidbody->position().x, x0 - 0.5f);
  // The left arrow no longer aims.
  const float x1 = m->ball.ballRigidbody->position().x;
  frame({key(SDL_KEYDOWN, SDLK_LEFT)});
  frames(20);
  frame({key(SDL_KEYUP, SDLK_LEFT)});
  // Naming an action replaces its default keys and does not add to them.
  EXPECT_FLOAT_EQ(m->ball.ballRigidbody->position().x, x1);
  // The game is shut down so that the next start reads the file afresh.
  zk::shutdownGame();

  const std::string bad = R"({"aim_left": ["Jay"]})";
  std::ofstream(dataDir / Bindings::kFileName) << bad;
  m = startToMenu();
  EXPECT_EQ(m->padControls.bindings.keys(PadAction::AimLeft), Bindings().keys(PadAction::AimLeft));
  std::ifstream in(dataDir / Bindings::kFileName);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bad);
}
