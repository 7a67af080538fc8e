// Options: parsing with strict checks, so a typo is reported instead of ignored.
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string_view>

namespace zk {

namespace {
bool toDouble(std::string_view s, double& v) {
  char* end = nullptr;
  // strtod needs a closing zero byte, which a string_view does not promise.
  const std::string copy(s);
  v = std::strtod(copy.c_str(), &end);
  // Empty text needs its own test, as strtod then leaves end on the closing zero just as after a
  // good number. isfinite turns away inf, nan and the overflowing 1e999; 5s fails because end
  // stops at the s.
  return !copy.empty() && end && *end == '\0' && std::isfinite(v) && v >= 0.0;
}
// from_chars skips no blanks and takes no plus sign, and for an unsigned T no minus sign either. A
// number too big for T comes back as an error, and 12x fails because r.ptr stops at the x. Ranges
// are left to the caller.
template <class T>
bool toInt(std::string_view s, T& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

const char* usageText() {
  return "Usage: zirkalo [options]\n"
         "  --headless             run without window or sound, at fixed 1/60 s frames\n"
         "  --seconds S            quit after S seconds, paused ones too (an autoplay run as well)\n"
         "  --seed N               seed the random numbers\n"
         "  --data-dir DIR         keep the save file and preferences in DIR\n"
         "  --autoplay MODE        let the built-in player play (tenpin, timetrial, vscpu,\n"
         "                         passnplay2, passnplay3, passnplay4)\n"
         "  --games N              games to play with --autoplay (default 1)\n"
         "  --report FILE.json     write the autoplay report\n"
         "  --watch                with --autoplay, play in the window (headless without a\n"
         "                         display)\n"
         "  --screenshot FILE.png  render the frame at --at seconds to FILE and quit\n"
         "  --at S                 game time of the screenshot (default 10); with --autoplay\n"
         "                         the built-in player is playing meanwhile\n"
         "  --dump-audio DIR       write every sound clip as a WAV file and quit\n"
         "  --fullscreen | --windowed | --size WxH\n"
         "  --bench-render         measure rendering speed and quit\n"
         "  --msaa N               samples a pixel of the 3D views, 1 to 8 (default 4 on a GPU,\n"
         "                         1 on software GL)\n"
         "  --no-ads               no house ads and no consent question\n"
         "  --show-fps             show the frame-rate read-out\n"
         "  --verbose              log the debug lines too (no vsync, an unreachable board...)\n"
         "  --lane classic|real    the lane to play (default: the settings' lane, else classic)\n"
         "  --version              print the version\n"
         "  --help                 print this text\n";
}

// Options not on the command line keep the value o came with; a valued option given twice keeps
// the last one.
bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  // The mode names also stand in the --autoplay error message below and in usageText, so a new
  // mode has to be added in all three places.
  static const std::set<std::string_view> modes{"tenpin", "timetrial", "vscpu",
                                                "passnplay2", "passnplay3", "passnplay4"};
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      // Moving i here makes the loop's own ++i step past the value instead of reading it as an
      // option.
      v = argv[++i];
      return true;
    };
    // An empty path would quietly mean "the default" (the real data folder) or no file at all.
    auto path = [&](std::string_view& v) {
      if (!value(v)) return false;
      if (v.empty()) error = std::string(a) + " needs a path, got an empty one";
      return !v.empty();
    };
    std::string_view v;
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--windowed") o.windowed = true;
    else if (a == "--bench-render") o.benchRender = true;
    else if (a == "--watch") o.watch = true;
    else if (a == "--no-ads") o.noAds = true;
    else if (a == "--show-fps") o.showFps = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return false;
      // The assignment is done before the comma, so this stores the message and returns false;
      // later checks use the same form.
      if (!toDouble(v, s)) return error = "--seconds needs a number of seconds, got '" + std::string(v) + "'", false;
      o.seconds = s;
    } else if (a == "--seed") {
      unsigned long long s = 0;
      if (!value(v)) return false;
      if (!toInt(v, s)) return error = "--seed needs a whole number, got '" + std::string(v) + "'", false;
      o.seed = s;
    } else if (a == "--at") {
      if (!value(v)) return false;
      if (!toDouble(v, o.screenshotAt)) return error = "--at needs a number of seconds, got '" + std::string(v) + "'", false;
    } else if (a == "--games") {
      if (!value(v)) return false;
      if (!toInt(v, o.games) || o.games < 1) return error = "--games needs a whole number of 1 or more", false;
    } else if (a == "--report") {
      if (!path(v)) return false;
      o.reportPath = v;
    } else if (a == "--screenshot") {
      if (!path(v)) return false;
      o.screenshotPath = v;
    } else if (a == "--dump-audio") {
      if (!path(v)) return false;
      o.dumpAudioDir = v;
    } else if (a == "--autoplay") {
      if (!value(v)) return false;
      if (!modes.count(v)) return error = "--autoplay takes one of tenpin, timetrial, vscpu, passnplay2, passnplay3, passnplay4", false;
      o.autoplayMode = v;
    } else if (a == "--size") {
      if (!value(v)) return false;
      const auto x = v.find('x');
      // 540x960 splits at index 3 into 540 and 960. The npos test must come first, since without
      // an x both substr calls would return the whole text. 540x fails on its empty height, and
      // 540x960x2 on the second x.
      if (x == std::string_view::npos || !toInt(v.substr(0, x), o.width) ||
          !toInt(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64)
        return error = "--size needs WIDTHxHEIGHT, e.g. 540x960", false;
    } else if (a == "--msaa") {
      if (!value(v)) return false;
      if (!toInt(v, o.msaa) || o.msaa < 1 || o.msaa > 8) return error = "--msaa needs a number of samples from 1 to 8", false;
    } else if (a == "--lane") {
      if (!value(v)) return false;
      if (v != "classic" && v != "real") return error = "--lane takes classic or real", false;
      o.lane = v;
    } else if (a == "--data-dir") {
      if (!path(v)) return false;
      o.dataDir = v;
    } else {
      // Names are compared whole, so --seconds=5 ends up here: a value has to be an argument of
      // its own.
      error = "unknown option '" + std::string(a) + "'";
      return false;
    }
  }
  // Rules about pairs of options wait until the loop is over, so their order on the command line
  // does not matter.
  if (o.watch && o.autoplayMode.empty()) return error = "--watch needs --autoplay", false;
  if (o.fullscreen && o.windowed) return error = "--fullscreen and --windowed exclude each other", false;
  return true;
}

}  // namespace zk
