// MainScript settings screen: the throw and sound groups behind their tabs, the controls that
// write the save record, and the music's first fade-in.
#include "Scripts/game/MainScript.h"
#include "Scripts/screens/TooltipScript.h"
#include "Scripts/_Common/ExtensionMethods.h"
#include "Scripts/_Common/SceneLookup.h"
#include "Scripts/game/Config.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace eng;
using lookup::found;
using lookup::onClick;

namespace {
const std::string kGroups = "Canvas/A/Settings/Box/Groups/";
// The same index serves a group and its tab, so groupPath(1) and tabPath(1) must name a matching
// pair in the scene.
std::string groupPath(int i) { return kGroups + "Group" + std::to_string(i); }
std::string tabPath(int i) { return kGroups + "TabGroup/TabBtn" + std::to_string(i); }

// Returns null both for a missing object and for an object without the component, so callers test
// the pointer. Only the second case is logged here.
template <class T>
T* componentAt(const std::string& path) {
  GameObject* g = found(path);
  T* c = g ? g->GetComponent<T>() : nullptr;
  if (g && !c) OVUtils::DebugLog("The settings control " + path + " lacks its component", LogType::Error);
  return c;
}
}  // namespace

// Listeners go on first, then the saved values are applied, then the cached pointers are filled,
// and last come the calls that use those pointers. Moving SetSpinToggleOption or
// SwitchSettingsGroup up would make them skip controls that had not been found yet.
void MainScript::SettingsInit() {
  const std::string throwGroup = groupPath(0) + "/", soundGroup = groupPath(1) + "/";
  auto* sound = componentAt<Toggle>(soundGroup + "SoundEnabled");
  auto* cheers = componentAt<Toggle>(soundGroup + "SoundCheersEnabled");
  auto* music = componentAt<Slider>(soundGroup + "MusicSlider");
  if (sound) sound->onValueChanged.addListener([this](bool v) { OnSoundEnabledToggle(v); });
  if (cheers) cheers->onValueChanged.addListener([this](bool v) { OnSoundCheersEnabledToggle(v); });
  if (music) music->onValueChanged.addListener([this](float v) { OnMusicSliderValueChange(v); });
  // The spin pair answers clicks rather than value changes: a click on the toggle already on
  // would otherwise switch it off and leave neither on.
  for (int i = 1; i <= 2; ++i) {
    // SpinToggle1 stands for spinAfterThrow true and SpinToggle2 for false. The flag is captured
    // by value, so each handler keeps its own choice.
    const bool afterThrow = i == 1;
    ExtensionMethods::AddEventTrigger(found(throwGroup + "SpinToggle" + std::to_string(i)),
                                      PointerEventType::PointerClick,
                                      [this, afterThrow](PointerEventData&) { SetSpinToggleOption(afterThrow); });
    const std::string tipBtn = throwGroup + "SpinTooltipBtn" + std::to_string(i);
    auto* tooltip = componentAt<TooltipScript>(tipBtn + "/Tooltip");
    // The tooltip is looked up once and its pointer kept in the handler, which tests for null
    // because the component may be missing.
    onClick(tipBtn, [tooltip] {
      if (tooltip) tooltip->Show();
    });
  }
  for (int i = 0; i < T_SETTINGS_GROUPS; ++i) onClick(tabPath(i), [this, i] { SwitchSettingsGroup(i); });
  onClick("Canvas/A/Settings/BackBtn", [this] { BackButtonFunctions(); });
  onClick(throwGroup + "LaneBtn", [this] { OnLaneBtn(); });
  ShowLaneChoice();

  // Through the notifying setters, so each control's own look follows the saved value.
  if (sound) sound->setIsOn(saveData.soundEnabled);
  if (cheers) cheers->setIsOn(saveData.soundCheersEnabled);
  // This has to come before the music fade is started below. The setter can reach
  // OnMusicSliderValueChange, which would stop a fade already running.
  if (music) music->setValue(saveData.musicVolVal);

  spinToggleComponent1 = componentAt<Toggle>(throwGroup + "SpinToggle1");
  spinToggleComponent2 = componentAt<Toggle>(throwGroup + "SpinToggle2");
  if (GameObject* arrow = found(tabPath(0) + "/SelectedArrow")) settingsSelectedTabArrowTrans = &arrow->transform();
  for (int i = 0; i < T_SETTINGS_GROUPS; ++i) {
    settingsGroupsArray[idx(i)] = found(groupPath(i));
    GameObject* tab = found(tabPath(i));
    // A missing tab is stored as null, and SwitchSettingsGroup then leaves the arrow where it is.
    settingsTabBtnsTransArray[idx(i)] = tab ? &tab->transform() : nullptr;
  }

  SetSpinToggleOption(saveData.spinAfterThrow);
  settingsMusicFadeTask = StartCoroutine(MusicFadeIn(saveData.musicVolVal));
  // Applies the current group's index to the scene, so that one group is active and the others are
  // hidden from the start.
  SwitchSettingsGroup(curSettingsGroup);
}

