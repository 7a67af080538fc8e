// Prefs: the preference store, a small persistent map of typed values (ints, floats, strings)
// kept as prefs.json in the data folder. Reads are type-strict: a key set as an int and read as
// a float gives the caller's default, as a game engine's player preferences do.
#pragma once
#include <string>
#include <string_view>

namespace eng {

class Prefs {
 public:
  static int getInt(std::string_view key, int defaultValue = 0);
  static float getFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string getString(std::string_view key, std::string_view defaultValue = "");
  // Reads of values another writer may have put in another number form, as the save file is
  // read: a whole number written as 15000.0 or 1.2e2, a float written as 1. A number that
  // does not fit (2.5 for a whole one) gives the default and a log line.
  static int getWholeNumber(std::string_view key, int defaultValue = 0);
  static float getNumber(std::string_view key, float defaultValue = 0.0f);

  // Every change is written through to the file at once: the store is tiny and a crash then
  // never loses a value that was set.
  static void setInt(std::string_view key, int value);
  static void setFloat(std::string_view key, float value);
  static void setString(std::string_view key, std::string_view value);

  static bool hasKey(std::string_view key);
  static void deleteKey(std::string_view key);
  static void deleteAll();

  // Writes the store to its file; false (and a logged line) when that failed.
  static bool save();

  // Forgets the in-memory store so the next use loads from the current data folder (tests,
  // or after the data folder was changed).
  static void reset();
};

}  // namespace eng
