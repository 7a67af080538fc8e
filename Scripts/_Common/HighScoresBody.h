// HighScoresBody: the leaderboard's answer as the game reads it.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// A fetched table: per row the player ID, the name and the count as text.
using HighScoresTable = std::array<std::array<std::string, 3>, 25>;

// The table in a fetch's body, or nullopt when the body is not one: after trimming, exactly 25
// lines, each of at least three comma-separated fields, the 25th count an integer.
std::optional<HighScoresTable> ParseHighScores(std::string_view body);

// The decimal integer that is the whole of `s`.
std::optional<int> ParseCount(std::string_view s);

// A server's answer as the log may show it: its length and its first bytes, every byte outside
// printable ASCII (and the backslash) escaped, so no answer can forge a log line or fill the log.
std::string DescribeAnswer(std::string_view body);
