// SaveSystem: loading with recovery and legacy import, saving, and the player-ID generator.
#include "Scripts/game/SaveSystem.h"

#include <algorithm>
#include <limits>

#include "Scripts/_Common/OVUtils.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Prefs.h"

namespace {

// Applies one function to every persisted member with its file key, in file order, so the
// writer and the reader can never disagree on names or order.
template <class Record, class Fn>
void forEachMember(Record& r, Fn&& fn) {
  fn("ovPlayerID", r.ovPlayerID);
  fn("playerNames", r.playerNames);
  fn("soundEnabled", r.soundEnabled);
  fn("soundCheersEnabled", r.soundCheersEnabled);
  fn("spinAfterThrow", r.spinAfterThrow);
  fn("musicVolVal", r.musicVolVal);
  fn("ballsUnlocked", r.ballsUnlocked);
  fn("selectedBall", r.selectedBall);
  fn("randomBall", r.randomBall);
  fn("timePlayed", r.timePlayed);
  fn("tpTotalStrikes", r.tpTotalStrikes);
  fn("tpTotalSpares", r.tpTotalSpares);
  fn("tpTotalThrows", r.tpTotalThrows);
  fn("tpGamesPlayed", r.tpGamesPlayed);
  fn("tpTotalScore", r.tpTotalScore);
  fn("tpBestScore", r.tpBestScore);
  fn("tpTotal300", r.tpTotal300);
  fn("ttBestScore", r.ttBestScore);
  fn("randomAlleyOn", r.randomAlleyOn);
  fn("selectedGround", r.selectedGround);
  fn("selectedMask", r.selectedMask);
  fn("lusCurLevel", r.lusCurLevel);
  fn("lusXpToLevelUp", r.lusXpToLevelUp);
  fn("lusXpForProgress", r.lusXpForProgress);
  fn("bShowHelp", r.bShowHelp);
}

eng::json::Object toJson(float v) { return eng::json::number(v); }
template <class T>
eng::json::Object toJson(const T& v) {
  return v;
}

// The first `limit` UTF-8 characters of `text`; a letter is never cut in half.
std::string firstCharacters(const std::string& text, int limit) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && ++count > limit) return text.substr(0, i);
  }
  return text;
}

// Older versions stored bools as ints; only 1 meant true.
bool legacyBool(const char* key, bool absent) {
  return eng::Prefs::getWholeNumber(key, absent ? 1 : 0) == 1;
}

}  // namespace

std::string SaveSystem::ToJson() const {
  eng::json::Object obj = eng::json::Object::object();
  forEachMember(*this, [&obj](const char* key, const auto& member) { obj[key] = toJson(member); });
  return eng::json::dump(obj);
}

// Members may come in any order; unknown ones are ignored; a missing member, one of the wrong
// JSON type, or an array entry of the wrong type keeps its current value; arrays shorter than
// the record's keep the remaining entries and longer ones are cut (see eng::json::read).
bool SaveSystem::FromJson(const std::string& text) {
  const auto obj = eng::json::parseObject(text);
  if (!obj) return false;
  forEachMember(*this, [&obj](const char* key, auto& member) { eng::json::read(*obj, key, member); });
  ClipNames();
  return true;
}

void SaveSystem::ClipNames() {
  for (auto& name : playerNames) name = firstCharacters(name, NAME_MAX_LENGTH);
}

