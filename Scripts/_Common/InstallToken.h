// InstallToken: a random token made once per install and kept beside the save, which the
// leaderboard's submissions carry so that the server can tell this install's player ID from a
// copy of it. Never shown or logged: it proves nothing once anyone else has read it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace InstallToken {

// 32 lower-case hex digits: what the server takes is 16 to 64 letters and digits.
inline constexpr std::size_t kChars = 32;

// The token in a token file's text: exactly kChars hex digits, a trailing newline allowed.
std::optional<std::string> Parse(std::string_view text);

// This install's token, made and written on first use. nullopt when there is a file that does
// not hold one (logged once, and left as it is: a token lost is an ID lost) or when none can be
// made or kept, in which case submissions go without one, as an older game's do.
std::optional<std::string> Get();

}  // namespace InstallToken
