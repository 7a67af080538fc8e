// The real game headless with SDL's event queue open, for tests that push real SDL events and
// let the window loop's own poll read them.
#pragma once
#include <SDL.h>

#include "tests/gameplay_flow/FlowFixture.h"

class SdlEventsTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    FlowTest::TearDown();
  }
};
