// Options: the command line of the game.
#pragma once
#include <optional>
#include <string>

namespace zk {

struct Options {
  bool headless = false;
  std::optional<double> seconds;      // game seconds to run, then quit
  std::optional<unsigned long long> seed;
  std::string dataDir;
  bool help = false;
  bool version = false;
  std::string autoplayMode;           // tenpin, timetrial, vscpu, passnplay2..4
  int games = 1;
  bool watch = false;                 // with --autoplay: play in the window
  std::string reportPath;
  std::string screenshotPath;
  double screenshotAt = 10.0;
  std::string dumpAudioDir;
  bool fullscreen = false;
  bool windowed = false;
  int width = 540, height = 960;
  bool benchRender = false;
  int benchThrows = 0;  // with benchRender and autoplay: whole throws timed frame by frame
  int msaa = 0;                       // samples a pixel of the scene; 0 lets the renderer choose
  bool noAds = false;                 // no banner, no interstitial, no consent question
  bool showFps = false;               // the frame-rate read-out starts shown
  bool verbose = false;               // debug lines on the console too
  std::string lane;                   // "classic" or "real"; empty: the settings decide
};

// Fills `out`; on a bad flag returns false and sets `error` to a line for the user.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usageText();

}  // namespace zk
