// SceneFormat: lays a JSON scene file out for people to edit. Every number and string keeps
// the text it was written with; only the white space changes: an array or object that fits
// on one line (within kWidth columns) is printed there, anything longer one member a line.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace scene_format {

inline constexpr int kWidth = 120;

// The text laid out, or nothing (with `error` saying where and why) when it is not JSON.
// Formatting the result again gives the result.
std::optional<std::string> format(std::string_view text, std::string& error);

}  // namespace scene_format
