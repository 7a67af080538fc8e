// Fuzz target: the URL opener's check. Whatever address a setting or a downloaded record names,
// only an http: or https: address with a host and no spaces or control characters reaches the
// system, exactly as given; anything else is refused and never handed over.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "fuzz/FuzzCheck.h"

namespace {

bool schemeIsWeb(std::string_view url) {
  std::string head;
  for (char c : url.substr(0, 8)) head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return head.starts_with("http://") || head.starts_with("https://");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::vector<std::string>* handed = [] {
    eng::log::setConsoleLevel(eng::LogLevel::Off);
    auto* h = new std::vector<std::string>();
    eng::UrlOpener::setBackend([h](const std::string& url) {
      h->push_back(url);
      return true;
    });
    return h;
  }();
  handed->clear();
  eng::UrlOpener::clearRecord();
  const std::string url(reinterpret_cast<const char*>(data), size);
  const bool opened = eng::UrlOpener::open(url);
  ZK_FUZZ_CHECK(opened == eng::isWebAddress(url));
  ZK_FUZZ_CHECK(handed->size() == (opened ? 1u : 0u));
  if (!opened) return 0;
  ZK_FUZZ_CHECK(handed->front() == url);
  ZK_FUZZ_CHECK(schemeIsWeb(url));
  for (char c : url) ZK_FUZZ_CHECK(static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) != 0x7f);
  return 0;
}
