// registerGameComponents: every component the game's scene files may name.
#include "Scripts/GameComponents.h"

#include "Scripts/BallScript.h"
#include "Scripts/ContactShadow.h"
#include "Scripts/DecorMotion.h"
#include "Scripts/DiffuseReflection.h"
#include "Scripts/FallTrigger.h"
#include "Scripts/MainScript.h"
#include "Scripts/ParticleOnPause.h"
#include "Scripts/ResourcesZKLE.h"
#include "Scripts/SetTextFromVariable.h"
#include "Scripts/TermScript.h"
#include "Scripts/TooltipScript.h"
#include "Scripts/UIAnimator.h"
#include "Scripts/UIBlinkingText.h"
#include "Scripts/UIDecorMotion.h"
#include "Scripts/UIGradient.h"
#include "Scripts/UITabAnimate.h"
#include "Scripts/UIToggleOnEnabled.h"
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

// Ties text names to component types, so that scene data can ask for a component by name. It has
// to run before a scene using these names is loaded. Each entry pairs one type with one string,
// and the last call exposes a controller field to text labels.
void registerGameComponents() {
  using eng::ComponentRegistry;
  // The string is what scene files spell out, so renaming a class leaves scenes working as long as
  // its string stays the same.
  ComponentRegistry::add<MainScript>("MainScript");
  // The two alley types are registered without their namespace, so scenes write the plain name.
  ComponentRegistry::add<alley::AlleyPhysics>("AlleyPhysics");
  ComponentRegistry::add<alley::PinCollider>("PinCollider");
  // MirrorCameraLink has no entry here because DiffuseReflection adds it from code to the cameras
  // it makes.
  ComponentRegistry::add<DiffuseReflection>("DiffuseReflection");
  // BallScript and FallTrigger look for the controller in their Start, so their place in this list
  // does not matter to them.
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
  // Only the concrete motions are listed; their base LocalOffsetMotion has pure virtual methods
  // and cannot be created.
  ComponentRegistry::add<BobAnimObjects>("BobAnimObjects");
  ComponentRegistry::add<PingPongAnimObjects>("PingPongAnimObjects");
  ComponentRegistry::add<RotateObject>("RotateObject");
  ComponentRegistry::add<UIAnimForObjects>("UIAnimForObjects");
  ComponentRegistry::add<UIBobAnim>("UIBobAnim");
  ComponentRegistry::add<UIPingPongAnim>("UIPingPongAnim");
  // Works together with the Expose call at the end, which ties the names "MainScript" and
  // "curPlayerName" to a member pointer. A renamed field must be changed there too.
  ComponentRegistry::add<SetTextFromVariable>("SetTextFromVariable");
  ComponentRegistry::add<UIGradient>("UIGradient");
  ComponentRegistry::add<FPS>("FPS");
  ComponentRegistry::add<NewGamePromo>("NewGamePromo");
  // The fields labels may show by name.
  SetTextFromVariable::Expose<MainScript>("MainScript", "curPlayerName", &MainScript::curPlayerName);
}
