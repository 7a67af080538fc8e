// SaveSystem: the player's persistent record (names, settings, balls, lifetime statistics, ID),
// its one-line JSON file "save.dat" in the data folder, the one-time import of the values older
// versions kept in the preference store, and the launch counter.
#pragma once
#include <array>
#include <string>

class SaveSystem {
 public:
  // Persisted members, in file order.
  std::string ovPlayerID = "";
  std::array<std::string, 4> playerNames{"", "Player 2", "Player 3", "Player 4"};
  bool soundEnabled = true;
  bool soundCheersEnabled = true;
  bool spinAfterThrow = true;
  float musicVolVal = 0.75f;
  std::array<int, 200> ballsUnlocked{};
  std::array<int, 4> selectedBall{0, 2, 4, 6};
  std::array<int, 4> randomBall{1, 1, 1, 1};
  int timePlayed = 0;
  int tpTotalStrikes = 0;
  int tpTotalSpares = 0;
  int tpTotalThrows = 0;
  int tpGamesPlayed = 0;
  int tpTotalScore = 0;
  int tpBestScore = 0;
  int tpTotal300 = 0;
  int ttBestScore = 0;
  bool randomAlleyOn = true;
  int selectedGround = 0;
  int selectedMask = 0;
  int lusCurLevel = 1;
  int lusXpToLevelUp = 100;
  int lusXpForProgress = 0;
  bool bShowHelp = true;

  // Not persisted.
  std::string fileName = "/save.dat";
  // The player-ID alphabet: 1-9 and the capitals without I, J and O.
  std::string characters = "123456789ABCDEFGHKLMNPQRSTUVWXYZ";
  // The number of the current launch, 1 on the very first; set by Load.
  static inline int startupCounter = 0;
  // The longest player name, in characters; a longer one read from a file is clipped.
  static constexpr int NAME_MAX_LENGTH = 12;

  // Adds to a lifetime counter, stopping at the largest int instead of wrapping negative.
  static void Count(int& counter, int amount = 1);

  // Counts the launch and returns the record to use until the application ends: the file's
  // content, or a fresh record filled from the legacy preference keys and saved at once when
  // there is no usable file. This record only lends its file name and the import's defaults.
  SaveSystem Load() const;
  // Replaces the file with saveData; a failure is logged and the record stays as it is.
  void Save(const SaveSystem& saveData) const;
  // False when this launch found a save.dat it could not open (its permissions, a disk fault):
  // the file is left as it is and nothing is saved until the next launch.
  static bool CanSave();
  // Ten symbols drawn uniformly from `characters`.
  std::string GeneratePlayerID() const;

  // The file's text for this record: one line, the 25 members in order.
  std::string ToJson() const;
  // Overwrites the members present and well-typed in `text`; false when it is not a JSON object
  // (or nests too deeply to be one of ours). Names are clipped to NAME_MAX_LENGTH.
  bool FromJson(const std::string& text);
  // The file's path: the data folder followed by fileName.
  std::string FilePath() const;

 private:
  void ImportLegacyPrefs();
  void ClipNames();
  // Set by Load when save.dat could not be opened, or was damaged and could not be moved aside:
  // this launch never writes over it.
  static inline bool keepOffFile = false;
};
