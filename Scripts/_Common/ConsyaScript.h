// ConsyaScript: the hidden developer console on the screen "Console", opened by ten taps on
// the About panel's version label (one tap once it has been opened, in this launch or a
// later one). It reads one command line at a time and appends the reply to its output: delete
// preference keys, reset the consent choices, the build information, the player ID, the
// frame-rate read-out, the scoring cheat and the credits. The command line types on the
// game's on-screen keyboard or a hardware keyboard.
#pragma once
#include <string>

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class GameHost;

class ConsyaScript {
 public:
  static constexpr const char* ACTIVATED_KEY = "consoleActivated";
  static constexpr const char* UNKNOWN_REPLY = "<color=#FF2D2DFF>Unknown Command!</color>";
  static constexpr int COMMAND_MAX_LENGTH = 60;
  static inline ConsyaScript* instance = nullptr;

  static constexpr int OUTPUT_SHOWN_LINES = 16;
  // The cheat switch is the controller's bChotOn, which frame scoring reads.
  GameHost* mSC = nullptr;
  int cnTCn = 0;
  eng::Text* consoleInputCmdField = nullptr;
  eng::Text* consoleDebugDataField = nullptr;
  std::string outputStr;

  explicit ConsyaScript(GameHost* ms);
  ~ConsyaScript();
  ConsyaScript(const ConsyaScript&) = delete;
  ConsyaScript& operator=(const ConsyaScript&) = delete;

  void Init();
  void OnClickConsoleBtn();
  void OnInputEvent();
  void OnClickConsoleEnter();
  // Runs one command line as typed (the enter button's work, without the field), read by
  // ConsyaCommand.
  void Run(const std::string& t);
  void OutputText(const std::string& s, bool c);

  // The credits the "credit" command prints.
  static std::string CreditsText();
};
