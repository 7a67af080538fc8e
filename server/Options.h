// zirkalo-server's command line: the flags, their defaults, and the key file read into memory
// (the key itself never appears on the command line, where any user could read it).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zkserver {

struct Options {
  std::string host = "127.0.0.1";
  int port = 8088;  // 0 picks a free one
  std::string db;
  std::string keyFile;
  std::string promoDir;
  std::string cert;
  std::string tlsKey;
  int threads = 16;
  int dbConnections = 16;
  int submitsPerMinute = 20;
  int submitsPerPlayerMinute = 6;
  int tableMaxAgeMs = 1000;
  int maxConnections = 8192;
  int connectionsPerAddress = 256;
  int requestSeconds = 10;
  bool allowBuiltinKey = false;
  bool allowPlainHttp = false;
  bool help = false;
};

// The key the game and tools/run-server.sh use unless told otherwise. It ships inside every
// copy of the game, so it is no secret: fine on loopback, refused elsewhere without a flag.
inline constexpr const char* kBuiltinKey = "zirkalo-local-key19";

inline constexpr const char* kUsage =
    "usage: zirkalo-server --db PATH|postgresql://... --key-file FILE [options]\n"
    "  --port N                 port to listen on (default 8088; 0 picks a free one)\n"
    "  --host ADDRESS           address to listen on (default 127.0.0.1)\n"
    "  --db PATH                SQLite file, created when missing\n"
    "  --db postgresql://...    PostgreSQL database shared by any number of servers\n"
    "  --key-file FILE          file holding the key submissions carry (white space around it ignored)\n"
    "  --promo-dir DIR          folder with the promotion's record.txt and pictures\n"
    "  --cert FILE --tls-key FILE  serve HTTPS with this certificate chain and private key\n"
    "  --threads N              event threads holding every connection (default 16)\n"
    "  --db-connections N       database connections per process (default 16)\n"
    "  --submits-per-minute N   submissions allowed per client address (default 20; 0 = no limit)\n"
    "  --submits-per-player-minute N  submissions allowed per player ID (default 6; 0 = no limit)\n"
    "  --table-max-age MS       how long fetches share one query of the table (default 1000; 0 = none)\n"
    "  --max-connections N      open connections in all (default 8192)\n"
    "  --connections-per-address N  open connections per client address (default 256)\n"
    "  --request-seconds N      time a connection has to send a whole request (default 10)\n"
    "  --allow-builtin-key      serve off loopback although the key is the game's built-in one\n"
    "  --allow-plain-http       serve off loopback without --cert\n"
    "usage: zirkalo-server admin --db PATH|postgresql://... COMMAND\n"
    "  list --top N             the best N players with their IDs\n"
    "  remove UID               deletes a player\n"
    "  rename UID NAME          gives a player another name\n";

// Parses argv[1..]; nullopt with `error` set for an unknown flag, a missing value, a number out
// of range or a flag that needs another.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// Why these options may not serve with this key: off loopback, the built-in key or plain
// HTTP each need their flag. Empty when they may.
std::string exposureProblem(const Options& o, const std::string& key);

// The key held in the file, white space around it dropped; nullopt with `error` set when the
// file cannot be read or holds no key. The error never quotes the file's contents.
std::optional<std::string> readKeyFile(const std::string& path, std::string& error);

}  // namespace zkserver
