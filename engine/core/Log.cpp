// Log: routes lines to the console and the capture sink.
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
LogLevel g_consoleLevel = LogLevel::Info;
log::Sink g_sink;
}  // namespace

void log::write(LogLevel level, std::string_view text) {
  // Calling an empty std::function throws, so the sink is tested first.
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

LogCapture::LogCapture() {
  // The lambda holds a pointer to this object, so the sink must be replaced before the object
  // dies.
  previous_ = log::setSink([this](LogLevel, std::string_view t) {
    text_.append(t);
    text_.push_back('\n');
  });
}

// Puts back the sink found at construction, so nested captures must end in reverse order of
// creation.
LogCapture::~LogCapture() { log::setSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view needle) const {
  return text_.find(needle) != std::string::npos;
}

}  // namespace eng
