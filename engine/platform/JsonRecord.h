// JsonRecord: reading and writing plain records as JSON without exceptions. Reads are
// type-checked: a member that is missing or of another JSON type leaves the target untouched,
// so a record keeps its defaults for whatever a file gets wrong.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace eng::json {

using Object = nlohmann::ordered_json;

// How deeply a record's file may nest: the game's records are two levels deep.
inline constexpr int kMaxRecordNesting = 64;

// The parsed text when it is a JSON object; nullopt for invalid JSON, for any other value
// (an array, a number, null) and for text nested deeper than kMaxRecordNesting.
std::optional<Object> parseObject(std::string_view text);

// From a text that does not parse: the members of its top-level object that were complete
// before the fault (a file cut short keeps everything it held up to the cut). Empty when the
// text does not start as an object.
Object salvageMembers(std::string_view text);

// One line, no white space between tokens. Invalid UTF-8 in strings is replaced rather than
// thrown about.
std::string dump(const Object& value);

// The JSON number for a float: the double closest to the float's shortest decimal text, so
// 0.75f is written as 0.75 and 0.3f as 0.3, and reading it back as a float gives the float.
Object number(float v);

// Element readers: true when `v` had the right type and `out` was set.
bool get(const Object& v, int& out);          // whole numbers that fit in an int, 15000.0 too
bool get(const Object& v, float& out);        // any number
bool get(const Object& v, bool& out);
bool get(const Object& v, std::string& out);

// Logs a number that was refused for `key` because it is out of the target's range or not
// whole where a whole number belongs: the value is then lost, which must not go unsaid.
void logUnfitNumber(std::string_view key, const Object& v);

// Reads member `key` of `obj` into `out` when present and well-typed.
template <class T>
bool read(const Object& obj, std::string_view key, T& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return false;
  if (get(*it, out)) return true;
  if (std::is_arithmetic_v<T> && it->is_number()) logUnfitNumber(key, *it);
  return false;
}

// Reads an array member into a fixed-length array. The record's lengths are what the rest of
// the game indexes by, so a shorter array leaves the remaining entries at their defaults, a
// longer one is cut, and an entry of the wrong type keeps its default.
template <class T, std::size_t N>
bool read(const Object& obj, std::string_view key, std::array<T, N>& out) {
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_array()) return false;
  const std::size_t n = std::min(N, it->size());
  for (std::size_t i = 0; i < n; ++i)
    if (!get((*it)[i], out[i]) && std::is_arithmetic_v<T> && (*it)[i].is_number())
      logUnfitNumber(std::string(key) + "[" + std::to_string(i) + "]", (*it)[i]);
  return true;
}

}  // namespace eng::json
