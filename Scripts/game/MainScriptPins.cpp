// MainScript pins: finding the alley's objects, counting fallen pins, the ball's first pin
// contact and the pocket boost, the end of the lane, fresh racks and sweeping fallen pins.
#include <string>

#include "Scripts/game/MainScript.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "alley/AlleyBuilder.h"
#include "alley/PocketBoost.h"
#include "alley/Rack.h"
#include "engine/scene/GameObject.h"
#include "alley/AlleyPhysics.h"
#include "engine/simulation/Collider.h"
#include "engine/simulation/Rigidbody.h"

using namespace eng;

namespace {
// Builds the rack from a template pin and follows it through each throw. Pins leaving their
// trigger are marked in fallenArray and added to totalFallenPins, two records that must change
// together. The ball reaching the end starts a delayed ResetBallInv, which books the throw and
// then has the pins either set up afresh or swept of the fallen ones. The scene lookup must come
// first, since it fills the pin arrays and the tuning that the other steps use.
GameObject* findOrLog(const std::string& path) {
  GameObject* g = GameObject::Find(path);
  if (!g) log::error("OV Error: the scene has no \"" + path + "\"");
  return g;
}
Transform* transformOf(const std::string& path) {
  GameObject* g = findOrLog(path);
  return g ? &g->transform() : nullptr;
}
}  // namespace

void MainScript::FindGameObjects() {
  FindBall();
  levelParentObj = findOrLog("levelParent");
  touchTrailObjTransform = transformOf("TouchTrail");
  if (GameObject* collisions = findOrLog("Collisions"))
    if (auto* physics = collisions->GetComponent<alley::AlleyPhysics>()) {
      // Points into the AlleyPhysics component and owns nothing, so the component must outlive its
      // use here. The boost time and out drop below are copies instead, and ApplyChosenLane has to
      // refresh them.
      alleyTuning = &physics->tuning;
      // Needs alleyTuning set first, because RealLane reads it to decide whether there is any oil.
      ResetLaneOil();
      pocketBoostSeconds = physics->tuning.pocketBoost.forceSeconds;
      pinOutDrop = physics->tuning.pins.outDrop;
      throwWatchdog = alley::ThrowWatchdog(alley::watchdogRulesFor(physics->tuning));
    }

  pins.pinPrefab = findOrLog("PinPrefab");
  pins.pinsParentTrans = transformOf("PinsParent");
  for (int i = 0; i < TOTAL_PINS; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const std::string n = std::to_string(i);
    if (Transform* spot = transformOf("PinPositions/" + n)) pins.pinStartPosArray[at] = spot->position();
    if (pins.pinPrefab && pins.pinsParentTrans) {
      GameObject* pin = GameObject::Instantiate(*pins.pinPrefab, pins.pinsParentTrans);
      pin->name = n;
      // The template waits inactive in the scene; its copies stand.
      pin->SetActive(true);
      pins.pinsObjArray[at] = pin;
      pins.pinsRigidbodyArray[at] = pin->GetComponent<Rigidbody>();
      if (Rigidbody* body = pins.pinsRigidbodyArray[at]) {
        body->setPosition(pins.pinStartPosArray[at]);
        body->Sleep();
      }
    }
    pins.uiPinsDisplayObjArray[at] = findOrLog("PinsDisplay/Front" + n);
  }
  FindPinShadows();
  if (pins.pinPrefab) pins.pinPrefab->SetActive(false);
  FindAudioSources();
}

void MainScript::ApplyChosenLane() {
  // StartNewGame calls this before it resets the ball and the oil, as both depend on the lane
  // kind. If the lane is already the chosen one, nothing is rebuilt.
  if (!alleyTuning || alleyTuning->laneKind == alley::chosenLane()) return;
  GameObject* collisions = GameObject::Find("Collisions");
  auto* physics = collisions ? collisions->GetComponent<alley::AlleyPhysics>() : nullptr;
  if (!physics) return;
  physics->applyLane({pins.pinsObjArray.begin(), pins.pinsObjArray.end()});
  pocketBoostSeconds = physics->tuning.pocketBoost.forceSeconds;
  pinOutDrop = physics->tuning.pins.outDrop;
}

