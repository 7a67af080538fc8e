// Log: the platform log. Lines go to stderr (errors) or stdout (information) and to an
// optional capture sink that tests install to read what was said.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Off is only a console level: it keeps every line off the console (fuzzing).
enum class LogLevel { Debug, Info, Warning, Error, Off };

namespace log {
void write(LogLevel level, std::string_view text);
inline void debug(std::string_view text) { write(LogLevel::Debug, text); }
inline void info(std::string_view text) { write(LogLevel::Info, text); }
inline void warn(std::string_view text) { write(LogLevel::Warning, text); }
inline void error(std::string_view text) { write(LogLevel::Error, text); }

// Lines below this level are dropped before they reach stdout/stderr (the sink still sees
// every line). Runs keep information lines (--verbose adds the debug ones); tests may
// silence them.
void setConsoleLevel(LogLevel level);

using Sink = std::function<void(LogLevel, std::string_view)>;
// Installs a sink that sees every line; returns the previous one.
Sink setSink(Sink sink);
}  // namespace log

// A failure that may come back every frame (a file that went bad while the game runs): the
// first time is logged, then only the 10th, 100th, 1000th... time, each with the count, so a
// fault that stays never floods the log. A success in between starts the count afresh.
class RepeatedFailure {
 public:
  void report(LogLevel level, std::string_view text);
  void clear() { count_ = 0; }
  long long count() const { return count_; }

 private:
  long long count_ = 0;
  long long nextLogged_ = 1;
};

// Collects log lines while it lives (for tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  bool contains(std::string_view needle) const;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  log::Sink previous_;
};

}  // namespace eng
