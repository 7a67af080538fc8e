// Prefs: the lazily loaded, write-through preference store.
#include "engine/platform/Prefs.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonRecord.h"

namespace eng {
namespace {

// Keeps the preferences as one JSON object in memory and writes the whole of it out after each
// change. The first use loads the file into g_store through store(); getters look a key up with
// find(), and changes go through write(). When the file could not be read, or a damaged one not
// moved aside, keepOffFile leaves the store working in memory only, until reset().
struct Store {
  json::Object values = json::Object::object();
  std::string file;
  // The file could not be read and could not be moved aside either: it is never written over.
  bool keepOffFile = false;
};

std::optional<Store> g_store;

std::string storeFile() { return DataFolder::path() + "/prefs.json"; }

// A store file whose content is damaged is kept beside the fresh one, never written over.
void setAsideBadFile(Store& s, const std::string& what) {
  if (const auto kept = setAside(s.file)) {
    log::error("Preferences file " + s.file + " " + what + "; it is kept as " + *kept);
  } else {
    log::error("Preferences file " + s.file + " " + what + "; it stays as it is and preferences are not saved");
    s.keepOffFile = true;
  }
}

Store load() {
  Store s;
  s.file = storeFile();
  const FileText file = readFileWithin(s.file, kMaxRecordFileBytes);
  switch (file.fault) {
    case ReadFault::None:
      break;
    case ReadFault::Missing:
      // Nothing to protect here, so the empty store may write a new file.
      return s;
    case ReadFault::Unreadable:
    case ReadFault::NotRegular:
      // Nothing says its content is bad: it is left where it is, whole, for the player to mend.
      log::error("Preferences file " + file.why + "; preferences are not saved this time");
      s.keepOffFile = true;
      return s;
    case ReadFault::TooLarge:
      setAsideBadFile(s, "is too large to be a preferences file; starting with empty preferences");
      return s;
  }
  const std::string& text = *file.text;
  // An empty file counts as an empty store; the parse below would call it corrupt and set it
  // aside.
  if (text.empty()) return s;
  if (auto parsed = json::parseObject(text)) {
    s.values = std::move(*parsed);
  } else {
    // Keys an older version left here feed the save's one-time import: keep what still reads.
    s.values = json::salvageMembers(text);
    setAsideBadFile(s, "is corrupt; " + std::to_string(s.values.size()) + " preferences could be read from it");
  }
  return s;
}

Store& store() {
  if (!g_store) g_store = load();
  return *g_store;
}

bool write(const Store& s) {
  if (s.keepOffFile) {
    log::error("Preferences write error, " + s.file + " could not be read and is not written over");
    return false;
  }
  if (const auto err = writeFileAtomically(s.file, json::dump(s.values))) {
    log::error("Preferences write error, " + *err);
    return false;
  }
  return true;
}

// The value stands in memory even when the write fails, and the next write that works carries it
// along, since the whole map is written.
void set(std::string_view key, json::Object value) {
  Store& s = store();
  s.values[std::string(key)] = std::move(value);
  write(s);
}

// The result points into the store, so use it before the next change or reset(); null when the key
// is absent.
const json::Object* find(std::string_view key) {
  const json::Object& values = store().values;
  const auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}

}  // namespace

// A stored 15000.0 is a float and gives the default here; so does 3000000000, too large for an
// int, without a log line.
int Prefs::getInt(std::string_view key, int defaultValue) {
  const json::Object* v = find(key);
  int out = defaultValue;
  if (v && v->is_number_integer()) json::get(*v, out);
  return out;
}

float Prefs::getFloat(std::string_view key, float defaultValue) {
  const json::Object* v = find(key);
  float out = defaultValue;
  if (v && v->is_number_float()) json::get(*v, out);
  return out;
}

// A failed get leaves the default in place; only a refused number is logged, so a string under the
// key passes silently.
int Prefs::getWholeNumber(std::string_view key, int defaultValue) {
  const json::Object* v = find(key);
  int out = defaultValue;
  if (v && !json::get(*v, out) && v->is_number()) json::logUnfitNumber(key, *v);
  return out;
}

float Prefs::getNumber(std::string_view key, float defaultValue) {
  const json::Object* v = find(key);
  float out = defaultValue;
  if (v && !json::get(*v, out) && v->is_number()) json::logUnfitNumber(key, *v);
  return out;
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
  const json::Object* v = find(key);
  std::string out(defaultValue);
  if (v) json::get(*v, out);
  return out;
}

void Prefs::setInt(std::string_view key, int value) { set(key, value); }
// json::number puts 0.3f in the file as 0.3, and 1.0f as 1.0, so getFloat still finds a float
// after a reload.
void Prefs::setFloat(std::string_view key, float value) { set(key, json::number(value)); }
void Prefs::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool Prefs::hasKey(std::string_view key) { return find(key) != nullptr; }

// An absent key causes no write.
void Prefs::deleteKey(std::string_view key) {
  Store& s = store();
  const auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  write(s);
}

void Prefs::deleteAll() {
  Store& s = store();
  s.values = json::Object::object();
  write(s);
}

bool Prefs::save() { return write(store()); }

// Writes nothing itself; the next use works out the path again and reads the file afresh, with
// keepOffFile cleared.
void Prefs::reset() { g_store.reset(); }

}  // namespace eng
