// JsonRecord: the exception-free parse, dump and typed reads behind the save file and prefs.
#include "engine/platform/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace eng::json {

std::optional<Object> parseObject(std::string_view text) {
  Object parsed = Object::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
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
