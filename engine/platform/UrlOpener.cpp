// UrlOpener: the address check, the record and the hand-over to the installed backend.
#include "engine/platform/UrlOpener.h"

#include <cctype>

#include "engine/core/Log.h"

namespace eng {
namespace {

struct OpenerState {
  UrlOpener::Backend backend;
  std::vector<std::string> opened;
};

OpenerState& state() {
  static OpenerState s;
  return s;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The address as a log line can show it: control characters would forge further lines.
std::string printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 200)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  if (url.size() > 200) out += "...";
  return out;
}

}  // namespace

bool isWebAddress(std::string_view url) {
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  size_t rest = 0;
  if (startsWithNoCase(url, "https://")) rest = 8;
  else if (startsWithNoCase(url, "http://")) rest = 7;
  else return false;
  // The authority runs to the first path, query or fragment mark; past any user part it needs
  // a host.
  const std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
  const size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host.front() != ':';
}

bool UrlOpener::open(std::string_view url) {
  if (!isWebAddress(url)) {
    log::error("OV Error: UrlOpener refused to open \"" + printable(url) + "\": only http and https addresses are opened");
    return false;
  }
  OpenerState& s = state();
  s.opened.emplace_back(url);
  if (!s.backend) {
    log::info("OV Debug: UrlOpener: " + printable(url));
    return true;
  }
  if (!s.backend(s.opened.back())) {
    log::error("OV Error: UrlOpener could not open " + printable(url));
    return false;
  }
  return true;
}

void UrlOpener::setBackend(Backend backend) { state().backend = std::move(backend); }

const std::vector<std::string>& UrlOpener::opened() { return state().opened; }

void UrlOpener::clearRecord() { state().opened.clear(); }

}  // namespace eng
