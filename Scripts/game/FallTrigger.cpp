// FallTrigger: a "pinTag" collider leaving the pin deck volume reports its pin number.
#include "Scripts/game/FallTrigger.h"

#include <charconv>

#include "Scripts/game/MainScript.h"
#include "engine/core/Log.h"
#include "alley/AlleyBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/simulation/Collider.h"

// Turns a pin's exit from the deck volume into a call on the game controller. Start looks the
// controller up by object name; the exit handler ignores everything until that has succeeded.
void FallTrigger::Start() {
  if (eng::GameObject* g = eng::GameObject::Find(MainScript::MSN)) mainScriptComp = g->GetComponent<MainScript>();
  if (!mainScriptComp) eng::log::error("OV Error: the pin deck found no game controller");
}

void FallTrigger::OnTriggerExit(eng::Collider* other) {
  eng::GameObject* g = other ? other->gameObject() : nullptr;
  if (!mainScriptComp || !g || !g->CompareTag(alley::kPinTag)) return;
  // A pin's object name is its number.
  int pin = -1;
  const auto [end, err] = std::from_chars(g->name.data(), g->name.data() + g->name.size(), pin);
  // The whole name must be a number: "7" passes, while "7b" stops before its end and is refused.
  // Pins count from 0, so TOTAL_PINS itself is out of range.
  if (err != std::errc() || end != g->name.data() + g->name.size() || pin < 0 || pin >= MainScript::TOTAL_PINS) {
    eng::log::error("OV Error: a pin named \"" + g->name + "\" left the deck");
    return;
  }
  mainScriptComp->FallTriggerOnExit(pin);
}
