// Command-line parsing and the key file: see Options.h.
#include "server/Options.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zkserver {
namespace {

// Turns the argument list into an Options value, judges whether that value may be served with a
// given key, and loads the key from disk. parseOptions fills a default Options through two tables
// of flags, using parseInt for the numeric ones, and checks which flags depend on each other once
// the whole list is read. exposureProblem takes the key as well as the options, so it can run only
// after readKeyFile has produced one. Nothing here throws on bad input by design: failures come
// back as an empty optional with a message, or as a non-empty string.
bool parseInt(const std::string& text, int low, int high, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  struct Text {
    const char* flag;
    std::string* value;
  };
  // Both bounds are inclusive. A low of 0 admits the value that the usage text gives a special
  // meaning, such as a free port or no limit.
  struct Number {
    const char* flag;
    int* value;
    int low, high;
  };
  const Text texts[] = {{"--host", &o.host},         {"--db", &o.db},       {"--key-file", &o.keyFile},
                        {"--promo-dir", &o.promoDir}, {"--cert", &o.cert},   {"--tls-key", &o.tlsKey}};
  const Number numbers[] = {{"--port", &o.port, 0, 65535},
                            {"--threads", &o.threads, 1, 1024},
                            {"--max-connections", &o.maxConnections, 16, 1000000},
                            {"--connections-per-address", &o.connectionsPerAddress, 1, 1000000},
                            {"--request-seconds", &o.requestSeconds, 1, 3600},
                            {"--submits-per-player-minute", &o.submitsPerPlayerMinute, 0, 1000000},
                            {"--db-connections", &o.dbConnections, 1, 1024},
                            {"--submits-per-minute", &o.submitsPerMinute, 0, 1000000},
                            {"--table-max-age", &o.tableMaxAgeMs, 0, 3600000}};
  // A turn consumes a switch alone or a flag with its value. With {"--port", "0", "--help"}, i
  // goes 0, then 2: the extra step at the bottom jumps over "0".
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      o.help = true;
      // Help returns before the required-flag checks, so "--help" works without --db or
      // --key-file, and whatever follows it is not parsed.
      return o;
    }
    if (flag == "--allow-builtin-key" || flag == "--allow-plain-http") {
      (flag == "--allow-builtin-key" ? o.allowBuiltinKey : o.allowPlainHttp) = true;
      continue;
    }
    bool known = false;
    if (i + 1 >= args.size()) {
      error = flag.starts_with("--") ? flag + " needs a value" : "unexpected argument " + flag;
      return std::nullopt;
    }
    const std::string& value = args[i + 1];
    // A flag given twice keeps its last value, so a wrapper script's defaults can be overridden.
    for (const Text& t : texts)
      if (flag == t.flag) *t.value = value, known = true;
    for (const Number& n : numbers) {
      if (flag != n.flag) continue;
      known = true;
      // The whole text must be a number: for "80x" from_chars stops at the x and the end test
      // fails, while "70000" for --port parses but exceeds 65535. The option keeps its previous
      // value on failure.
      if (!parseInt(value, n.low, n.high, *n.value)) {
        error = flag + " takes a whole number from " + std::to_string(n.low) + " to " + std::to_string(n.high);
        return std::nullopt;
      }
    }
    if (!known) {
      error = "unknown flag " + flag;
      return std::nullopt;
    }
    ++i;
  }
  // These checks wait until the loop is done because flags may come in any order. Comparing the
  // two empty() results catches a certificate without its key and a key without its certificate.
  if (o.db.empty()) error = "--db is required";
  else if (o.keyFile.empty()) error = "--key-file is required";
  else if (o.cert.empty() != o.tlsKey.empty()) error = "--cert and --tls-key go together";
  // Any text in error counts as failure, so the caller must pass in an empty string.
  if (!error.empty()) return std::nullopt;
  return o;
}

std::string exposureProblem(const Options& o, const std::string& key) {
  // The host is compared as text and never resolved, so "localhost" counts as off loopback and
  // needs the same flags as a public address.
  const bool loopback = o.host.starts_with("127.") || o.host == "::1";
  if (loopback) return {};
  if (key == kBuiltinKey && !o.allowBuiltinKey)
    return "the key is the game's built-in one, which anybody can read out of the game: give the server "
           "and your build of the game a key of their own, or --allow-builtin-key to serve " + o.host + " anyway";
  if (o.cert.empty() && !o.allowPlainHttp)
    return "plain HTTP off loopback sends the key in the clear: give --cert and --tls-key, or "
           "--allow-plain-http (behind a proxy that adds TLS) to serve " + o.host + " anyway";
  return {};
}

std::optional<std::string> readKeyFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the key file " + path;
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  if (begin == end) {
    error = "the key file " + path + " holds no key";
    return std::nullopt;
  }
  std::error_code ec;
  using Perms = std::filesystem::perms;
  const Perms mode = std::filesystem::status(path, ec).permissions();
  // The test of ec matters: when status fails it reports perms::unknown, which has all these bits
  // set and would print the warning for no reason. A loose mode such as 0640 only warns, and the
  // key is still returned.
  if (!ec && (mode & (Perms::group_all | Perms::others_all)) != Perms::none)
    std::fprintf(stderr, "zirkalo-server: the key file %s can be read by other users; chmod 600 it\n", path.c_str());
  return text.substr(begin, end - begin);
}

}  // namespace zkserver
