// UIBlinkingText: a label that pulses between half and full opacity twice a second, in real
// time, through its fade group (the computer's "THINKING..." line).
#pragma once
#include "engine/scene/Component.h"

namespace eng {
class CanvasGroup;
}

class UIBlinkingText : public eng::Component {
  ZK_COMPONENT(UIBlinkingText)
 public:
  void Awake() override;
  void Update() override;

  // The alpha at this real time: 0.5 on the whole and half seconds, 1 between them.
  static float AlphaAt(double realTime);

 private:
  eng::CanvasGroup* group_ = nullptr;
};