void SaveSystem::Count(int& counter, int amount) {
  const long long sum = static_cast<long long>(counter) + amount;
  counter = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string SaveSystem::FilePath() const { return eng::DataFolder::path() + fileName; }

std::string SaveSystem::GeneratePlayerID() const {
  std::string id;
  const int n = static_cast<int>(characters.size());
  for (int i = 0; i < 10; ++i) id.push_back(characters[eng::Random::range(0, n)]);
  return id;
}

SaveSystem SaveSystem::Load() const {
  startupCounter = eng::Prefs::getInt("startupCounter", 0);
  Count(startupCounter);
  eng::Prefs::setInt("startupCounter", startupCounter);
  keepOffFile = false;

  const std::string path = FilePath();
  const eng::FileText file = eng::readFileWithin(path, eng::kMaxRecordFileBytes);
  const bool unopenable = file.fault == eng::ReadFault::Unreadable || file.fault == eng::ReadFault::NotRegular;
  if (unopenable) {
    // Nothing says the progress in it is gone: it stays as it is, and this launch leaves it be.
    OVUtils::DebugLog("Save file " + file.why + "; playing without saving, and the file is left as it is",
                      LogType::Error);
    keepOffFile = true;
  } else if (file.fault != eng::ReadFault::Missing && !(file.text && file.text->empty())) {
    // (A missing or empty file is no save at all: the fresh record below is all there is.)
    SaveSystem loaded;
    loaded.fileName = fileName;
    loaded.characters = characters;
    if (file.text && loaded.FromJson(*file.text)) {
      // The new ID reaches the file with the next save.
      if (loaded.ovPlayerID.empty()) loaded.ovPlayerID = GeneratePlayerID();
      return loaded;
    }
    OVUtils::DebugLog("Corrupt save file, creating new", LogType::Error);
    if (!file.text) OVUtils::DebugLog("Save file " + file.why, LogType::Error);
    // Creating new never destroys the old: a year of statistics may still be in there.
    if (const auto kept = eng::setAside(path)) {
      OVUtils::DebugLog("The unreadable save file is kept as " + *kept, LogType::Error);
    } else {
      OVUtils::DebugLog("The unreadable save file stays as it is and is not written over", LogType::Error);
      keepOffFile = true;
    }
  }

  SaveSystem fresh = *this;
  fresh.ImportLegacyPrefs();
  Save(fresh);
  return fresh;
}

bool SaveSystem::CanSave() { return !keepOffFile; }

void SaveSystem::Save(const SaveSystem& saveData) const {
  if (keepOffFile) {
    OVUtils::DebugLog("Save file write error, " + FilePath() + " could not be read and is not written over",
                      LogType::Error);
    return;
  }
  if (const auto err = eng::writeFileAtomically(FilePath(), saveData.ToJson()))
    OVUtils::DebugLog("Save file write error, " + *err, LogType::Error);
}

void SaveSystem::ImportLegacyPrefs() {
  using eng::Prefs;
  // The values for absent keys are this record's own (the defaults on a fresh record).
  const SaveSystem d = *this;
  ovPlayerID = GeneratePlayerID();
  for (int i = 0; i < 4; ++i)
    playerNames[i] = Prefs::getString("playerName" + std::to_string(i), d.playerNames[i]);
  soundEnabled = legacyBool("soundEnabled", d.soundEnabled);
  soundCheersEnabled = legacyBool("soundCheersEnabled", d.soundCheersEnabled);
  musicVolVal = Prefs::getNumber("musicVol", d.musicVolVal);
  spinAfterThrow = legacyBool("spinAfterThrow", d.spinAfterThrow);
  selectedBall[0] = Prefs::getWholeNumber("curSelectedBall0", d.selectedBall[0]);
  // The other players' defaults are drawn whether or not their key exists, in player order,
  // so one seed gives one record whatever the store holds.
  for (int i = 1; i < 4; ++i) {
    const int drawn = eng::Random::range(0, 8);
    selectedBall[i] = Prefs::getWholeNumber("curSelectedBall" + std::to_string(i), drawn);
  }
  for (int i = 0; i < 4; ++i)
    randomBall[i] = Prefs::getWholeNumber("randomBallEnabled" + std::to_string(i), d.randomBall[i]);
  // The second set of eight balls came later and was stored as a group flag beside the index.
  if (Prefs::getWholeNumber("ballSelectionGroup0", 0) == 1) selectedBall[0] += 8;
  timePlayed = Prefs::getWholeNumber("totalTimePlayed", d.timePlayed);
  tpTotalSpares = Prefs::getWholeNumber("totalSparesVal", d.tpTotalSpares);
  tpTotalStrikes = Prefs::getWholeNumber("totalStrikesVal", d.tpTotalStrikes);
  tpTotalThrows = Prefs::getWholeNumber("totalThrowsVal", d.tpTotalThrows);
  tpGamesPlayed = Prefs::getWholeNumber("totalGamesPlayed", d.tpGamesPlayed);
  tpTotalScore = Prefs::getWholeNumber("totalScore", d.tpTotalScore);
  tpBestScore = Prefs::getWholeNumber("bestScore", d.tpBestScore);
  randomAlleyOn = legacyBool("randomAlleyEnabled", d.randomAlleyOn);
  selectedGround = Prefs::getWholeNumber("selectedGround", d.selectedGround);
  selectedMask = Prefs::getWholeNumber("selectedMask", d.selectedMask);
  ClipNames();
}