void MainScript::GoToSettings() { SwitchScreen(Parda::Settings); }

// Changes only the record in memory; BackButtonFunctions saves it when the player leaves the
// settings screen.
void MainScript::OnSoundEnabledToggle(bool val) { saveData.soundEnabled = val; }

void MainScript::OnSoundCheersEnabledToggle(bool val) { saveData.soundCheersEnabled = val; }

// Moving the slider takes over from the opening fade. The fade is stopped and marked done, so it
// cannot go on changing the volume against the player's choice.
void MainScript::OnMusicSliderValueChange(float val) {
  saveData.musicVolVal = val;
  if (settingsMusicFadeTask) {
    StopCoroutine(settingsMusicFadeTask);
    musicFadeInDone = true;
  }
  SetMusicVol(MUSIC_VOL_MULTIPLIER_MENU);
}

// Flips between the two lanes: Real becomes Classic, and any other value becomes Real.
void MainScript::OnLaneBtn() {
  const alley::LaneKind next =
      alley::chosenLane() == alley::LaneKind::Real ? alley::LaneKind::Classic : alley::LaneKind::Real;
  // The choice is applied before ShowLaneChoice runs, because the label is built from chosenLane.
  // Unlike the toggles, the lane is kept in Prefs under its name and saved at once, without
  // waiting for the screen to close.
  alley::chooseLane(next);
  Prefs::setString(Config::LANE_PREF, alley::laneName(next));
  Prefs::save();
  ShowLaneChoice();
}

// The label is looked up on every call, so this works during SettingsInit before any pointer has
// been cached.
void MainScript::ShowLaneChoice() {
  auto* text = componentAt<Text>(groupPath(0) + "/LaneBtn/Text");
  if (text) text->text = alley::chosenLane() == alley::LaneKind::Real ? "LANE: REAL" : "LANE: CLASSIC";
}

// Keeps the two toggles opposite: true turns the first on and the second off, and false does the
// reverse. The handlers hang on clicks, not value changes, so setting the toggles here does not
// call back into this method. Clicking the toggle already on simply sets the same pair again.
void MainScript::SetSpinToggleOption(bool val) {
  saveData.spinAfterThrow = val;
  if (spinToggleComponent1) spinToggleComponent1->setIsOn(val);
  if (spinToggleComponent2) spinToggleComponent2->setIsOn(!val);
}

void MainScript::SwitchSettingsGroup(int val) {
  // A bad index is refused before anything changes, so curSettingsGroup stays valid for the array
  // lookups and for SettingsGroupNextPrev.
  if (val < 0 || val >= T_SETTINGS_GROUPS) {
    OVUtils::DebugLog("No settings group " + std::to_string(val), LogType::Error);
    return;
  }
  curSettingsGroup = val;
  for (int i = 0; i < T_SETTINGS_GROUPS; ++i) lookup::setActive(settingsGroupsArray[idx(i)], i == val);
  Transform* arrow = settingsSelectedTabArrowTrans;
  Transform* tab = settingsTabBtnsTransArray[idx(val)];
  // The group has already been switched by this point, so a missing arrow or tab costs only the
  // marker.
  if (!arrow || !tab) return;
  // First among the tab's children, so the label is drawn over it; toggled off and on to
  // replay its grow-in.
  arrow->setParent(tab, false);
  arrow->setSiblingIndex(0);
  arrow->gameObject()->SetActive(false);
  arrow->gameObject()->SetActive(true);
}

void MainScript::SettingsGroupNextPrev(int val) {
  const int next = curSettingsGroup + val;
  // Steps past either end wrap round: -1 from group 0 gives the last group, and +1 from the last
  // gives group 0. Larger steps are not carried over, so -2 from group 0 also lands on the last
  // group.
  SwitchSettingsGroup(next < 0 ? T_SETTINGS_GROUPS - 1 : next >= T_SETTINGS_GROUPS ? 0 : next);
}
