// ConsyaCommand: the console's reading order.
#include "Scripts/_Common/ConsyaCommand.h"

#include <algorithm>
#include <cctype>

namespace {

// Reads a console line in two exclusive ways: a key to delete, or a command word with a switch
// value. Parse tests for deletion first and returns before lowering the text, so the key keeps its
// case. Both ways strip their markers with removeAll, which edits the string in place.
void removeAll(std::string& s, const std::string& what) {
  for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

}  // namespace

ConsyaCommand ConsyaCommand::Parse(const std::string& typed) {
  ConsyaCommand c;
  std::string t = typed;
  if (t.find("ppd") != std::string::npos) {
    c.deleteKey = true;
    removeAll(t, "ppd");
    c.key = trimmed(t);
    return c;
  }
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  // Read before the loop below removes the very marks it looks for: "FPS false" gives value false
  // and word "fps".
  c.value = t.find("false") == std::string::npos && t.find('-') == std::string::npos;
  for (const char* piece : {" ", "false", "-", "+"}) removeAll(t, piece);
  c.word = t;
  return c;
}
