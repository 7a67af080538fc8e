// Log: routes lines to the console and the capture sink.
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace eng {
namespace {
// Each line goes to the sink first, whatever its level, and then to the console if it reaches the
// console level. RepeatedFailure thins out recurring messages before they enter that path.
// LogCapture takes over the one shared sink while it lives and then restores the one it displaced,
// so nested captures must end in reverse order.
LogLevel g_consoleLevel = LogLevel::Info;
log::Sink g_sink;
}  // namespace

void log::write(LogLevel level, std::string_view text) {
  if (g_sink) g_sink(level, text);
  if (level < g_consoleLevel) return;
  FILE* out = level >= LogLevel::Warning ? stderr : stdout;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fputc('\n', out);
  if (level >= LogLevel::Warning) std::fflush(out);
}

void log::setConsoleLevel(LogLevel level) { g_consoleLevel = level; }

log::Sink log::setSink(Sink sink) {
  Sink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

void RepeatedFailure::report(LogLevel level, std::string_view text) {
  // clear() resets only the count, so the threshold restarts here; left at 100 after ten failures,
  // it would silence a new first failure.
  if (count_ == 0) nextLogged_ = 1;
  if (++count_ < nextLogged_) return;
  if (count_ == 1) log::write(level, text);
  else log::write(level, std::string(text) + " (" + std::to_string(count_) + " times so far)");
  nextLogged_ *= 10;
}

LogCapture::LogCapture() {
  previous_ = log::setSink([this](LogLevel, std::string_view t) {
    text_.append(t);
    text_.push_back('\n');
  });
}

LogCapture::~LogCapture() { log::setSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view needle) const {
  return text_.find(needle) != std::string::npos;
}

}  // namespace eng
