// registerGameComponents: every component the game's scene files may name.
#include "Scripts/game/GameComponents.h"

#include "Scripts/game/BallScript.h"
#include "Scripts/play/ContactShadow.h"
#include "Scripts/decor/DecorMotion.h"
#include "Scripts/play/DiffuseReflection.h"
#include "Scripts/game/FallTrigger.h"
#include "Scripts/game/MainScript.h"
#include "Scripts/decor/ParticleOnPause.h"
#include "Scripts/game/ResourcesZKLE.h"
#include "Scripts/decor/SetTextFromVariable.h"
#include "Scripts/play/TermScript.h"
#include "Scripts/screens/TooltipScript.h"
#include "Scripts/decor/UIAnimator.h"
#include "Scripts/decor/UIBlinkingText.h"
#include "Scripts/decor/UIDecorMotion.h"
#include "Scripts/decor/UIGradient.h"
#include "Scripts/decor/UITabAnimate.h"
#include "Scripts/decor/UIToggleOnEnabled.h"
#include "Scripts/_Common/AdMobScript.h"
#include "Scripts/_Common/FPS.h"
#include "Scripts/_Common/HighScoresScript.h"
#include "Scripts/_Common/HouseAds.h"
#include "Scripts/_Common/KeyboardScript.h"
#include "Scripts/_Common/Logo.h"
#include "Scripts/_Common/NewGamePromo.h"
#include "alley/AlleyPhysics.h"
#include "alley/PinCollider.h"
#include "engine/scene/ComponentRegistry.h"

// Ties the type names used in scene files to the C++ classes they stand for, then makes one
// MainScript field readable by labels. The strings are what scene files refer to, so renaming a
// class leaves scenes working only while its string stays the same, and changing a string means
// changing the scenes too. A new component needs its header above and a line here, and the
// function has to run before a scene that names these components is loaded.
void registerGameComponents() {
  using eng::ComponentRegistry;
  ComponentRegistry::add<MainScript>("MainScript");
  // The scene name leaves out the C++ namespace, here and for PinCollider.
  ComponentRegistry::add<alley::AlleyPhysics>("AlleyPhysics");
  ComponentRegistry::add<alley::PinCollider>("PinCollider");
  ComponentRegistry::add<DiffuseReflection>("DiffuseReflection");
  ComponentRegistry::add<BallScript>("BallScript");
  ComponentRegistry::add<FallTrigger>("FallTrigger");
  ComponentRegistry::add<ContactShadow>("ContactShadow");
  ComponentRegistry::add<ResourcesZKLE>("ResourcesZKLE");
  ComponentRegistry::add<TooltipScript>("TooltipScript");
  ComponentRegistry::add<TermScript>("TermScript");
  ComponentRegistry::add<KeyboardScript>("KeyboardScript");
  ComponentRegistry::add<UIAnimator>("UIAnimator");
  ComponentRegistry::add<ParticleOnPause>("ParticleOnPause");
  ComponentRegistry::add<UIBlinkingText>("UIBlinkingText");
  ComponentRegistry::add<UITabAnimate>("UITabAnimate");
  ComponentRegistry::add<UIToggleOnEnabled>("UIToggleOnEnabled");
  ComponentRegistry::add<Logo>("Logo");
  ComponentRegistry::add<AdMobScript>("AdMobScript");
  ComponentRegistry::add<HouseAds>("HouseAds");
  ComponentRegistry::add<HighScoresScript>("HighScoresScript");
  ComponentRegistry::add<BobAnimObjects>("BobAnimObjects");
  ComponentRegistry::add<PingPongAnimObjects>("PingPongAnimObjects");
  ComponentRegistry::add<RotateObject>("RotateObject");
  // This and the next two classes share one header, UIDecorMotion.h, but each still needs its own
  // name here.
  ComponentRegistry::add<UIAnimForObjects>("UIAnimForObjects");
  ComponentRegistry::add<UIBobAnim>("UIBobAnim");
  ComponentRegistry::add<UIPingPongAnim>("UIPingPongAnim");
  // Registering the label is not enough for it to show a field: the field needs an Expose call
  // like the one at the end of this function. The reader made there casts the component to the
  // given class without a check, so the type name passed to Expose must be the one that class is
  // registered under.
  ComponentRegistry::add<SetTextFromVariable>("SetTextFromVariable");
  ComponentRegistry::add<UIGradient>("UIGradient");
  ComponentRegistry::add<FPS>("FPS");
  ComponentRegistry::add<NewGamePromo>("NewGamePromo");
  // The fields labels may show by name.
  SetTextFromVariable::Expose<MainScript>("MainScript", "curPlayerName", &MainScript::curPlayerName);
}
