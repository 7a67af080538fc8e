// UrlOpener: hands web addresses to the system's browser. Only http: and https: addresses get
// through; anything else (a local file, a program, a custom scheme) is refused and logged, since
// the addresses come from settings and downloaded records. Without a system backend (headless
// runs, tests) the opener only records what it was asked to open.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// True for an absolute http: or https: address with a host and no spaces or control characters.
bool isWebAddress(std::string_view url);

class UrlOpener {
 public:
  // Opens the address through the system; returns false when it was refused or the system
  // could not open it (both logged).
  using Backend = std::function<bool(const std::string& url)>;

  static bool open(std::string_view url);

  // The system's opener (the window build installs SDL's); an empty backend leaves only the
  // record.
  static void setBackend(Backend backend);

  // Every address that passed the check, in order, since the last clearRecord.
  static const std::vector<std::string>& opened();
  static void clearRecord();
};

}  // namespace eng
