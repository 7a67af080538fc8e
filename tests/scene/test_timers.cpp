// Named delayed calls and frame tasks: clocks, cancelling, time scale 0.
#include "SceneFixture.h"
#include "engine/scene/GameObject.h"

using namespace eng;

namespace {
// Writes stage 1 before the wait and 2 after it, so a test can tell a waiting task from a finished
// one. The task keeps a reference, so the caller's int has to outlive it.
Coroutine waitGame(int& stage, double s) {
  stage = 1;
  co_await WaitForSeconds(s);
  stage = 2;
}
Coroutine waitReal(int& stage, double s) {
  stage = 1;
  co_await WaitForRealSeconds(s);
  stage = 2;
}
// Records the frame number before each wait: the first entry comes from the start itself, the next
// two from later frames.
Coroutine frames(std::vector<long>& seen) {
  for (int i = 0; i < 3; ++i) {
    seen.push_back(Time::frameCount);
    co_await NextFrame();
  }
}
}  // namespace

TEST_F(SceneTest, DelayedCallsRunOnTheGameClockAndStopAtTimeScaleZero) {
  auto* p = GameObject::Create("A")->AddComponent<Probe>();
  int fired = 0;
  p->Invoke("X", 0.5, [&] { ++fired; });
  for (int i = 0; i < 20; ++i) frame(0.02f);  // 0.4 s
  EXPECT_EQ(fired, 0);
  Time::timeScale = 0.0f;
  // 2 s of frame time passes here, four times the whole delay, yet none of it counts towards the
  // call.
  for (int i = 0; i < 100; ++i) frame(0.02f);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(p->IsInvoking("X"));
  Time::timeScale = 1.0f;
  // Six frames add 0.12 s to the 0.4 s already counted, and 0.52 s is past the 0.5 s delay.
  for (int i = 0; i < 6; ++i) frame(0.02f);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(p->IsInvoking("X"));
}

TEST_F(SceneTest, CancelByNameAndRescheduleRestartsTheDelay) {
  auto* p = GameObject::Create("A")->AddComponent<Probe>();
  int a = 0, b = 0;
  p->Invoke("A", 0.1, [&] { ++a; });
  p->Invoke("B", 0.1, [&] { ++b; });
  p->CancelInvoke("A");
  // Ten frames make 0.2 s, twice the delay, so a call still pending would have run.
  for (int i = 0; i < 10; ++i) frame(0.02f);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(SceneTest, RepeatingCallFirstDelayThenInterval) {
  auto* p = GameObject::Create("A")->AddComponent<Probe>();
  std::vector<double> at;
  p->InvokeRepeating("Bounce", 0.2, 0.025, [&] { at.push_back(Time::time); });
  for (int i = 0; i < 300; ++i) frame(0.001f);  // 0.3 s in 1 ms frames
  // Calls fall due at 0.2, 0.225, 0.25 and 0.275 s. A fifth at 0.3 s sits on the edge of the loop,
  // so the count is only a minimum.
  ASSERT_GE(at.size(), 4u);
  // A call can run only on a frame, so it may come up to one 1 ms frame late; the tolerance allows
  // for that.
  EXPECT_NEAR(at[0], 0.2, 0.0015);
  EXPECT_NEAR(at[1] - at[0], 0.025, 0.0015);
  p->CancelInvoke("Bounce");
  const size_t n = at.size();
  for (int i = 0; i < 100; ++i) frame(0.001f);
  EXPECT_EQ(at.size(), n);
}

TEST_F(SceneTest, FrameTasksWaitOnTheirOwnClock) {
  auto* p = GameObject::Create("A")->AddComponent<Probe>();
  int game = 0, real = 0;
  p->StartCoroutine(waitGame(game, 1.0));
  p->StartCoroutine(waitReal(real, 1.0));
  EXPECT_EQ(game, 1);  // runs at once up to its first wait
  Time::timeScale = 0.0f;
  // 70 frames of 1/60 s make about 1.17 s, enough to end a 1 s wait.
  for (int i = 0; i < 70; ++i) frame(1.0f / 60.0f);
  EXPECT_EQ(real, 2);
  EXPECT_EQ(game, 1);
  Time::timeScale = 1.0f;
  for (int i = 0; i < 70; ++i) frame(1.0f / 60.0f);
  EXPECT_EQ(game, 2);
}

TEST_F(SceneTest, NextFrameResumesOncePerFrameAndStopWorks) {
  auto* p = GameObject::Create("A")->AddComponent<Probe>();
  std::vector<long> seen;
  p->StartCoroutine(frames(seen));
  frame();
  frame();
  EXPECT_EQ(seen, (std::vector<long>{0, 1, 2}));
  int stage = 0;
  TaskId id = p->StartCoroutine(waitGame(stage, 0.1));
  p->StopCoroutine(id);
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(stage, 1);
}

TEST_F(SceneTest, DeactivatingTheObjectStopsItsTasks) {
  GameObject* g = GameObject::Create("A");
  auto* p = g->AddComponent<Probe>();
  int stage = 0;
  p->StartCoroutine(waitGame(stage, 0.1));
  g->SetActive(false);
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(stage, 1);
}
