// OVUtils: the game's logging convention and its random sign.
#pragma once
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>

enum class LogType { Normal = 0, Error = 1 };

class OVUtils {
 public:
  // Writes "OV Error: " + text at error level or "OV Debug: " + text at information level to
  // the platform log; any other LogType value writes nothing. These lines never reach the screen.
  static void DebugLog(std::string_view text, LogType typeVal = LogType::Normal);
  static void DebugLog(const std::string& text, LogType typeVal = LogType::Normal) {
    DebugLog(std::string_view(text), typeVal);
  }
  static void DebugLog(const char* text, LogType typeVal = LogType::Normal) {
    DebugLog(text ? std::string_view(text) : std::string_view(), typeVal);
  }
  static void DebugLog(bool v, LogType typeVal = LogType::Normal) {
    DebugLog(std::string_view(v ? "True" : "False"), typeVal);
  }
  // Numbers and anything else that streams, in its stream text form.
  template <class T>
    requires(!std::convertible_to<T, std::string_view>) && requires(std::ostream& o, const T& v) { o << v; }
  static void DebugLog(const T& v, LogType typeVal = LogType::Normal) {
    std::ostringstream text;
    text << v;
    DebugLog(std::string_view(text.str()), typeVal);
  }

  // -1 or +1 with equal chance.
  static int GetRandomOneOrMinusOne();
};
