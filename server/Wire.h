// The leaderboard's wire formats: form bodies, the checks a score submission must pass,
// and the 25-line table the game reads. Pure functions, so the handlers and the fuzzer share them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zkserver {

// The game this server keeps a leaderboard and a promotion for.
inline constexpr int kGameId = 29;
// The game reads exactly this many lines and refuses any other number.
inline constexpr int kTableRows = 25;
// The name-entry field takes at most 12 characters.
inline constexpr int kMaxNameChars = 12;
inline constexpr std::size_t kMaxPlayerIdChars = 32;

// Fills the table while fewer players exist. "-" can never be a player ID (IDs are letters
// and digits), so the game marks no padding row as the player's own; a count of 0 keeps any
// real count above the 25th row, so every player with a strike gets listed.
inline constexpr std::string_view kPaddingRow = "-,-,0";

struct Entry {
  std::string playerId;
  std::string name;
  std::int64_t strikes = 0;
};

struct Submission {
  std::string playerId;
  std::string name;
  std::int64_t strikes = 0;
  std::string tokenHash;  // SHA-256 of the install's token, in hex; empty when none was sent
};

// The install token the game makes once and sends as "installToken": 16 to 64 letters and
// digits. The server keeps only its hash.
inline constexpr std::size_t kMinTokenChars = 16;
inline constexpr std::size_t kMaxTokenChars = 64;

using FormFields = std::map<std::string, std::string>;

// Parses an application/x-www-form-urlencoded body. Refuses broken percent escapes and a
// field given twice (which of the two would count is anybody's guess).
std::optional<FormFields> parseForm(std::string_view body, std::string& error);

// A decimal number with digits only, from 0 to 2^31 - 1 (the game reads counts as int).
std::optional<std::int64_t> parseCount(std::string_view text);

bool isValidPlayerId(std::string_view id);

// Trims spaces around a name and checks what remains: 1 to 12 UTF-8 characters, none a
// control, format or invisible character or a space other than the plain one (each lets a
// name pass for another or for none), a comma (the table's field separator) or an angle
// bracket (older games read rich-text tags in names).
std::optional<std::string> normaliseName(std::string_view name, std::string& error);

// Compares in time that does not depend on where the keys differ.
bool keysMatch(std::string_view given, std::string_view expected);

struct SubmissionCheck {
  int status = 200;  // the HTTP status to answer with
  std::string error;  // why it was refused; never holds the key
  Submission submission;
};

// SHA-256 of the text, in lower-case hex.
std::string sha256Hex(std::string_view text);

// Checks a submission's fields in the order the statuses are documented in server/README.md.
SubmissionCheck checkSubmission(const FormFields& fields, std::string_view key);

// The fetch's body: the given entries best first, padded to exactly 25 lines, each ending in "\n".
std::string formatTable(const std::vector<Entry>& best);

}  // namespace zkserver
