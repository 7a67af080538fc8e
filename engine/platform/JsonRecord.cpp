// JsonRecord: the exception-free parse, dump and typed reads behind the save file and prefs.
#include "engine/platform/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"

namespace eng::json {

std::optional<Object> parseObject(std::string_view text) {
  if (!nestingWithin(text, kMaxRecordNesting)) return std::nullopt;
  Object parsed = Object::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

Object salvageMembers(std::string_view text) {
  Object members = Object::object();
  std::string key;
  bool rootIsObject = false;
  const Object::parser_callback_t keep = [&](int depth, nlohmann::json::parse_event_t event, Object& parsed) {
    using E = nlohmann::json::parse_event_t;
    if (depth == 0 && event == E::object_start) rootIsObject = true;
    // Anything nested too deeply is dropped as it is read, so nothing deep is ever copied.
    if ((event == E::object_start || event == E::array_start) && depth >= kMaxRecordNesting) return false;
    if (depth != 1 || !rootIsObject) return true;
    if (event == E::key) key = parsed.get<std::string>();
    else if ((event == E::value || event == E::object_end || event == E::array_end) && !parsed.is_discarded())
      members[key] = parsed;
    return true;
  };
  try {
    // The whole value is of no use: a text that parses is not salvaged but read.
    const Object whole = Object::parse(text.begin(), text.end(), keep, /*allow_exceptions=*/false);
    (void)whole;
  } catch (const nlohmann::json::exception&) {
    // A number too large for a double ends the read; what came before it is kept.
  }
  return members;
}

void logUnfitNumber(std::string_view key, const Object& v) {
  log::warn("JSON member '" + std::string(key) + "': " + dump(v) +
            " does not fit the value it is read into; the previous value stays");
}

std::string dump(const Object& value) {
  return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

Object number(float v) {
  char text[32];
  const auto res = std::to_chars(text, text + sizeof text - 1, v);
  if (res.ec == std::errc{}) {
    *res.ptr = '\0';
    const double d = std::strtod(text, nullptr);
    // Two roundings (decimal to double to float) can in rare cases land on a neighbour.
    if (static_cast<float>(d) == v) return d;
  }
  return static_cast<double>(v);
}

bool get(const Object& v, int& out) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (v.is_number_float()) {
    // Other writers put whole numbers as 15000.0 or 1.5e4.
    const double d = v.get<double>();
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != std::trunc(d))
      return false;
    out = static_cast<int>(d);
    return true;
  }
  if (!v.is_number_integer()) return false;
  const auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(i);
  return true;
}

bool get(const Object& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!(std::abs(d) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

bool get(const Object& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

bool get(const Object& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

}  // namespace eng::json
