// RatePrompt: what the About panel's rating prompt (MainScriptAbout.cpp) keeps between frames.
#pragma once

struct RatePrompt {
  bool alreadyAskedToRate = false;  // the prompt was shown since launch
};
