// Options: parsing with strict checks, so a typo is reported instead of ignored.
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace zk {

namespace {
bool toDouble(std::string_view s, double& v) {
  char* end = nullptr;
  const std::string copy(s);
  v = std::strtod(copy.c_str(), &end);
  return !copy.empty() && end && *end == '\0' && v >= 0.0;
}
template <class T>
bool toInt(std::string_view s, T& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

const char* usageText() {
  return "Usage: zirkalo [options]\n"
         "  --headless             run without window or sound, at fixed 1/60 s frames\n"
         "  --seconds S            quit after S seconds of game time\n"
         "  --seed N               seed the random numbers\n"
         "  --data-dir DIR         keep the save file and preferences in DIR\n"
         "  --version              print the version\n"
         "  --help                 print this text\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return false;
      if (!toDouble(v, s)) return error = "--seconds needs a number of seconds, got '" + std::string(v) + "'", false;
      o.seconds = s;
    } else if (a == "--seed") {
      unsigned long long s = 0;
      if (!value(v)) return false;
      if (!toInt(v, s)) return error = "--seed needs a whole number, got '" + std::string(v) + "'", false;
      o.seed = s;
    } else if (a == "--data-dir") {
      if (!value(v)) return false;
      o.dataDir = v;
    } else {
      error = "unknown option '" + std::string(a) + "'";
      return false;
    }
  }
  return true;
}

}  // namespace zk