void MainScript::FallTriggerOnExit(int p) {
  if (!levelLoadingDone || !bCheckPinFallTrigger() || p < 0 || p >= TOTAL_PINS) return;
  const auto at = static_cast<std::size_t>(p);
  // A pin that leaves its trigger again is not counted twice, so the total cannot pass TOTAL_PINS
  // here and the rack cheer plays once per rack.
  if (fallenArray[at] == 1) return;
  if (pins.uiPinsDisplayObjArray[at]) pins.uiPinsDisplayObjArray[at]->SetActive(false);
  fallenArray[at] = 1;
  ++totalFallenPins;
  PinDown();
  if (totalFallenPins == TOTAL_PINS) PlayRackCheer(curShot != 0);
}

void MainScript::OnBallCollisionEnter(const Collision& collision) {
  // PinHit is asked last, so touching the lane or anything else without the pin tag never reaches
  // it.
  if (!collision.gameObject || !collision.gameObject->CompareTag(alley::kPinTag) || !PinHit()) return;
  PlayPinImpact(totalFallenPins, curShot == 0);
  alley::SceneBodies bodies(BallBody(), pins.pinsRigidbodyArray);
  alley::pocketBoost(bodies, totalFallenPins, collision.selfPosition, pocketBoostSeconds);
}

void MainScript::OnBallTriggerEnter(Collider* c) {
  GameObject* g = c ? c->gameObject() : nullptr;
  if (!g) return;
  if (g->name == alley::kEndTriggerName && !ballReachedEnd()) BallReachedEnd();
  if (g->name == alley::kGutterTriggerName) {
    EnterGutter();
    ShowGutterShadow(true);
  }
}

// Also where a ball that stopped short ends its throw, so the card drops for it too.
void MainScript::BallReachedEnd() {
  // Both the end trigger and the watchdog in FixedUpdate can lead here. Going on twice for one
  // throw would ask for the booking twice.
  if (!ReachEnd()) return;
  if (gameMode == GAME_MODE::TEN_PIN) {
    ShowScorecardForThrow();
  }
  // Pins still toppling get 3.5 seconds to be counted before ResetBallInv reads the total.
  Invoke("ResetBallInv", 3.5, [this] { ResetBallInv(); });
  Invoke("GutterballSoundInvoke", 0.7, [this] { GutterballSoundInvoke(); });
}

void MainScript::GutterballSoundInvoke() {
  // Read when the 0.7 second delay ends, so the gutter state is the one at that moment, still
  // ahead of the booking.
  if (enteredGutterballTrigger()) PlayGutterCheer();
}

void MainScript::ResetPins() {
  if (gameMode == GAME_MODE::TEN_PIN) {
    // Scoring reads totalFallenPins and the current frame, so it must come before the count is
    // cleared below.
    CalculateFrameScores();
    // An open frame just completed: a strike or spare before it waiting for these balls and
    // the open frame itself are both scored.
    const bool inSheet = currentTurn >= 0 && currentTurn < PLAYERS && curFrame >= 0 && curFrame < FRAMES;
    if (inSheet && strikeSpareArray[static_cast<std::size_t>(currentTurn)][static_cast<std::size_t>(curFrame)] == MARK_OPEN)
      CalculateFrameScores();
    curShot = 0;
  }
  totalFallenPins = 0;
  fallenArray = {};
  alley::SceneBodies bodies(BallBody(), pins.pinsRigidbodyArray);
  alley::setRack(bodies, pins.pinStartPosArray);
  for (GameObject* marker : pins.uiPinsDisplayObjArray)
    if (marker) marker->SetActive(true);
  PinShadowReset();
}

// Clears fallen pins away between the balls of a frame. fallenArray and totalFallenPins are left
// alone, so 7 pins and then 3 add up to the full rack that DecideTerm takes for a spare. The mask
// has one bit per pin index: pins 0 and 3 down give 1 + 8 = 9.
void MainScript::SendPinsToOutPos() {
  alley::PinMask fallen = 0;
  for (int i = 0; i < TOTAL_PINS; ++i)
    if (fallenArray[static_cast<std::size_t>(i)] == 1) fallen |= static_cast<alley::PinMask>(1u << i);
  alley::SceneBodies bodies(BallBody(), pins.pinsRigidbodyArray);
  alley::sweepFallen(bodies, pins.pinStartPosArray, pinOutDrop, fallen);
  PinShadowReset();
}
